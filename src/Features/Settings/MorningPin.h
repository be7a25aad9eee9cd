#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One marker of the example morning's "Alerts" lane: a dot at a minute offset
// from 10:00 with a label and an optional detail line under it.
struct MorningPin
{
    Q_GADGET
    QML_VALUE_TYPE(morningPin)
    Q_PROPERTY(int at MEMBER at CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(Dot dot MEMBER dot CONSTANT)
    // The dot as QML compares it: "accent", "tertiary", "now" or "nowRing".
    Q_PROPERTY(QString dotName READ dotName CONSTANT)

public:
    // Filled in the accent, the tertiary text colour or the now colour, or a
    // ring in the now colour (an alert held back).
    enum class Dot { Accent, Tertiary, Now, NowRing };
    Q_ENUM(Dot)

    int at = 0;
    QString label;
    QString detail;
    Dot dot = Dot::Accent;

    QString dotName() const
    {
        switch (dot) {
        case Dot::Accent:
            return QStringLiteral("accent");
        case Dot::Tertiary:
            return QStringLiteral("tertiary");
        case Dot::Now:
            return QStringLiteral("now");
        case Dot::NowRing:
            return QStringLiteral("nowRing");
        }
        return {};
    }

    friend bool operator==(const MorningPin &, const MorningPin &) = default;
};
