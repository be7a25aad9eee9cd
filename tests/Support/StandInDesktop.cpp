/*
 * Draws a fixed desktop picture both on screen and into an image through one paint routine, so the
 * picture can be compared with a grab of the X server's framebuffer. The constructor shows a
 * frameless window over the whole primary screen, outside the window manager's control, and blocks
 * until it is exposed; presses are recorded in `clicks`.
 */
#include "Support/StandInDesktop.h"

#include "Support/XWindowCheck.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

StandInDesktop::StandInDesktop()
{
    // Bypassing the window manager keeps it from decorating or placing the window, so the geometry
    // set next is the one the window gets.
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    show();
    XWindowCheck::waitFor([this] { return isExposed(); });
}

void StandInDesktop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

QImage StandInDesktop::picture() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter);
    return image;
}

bool StandInDesktop::isShownOn(const QImage &screen) const
{
    const QImage drawn = picture();
    // The sample rows lie in the top bar (rows 0 to 27) or in the background above the drawn
    // window, which starts at row 90; columns run from 10 every 40 pixels. A point outside the
    // screen image counts as black.
    for (int y : { 8, 20, 40, 60, 80 }) {
        for (int x = 10; x < width(); x += 40) {
            const QRgb want = drawn.pixel(x, y);
            const QRgb got = screen.valid(x, y) ? screen.pixel(x, y) : 0;
            // Each channel may differ by at most 3; a larger difference in any one channel at any
            // point fails the check.
            if (qAbs(qRed(want) - qRed(got)) > 3 || qAbs(qGreen(want) - qGreen(got)) > 3
                || qAbs(qBlue(want) - qBlue(got)) > 3)
                return false;
        }
    }
    return true;
}

void StandInDesktop::paint(QPainter &painter) const
{
    const QColor base = dark ? QColor(0x1e, 0x22, 0x2a) : QColor(0xe9, 0xed, 0xf2);
    const QColor windowColor = dark ? QColor(0x2b, 0x30, 0x3b) : QColor(0xfd, 0xfd, 0xfe);
    const QColor bar = dark ? QColor(0x14, 0x16, 0x1b) : QColor(0xf6, 0xf7, 0xf9);
    const QColor text = dark ? QColor(0x5a, 0x62, 0x70) : QColor(0xc9, 0xcf, 0xd8);
    painter.fillRect(QRect(QPoint(), size()), base);
    painter.fillRect(QRect(0, 0, width(), 28), bar);
    painter.setPen(text);
    painter.drawLine(0, 28, width(), 28);
    painter.setRenderHint(QPainter::Antialiasing);
    // An 840 by 420 window centred horizontally, 90 pixels from the top.
    const QRect window(width() / 2 - 420, 90, 840, 420);
    painter.setBrush(windowColor);
    painter.setPen(text);
    painter.drawRoundedRect(window, 12, 12);
    // Line widths vary as 300 + (i * 97) mod 400: for i from 0 to 6 that gives 300, 397, 494, 591,
    // 688, 385 and 482.
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRect(window.x() + 40, window.y() + 60 + i * 40, 300 + (i * 97) % 400, 12), text);
}

void StandInDesktop::mousePressEvent(QMouseEvent *event)
{
    clicks << event->position().toPoint();
}
