#pragma once

#include <QIcon>
#include <QPixmap>

enum class Mark { Right, Wrong };

// The little figure of the answer marks, 32 × 27 pixels, red for right and the same figure in
// blue for wrong, drawn for the screen's pixel ratio.
QPixmap markPicture(Mark mark, qreal devicePixelRatio = 1.0);

QIcon applicationIcon();
