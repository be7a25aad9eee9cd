#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// The application's three named images, drawn in code so that they stay sharp
// at every size and scale: the tray icon and two versions of the product
// wordmark.
namespace ImageResources {

inline const QString menuBarIcon = QStringLiteral("MenuBarIcon");
inline const QString wordmark = QStringLiteral("Wordmark");
inline const QString wordmarkAdaptive = QStringLiteral("WordmarkAdaptive");

QStringList names();
bool isKnown(const QString &name);

// Width over height of the image's natural size.
double aspectRatio(const QString &name);

// Draws the named image centred in `bounds`, as large as its aspect allows.
// The tray icon is a one-colour template drawn in `ink` (the tray decides
// the colour); "Wordmark" is for dark surfaces; "WordmarkAdaptive" follows
// `dark`. An unknown name draws nothing.
void paint(QPainter &painter, const QString &name, const QRectF &bounds, const QColor &ink, bool dark);

// The named image at `height` device-independent pixels.
QImage render(const QString &name, int height, qreal devicePixelRatio, const QColor &ink, bool dark);

} // namespace ImageResources
