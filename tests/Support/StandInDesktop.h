#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRasterWindow>

class QPainter;

// A stand-in for the user's desktop in the window-level checks: a window
// filling the primary screen beneath the panel under test, drawn as a top
// bar and a window with text lines, that remembers the clicks it gets.
class StandInDesktop : public QRasterWindow
{
public:
    // Shows the desktop and waits until the X server has exposed it.
    StandInDesktop();

    bool dark = false;
    QList<QPoint> clicks;

    // What the desktop draws, as an image of its size.
    QImage picture() const;
    // Whether `screen` (the X server's framebuffer) shows the desktop, read
    // at points of its plain top band and background, above its window.
    bool isShownOn(const QImage &screen) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paint(QPainter &painter) const;
    void mousePressEvent(QMouseEvent *event) override;
};
