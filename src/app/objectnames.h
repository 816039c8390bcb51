// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1String>
#include <QString>

// The object name of every control of the program's windows. They are how the program is
// driven and inspected from outside, so they never change, whatever the code calls the
// controls. Indexed groups are named "group(index)", from the group's name given here.
namespace objectNames {

// The name of element `index` of a group of like controls.
inline QString element(QLatin1String group, int index) {
    return QStringLiteral("%1(%2)").arg(group).arg(index);
}

inline constexpr QLatin1String mainWindow{"Form1"};
inline constexpr QLatin1String versionWindow{"FrmVer"};

inline constexpr QLatin1String surface{"surface"};
inline constexpr QLatin1String titlePanel{"Picture1"};
inline constexpr QLatin1String titleLabel{"Label5"};
inline constexpr QLatin1String quizButton{"Command11"};
inline constexpr QLatin1String messageLabel{"Label6"};
inline constexpr QLatin1String hourBox{"Text1"};
inline constexpr QLatin1String minuteBox{"Text2"};
inline constexpr QLatin1String secondBox{"Text3"};
inline constexpr QLatin1String answerHourBox{"Text4"};
inline constexpr QLatin1String answerMinuteBox{"Text5"};
inline constexpr QLatin1String colonLabelGroup{"Label1"};
inline constexpr QLatin1String hourSpinnerGroup{"Command7"};
inline constexpr QLatin1String minuteSpinnerGroup{"Command8"};

inline constexpr QLatin1String stepFrame{"Frame1"};
inline constexpr QLatin1String forwardButton{"Command3"};
inline constexpr QLatin1String backButton{"Command4"};
inline constexpr QLatin1String stepSizeOptionGroup{"Option3"};

inline constexpr QLatin1String scoreFrame{"Frame4"};
inline constexpr QLatin1String pointsFrame{"Frame5"};
inline constexpr QLatin1String markGroup{"ImaMark"};
inline constexpr QLatin1String rightTally{"Label7"};
inline constexpr QLatin1String wrongTally{"Label8"};

inline constexpr QLatin1String readButton{"Command10"};

inline constexpr QLatin1String featureFrame{"Frame2"};
inline constexpr QLatin1String minuteDialCheck{"Check1"};
inline constexpr QLatin1String hintCheck{"Check2"};
inline constexpr QLatin1String digitalClockCheck{"Check3"};

inline constexpr QLatin1String modeFrame{"Frame3"};
inline constexpr QLatin1String modeOptionGroup{"Option1"};

inline constexpr QLatin1String exitButton{"Command1"};

inline constexpr QLatin1String shadowLine{"Line3"};
inline constexpr QLatin1String highlightLine{"Line4"};
inline constexpr QLatin1String hourHand{"Ji"};
inline constexpr QLatin1String minuteHand{"Hun"};
inline constexpr QLatin1String secondHand{"Byou"};
inline constexpr QLatin1String rim{"Shape1"};
// The dial's label groups; element 0 is the template the others are copied from.
inline constexpr QLatin1String numeralGroup{"suuji"};
inline constexpr QLatin1String minuteLabelGroup{"suuji1"};
inline constexpr QLatin1String dotGroup{"suuji2"};
inline constexpr QLatin1String hourUnitLabel{"Label3"};
inline constexpr QLatin1String minuteUnitLabel{"Label4"};

inline constexpr QLatin1String liveClockTimer{"Timer1"};
inline constexpr QLatin1String colourDialog{"CommonDialog1"};

inline constexpr QLatin1String displayMenu{"mnu2"};
inline constexpr QLatin1String colourAction{"mnuco"};
inline constexpr QLatin1String animationAction{"mnuAni"};
inline constexpr QLatin1String levelMenu{"mnuLevel"};
// Level items are named "mnuL1" to "mnuL4".
inline constexpr QLatin1String levelActionPrefix{"mnuL"};
inline constexpr QLatin1String helpMenu{"mnuHelp0"};
inline constexpr QLatin1String helpAction{"mnuHelp"};
inline constexpr QLatin1String versionAction{"mnuvar"};

// The version window's controls.
inline constexpr QLatin1String versionPicture{"Picture1"};
inline constexpr QLatin1String versionTitle{"lblTitle"};
inline constexpr QLatin1String versionMessage{"lblMessage"};

} // namespace objectNames
