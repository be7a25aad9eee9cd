#include "Platform/AppVersion.h"

#include <QtGlobal>

#include <limits>

#ifndef ZORVIK_VERSION
#define ZORVIK_VERSION ""
#endif
#ifndef ZORVIK_BUILD
#define ZORVIK_BUILD ""
#endif

namespace AppVersion {

namespace {
QString orUnknown(const char *value)
{
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() ? QStringLiteral("?") : text;
}
} // namespace

QString shortVersion()
{
    return orUnknown(ZORVIK_VERSION);
}

QString build()
{
    return orUnknown(ZORVIK_BUILD);
}

bool isRunningTests()
{
    // A function-local static is initialised once, thread-safely.
    static const bool running = qEnvironmentVariableIsSet(testRunVariable);
    return running;
}

qint64 buildNumber(const QString &build)
{
    if (build.isEmpty())
        return 0;
    int start = (build.front() == QLatin1Char('+') || build.front() == QLatin1Char('-')) ? 1 : 0;
    if (start == build.size())
        return 0;
    for (int i = start; i < build.size(); ++i) {
        if (build.at(i) < QLatin1Char('0') || build.at(i) > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 value = build.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace AppVersion
