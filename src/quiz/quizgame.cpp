#include "quizgame.h"

#include "ui/checkvalue.h"
#include "ui/numbers.h"
#include "ui/surfacelabel.h"
#include "ui/widgetlabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include <chrono>
#include <cmath>

namespace quiz {

namespace {

// Entry 0 is never drawn; 30 stands twice, so the hard level draws it twice as often.
constexpr std::array<int, 14> minuteTable = {0, 0, 30, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
constexpr qint16 masterLevel = 4;
constexpr int slotCount = 10;

const std::u16string prompt = u"時計を読んでみよう。\\";
const std::u16string rightAnswer = u"正解です。\\";
const std::u16string wrongAnswer = u"間違いです。\\";

} // namespace

void ClockSeededRandom::reseed() {
    state_ = quint64(std::chrono::system_clock::now().time_since_epoch().count());
}

double ClockSeededRandom::next() {
    // splitmix64: every seed gives a well-spread sequence, however close the seeds are.
    state_ += 0x9E3779B97F4A7C15ull;
    quint64 z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) / double(1ull << 53);
}

QuizGame::QuizGame(const QuizControls& controls, const QuizActions& actions, QuizState& state,
                   RandomSource& random)
    : c_(controls)
    , actions_(actions)
    , state_(state)
    , random_(random) {
}

qint16 QuizGame::levelCodeOf(int item) {
    static constexpr std::array<qint16, 4> codes = {0, 2, 13, 4};
    return codes.at(std::size_t(item));
}

void QuizGame::press() {
    if (explaining_)
        return;
    switch (state_.quizState) {
    case AskFirst:
        askQuestion();
        break;
    case Answer:
        judgeAnswer();
        break;
    case Explain: {
        const QScopedValueRollback explaining(explaining_, true);
        actions_.explainAnswer();
        break;
    }
    case Finished:
        actions_.selectPracticeMode();
        break;
    case AskAfterExplanation:
        actions_.speak(prompt);
        c_.message->setCaption(QStringLiteral("いまなんじ？"));
        ui::setCheckValue(c_.minuteDial, state_.savedMinuteDial);
        ui::setCheckValue(c_.hint, state_.savedHint);
        poseQuestion();
        break;
    default:
        break;
    }
}

void QuizGame::askQuestion() {
    actions_.speak(prompt);
    c_.message->setCaption(QStringLiteral("いまなんじ？"));
    poseQuestion();
}

void QuizGame::poseQuestion() {
    random_.reseed();
    const int hour = int(std::floor(random_.next() * 12 + 1));
    const double r = random_.next();
    int minute = 0;
    if (state_.levelCode == masterLevel)
        minute = int(std::floor(r * 60));
    else
        minute = minuteTable.at(std::size_t(std::floor(state_.levelCode * r + 1)));
    state_.questionMinutes = qint16(60 * hour + minute);

    c_.quizButton->setText(QStringLiteral("かいとう"));
    state_.quizState = Answer;
    if (actions_.animateOn()) {
        actions_.animateToQuestion();
        return;
    }
    c_.hourBox->setText(ui::plainDecimal(hour));
    c_.minuteBox->setText(ui::plainDecimal(minute));
    actions_.setHands();
}

void QuizGame::markSlot(const QLabel* picture) {
    if (state_.questionNo >= 0 && state_.questionNo < slotCount)
        c_.marks[std::size_t(state_.questionNo)]->setPixmap(picture->pixmap());
}

void QuizGame::judgeAnswer() {
    const auto addOne = [](ui::WidgetLabel* tally) {
        tally->setCaption(ui::plainDecimal(ui::numericValue(tally->caption()) + 1));
    };
    const bool right = c_.answerHourBox->text() == c_.hourBox->text() &&
                       c_.answerMinuteBox->text() == c_.minuteBox->text();
    if (right) {
        actions_.speak(rightAnswer);
        c_.message->setCaption(QStringLiteral("○せいかい"));
        addOne(c_.rightTally);
        c_.quizButton->setText(QStringLiteral("つぎ"));
        state_.quizState = AskFirst;
        state_.autoRead = 1;
        actions_.readTimeAloud();
        markSlot(c_.marks[10]);
    } else {
        c_.message->setCaption(QStringLiteral("×まちがい"));
        actions_.speak(wrongAnswer);
        addOne(c_.wrongTally);
        markSlot(c_.marks[11]);
        c_.quizButton->setText(QStringLiteral("せつめい"));
        state_.quizState = Explain;
    }

    state_.questionNo = qint16(state_.questionNo + 1);
    if (state_.questionNo > 9) {
        c_.message->setCaption(c_.rightTally->caption() + QStringLiteral("0てんです。"));
        c_.quizButton->setText(QStringLiteral("おわり"));
        state_.quizState = Finished;
    }
}

} // namespace quiz
