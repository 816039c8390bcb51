/*
 * Builds every control of the main window in one pass and hands back a struct of plain pointers to
 * them. createForm1Controls makes the fixed-size surface first, then the items drawn on it, the
 * widgets from the lowest up, the timer, the colour dialog and the menus, and links the focus
 * chain last. Creation order is stacking order: a sibling made later lies over an earlier one, and
 * several groups share the same place on purpose, with the upper one hidden until it is wanted.
 * The small helpers at the top create, name and place one control each. No signal is connected
 * here.
 */
#include "form1controls.h"

#include "colourdialog.h"
#include "pictures.h"

#include "clockface/geometry.h"
#include "ui/captionframe.h"
#include "ui/fonts.h"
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

// Object name of one element of an indexed group: element("Command7", 2) gives "Command7(2)".
QString element(const char* group, int index) {
    return QStringLiteral("%1(%2)").arg(group).arg(index);
}

// Names and places a widget and returns it with its own type, so that creating, naming and placing
// fit in one expression and the caller still gets a QLabel* or QFrame* rather than a QWidget*.
// Coordinates are in the design's units and relative to the widget's parent.
template <typename Widget>
Widget* placed(Widget* widget, const QString& name, double left, double top, double width,
               double height) {
    widget->setObjectName(name);
    ui::placeWidget(widget, left, top, width, height);
    return widget;
}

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

// The frame is returned as a QGroupBox, though it is made as a ui::CaptionFrame. Its background is
// filled because a widget without its own fill lets what lies beneath show through, and Frame4 is
// laid over other controls.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, double left,
                 double top, double width, double height) {
    auto* box = placed(new ui::CaptionFrame(caption, parent), name, left, top, width, height);
    box->setAutoFillBackground(true);
    return box;
}

// The colour of a frame's caption; the frame's contents keep the standard text colour.
void setCaptionColour(QGroupBox* frame, const QColor& colour) {
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colour);
    // Children without a colour of their own inherit this one, so the loop below gives each direct
    // child the standard colour explicitly. Deeper descendants then inherit from those children.
    // The frame's contents must therefore exist before this function is called; a child added
    // later would take the caption's colour.
    frame->setPalette(palette);
    const QColor standard = ui::systemColour(ui::SystemColour::ButtonText);
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QPalette own = child->palette();
        own.setColor(QPalette::WindowText, standard);
        child->setPalette(own);
    }
}

// Serves check boxes and radio buttons alike, since both are constructed from a caption and a
// parent. Choice cannot be deduced from the arguments and has to be named in the call.
template <typename Choice>
Choice* choice(QWidget* parent, const QString& name, const QString& caption, double left,
               double top, double width, double height) {
    auto* widget = placed(new Choice(caption, parent), name, left, top, width, height);
    widget->setAutoFillBackground(true);
    return widget;
}

// Sets only the top left corner. The size is left to the caller: either fittedLabel turns on
// automatic sizing, or the width and height are set explicitly, as for Label6.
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

// A label that sizes itself to its caption.
ui::SurfaceLabel* fittedLabel(ui::Surface* surface, const QString& name, const QString& caption,
                              const QFont& font, const QColor& colour, double left, double top) {
    auto* label = surfaceLabel(surface, name, caption, font, colour, left, top);
    label->setAutoSize(true);
    return label;
}

// Sets thickness and colour but no end points. Ji, Byou and Hun get theirs from setHand; Line3 and
// Line4 are given none here.
ui::SurfaceLine* line(ui::Surface* surface, const QString& name, int width, const QColor& colour) {
    auto* item = new ui::SurfaceLine(surface, name);
    item->setBorderWidth(width);
    item->setBorderColor(colour);
    return item;
}

// Fixes one end of the hand at the dial's centre and the other at (x2, y2). The three calls below
// pass centreX as x2, so each hand starts out vertical.
void setHand(ui::SurfaceLine* hand, double x2, double y2) {
    hand->setX1(clockface::centreX);
    hand->setY1(clockface::centreY);
    hand->setX2(x2);
    hand->setY2(y2);
}

// Drawn items, from the lowest up: the rim, the dial's templates (their copies are stacked
// with them), then the order of the window's design, Label6 highest.
void createSurfaceItems(Form1Controls& c, const QFont& windowFont) {
    const QColor buttonText = ui::systemColour(ui::SystemColour::ButtonText);
    const QColor windowText = ui::systemColour(ui::SystemColour::WindowText);

    c.Shape1 = new ui::SurfaceCircle(c.surface, QStringLiteral("Shape1"));
    c.Shape1->setBorderWidth(2);
    c.Shape1->setBorderColor(windowText);

    c.suuji2Template = fittedLabel(c.surface, element("suuji2", 0), QStringLiteral("●"),
                                   pointFont(fixedGothic, 8.25, true), Qt::black, 6885, 6360);
    c.suujiTemplate =
        fittedLabel(c.surface, element("suuji", 0), QStringLiteral("0"),
                    pointFont(proportionalGothic, 21.75, true), Qt::black, 3120, 6360);
    c.suuji1Template =
        fittedLabel(c.surface, element("suuji1", 0), QStringLiteral("0"),
                    pointFont(proportionalGothic, 14.25, true), buttonText, 5640, 8040);
    // Patterns only, so they stay hidden. They also lie outside the surface: their tops are 6360
    // and 8040, while the surface is 5985 high.
    for (ui::SurfaceLabel* label : {c.suuji2Template, c.suujiTemplate, c.suuji1Template}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setVisible(false);
    }

    c.Label1 = fittedLabel(c.surface, element("Label1", 0), QStringLiteral("："),
                           pointFont(proportionalGothic, 24), buttonText, 7560, 1200);
    c.Label1->setWidth(240);
    c.Label1->setHeight(495);

    // The thickest line, 13 wide, is made before Byou (5) and Hun (7), so that the thinner ones
    // stay visible where they cross it.
    c.Ji = line(c.surface, QStringLiteral("Ji"), 13, QColor(128, 0, 128));
    setHand(c.Ji, clockface::centreX, 1600);
    c.Label3 = fittedLabel(c.surface, QStringLiteral("Label3"), QStringLiteral("じ"),
                           pointFont(proportionalGothic, 12, true), buttonText, 0, 0);
    c.Label4 = fittedLabel(c.surface, QStringLiteral("Label4"), QStringLiteral("ふん"), windowFont,
                           buttonText, 0, 0);
    c.Byou = line(c.surface, QStringLiteral("Byou"), 5, windowText);
    setHand(c.Byou, clockface::centreX, 1300);
    c.Line4 = line(c.surface, QStringLiteral("Line4"), 1,
                   ui::systemColour(ui::SystemColour::ButtonHighlight));
    c.Line3 = line(c.surface, QStringLiteral("Line3"), 1,
                   ui::systemColour(ui::SystemColour::ButtonShadow));
    c.Hun = line(c.surface, QStringLiteral("Hun"), 7, QColor(0, 0, 128));
    setHand(c.Hun, clockface::centreX, 1060);

    // Sized by hand rather than to its caption, so that the border and the centred text keep a
    // fixed box. It spans 5400 to 8295 and so ends short of Command11, which starts at 8520 in the
    // same row.
    c.Label6 = surfaceLabel(c.surface, QStringLiteral("Label6"), QStringLiteral("せいかいです"),
                            pointFont(proportionalGothic, 21.75), QColor(255, 0, 0), 5400, 240);
    c.Label6->setWidth(2895);
    c.Label6->setHeight(615);
    c.Label6->setAlignment(Qt::AlignHCenter);
    c.Label6->setBorder(true);
    c.Label6->setVisible(false);
}

// The buttons and options are children of Frame1, so their coordinates count from its corner and
// they are hidden and shown with it. Neither option is checked here.
void createStepFrame(Form1Controls& c) {
    c.Frame1 = frame(c.surface, QStringLiteral("Frame1"), QStringLiteral("はりをうごかす"), 5400,
                     2520, 3255, 1575);
    c.Command3 =
        button(c.Frame1, QStringLiteral("Command3"), QStringLiteral("すすむ"), 240, 360, 1215, 495);
    c.Command4 = button(c.Frame1, QStringLiteral("Command4"), QStringLiteral("もどる"), 1800, 360,
                        1215, 495);
    c.Option3[0] = choice<QRadioButton>(c.Frame1, element("Option3", 0),
                                        QStringLiteral("１ぷんずつ"), 240, 1080, 1335, 375);
    c.Option3[1] = choice<QRadioButton>(c.Frame1, element("Option3", 1),
                                        QStringLiteral("５ふんずつ"), 1800, 1080, 1215, 375);
    c.Option3Group = new ui::OptionGroup(c.Frame1);
    for (QRadioButton* option : c.Option3)
        c.Option3Group->addButton(option);
}

// Frame4 has the same corner as Frame1 and reaches from 5400 to 9975, exactly the right edge of
// Command10 (9000 + 975). Made after both, it covers them whenever it is shown, so it has to be
// created later than they are.
void createScoreFrame(Form1Controls& c) {
    c.Frame4 = frame(c.surface, QStringLiteral("Frame4"), QStringLiteral("せいかいすう"), 5400,
                     2520, 4575, 1575);
    // Set before the children are made; they inherit it unless they set their own, as Frame5 and
    // the two tallies do.
    c.Frame4->setFont(pointFont(proportionalGothic, 12, true, true));
    // Two rows of five. For k = 7 the column is 2, so left is 120 + 600 * 2 = 1320 and top is 960.
    // The last column ends at 3000, clear of Frame5 at 3240. These ten labels start without a
    // picture.
    for (int k = 0; k < 10; ++k) {
        const double left = 120 + 600 * (k % 5);
        const double top = k < 5 ? 360 : 960;
        c.ImaMark[k] = placed(new QLabel(c.Frame4), element("ImaMark", k), left, top, 480, 480);
    }

    c.Frame5 = frame(c.Frame4, QStringLiteral("Frame5"), QStringLiteral("とくてん"), 3240, 240,
                     1095, 1200);
    c.Frame5->setFont(pointFont(proportionalGothic, 9, true));
    c.ImaMark[10] = placed(new QLabel(c.Frame5), element("ImaMark", 10), 120, 240, 480, 405);
    // The picture is made for the surface's pixel ratio as it is at this moment, so that it is
    // sharp on a dense screen; the ratio is read once and not followed afterwards.
    c.ImaMark[10]->setPixmap(markPicture(Mark::Right, c.surface->devicePixelRatioF()));
    c.ImaMark[11] = placed(new QLabel(c.Frame5), element("ImaMark", 11), 120, 720, 480, 405);
    c.ImaMark[11]->setPixmap(markPicture(Mark::Wrong, c.surface->devicePixelRatioF()));
    // A QLabel centres its picture vertically by default; this pins all twelve to the top left
    // corner of their places.
    for (QLabel* image : c.ImaMark)
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QFont tallyFont = pointFont(proportionalGothic, 15.75);
    c.Label7 = new ui::WidgetLabel(c.Frame5, QStringLiteral("Label7"));
    c.Label8 = new ui::WidgetLabel(c.Frame5, QStringLiteral("Label8"));
    // Right alignment keeps the last digit in place as a count grows: 9 and 10 end at the same
    // edge.
    for (ui::WidgetLabel* tally : {c.Label7, c.Label8}) {
        tally->setFont(tallyFont);
        tally->setAlignment(Qt::AlignRight | Qt::AlignTop);
        tally->setCaption(QStringLiteral("0"));
    }
    c.Label7->place(600, 240, 375, 300);
    c.Label8->place(600, 720, 375, 300);

    // Frame4 must come first. Its call resets Frame5, a direct child, to the standard colour, and
    // the next call then gives Frame5 its own; the other way round Frame5's caption would lose its
    // red.
    setCaptionColour(c.Frame4, QColor(0, 0, 255));
    setCaptionColour(c.Frame5, QColor(255, 0, 0));
    // Hidden from the start, which leaves Frame1 and Command10 beneath it visible and usable.
    c.Frame4->hide();
}

// Two frames side by side: Frame2 ends at 7215 and Frame3 runs from 7440 to 8775, short of
// Command1 at 9000. All three end at the same height, 5775.
void createOptionFrames(Form1Controls& c) {
    c.Frame2 = frame(c.surface, QStringLiteral("Frame2"), QStringLiteral("きのう"), 5400, 4200,
                     1815, 1575);
    c.Check2 = choice<QCheckBox>(c.Frame2, QStringLiteral("Check2"), QStringLiteral("ヒント"), 120,
                                 360, 855, 375);
    c.Check1 = choice<QCheckBox>(c.Frame2, QStringLiteral("Check1"),
                                 QStringLiteral("「ふん」もじばん"), 120, 720, 1575, 375);
    c.Check3 = choice<QCheckBox>(c.Frame2, QStringLiteral("Check3"), QStringLiteral("デジタル時計"),
                                 120, 1080, 1455, 375);

    c.Frame3 = frame(c.surface, QStringLiteral("Frame3"), QStringLiteral("モード"), 7440, 4200,
                     1335, 1575);
    c.Option1[0] = choice<QRadioButton>(c.Frame3, element("Option1", 0),
                                        QStringLiteral("れんしゅう"), 120, 480, 1095, 255);
    c.Option1[1] = choice<QRadioButton>(c.Frame3, element("Option1", 1), QStringLiteral("とけい"),
                                        120, 840, 975, 255);
    c.Option1[2] = choice<QRadioButton>(c.Frame3, element("Option1", 2), QStringLiteral("もんだい"),
                                        120, 1200, 975, 255);
    // The buttons join the group in array order, so the order of joining matches the index in
    // Option1. None is checked here.
    c.Option1Group = new ui::OptionGroup(c.Frame3);
    for (QRadioButton* option : c.Option1)
        c.Option1Group->addButton(option);
}

// The readout row: the time boxes and spinners, the answer boxes and spinners exactly over
// them, and the cover panel over all of it.
void createReadout(Form1Controls& c) {
    const QFont boxFont = pointFont(proportionalGothic, 36);
    c.Text1 = textBox(c.surface, QStringLiteral("Text1"), 6240, 1080, 1095, 975, boxFont);
    c.Text2 = textBox(c.surface, QStringLiteral("Text2"), 8040, 1080, 975, 975, boxFont);
    c.Text1->setText(QStringLiteral("Text1"));
    c.Text2->setText(QStringLiteral("Text2"));
    // Makes one pair: the up button at index first and the down button at first + 1, so first may
    // be 0 or 2 in these arrays of four. The pair spans 1080 to 2055 (1680 + 375), the same height
    // as the boxes beside it (1080 + 975).
    const auto spinners = [&c](std::array<QPushButton*, 4>& group, const char* name, int first,
                               double left) {
        group[first] =
            button(c.surface, element(name, first), QStringLiteral("▲"), left, 1080, 615, 375);
        group[first + 1] =
            button(c.surface, element(name, first + 1), QStringLiteral("▼"), left, 1680, 615, 375);
    };
    spinners(c.Command7, "Command7", 0, 5520);
    spinners(c.Command8, "Command8", 0, 9240);

    // Same rectangles as Text1 and Text2, but made later, so these lie on top and hide the time
    // boxes whenever they are shown. The spinner pairs 2 and 3 lie over pairs 0 and 1 in the same
    // way.
    c.Text4 = textBox(c.surface, QStringLiteral("Text4"), 6240, 1080, 1095, 975, boxFont);
    c.Text5 = textBox(c.surface, QStringLiteral("Text5"), 8040, 1080, 975, 975, boxFont);
    c.Text4->setText(QStringLiteral("12"));
    c.Text5->setText(QStringLiteral("00"));
    spinners(c.Command7, "Command7", 2, 5520);
    spinners(c.Command8, "Command8", 2, 9240);
    // The casts are needed because a braced list in a range-based for must have one element type,
    // and these are line edits and push buttons.
    for (QWidget* answer :
         {static_cast<QWidget*>(c.Text4), static_cast<QWidget*>(c.Text5),
          static_cast<QWidget*>(c.Command7[2]), static_cast<QWidget*>(c.Command7[3]),
          static_cast<QWidget*>(c.Command8[2]), static_cast<QWidget*>(c.Command8[3])})
        answer->hide();

    c.Command11 = button(c.surface, QStringLiteral("Command11"), QStringLiteral("はじめる"), 8520,
                         240, 1335, 615);
    // Only the Button role is changed, on a copy of the button's present palette, so the other
    // roles stay as they were.
    QPalette quizColours = c.Command11->palette();
    quizColours.setColor(QPalette::Button, QColor(255, 128, 128));
    c.Command11->setPalette(quizColours);
    c.Command11->hide();

    // Spans 5400 to 9855, which takes in the row from the left spinners at 5520 to the end of the
    // right ones (9240 + 615 = 9855).
    c.Picture1 = placed(new QFrame(c.surface), QStringLiteral("Picture1"), 5400, 1080, 4455, 975);
    c.Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c.Picture1->setLineWidth(2);
    QPalette face = c.Picture1->palette();
    face.setColor(QPalette::Window, ui::systemColour(ui::SystemColour::ButtonFace));
    c.Picture1->setPalette(face);
    // Without its own fill the panel would let the boxes and spinners beneath show through, and it
    // could not serve as a cover.
    c.Picture1->setAutoFillBackground(true);

    // The panel's contents are placed inside its sunken border.
    auto* panelInside = new QWidget(c.Picture1);
    // contentsRect() depends on the panel's size, frame style and line width, so all three must be
    // set before this line. It is taken once and does not follow later changes.
    panelInside->setGeometry(c.Picture1->contentsRect());
    c.Label5 = new ui::WidgetLabel(panelInside, QStringLiteral("Label5"));
    c.Label5->setFont(pointFont(ui::popTitle, 21.75, true, true));
    c.Label5->setCaption(QStringLiteral("ミルトカ"));
    c.Label5->setForeColor(QColor(0, 0, 255));
    c.Label5->setOpaqueBackground(ui::systemColour(ui::SystemColour::ButtonFace));
    c.Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label reaches down to 1455 in a panel only 975 high. Qt clips a child to its parent, so
    // just the upper part can show, which is where the top alignment puts the text.
    c.Label5->place(0, 240, 4455, 1215);
    // Puts the panel above all its siblings on the surface, whatever order they were made in.
    c.Picture1->raise();
}

// The window's font must already be set, since the menus copy it here once and do not follow a
// later change.
void createMenus(Form1Controls& c, QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    QMenu* display = bar->addMenu(QStringLiteral("ひょうじ"));
    display->setObjectName(QStringLiteral("mnu2"));
    c.mnuco = display->addAction(QStringLiteral("がめん色へんこう"));
    c.mnuAni = display->addAction(QStringLiteral("アニメーションひょうじ"));
    c.mnuAni->setCheckable(true);
    c.mnuAni->setChecked(true);

    QMenu* level = bar->addMenu(QStringLiteral("レベル"));
    level->setObjectName(QStringLiteral("mnuLevel"));
    const std::array<QString, 4> levels = {
        QStringLiteral("かんたん（時のみ）"), QStringLiteral("ふつう（３０分きざみ）"),
        QStringLiteral("むずかしい（５分きざみ）"), QStringLiteral("マスター(１分きざみ)")};
    // Array index and name differ by one: mnuL[0] is named "mnuL1". The actions are checkable but
    // share no action group, so nothing here makes them exclude one another, and none starts
    // checked.
    for (int i = 0; i < 4; ++i) {
        c.mnuL[i] = level->addAction(levels[i]);
        c.mnuL[i]->setCheckable(true);
        c.mnuL[i]->setObjectName(QStringLiteral("mnuL%1").arg(i + 1));
    }

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ"));
    help->setObjectName(QStringLiteral("mnuHelp0"));
    c.mnuHelp = help->addAction(QStringLiteral("ミルトカのヘルプ"));
    c.mnuHelp->setEnabled(false);
    c.mnuvar = help->addAction(QStringLiteral("バージョン情報"));

    c.mnuco->setObjectName(QStringLiteral("mnuco"));
    c.mnuAni->setObjectName(QStringLiteral("mnuAni"));
    c.mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    c.mnuvar->setObjectName(QStringLiteral("mnuvar"));

    // Drop-down menus are windows of their own and do not take the window's font by themselves.
    for (QMenu* menu : {display, level, help})
        menu->setFont(window->font());
}

// setTabOrder(a, b) puts b directly after a, so linking neighbours from the second entry on gives
// one chain through all 25 widgets. Every pointer must already be set. Tab passes over widgets
// that are hidden, so the answer controls can have fixed places in the chain. Text3 is left out,
// as it takes no focus.
void setFocusOrder(const Form1Controls& c) {
    const QList<QWidget*> order = {
        c.Text1,       c.Text2,       c.Command1,    c.Command7[0], c.Command7[1],
        c.Command8[0], c.Command8[1], c.Option3[0],  c.Option3[1],  c.Command3,
        c.Command4,    c.Check2,      c.Check1,      c.Option1[0],  c.Option1[1],
        c.Option1[2],  c.Command10,   c.Text4,       c.Text5,       c.Command7[2],
        c.Command7[3], c.Command8[2], c.Command8[3], c.Command11,   c.Check3};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

// The window must already have its font, which the drawn labels, Text3 and the menus take from it.
// The struct may be copied freely: copies point to the same controls, and the widgets belong to
// their Qt parents.
Form1Controls createForm1Controls(QMainWindow* window) {
    Form1Controls c;
    c.surface = new ui::Surface(window);
    c.surface->setObjectName(QStringLiteral("surface"));
    // The design size is converted to pixels as a whole and rounded once, at the end.
    c.surface->setFixedSize(ui::pixelRect(0, 0, 10230, 5985).size().toSize());
    window->setCentralWidget(c.surface);

    createSurfaceItems(c, window->font());

    // Widgets, from the lowest up.
    c.Text3 = textBox(c.surface, QStringLiteral("Text3"), 7800, 6840, 375, 270, window->font());
    c.Text3->setText(QStringLiteral("Text3"));
    c.Text3->setFocusPolicy(Qt::NoFocus);
    createStepFrame(c);
    // Made before the score frame, which has to cover it.
    c.Command10 = button(c.surface, QStringLiteral("Command10"), QStringLiteral("よむ"), 9000, 2640,
                         975, 1335);
    createScoreFrame(c);
    createOptionFrames(c);
    c.Command1 = button(c.surface, QStringLiteral("Command1"), QStringLiteral("おわる"), 9000, 4320,
                        972, 1455);
    createReadout(c);

    c.Timer1 = new QTimer(window);
    c.Timer1->setObjectName(QStringLiteral("Timer1"));
    // An interval of 0 makes a running timer fire on every pass of the event loop. The timer is
    // not started here.
    c.Timer1->setInterval(0);
    c.CommonDialog1 = new ColourDialog(window);

    createMenus(c, window);
    // Last, because the chain names widgets from nearly all of the steps above.
    setFocusOrder(c);
    return c;
}
