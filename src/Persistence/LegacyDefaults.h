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
    // Each false when the change could not be written (it may then be
    // found again by the next launch).
    virtual bool setData(const QString &key, const QByteArray &data) = 0;
    virtual bool remove(const QString &key) = 0;
};
