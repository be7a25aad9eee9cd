#pragma once

#include <QImage>
#include <QString>

// Checks on the images the screen tour and the component renders write.
namespace RenderedImages {

// Why `image` looks blank, or empty when it shows something: it must hold
// more than a handful of colours and either a fair share of it differs from
// its corner colour (a flat background) or it is a smooth gradient of many
// colours (a window's background itself).
QString blankness(const QImage &image);

// Checks every image the manifest `manifestName` in `dir` lists; prints each
// blank one and a summary. The exit status for the check: 0 when every image
// shows something, 1 otherwise (also without a manifest or with no images).
int checkManifest(const QString &dir, const QString &manifestName);

} // namespace RenderedImages
