// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws one of the program's SVG pictures at build time, so that the program itself needs no
// SVG renderer: WIDTH × HEIGHT logical pixels at the given pixel ratio, drawn exactly as a
// painter on a pixmap of that ratio would draw it on screen. An OUTPUT ending in .argb gets the
// bare pixels the program loads at start (unpremultiplied ARGB, 32 bits each in this machine's
// byte order, row after row: what a PNG of the picture decodes to); any other, a PNG.
// Usage: renderpicture INPUT.svg WIDTH HEIGHT RATIO OUTPUT
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool writePixels(const QImage& picture, const QString& path) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()) ==
               pixels.sizeInBytes();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: renderpicture INPUT.svg WIDTH HEIGHT RATIO OUTPUT\n");
        return 2;
    }
    const QSize size(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    const qreal ratio = QByteArray(argv[4]).toDouble();
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || size.isEmpty() || ratio <= 0) {
        std::fprintf(stderr, "renderpicture: cannot render %s at %s × %s, ratio %s\n", argv[1],
                     argv[2], argv[3], argv[4]);
        return 1;
    }
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    image.setDevicePixelRatio(1); // the file holds device pixels; the program sets the ratio
    const QString output = QString::fromLocal8Bit(argv[5]);
    if (!(output.endsWith(u".argb") ? writePixels(image, output) : image.save(output, "PNG"))) {
        std::fprintf(stderr, "renderpicture: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
