// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/pictures.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTest>

// The pictures the program shows are drawn from their SVG at build time; here, on the build
// machine, where Qt SVG is.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void picturesAsTheirSvgDrawsThem_data();
    void picturesAsTheirSvgDrawsThem();
};

void PicturesTest::picturesAsTheirSvgDrawsThem_data() {
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
        QTest::addRow("ratio %g", ratio) << ratio;
}

// Drawn at build time, the pictures are pixel for pixel what Qt's SVG renderer draws on a
// screen of that pixel ratio.
void PicturesTest::picturesAsTheirSvgDrawsThem() {
    QFETCH(qreal, ratio);
    const auto drawnBySvg = [](const char* file, QSize size, qreal ratio) {
        QSvgRenderer renderer(QStringLiteral(MILTOKA_PICTURES_DIR "/") + file);
        QPixmap pixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        return pixmap.toImage();
    };
    const QImage mark = markPicture(quiz::Mark::Right, ratio).toImage();
    QCOMPARE(mark.devicePixelRatio(), ratio);
    QCOMPARE(mark.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             drawnBySvg("mark.svg", QSize(32, 27), ratio));
    if (ratio == 1.0)
        for (int side : {16, 32, 128})
            QCOMPARE(applicationIcon()
                         .pixmap(QSize(side, side), 1.0)
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     drawnBySvg("miltoka.svg", QSize(side, side), 1.0));
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
