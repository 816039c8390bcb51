// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/quiztypes.h"

#include <QIcon>
#include <QPixmap>

// The little figure of the answer marks, 32 × 27 pixels, red for right and the same figure in
// blue for wrong, drawn for the screen's pixel ratio.
QPixmap markPicture(quiz::Mark mark, qreal devicePixelRatio = 1.0);

QIcon applicationIcon();
