#pragma once

#include <QIcon>
#include <QImage>

// The application's icon, the one the desktop entry installs (the mark on a
// mint-to-blue rounded square), drawn in code so that every window carries
// it (title bars, Alt+Tab, task lists) without an image plugin.
namespace AppIcon {

QImage image(int size);
// The icon at the sizes window managers ask for.
QIcon icon();

} // namespace AppIcon
