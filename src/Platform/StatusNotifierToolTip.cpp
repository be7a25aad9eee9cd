#include "Platform/StatusNotifierToolTip.h"

QDBusArgument &operator<<(QDBusArgument &argument, const StatusNotifierToolTip &tip)
{
    argument.beginStructure();
    argument << tip.iconName << tip.icons << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, StatusNotifierToolTip &tip)
{
    argument.beginStructure();
    argument >> tip.iconName >> tip.icons >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}
