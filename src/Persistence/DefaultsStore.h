#pragma once

#include "Persistence/LegacyDefaults.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// The user defaults: a small key-value store over one JSON file that keeps the
// type of every value (Boolean, integer, floating point, text, data), so that a
// reader asking for one type never gets a value stored as another.
//
// Every change is written to disk at once and whole (WholeFile): a save the
// disk refuses fails and leaves the file as it was. The values it held stay
// in effect and are not dropped: every later save writes them too, and
// saveUnsaved() makes one more try without a change. A file that is no
// defaults file (not a JSON object, not a regular file, larger than the cap)
// is moved aside under a timestamped name before anything new is written,
// so the user's data is never lost. A file that cannot be read
// now (permissions, an I/O error) is not damaged: it is left exactly where
// it is, never overwritten, and this run's settings are not saved. Either
// way the user is told once (readProblem()).
// The one-time import of the older reminder list reads, replaces and
// removes its key through the LegacyDefaults side.
//
// File layout: one compact JSON object; each member is a key whose value is
// an object with exactly one member naming the type: {"bool": true},
// {"integer": 5}, {"real": 0.5}, {"text": "week"}, {"data": "<base64>"}.
// Reals that JSON cannot hold are written as the texts "nan", "inf" and
// "-inf" under "real", integers beyond 2^53 as decimal text under "integer".
// Members are written back as the bytes that were read until they are set,
// so a file accepted once is never written back larger than it was.
class DefaultsStore : public QObject, public LegacyDefaults
{
    Q_OBJECT

public:
    using Value = std::variant<bool, qint64, double, QString, QByteArray>;
    using Now = std::function<QDateTime()>;

    // A defaults file larger than this is not read but kept aside, and none
    // larger is written.
    static constexpr qint64 maximumFileSize = 4 * 1024 * 1024;

    // What kept the file at start from being read.
    struct ReadProblem
    {
        enum class Kind {
            KeptAside, // no defaults file: moved aside, the settings start afresh
            LeftInPlace, // unreadable now: left as it is, this run's settings not saved
        };
        Kind kind = Kind::KeptAside;
        // The kept copy, or the file left in place.
        QString path;
        QString why;

        friend bool operator==(const ReadProblem &, const ReadProblem &) = default;
    };

    // Reads `filePath` when it exists; `now` names a file moved aside. Only
    // a regular file (or a link to one) is read; anything else is kept aside
    // as a damaged defaults file and the defaults are used.
    explicit DefaultsStore(QString filePath, Now now = &QDateTime::currentDateTimeUtc);
    DefaultsStore(const DefaultsStore &) = delete;
    DefaultsStore &operator=(const DefaultsStore &) = delete;

    // $XDG_CONFIG_HOME/Zorvik/defaults.json
    static QString standardFilePath();

    QString filePath() const { return m_filePath; }

    bool contains(const QString &key) const { return m_values.contains(key); }
    std::optional<Value> value(const QString &key) const;

    // Each gives the stored value only when it was stored as that type.
    std::optional<bool> boolean(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    std::optional<double> real(const QString &key) const;
    std::optional<QString> text(const QString &key) const;
    std::optional<QByteArray> data(const QString &key) const override;

    // The lenient Boolean reading: a Boolean as itself, a number as "not zero",
    // a text as true when it is "true" or "yes" (any case) or a non-zero whole
    // number; data and a missing key read as false.
    bool plainBoolean(const QString &key) const;

    // Store and write through. False when the file could not be written (the
    // value is still kept, and written by the next save that succeeds).
    bool set(const QString &key, const Value &value);
    bool setData(const QString &key, const QByteArray &data) override { return set(key, data); }
    // Removing a missing key writes nothing. False when the file could not
    // be written.
    bool remove(const QString &key) override;

    // Whether a save failed and no save since succeeded: values of this run
    // are then not on disk yet. A file left in place is never written, so
    // its refused saves leave nothing waiting.
    bool hasUnsavedValues() const { return !m_unsavedReason.isEmpty(); }
    // Why the last save failed, the system's words; empty when nothing waits.
    QString unsavedReason() const { return m_unsavedReason; }
    // Writes what a refused save left unsaved; nothing when nothing waits.
    // False when it is still not on disk.
    bool saveUnsaved();

    // Where an unreadable file found at start was moved, or empty.
    QString keptAsidePath() const { return m_keptAsidePath; }
    // What kept the file at start from being read, if anything.
    const std::optional<ReadProblem> &readProblem() const { return m_readProblem; }
    // The problem that a store over standardFilePath() found in this
    // process, for the notice after launching; given once, then nothing.
    static std::optional<ReadProblem> takeStandardFileProblem();

signals:
    // hasUnsavedValues() or unsavedReason() changed.
    void unsavedChanged();

private:
    // One member of the file's object: its key and value as JSON text, as
    // read (a member this version cannot read is written back untouched)
    // or as last set.
    struct Member
    {
        QString key;
        QByteArray keyJson;
        QByteArray valueJson;
    };

    void removeLeftoverTempFiles();
    void load();
    void keepAside(const QString &why);
    void leaveInPlace(const QString &why);
    void noteProblem(ReadProblem problem);
    void putMember(const QString &key, QByteArray keyJson, QByteArray valueJson);
    bool write();
    // Records how a save went, an empty `failure` for one that succeeded;
    // true for that one.
    bool noteSave(const QString &failure);

    QString m_filePath;
    Now m_now;
    QHash<QString, Value> m_values;
    // The file's members in their order, and where each key stands.
    QList<Member> m_members;
    QHash<QString, qsizetype> m_memberIndex;
    QString m_keptAsidePath;
    std::optional<ReadProblem> m_readProblem;
    // False when an existing file could not be read and was left in place,
    // or could not be moved aside: it is then never overwritten.
    bool m_writable = true;
    QString m_unsavedReason;
};
