#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One bar of the example morning's "You" lane, between two minute offsets
// from 10:00.
struct MorningSegment
{
    Q_GADGET
    QML_VALUE_TYPE(morningSegment)
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(int from MEMBER from CONSTANT)
    Q_PROPERTY(int to MEMBER to CONSTANT)
    // The kind as QML compares it: "active", "idle", "away" or "call".
    Q_PROPERTY(QString kindName READ kindName CONSTANT)

public:
    // At the computer, idle but not yet away (hatched), away, or in a call.
    enum class Kind { Active, Idle, Away, Call };
    Q_ENUM(Kind)

    Kind kind = Kind::Active;
    int from = 0;
    int to = 0;

    QString kindName() const
    {
        switch (kind) {
        case Kind::Active:
            return QStringLiteral("active");
        case Kind::Idle:
            return QStringLiteral("idle");
        case Kind::Away:
            return QStringLiteral("away");
        case Kind::Call:
            return QStringLiteral("call");
        }
        return {};
    }

    friend bool operator==(const MorningSegment &, const MorningSegment &) = default;
};
