#pragma once

#include <QImage>
#include <QString>

// The screen as the X server holds it, read from the framebuffer file that
// Xvfb keeps with -fbdir DIR (an XWD image, Xvfb_screen0). Unlike a capture
// through the X protocol, which reads a translucent window's own pixels
// (black where it is clear), this is what a compositing manager has put on
// the screen, or, without one, what the window shapes let through.
namespace XvfbFramebuffer {

// The directory that scripts/render-alerts passes in ZORVIK_XVFB_FBDIR; empty
// when the display keeps no framebuffer file.
QString directory();

// The first screen's framebuffer; a null image (and `error`) when it cannot
// be read.
QImage read(const QString &dir, QString *error = nullptr);

} // namespace XvfbFramebuffer
