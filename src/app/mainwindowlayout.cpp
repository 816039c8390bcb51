// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindowcontrols.h"

#include "accessiblenames.h"
#include "colourdialog.h"
#include "covering.h"
#include "objectnames.h"
#include "pictures.h"

#include "clockface/geometry.h"
#include "ui/captionframe.h"
#include "ui/colouredbutton.h"
#include "ui/fonts.h"
#include "ui/keysteps.h"
#include "ui/optiongroup.h"
#include "ui/palette.h"
#include "ui/surface.h"
#include "ui/surfacecircle.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"
#include "ui/twips.h"
#include "ui/widgetlabel.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using ui::fixedGothic;
using ui::pointFont;
using ui::proportionalGothic;

using objectNames::element;

// Hands the widget back in its own type, so a caller can create, name and place it in one
// expression. The four measures are layout units relative to the parent, not pixels;
// ui::placeWidget does the conversion.
template <typename Widget>
Widget* placed(Widget* widget, const QString& name, double left, double top, double width,
               double height) {
    widget->setObjectName(name);
    ui::placeWidget(widget, left, top, width, height);
    return widget;
}

// The parent passed in owns the button, as Qt parents do, so the returned pointer is for use and
// not for deleting.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, double left,
                    double top, double width, double height) {
    return placed(new QPushButton(caption, parent), name, left, top, width, height);
}

QLineEdit* textBox(QWidget* parent, const QString& name, double left, double top, double width,
                   double height, const QFont& font) {
    auto* box = placed(new QLineEdit(parent), name, left, top, width, height);
    box->setFont(font);
    return box;
}

// The frame fills its own background because frames can share a place: the score frame starts at
// the same corner as the step frame, whose buttons would show through an unfilled one.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, double left,
                 double top, double width, double height) {
    auto* box = placed(new ui::CaptionFrame(caption, parent), name, left, top, width, height);
    box->setAutoFillBackground(true);
    return box;
}

// The colour of a frame's caption; the frame's contents keep the standard text colour.
void setCaptionColour(QGroupBox* frame, const QColor& colour) {
    // A palette colour set on a widget is inherited by its children, so giving the frame a caption
    // colour would recolour their texts too. The loop below gives the standard colour back to
    // them.
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colour);
    frame->setPalette(palette);
    const QColor standard = ui::systemColour(ui::SystemColour::ButtonText);
    // Direct children are enough, since deeper ones inherit from these. Children added after the
    // call would take the caption's colour, so call this once the frame is filled.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QPalette own = child->palette();
        own.setColor(QPalette::WindowText, standard);
        child->setPalette(own);
    }
}

// Works for radio buttons and check boxes alike, as both are built from a caption and a parent.
template <typename Choice>
Choice* choice(QWidget* parent, const QString& name, const QString& caption, double left,
               double top, double width, double height) {
    auto* widget = placed(new Choice(caption, parent), name, left, top, width, height);
    widget->setAutoFillBackground(true);
    return widget;
}

// Sets the place but no size: the caller either gives width and height, as for the quiz's message,
// or turns on auto size, as fittedLabel does.
ui::SurfaceLabel* surfaceLabel(ui::Surface* surface, const QString& name, const QString& caption,
                               const QFont& font, const QColor& colour, double left, double top) {
    auto* label = new ui::SurfaceLabel(surface, name);
    label->setFont(font);
    label->setForeColor(colour);
    label->setCaption(caption);
    label->setLeft(left);
    label->setTop(top);
    return label;
}

// A label that sizes itself to its caption; created hidden, it measures the caption only once
// it is shown or its size is asked for.
ui::SurfaceLabel* fittedLabel(ui::Surface* surface, const QString& name, const QString& caption,
                              const QFont& font, const QColor& colour, double left, double top,
                              bool shown = true) {
    auto* label = surfaceLabel(surface, name, caption, font, colour, left, top);
    // Visibility is settled before auto size is turned on, so a label meant to stay hidden is not
    // measured at this point.
    label->setVisible(shown);
    label->setAutoSize(true);
    return label;
}

// Leaves the end points alone: the hands get theirs from setHand, while the two menu bar edge
// lines get none in this function or its caller.
ui::SurfaceLine* line(ui::Surface* surface, const QString& name, int width, const QColor& colour) {
    auto* item = new ui::SurfaceLine(surface, name);
    item->setBorderWidth(width);
    item->setBorderColor(colour);
    return item;
}

// The first end is fixed at the clock's centre, so a hand is turned by its second end alone.
// Passing centreX as x2, as the starting positions do, gives a vertical hand.
void setHand(ui::SurfaceLine* hand, double x2, double y2) {
    hand->setX1(clockface::centreX);
    hand->setY1(clockface::centreY);
    hand->setX2(x2);
    hand->setY2(y2);
}

// Drawn items, from the lowest up: the rim, the dial's templates (their copies are stacked
// with them), then the window's stacking order, the quiz's message highest.
void createSurfaceItems(MainWindowControls& c, const QFont& windowFont) {
    const QColor buttonText = ui::systemColour(ui::SystemColour::ButtonText);
    const QColor windowText = ui::systemColour(ui::SystemColour::WindowText);

    c.rim = new ui::SurfaceCircle(c.surface, objectNames::rim);
    c.rim->setBorderWidth(2);
    c.rim->setBorderColor(windowText);

    // The dial's templates are never shown; start-up copies them.
    c.dotTemplate = fittedLabel(c.surface, element(objectNames::dotGroup, 0), QStringLiteral("●"),
                                pointFont(fixedGothic, 8.25, true), Qt::black, 6885, 6360, false);
    // The templates' tops of 6360 and 8040 lie below the surface's height of 5985, so their places
    // mean nothing on the face; font, colour and alignment are what they carry.
    c.numeralTemplate =
        fittedLabel(c.surface, element(objectNames::numeralGroup, 0), QStringLiteral("0"),
                    pointFont(proportionalGothic, 21.75, true), Qt::black, 3120, 6360, false);
    c.minuteLabelTemplate =
        fittedLabel(c.surface, element(objectNames::minuteLabelGroup, 0), QStringLiteral("0"),
                    pointFont(proportionalGothic, 14.25, true), buttonText, 5640, 8040, false);
    for (ui::SurfaceLabel* label : {c.dotTemplate, c.numeralTemplate, c.minuteLabelTemplate})
        label->setAlignment(Qt::AlignHCenter);

    c.colonLabel =
        fittedLabel(c.surface, element(objectNames::colonLabelGroup, 0), QStringLiteral("："),
                    pointFont(proportionalGothic, 24), buttonText, 7560, 1200);
    // A fixed size, given after auto size has been turned on. The label then spans 7560 to 7800,
    // about the middle of the gap between the hour box, which ends at 6240 + 1095 = 7335, and the
    // minute box, which starts at 8040.
    c.colonLabel->setWidth(240);
    c.colonLabel->setHeight(495);

    // The order of creation decides which hand crosses over which: the hour hand lies lowest, then
    // the second hand, then the minute hand. Moving one of these blocks changes the picture where
    // hands overlap.
    c.hourHand = line(c.surface, objectNames::hourHand, 13, QColor(128, 0, 128));
    setHand(c.hourHand, clockface::centreX, 1600);
    // The units are shown with the minute dial only.
    c.hourUnitLabel = fittedLabel(c.surface, objectNames::hourUnitLabel, QStringLiteral("じ"),
                                  pointFont(proportionalGothic, 12, true), buttonText, 0, 0, false);
    c.minuteUnitLabel = fittedLabel(c.surface, objectNames::minuteUnitLabel, QStringLiteral("ふん"),
                                    windowFont, buttonText, 0, 0, false);
    c.secondHand = line(c.surface, objectNames::secondHand, 5, windowText);
    setHand(c.secondHand, clockface::centreX, 1300);
    c.highlightLine = line(c.surface, objectNames::highlightLine, 1,
                           ui::systemColour(ui::SystemColour::ButtonHighlight));
    c.shadowLine = line(c.surface, objectNames::shadowLine, 1,
                        ui::systemColour(ui::SystemColour::ButtonShadow));
    // The smallest y2 of the three, 1060 against 1300 and 1600, makes this the longest hand, since
    // they share the centre as their lower end.
    c.minuteHand = line(c.surface, objectNames::minuteHand, 7, QColor(0, 0, 128));
    setHand(c.minuteHand, clockface::centreX, 1060);

    // Created last so that it lies above the other drawn items. It ends at 5400 + 2895 = 8295,
    // short of the quiz button at 8520, so the two can be shown side by side.
    c.messageLabel =
        surfaceLabel(c.surface, objectNames::messageLabel, QStringLiteral("せいかいです"),
                     pointFont(proportionalGothic, 21.75), QColor(255, 0, 0), 5400, 240);
    c.messageLabel->setWidth(2895);
    c.messageLabel->setHeight(615);
    c.messageLabel->setAlignment(Qt::AlignHCenter);
    c.messageLabel->setBorder(true);
    c.messageLabel->setVisible(false);
}

// Places inside the frame count from the frame's corner, not the surface's: the back button's 1800
// is 5400 + 1800 = 7200 on the surface.
void createStepFrame(MainWindowControls& c) {
    c.stepFrame = frame(c.surface, objectNames::stepFrame, QStringLiteral("はりをうごかす"), 5400,
                        2520, 3255, 1575);
    c.forwardButton = button(c.stepFrame, objectNames::forwardButton, QStringLiteral("すすむ"), 240,
                             360, 1215, 495);
    c.backButton = button(c.stepFrame, objectNames::backButton, QStringLiteral("もどる"), 1800, 360,
                          1215, 495);
    c.stepSizeOptions[0] =
        choice<QRadioButton>(c.stepFrame, element(objectNames::stepSizeOptionGroup, 0),
                             QStringLiteral("１ぷんずつ"), 240, 1080, 1335, 375);
    c.stepSizeOptions[1] =
        choice<QRadioButton>(c.stepFrame, element(objectNames::stepSizeOptionGroup, 1),
                             QStringLiteral("５ふんずつ"), 1800, 1080, 1215, 375);
    // The options join the group in array order, one minute first and five minutes second, so
    // position and index agree.
    c.stepSizeGroup = new ui::OptionGroup(c.stepFrame);
    for (QRadioButton* option : c.stepSizeOptions)
        c.stepSizeGroup->addButton(option);
}

void createScoreFrame(MainWindowControls& c) {
    // Same corner and height as the step frame but wider: 5400 + 4575 = 9975 is also the right
    // edge of the read button, 9000 + 975. That is how one frame covers both, and stackCoverings
    // must be changed along with these numbers.
    c.scoreFrame = frame(c.surface, objectNames::scoreFrame, QStringLiteral("せいかいすう"), 5400,
                         2520, 4575, 1575);
    // Child widgets without a font of their own inherit this one, so the points frame and the
    // tallies set theirs explicitly.
    c.scoreFrame->setFont(pointFont(proportionalGothic, 12, true, true));
    for (int k = 0; k < 10; ++k) {
        // Two rows of five: the remainder picks the column and k < 5 the row. Slot 7 gets left 120
        // + 600 × 2 = 1320 and top 960.
        const double left = 120 + 600 * (k % 5);
        const double top = k < 5 ? 360 : 960;
        c.answerSlots[k] = placed(new QLabel(c.scoreFrame), element(objectNames::markGroup, k),
                                  left, top, 480, 480);
    }

    // Stands clear of the answer slots, whose last column ends at 120 + 2400 + 480 = 3000.
    c.pointsFrame = frame(c.scoreFrame, objectNames::pointsFrame, QStringLiteral("とくてん"), 3240,
                          240, 1095, 1200);
    c.pointsFrame->setFont(pointFont(proportionalGothic, 9, true));
    // The two tally pictures carry on the numbering of the mark group: the answer slots took
    // elements 0 to 9, these take 10 and 11.
    c.rightMark =
        placed(new QLabel(c.pointsFrame), element(objectNames::markGroup, 10), 120, 240, 480, 405);
    // The picture is made for the surface's pixel ratio at this moment, so the surface has to
    // exist before the score frame is built.
    c.rightMark->setPixmap(markPicture(quiz::Mark::Right, c.surface->devicePixelRatioF()));
    c.wrongMark =
        placed(new QLabel(c.pointsFrame), element(objectNames::markGroup, 11), 120, 720, 480, 405);
    c.wrongMark->setPixmap(markPicture(quiz::Mark::Wrong, c.surface->devicePixelRatioF()));
    // The answer slots get an alignment but no picture here; they start empty.
    for (QLabel* image : c.answerSlots)
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* image : {c.rightMark, c.wrongMark})
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QFont tallyFont = pointFont(proportionalGothic, 15.75);
    c.rightTally = new ui::WidgetLabel(c.pointsFrame, objectNames::rightTally);
    c.wrongTally = new ui::WidgetLabel(c.pointsFrame, objectNames::wrongTally);
    for (ui::WidgetLabel* tally : {c.rightTally, c.wrongTally}) {
        tally->setFont(tallyFont);
        tally->setAlignment(Qt::AlignRight | Qt::AlignTop);
        tally->setCaption(QStringLiteral("0"));
    }
    // The tallies start at 600, where the pictures end (120 + 480), and share their tops of 240
    // and 720, so each number stands beside its mark.
    c.rightTally->place(600, 240, 375, 300);
    c.wrongTally->place(600, 720, 375, 300);

    // The outer frame must come first. Its call resets the points frame, a direct child, to the
    // standard colour; in the other order the red caption would be overwritten.
    setCaptionColour(c.scoreFrame, QColor(0, 0, 255));
    setCaptionColour(c.pointsFrame, QColor(255, 0, 0));
    // Hiding the frame hides its contents with it, and showing it brings them back, so the
    // children need no hiding of their own.
    c.scoreFrame->hide();
}

void createOptionFrames(MainWindowControls& c) {
    c.featureFrame = frame(c.surface, objectNames::featureFrame, QStringLiteral("きのう"), 5400,
                           4200, 1815, 1575);
    c.hintCheck = choice<QCheckBox>(c.featureFrame, objectNames::hintCheck,
                                    QStringLiteral("ヒント"), 120, 360, 855, 375);
    c.minuteDialCheck = choice<QCheckBox>(c.featureFrame, objectNames::minuteDialCheck,
                                          QStringLiteral("「ふん」もじばん"), 120, 720, 1575, 375);
    c.digitalClockCheck = choice<QCheckBox>(c.featureFrame, objectNames::digitalClockCheck,
                                            QStringLiteral("デジタル時計"), 120, 1080, 1455, 375);

    c.modeFrame =
        frame(c.surface, objectNames::modeFrame, QStringLiteral("モード"), 7440, 4200, 1335, 1575);
    // Index 0 is practice, 1 the clock and 2 the quiz; the loop below adds them to the group in
    // the same order.
    c.modeOptions[0] = choice<QRadioButton>(c.modeFrame, element(objectNames::modeOptionGroup, 0),
                                            QStringLiteral("れんしゅう"), 120, 480, 1095, 255);
    c.modeOptions[1] = choice<QRadioButton>(c.modeFrame, element(objectNames::modeOptionGroup, 1),
                                            QStringLiteral("とけい"), 120, 840, 975, 255);
    c.modeOptions[2] = choice<QRadioButton>(c.modeFrame, element(objectNames::modeOptionGroup, 2),
                                            QStringLiteral("もんだい"), 120, 1200, 975, 255);
    c.modeGroup = new ui::OptionGroup(c.modeFrame);
    for (QRadioButton* option : c.modeOptions)
        c.modeGroup->addButton(option);
}

// The readout row: the time boxes and spinners, the answer boxes and spinners exactly over
// them, and the cover panel over all of it.
void createReadout(MainWindowControls& c) {
    // Shared by the time boxes and the answer boxes, which have the same places and sizes, so
    // swapping one pair for the other does not shift the digits.
    const QFont boxFont = pointFont(proportionalGothic, 36);
    c.hourBox = textBox(c.surface, objectNames::hourBox, 6240, 1080, 1095, 975, boxFont);
    c.minuteBox = textBox(c.surface, objectNames::minuteBox, 8040, 1080, 975, 975, boxFont);
    // A box shows its name until start-up writes the time, as a new box does.
    c.hourBox->setText(objectNames::hourBox);
    c.minuteBox->setText(objectNames::minuteBox);
    // ▲ above ▼; the group's elements 0 and 1 are the time's, 2 and 3 the answer's.
    const auto spinners = [&c](QLatin1String name, int first, double left) {
        // The pair lines up with the boxes: ▲ starts at their top, 1080, and ▼ ends at 1680 + 375
        // = 2055, which is their bottom, 1080 + 975. With first = 2 the names are elements 2 and
        // 3.
        return Spinners{
            .up =
                button(c.surface, element(name, first), QStringLiteral("▲"), left, 1080, 615, 375),
            .down = button(c.surface, element(name, first + 1), QStringLiteral("▼"), left, 1680,
                           615, 375),
        };
    };
    // The hour's spinners stand left of its box (5520 to 6135, box from 6240) and the minute's
    // right of its box (from 9240, box up to 9015).
    c.hourSpinners = spinners(objectNames::hourSpinnerGroup, 0, 5520);
    c.minuteSpinners = spinners(objectNames::minuteSpinnerGroup, 0, 9240);

    // Created after the time boxes at the same places, so Qt stacks them above. Creating them
    // earlier would put them underneath and contradict what stackCoverings records.
    c.answerHourBox =
        textBox(c.surface, objectNames::answerHourBox, 6240, 1080, 1095, 975, boxFont);
    c.answerMinuteBox =
        textBox(c.surface, objectNames::answerMinuteBox, 8040, 1080, 975, 975, boxFont);
    c.answerHourBox->setText(QStringLiteral("12"));
    c.answerMinuteBox->setText(QStringLiteral("00"));
    c.answerHourSpinners = spinners(objectNames::hourSpinnerGroup, 2, 5520);
    c.answerMinuteSpinners = spinners(objectNames::minuteSpinnerGroup, 2, 9240);
    // Left visible, these would lie over the time controls from the start. The list's type is
    // spelled out because boxes and buttons have different pointer types, from which no common one
    // is deduced.
    for (QWidget* answer : std::initializer_list<QWidget*>{
             c.answerHourBox, c.answerMinuteBox, c.answerHourSpinners.up, c.answerHourSpinners.down,
             c.answerMinuteSpinners.up, c.answerMinuteSpinners.down})
        answer->hide();

    c.quizButton =
        placed(new ui::ColouredButton(QStringLiteral("はじめる"), QColor(255, 128, 128), c.surface),
               objectNames::quizButton, 8520, 240, 1335, 615);
    c.quizButton->hide();

    // Spans 5400 to 9855, from before the hour spinners to the right edge of the minute spinners
    // (9240 + 615), and matches the boxes in top and height.
    c.titlePanel = placed(new QFrame(c.surface), objectNames::titlePanel, 5400, 1080, 4455, 975);
    c.titlePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c.titlePanel->setLineWidth(2);
    QPalette face = c.titlePanel->palette();
    face.setColor(QPalette::Window, ui::systemColour(ui::SystemColour::ButtonFace));
    c.titlePanel->setPalette(face);
    // Child widgets are see-through unless they fill their background; without this the boxes
    // beneath would show through the panel.
    c.titlePanel->setAutoFillBackground(true);

    // The panel's contents are placed inside its sunken border.
    auto* panelInside = new QWidget(c.titlePanel);
    // The contents rectangle depends on the frame style and line width, so it is read after both
    // are set. It is in pixels and is taken once: a later change of the border or the panel's size
    // would not be followed.
    panelInside->setGeometry(c.titlePanel->contentsRect());
    c.titleLabel = new ui::WidgetLabel(panelInside, objectNames::titleLabel);
    c.titleLabel->setFont(pointFont(ui::popTitle, 21.75, true, true));
    c.titleLabel->setCaption(QStringLiteral("ミルトカ"));
    c.titleLabel->setForeColor(QColor(0, 0, 255));
    c.titleLabel->setOpaqueBackground(ui::systemColour(ui::SystemColour::ButtonFace));
    c.titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label is taller than the panel, 240 + 1215 = 1455 against 975; the part beyond its
    // parent is clipped.
    c.titleLabel->place(0, 240, 4455, 1215);
    c.titlePanel->raise();
}

void createMenus(MainWindowControls& c, QMainWindow* window) {
    // QMainWindow creates its menu bar on the first call, so there is no need to make one
    // beforehand.
    QMenuBar* bar = window->menuBar();
    QMenu* display = bar->addMenu(QStringLiteral("ひょうじ"));
    display->setObjectName(objectNames::displayMenu);
    c.colourAction = display->addAction(QStringLiteral("がめん色へんこう"));
    c.animationAction = display->addAction(QStringLiteral("アニメーションひょうじ"));
    c.animationAction->setCheckable(true);
    // Animation starts switched on. The action was created just above and nothing is connected to
    // it yet, so setting the tick calls no handler.
    c.animationAction->setChecked(true);

    QMenu* level = bar->addMenu(QStringLiteral("レベル"));
    level->setObjectName(objectNames::levelMenu);
    const std::array<QString, 4> levels = {
        QStringLiteral("かんたん（時のみ）"), QStringLiteral("ふつう（３０分きざみ）"),
        QStringLiteral("むずかしい（５分きざみ）"), QStringLiteral("マスター(１分きざみ)")};
    // The array counts from 0 but the object names from 1, so levelActions[0] is named with the
    // prefix and "1". No QActionGroup ties the four and none is ticked here, so ticking one does
    // not untick the others by itself.
    for (int i = 0; i < 4; ++i) {
        c.levelActions[i] = level->addAction(levels[i]);
        c.levelActions[i]->setCheckable(true);
        c.levelActions[i]->setObjectName(objectNames::levelActionPrefix + QString::number(i + 1));
    }

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ"));
    help->setObjectName(objectNames::helpMenu);
    c.helpAction = help->addAction(QStringLiteral("ミルトカのヘルプ"));
    c.helpAction->setEnabled(false);
    c.versionAction = help->addAction(QStringLiteral("バージョン情報"));

    c.colourAction->setObjectName(objectNames::colourAction);
    c.animationAction->setObjectName(objectNames::animationAction);
    c.helpAction->setObjectName(objectNames::helpAction);
    c.versionAction->setObjectName(objectNames::versionAction);
    // Comes last, when the bar already holds its menus and their actions.
    nameMenus(bar);
}

// What lies over what, as the readout and the score frame are stacked above: the cover panel
// over the whole readout, the answer boxes and their spinners exactly over the time boxes and
// theirs, the score frame over the step frame and the read button.
void stackCoverings(MainWindowControls& c, QObject* owner) {
    c.covering = new Covering(owner);
    // The answer boxes and spinners appear here as covered and again below as covering, so a time
    // box lies under two layers: the panel and its answer box. The quiz button is left out because
    // it stands above the row, ending at 240 + 615 = 855.
    c.covering->add(c.titlePanel,
                    {c.hourBox, c.minuteBox, c.answerHourBox, c.answerMinuteBox, c.hourSpinners.up,
                     c.hourSpinners.down, c.answerHourSpinners.up, c.answerHourSpinners.down,
                     c.minuteSpinners.up, c.minuteSpinners.down, c.answerMinuteSpinners.up,
                     c.answerMinuteSpinners.down});
    c.covering->add(c.answerHourBox, {c.hourBox});
    c.covering->add(c.answerMinuteBox, {c.minuteBox});
    // Pairs each answer spinner with the time spinner under it, ▲ with ▲ and ▼ with ▼. The copies
    // made here hold just pointers, so they refer to the same buttons.
    for (auto [upper, lower] : {std::pair{c.answerHourSpinners, c.hourSpinners},
                                std::pair{c.answerMinuteSpinners, c.minuteSpinners}}) {
        c.covering->add(upper.up, {lower.up});
        c.covering->add(upper.down, {lower.down});
    }
    c.covering->add(c.scoreFrame, {c.stepFrame, c.readButton});
}

// Besides Tab and Space: Enter presses a button, the arrow keys step a box as its spinners do,
// and Page Up and Page Down step a minute box by five.
void connectKeys(const MainWindowControls& c) {
    // The search goes through the frames too, so it reaches the step buttons as well as those
    // directly on the surface. Buttons created after this call would not get the Enter key.
    for (QPushButton* button : c.surface->findChildren<QPushButton*>())
        ui::pressOnEnter(button);
    constexpr int fiveMinutes = 5;
    // Each box is tied to the spinners of its own group, so the answer boxes never step the time.
    // The hour boxes get no larger step.
    ui::stepWithKeys(c.hourBox, c.hourSpinners.up, c.hourSpinners.down);
    ui::stepWithKeys(c.answerHourBox, c.answerHourSpinners.up, c.answerHourSpinners.down);
    ui::stepWithKeys(c.minuteBox, c.minuteSpinners.up, c.minuteSpinners.down, fiveMinutes);
    ui::stepWithKeys(c.answerMinuteBox, c.answerMinuteSpinners.up, c.answerMinuteSpinners.down,
                     fiveMinutes);
}

void setFocusOrder(const MainWindowControls& c) {
    // Hidden controls are listed too: Tab passes over them while they are hidden, so one order
    // serves the quiz and the other modes. The seconds box is left out, as it takes no focus.
    const QList<QWidget*> order = {c.hourBox,
                                   c.minuteBox,
                                   c.exitButton,
                                   c.hourSpinners.up,
                                   c.hourSpinners.down,
                                   c.minuteSpinners.up,
                                   c.minuteSpinners.down,
                                   c.stepSizeOptions[0],
                                   c.stepSizeOptions[1],
                                   c.forwardButton,
                                   c.backButton,
                                   c.hintCheck,
                                   c.minuteDialCheck,
                                   c.modeOptions[0],
                                   c.modeOptions[1],
                                   c.modeOptions[2],
                                   c.readButton,
                                   c.answerHourBox,
                                   c.answerMinuteBox,
                                   c.answerHourSpinners.up,
                                   c.answerHourSpinners.down,
                                   c.answerMinuteSpinners.up,
                                   c.answerMinuteSpinners.down,
                                   c.quizButton,
                                   c.digitalClockCheck};
    // Each call puts one control right behind the one before it, so the pairs must be linked from
    // front to back; 25 controls take 24 calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

// Builds in three stages: the surface, which the drawn items and widgets need as parent; then the
// controls from the lowest up; then the steps that read the filled-in pointers. The struct is
// returned by value and owns nothing: the widgets belong to their Qt parents.
MainWindowControls createMainWindowControls(QMainWindow* window) {
    MainWindowControls c;
    c.surface = new ui::Surface(window);
    c.surface->setObjectName(objectNames::surface);
    // The size is fixed because the places in this file are absolute measures within 10230 by
    // 5985; no layout would move the controls if the surface grew.
    c.surface->setFixedSize(ui::pixelRect(0, 0, 10230, 5985).size().toSize());
    // From here the main window owns the surface and deletes it along with its children.
    window->setCentralWidget(c.surface);

    createSurfaceItems(c, window->font());

    // Widgets, from the lowest up.
    c.secondBox = textBox(c.surface, objectNames::secondBox, 7800, 6840, 375, 270, window->font());
    c.secondBox->setText(objectNames::secondBox);
    // Without this, Tab could stop on a box nobody can see.
    c.secondBox->setFocusPolicy(Qt::NoFocus);
    // The step frame and the read button come before the score frame, which has to be stacked
    // above both.
    createStepFrame(c);
    c.readButton =
        button(c.surface, objectNames::readButton, QStringLiteral("よむ"), 9000, 2640, 975, 1335);
    createScoreFrame(c);
    createOptionFrames(c);
    c.exitButton =
        button(c.surface, objectNames::exitButton, QStringLiteral("おわる"), 9000, 4320, 972, 1455);
    // Built after the other widgets on the surface, which leaves the cover panel on top of them.
    createReadout(c);

    c.liveClockTimer = new QTimer(window);
    c.liveClockTimer->setObjectName(objectNames::liveClockTimer);
    // With an interval of 0 a running timer fires whenever the event loop has dealt with its
    // waiting events. It is not started here.
    c.liveClockTimer->setInterval(0);
    c.colourDialog = new ColourDialog(window);

    createMenus(c, window);
    // Focus order, coverings and keys take their controls from the struct, and a pointer not yet
    // filled in would be null, so these steps stay behind the last creation.
    setFocusOrder(c);
    stackCoverings(c, window);
    connectKeys(c);
    nameForAssistiveTechnology(c);
    return c;
}
