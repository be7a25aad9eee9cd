#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QImage>
#include <QList>
#include <QMetaType>

// One icon image as the StatusNotifierItem protocol sends it: width, height
// and ARGB32 pixels in network byte order (D-Bus signature "(iiay)").
struct StatusNotifierPixmap
{
    int width = 0;
    int height = 0;
    QByteArray bytes;

    static StatusNotifierPixmap of(const QImage &image);
    friend bool operator==(const StatusNotifierPixmap &, const StatusNotifierPixmap &) = default;
    // Registers the D-Bus types of the protocol; safe to call again.
    static void registerTypes();
};

using StatusNotifierPixmaps = QList<StatusNotifierPixmap>;

QDBusArgument &operator<<(QDBusArgument &argument, const StatusNotifierPixmap &pixmap);
const QDBusArgument &operator>>(const QDBusArgument &argument, StatusNotifierPixmap &pixmap);

Q_DECLARE_METATYPE(StatusNotifierPixmap)
