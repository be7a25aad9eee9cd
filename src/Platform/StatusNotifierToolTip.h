#pragma once

#include "Platform/StatusNotifierPixmap.h"

#include <QDBusArgument>
#include <QMetaType>
#include <QString>

// The item's tooltip as the protocol sends it: icon name, icon images, title
// and text (D-Bus signature "(sa(iiay)ss)").
struct StatusNotifierToolTip
{
    QString iconName;
    StatusNotifierPixmaps icons;
    QString title;
    QString text;
};

QDBusArgument &operator<<(QDBusArgument &argument, const StatusNotifierToolTip &tip);
const QDBusArgument &operator>>(const QDBusArgument &argument, StatusNotifierToolTip &tip);

Q_DECLARE_METATYPE(StatusNotifierToolTip)
