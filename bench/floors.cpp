// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "floors.h"

#include "measure.h"

#include "ui/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace {

// Puts up the windows whose costs serve as baselines, on a QApplication that must already exist.
// Two entry points share a helper that stacks labels in a main window and stays in the event loop.
// The third shows a clock face: its timer sets new hand positions and asks for repaints, and the
// paint handler copies the stored face and draws the hands on top.
constexpr QSize clientSize(682, 399);

int showLabels(const QList<QFont>& fonts) {
    QMainWindow window;
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    for (const QFont& font : fonts) {
        auto* label = new QLabel(QStringLiteral("ミルトカ　いまなんじ？"));
        label->setFont(font);
        layout->addWidget(label);
    }
    window.setCentralWidget(central);
    window.setFixedSize(clientSize);
    window.show();
    return QApplication::exec();
}

class CachedFace : public QWidget {
public:
    CachedFace() {
        setFixedSize(clientSize);
        // Qt no longer clears the background, so each paint must cover its whole area; copying the
        // filled face does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(&timer_, &QTimer::timeout, this, &CachedFace::tick);
        timer_.start(100);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // Null at the first paint; the ratio can change later, as when the window moves to a
        // screen of another scale.
        if (face_.isNull() || face_.devicePixelRatio() != devicePixelRatioF())
            drawFace();
        QPainter painter(this);
        const QRect area = event->rect();
        // The source is measured in the pixmap's own pixels: at ratio 2, an area 30 wide at x 10
        // is read 60 wide from x 20.
        const qreal ratio = face_.devicePixelRatio();
        painter.drawPixmap(area, face_,
                           QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const Hand& hand : hands_) {
            painter.setPen(QPen(hand.colour, hand.width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(centre, hand.end);
        }
    }

private:
    struct Hand {
        QPointF end;
        int width;
        QColor colour;
    };
    static constexpr QPointF centre{180, 200};

    void drawFace() {
        const qreal ratio = devicePixelRatioF();
        face_ = QPixmap((QSizeF(size()) * ratio).toSize());
        face_.setDevicePixelRatio(ratio);
        face_.fill(QColor(192, 192, 192));
        QPainter painter(&face_);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawEllipse(centre, 146, 146);
        painter.setFont(ui::pointFont(ui::proportionalGothic, 21.75, true));
        for (int k = 1; k <= 12; ++k) {
            // Zero degrees points right and y grows downwards: 3 gives 360, the right, and 12
            // gives 630, the top.
            const double angle = (270 + 30 * k) * M_PI / 180;
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * 120;
            painter.drawText(QRectF(at - QPointF(20, 16), QSizeF(40, 32)), Qt::AlignCenter,
                             QString::number(k));
        }
    }

    static QPointF endAt(double degrees, double length) {
        const double angle = (degrees + 270) * M_PI / 180;
        return centre + QPointF(std::cos(angle), std::sin(angle)) * length;
    }

    // Widened by the full pen width, as the stroke and its round cap reach half a width beyond the
    // line.
    static QRect areaOf(const Hand& hand) {
        return QRectF(centre, hand.end)
            .normalized()
            .toAlignedRect()
            .adjusted(-hand.width, -hand.width, hand.width, hand.width);
    }

    void tick() {
        const QTime now = QTime::currentTime();
        // The first hand creeps with the minutes: at 10:30 it stands at 10.5 × 30 = 315 degrees.
        const std::array<Hand, 3> next = {
            Hand{endAt((now.hour() % 12 + now.minute() / 60.0) * 30, 93), 13, QColor(128, 0, 128)},
            Hand{endAt(now.minute() * 6, 129), 7, QColor(0, 0, 128)},
            Hand{endAt(now.second() * 6, 113), 5, Qt::black},
        };
        // The area left is marked as well as the one entered, or the old hand would stay on
        // screen.
        for (std::size_t i = 0; i < next.size(); ++i) {
            update(areaOf(hands_[i]));
            hands_[i] = next[i];
            update(areaOf(hands_[i]));
        }
    }

    QTimer timer_;
    QPixmap face_;
    std::array<Hand, 3> hands_{};
};

} // namespace

int runPlainFloor() {
    return showLabels({QApplication::font()});
}

int runFontFloor() {
    ui::installFontSubstitutes();
    return showLabels({ui::pointFont(ui::proportionalGothic, 9),
                       ui::pointFont(ui::fixedGothic, 8.25, true),
                       ui::pointFont(ui::popTitle, 21.75, true, true)});
}

int runCachedFaceFloor(double seconds) {
    ui::installFontSubstitutes();
    CachedFace face;
    face.show();
    std::printf("cpu %.6f\n", cpuSecondsOver(seconds));
    return 0;
}
