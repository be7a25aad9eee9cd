#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The part of the user defaults the one-time import of the older reminder
// list needs: read a data value, replace it, remove it.
class LegacyDefaults
{
public:
    virtual ~LegacyDefaults() = default;
    // The data stored under `key`; nothing when absent or not data.
    virtual std::optional<QByteArray> data(const QString &key) const = 0;
    virtual void setData(const QString &key, const QByteArray &data) = 0;
    virtual void remove(const QString &key) = 0;
};
