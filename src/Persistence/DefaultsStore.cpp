/*
 * Keeps the typed user defaults in one JSON file, read once at construction and rewritten whole on
 * every change. Loading first removes stale temporary files, then reads the file under a size cap,
 * parses it, and scans the raw text so each member keeps its key and value bytes in m_members; the
 * members that decode also land in m_values. set and remove update both collections and call
 * write, which joins the stored bytes into one compact object, and noteSave records whether that
 * save worked. A file that cannot be used is either renamed aside or left untouched with writing
 * switched off, and the first such finding for the standard path goes into a process-wide slot.
 */
#include "Persistence/DefaultsStore.h"

#include "Persistence/RegularFile.h"
#include "Persistence/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcDefaults, "zorvik.defaults")

namespace {

// The single key of each entry object names its type; encodeEntry writes these tags and
// decodeEntry accepts only a value whose JSON kind fits its tag.
const QString boolTag = QStringLiteral("bool");
const QString integerTag = QStringLiteral("integer");
const QString realTag = QStringLiteral("real");
const QString textTag = QStringLiteral("text");
const QString dataTag = QStringLiteral("data");

// Only a JSON number with no fraction inside the qint64 range counts: 5.0 gives 5, while 5.5,
// 1e300 or a string give nothing.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 2^63 is exactly representable; everything below it fits a qint64.
    if (!std::isfinite(number) || number != std::floor(number) || number < -9223372036854775808.0
        || number >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(number);
}

// An entry that does not decode gives nothing, so load leaves it out of m_values; its bytes still
// stay in m_members and are written back unchanged.
std::optional<DefaultsStore::Value> decodeEntry(const QJsonValue &entry)
{
    if (!entry.isObject())
        return std::nullopt;
    const QJsonObject object = entry.toObject();
    // An entry object with no member or with two members is not an entry, even when one of its
    // tags would fit.
    if (object.size() != 1)
        return std::nullopt;
    const QString tag = object.begin().key();
    const QJsonValue value = object.begin().value();
    if (tag == boolTag && value.isBool())
        return DefaultsStore::Value(value.toBool());
    // A JSON number is tried first, then decimal text as encodeEntry writes it beyond 2^53, e.g.
    // {"integer":"9007199254740993"}; any other value fails both and gives nothing.
    if (tag == integerTag) {
        if (const auto number = wholeNumber(value))
            return DefaultsStore::Value(*number);
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok);
        if (ok)
            return DefaultsStore::Value(number);
        return std::nullopt;
    }
    // Only the three texts written by encodeEntry stand for the reals JSON cannot hold; any other
    // text is refused.
    if (tag == realTag) {
        if (value.isDouble())
            return DefaultsStore::Value(value.toDouble());
        const QString special = value.toString();
        if (special == QLatin1String("nan"))
            return DefaultsStore::Value(std::numeric_limits<double>::quiet_NaN());
        if (special == QLatin1String("inf"))
            return DefaultsStore::Value(std::numeric_limits<double>::infinity());
        if (special == QLatin1String("-inf"))
            return DefaultsStore::Value(-std::numeric_limits<double>::infinity());
        return std::nullopt;
    }
    if (tag == textTag && value.isString())
        return DefaultsStore::Value(value.toString());
    // Decoding stops at the first invalid base64 character, so malformed data gives nothing rather
    // than partial bytes.
    if (tag == dataTag && value.isString()) {
        const auto decoded = QByteArray::fromBase64Encoding(
            value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            return DefaultsStore::Value(*decoded);
    }
    return std::nullopt;
}

QJsonValue encodeEntry(const DefaultsStore::Value &value)
{
    struct Encoder
    {
        QJsonObject operator()(bool v) const { return { { boolTag, v } }; }
        // Numbers up to 2^53 in size stay JSON numbers, so 2^53 itself is a number and 2^53 + 1
        // becomes the text "9007199254740993".
        QJsonObject operator()(qint64 v) const
        {
            // Beyond 2^53 a JSON number loses digits; such values go as text.
            constexpr qint64 exact = qint64(1) << 53;
            if (v > exact || v < -exact)
                return { { integerTag, QString::number(v) } };
            return { { integerTag, double(v) } };
        }
        QJsonObject operator()(double v) const
        {
            if (std::isnan(v))
                return { { realTag, QStringLiteral("nan") } };
            if (std::isinf(v))
                return { { realTag, v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf") } };
            return { { realTag, v } };
        }
        QJsonObject operator()(const QString &v) const { return { { textTag, v } }; }
        QJsonObject operator()(const QByteArray &v) const
        {
            return { { dataTag, QString::fromLatin1(v.toBase64()) } };
        }
    };
    return std::visit(Encoder {}, value);
}

// The JSON text of one value, compact: the array brackets around it taken off.
QByteArray jsonText(const QJsonValue &value)
{
    // A QJsonDocument serialises only an array or an object, so the value goes into a one-element
    // array whose brackets are then cut off: "a" becomes ["a"] and then "a".
    const QByteArray array = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// The value a JSON text stands for; undefined when it is none.
QJsonValue valueOf(QByteArrayView text)
{
    // Bracketing the text lets a bare scalar parse; text that is not exactly one JSON value makes
    // the document invalid and gives Undefined.
    QByteArray array;
    array.reserve(text.size() + 2);
    array.append('[').append(text).append(']');
    const QJsonDocument document = QJsonDocument::fromJson(array);
    return document.isArray() ? document.array().first() : QJsonValue(QJsonValue::Undefined);
}

// Where the members of a JSON object text lie, as (key, value) byte ranges,
// in the file's order. Only for a text the JSON parser took as an object:
// what this skips over is then well-formed.
class MemberScanner
{
public:
    // The view points into the read bytes, which must outlive the scanner; every range handed to
    // take is a slice of them.
    explicit MemberScanner(QByteArrayView text)
        : m_text(text)
    { }

    // Calls `take(key, value)` for each member; false when the text is not
    // an object after all.
    template<typename Take> bool scan(Take take)
    {
        // The parser accepted a file that starts with these three bytes, so scanning starts past
        // them and the offsets still point into the original text.
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_at = 3;
        skipSpace();
        if (!eat('{'))
            return false;
        skipSpace();
        if (eat('}'))
            return true;
        // Key ranges include their quotes, so a key's bytes, escapes and all, can be written back
        // exactly as read.
        for (;;) {
            skipSpace();
            const qsizetype keyStart = m_at;
            if (!skipString())
                return false;
            const QByteArrayView key = m_text.sliced(keyStart, m_at - keyStart);
            skipSpace();
            if (!eat(':'))
                return false;
            skipSpace();
            const qsizetype valueStart = m_at;
            if (!skipValue())
                return false;
            take(key, m_text.sliced(valueStart, m_at - valueStart));
            skipSpace();
            if (eat('}'))
                return true;
            if (!eat(','))
                return false;
        }
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text.at(m_at); }
    bool eat(char c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }
    // Only the four whitespace bytes that JSON allows are skipped.
    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_at;
    }
    // A backslash skips the byte after it, so an escaped quote does not end the string; text with
    // no closing quote fails.
    bool skipString()
    {
        if (!eat('"'))
            return false;
        while (!atEnd()) {
            const char c = m_text.at(m_at++);
            if (c == '\\')
                ++m_at;
            else if (c == '"')
                return true;
        }
        return false;
    }
    // A whole value: a string, or an object or array with everything in
    // it, or a number, true, false or null.
    bool skipValue()
    {
        if (peek() == '"')
            return skipString();
        // The kinds of bracket are not matched against each other, since the parser already
        // checked them; strings are skipped whole so a brace inside text, as in {"a":[1,"}"]},
        // does not change the depth.
        if (peek() == '{' || peek() == '[') {
            int depth = 0;
            while (!atEnd()) {
                const char c = peek();
                if (c == '"') {
                    if (!skipString())
                        return false;
                    continue;
                }
                ++m_at;
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return true;
            }
            return false;
        }
        // A number, true, false or null runs up to the next comma, closing brace or whitespace; an
        // empty run fails.
        const qsizetype start = m_at;
        while (!atEnd() && peek() != ',' && peek() != '}' && peek() != ' ' && peek() != '\t' && peek() != '\n'
            && peek() != '\r')
            ++m_at;
        return m_at > start;
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

// One slot for the whole process, shared by every store, filled through noteProblem and emptied by
// takeStandardFileProblem.
std::optional<DefaultsStore::ReadProblem> &standardFileProblem()
{
    static std::optional<DefaultsStore::ReadProblem> problem;
    return problem;
}

// Gives the value only when the variant holds exactly T: an integer 1 asked for as a Boolean gives
// nothing.
template<typename T>
std::optional<T> typed(const QHash<QString, DefaultsStore::Value> &values, const QString &key)
{
    const auto found = values.constFind(key);
    if (found == values.constEnd())
        return std::nullopt;
    if (const T *value = std::get_if<T>(&*found))
        return *value;
    return std::nullopt;
}

} // namespace

DefaultsStore::DefaultsStore(QString filePath, Now now)
    : m_filePath(std::move(filePath))
    , m_now(std::move(now))
{
    // Leftovers are removed before loading, so a stale temporary file is gone before the first
    // write places a new one beside the file.
    removeLeftoverTempFiles();
    load();
}

void DefaultsStore::removeLeftoverTempFiles()
{
    // A write that was killed before its rename leaves its temporary file,
    // named after the file plus six characters; nothing else ever removes
    // one. A file touched in the last minute may be a write under way.
    const QFileInfo info(m_filePath);
    const QDir folder = info.dir();
    // The glob below lets any six characters through; this pattern then insists on exactly six
    // letters or digits after the dot.
    const QRegularExpression leftover(QStringLiteral("^") + QRegularExpression::escape(info.fileName())
        + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    // Anything modified after this moment, in UTC like the stamp from m_now, is skipped.
    const QDateTime settled = m_now().addSecs(-60);
    const QFileInfoList candidates
        = folder.entryInfoList({ info.fileName() + QStringLiteral(".??????") }, QDir::Files | QDir::Hidden);
    for (const QFileInfo &candidate : candidates) {
        // Links are never removed, even when their names fit.
        if (!leftover.match(candidate.fileName()).hasMatch() || candidate.isSymLink()
            || candidate.lastModified().toUTC() > settled)
            continue;
        if (QFile::remove(candidate.filePath()))
            qCInfo(lcDefaults) << "removed" << candidate.filePath() << "left by an interrupted save";
    }
}

QString DefaultsStore::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Zorvik/defaults.json");
}

void DefaultsStore::load()
{
    // With no file there is nothing to read: the store starts empty and stays writable.
    const RegularFile read = RegularFile::read(m_filePath, maximumFileSize);
    if (!read.exists)
        return;
    // A special file or an oversized one is no defaults file and is moved aside; any other read
    // failure leaves the file where it is and turns writing off.
    if (!read.bytes) {
        // Not allowed to read it, or the disk failed: the file itself may be
        // fine and must stay as it is.
        if (!read.special && !read.tooLarge)
            leaveInPlace(read.why);
        else
            keepAside(read.why);
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*read.bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        keepAside(error.errorString());
        return;
    }
    // Valid JSON whose top level is an array or a scalar is still no defaults file.
    if (!document.isObject()) {
        keepAside(QStringLiteral("not a JSON object"));
        return;
    }
    // Every member keeps the bytes it was read as, so nothing is lost or
    // grows when the file is written back; the values are read from them.
    const bool scanned = MemberScanner(*read.bytes).scan([this](QByteArrayView key, QByteArrayView value) {
        putMember(valueOf(key).toString(), key.toByteArray(), value.toByteArray());
    });
    if (!scanned) {
        keepAside(QStringLiteral("not a JSON object"));
        return;
    }
    // Reading goes through the members after deduplication, so a key given twice takes its later
    // value.
    for (const Member &member : std::as_const(m_members)) {
        if (const auto value = decodeEntry(valueOf(member.valueJson)))
            m_values.insert(member.key, *value);
    }
}

void DefaultsStore::noteProblem(ReadProblem problem)
{
    // Only a store over standardFilePath() reports to the shared slot, so a store over a test path
    // never reaches the launch notice.
    m_readProblem = problem;
    // A second store over the same file finds it gone or left in place: the
    // first one's finding is what the user is told.
    if (m_filePath == standardFilePath()
        && (!standardFileProblem() || problem.kind == ReadProblem::Kind::KeptAside))
        standardFileProblem() = std::move(problem);
}

std::optional<DefaultsStore::ReadProblem> DefaultsStore::takeStandardFileProblem()
{
    // The problem is given once: the slot is emptied as it is read.
    return std::exchange(standardFileProblem(), std::nullopt);
}

void DefaultsStore::keepAside(const QString &why)
{
    // The stamp uses dots rather than colons in the time; the name only tells when the file was
    // moved aside.
    const QString stamp = m_now().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH.mm.ssZ"));
    QString target = m_filePath + QStringLiteral(".damaged-") + stamp;
    // A second file kept aside in the same second gets the suffix -2, the next -3, so no earlier
    // copy is overwritten.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_filePath + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(m_filePath, target)) {
        m_keptAsidePath = target;
        qCWarning(lcDefaults) << "defaults file unreadable (" << why << "), kept as" << target
                              << "and starting from defaults";
        noteProblem({ ReadProblem::Kind::KeptAside, target, why });
        return;
    }
    // When the rename fails, the file counts as unreadable in place and the store stops writing,
    // so the bad file is never replaced.
    leaveInPlace(why + QStringLiteral("; it could not be moved aside"));
}

void DefaultsStore::leaveInPlace(const QString &why)
{
    // write() returns false from now on without touching the disk or recording a reason, so
    // hasUnsavedValues stays false.
    m_writable = false;
    qCWarning(lcDefaults) << "defaults file" << m_filePath << "unreadable (" << why << "); left in place,"
                          << "settings of this run will not be saved";
    noteProblem({ ReadProblem::Kind::LeftInPlace, m_filePath, why });
}

// An existing key keeps its first keyJson and place; only the value bytes are replaced.
void DefaultsStore::putMember(const QString &key, QByteArray keyJson, QByteArray valueJson)
{
    const auto found = m_memberIndex.constFind(key);
    if (found != m_memberIndex.constEnd()) {
        // A key twice: the later value counts, in the earlier place.
        m_members[*found].valueJson = std::move(valueJson);
        return;
    }
    // A new key goes to the end, and its index is the position it is appended at.
    m_memberIndex.insert(key, m_members.size());
    m_members.append({ key, std::move(keyJson), std::move(valueJson) });
}

std::optional<DefaultsStore::Value> DefaultsStore::value(const QString &key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<bool> DefaultsStore::boolean(const QString &key) const
{
    return typed<bool>(m_values, key);
}

std::optional<qint64> DefaultsStore::integer(const QString &key) const
{
    return typed<qint64>(m_values, key);
}

std::optional<double> DefaultsStore::real(const QString &key) const
{
    return typed<double>(m_values, key);
}

std::optional<QString> DefaultsStore::text(const QString &key) const
{
    return typed<QString>(m_values, key);
}

std::optional<QByteArray> DefaultsStore::data(const QString &key) const
{
    return typed<QByteArray>(m_values, key);
}

// Examples: " Yes " and "2" read true; "0", "no", NaN and any data read false.
bool DefaultsStore::plainBoolean(const QString &key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return false;
    struct Reading
    {
        bool operator()(bool v) const { return v; }
        bool operator()(qint64 v) const { return v != 0; }
        bool operator()(double v) const { return v != 0 && !std::isnan(v); }
        bool operator()(const QString &v) const
        {
            const QString trimmed = v.trimmed();
            if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || trimmed.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
                return true;
            bool ok = false;
            const qlonglong number = trimmed.toLongLong(&ok);
            return ok && number != 0;
        }
        bool operator()(const QByteArray &) const { return false; }
    };
    return std::visit(Reading {}, *found);
}

bool DefaultsStore::set(const QString &key, const Value &value)
{
    // The value takes effect before the write, so it stays in force for this run even when the
    // disk refuses it.
    m_values.insert(key, value);
    putMember(key, jsonText(key), jsonText(encodeEntry(value)));
    return write();
}

bool DefaultsStore::remove(const QString &key)
{
    m_values.remove(key);
    const auto found = m_memberIndex.constFind(key);
    // A key that never had a member needs no write and reports success.
    if (found == m_memberIndex.constEnd())
        return true;
    // Removing a member shifts every later position, so the whole index is rebuilt from the list.
    m_members.removeAt(*found);
    m_memberIndex.clear();
    for (qsizetype i = 0; i < m_members.size(); ++i)
        m_memberIndex.insert(m_members.at(i).key, i);
    return write();
}

bool DefaultsStore::write()
{
    // A file left in place is never written; the change lives only in memory for this run.
    if (!m_writable)
        return false;
    // Compact, and each member as read or last set: a write costs the
    // file's size rather than a rebuild of every member, and never makes a
    // file that the next launch would refuse.
    // Braces, each member with its colon, commas between.
    qsizetype size = 2 + std::max<qsizetype>(m_members.size() - 1, 0);
    // For two members with 6-byte keys and 12-byte values: 2 + 1 + 2 × (6 + 1 + 12) = 41 bytes,
    // counted before anything is built.
    for (const Member &member : std::as_const(m_members))
        size += member.keyJson.size() + 1 + member.valueJson.size();
    // Too large a result is recorded as unsaved and the file on disk stays as it was.
    if (size > maximumFileSize) {
        qCWarning(lcDefaults) << "not saving" << m_filePath << ": it would be" << size << "bytes, more than"
                              << maximumFileSize << "that are read at launch";
        return noteSave(QStringLiteral("the settings would take %1 bytes, more than the %2 read at launch")
                            .arg(size)
                            .arg(maximumFileSize));
    }
    QByteArray text;
    text.reserve(size);
    text += '{';
    for (const Member &member : std::as_const(m_members)) {
        // text holds just "{" before the first member, so a comma goes before every member but the
        // first.
        if (text.size() > 1)
            text += ',';
        text += member.keyJson;
        text += ':';
        text += member.valueJson;
    }
    text += '}';

    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath())) {
        qCWarning(lcDefaults) << "cannot create" << info.absolutePath();
        return noteSave(QStringLiteral("cannot create %1").arg(info.absolutePath()));
    }
    QString error;
    // The error text becomes the unsaved reason, or a fixed phrase when none is given, so
    // hasUnsavedValues turns true.
    if (!WholeFile::write(m_filePath, text, &error)) {
        qCWarning(lcDefaults) << "cannot save" << m_filePath << error;
        return noteSave(error.isEmpty() ? QStringLiteral("unknown error") : error);
    }
    // A save that works clears any reason left by an earlier refused save.
    return noteSave({});
}

bool DefaultsStore::saveUnsaved()
{
    // Every save writes all members: one that succeeds takes what waits.
    return !hasUnsavedValues() || write();
}

bool DefaultsStore::noteSave(const QString &failure)
{
    // Two failures in a row with the same message emit unsavedChanged only once.
    if (m_unsavedReason != failure) {
        m_unsavedReason = failure;
        emit unsavedChanged();
    }
    return failure.isEmpty();
}
