#pragma once

#include <array>

class ColourDialog;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ui {
class OptionGroup;
class Surface;
class SurfaceCircle;
class SurfaceLabel;
class SurfaceLine;
class WidgetLabel;
} // namespace ui

// Every control of the main window, named as the window's design names it. Indexed groups are
// arrays; Label1 is the group whose only element is Label1(0).
struct Form1Controls {
    ui::Surface* surface = nullptr;

    QFrame* Picture1 = nullptr;
    ui::WidgetLabel* Label5 = nullptr;
    QPushButton* Command11 = nullptr;
    ui::SurfaceLabel* Label6 = nullptr;

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    ui::SurfaceLabel* Label1 = nullptr;
    std::array<QPushButton*, 4> Command7{};
    std::array<QPushButton*, 4> Command8{};

    QGroupBox* Frame1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    std::array<QRadioButton*, 2> Option3{};
    ui::OptionGroup* Option3Group = nullptr;

    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    std::array<QLabel*, 12> ImaMark{};
    ui::WidgetLabel* Label7 = nullptr;
    ui::WidgetLabel* Label8 = nullptr;

    QPushButton* Command10 = nullptr;

    QGroupBox* Frame2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;

    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    ui::OptionGroup* Option1Group = nullptr;

    QPushButton* Command1 = nullptr;

    ui::SurfaceLine* Line3 = nullptr;
    ui::SurfaceLine* Line4 = nullptr;
    ui::SurfaceLine* Ji = nullptr;
    ui::SurfaceLine* Hun = nullptr;
    ui::SurfaceLine* Byou = nullptr;

    ui::SurfaceCircle* Shape1 = nullptr;
    ui::SurfaceLabel* suujiTemplate = nullptr;  // suuji(0)
    ui::SurfaceLabel* suuji1Template = nullptr; // suuji1(0)
    ui::SurfaceLabel* suuji2Template = nullptr; // suuji2(0)
    ui::SurfaceLabel* Label3 = nullptr;
    ui::SurfaceLabel* Label4 = nullptr;

    QTimer* Timer1 = nullptr;
    ColourDialog* CommonDialog1 = nullptr;

    QAction* mnuco = nullptr;
    QAction* mnuAni = nullptr;
    std::array<QAction*, 4> mnuL{}; // mnuL1 to mnuL4
    QAction* mnuHelp = nullptr;
    QAction* mnuvar = nullptr;
};

// Creates the window's controls with their design places, texts, fonts, colours and states,
// stacked and in keyboard focus order as designed.
Form1Controls createForm1Controls(QMainWindow* window);
