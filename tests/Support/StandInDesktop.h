#pragma once

#include <QList>
#include <QPoint>
#include <QRasterWindow>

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

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
