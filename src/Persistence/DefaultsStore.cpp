#include "Persistence/DefaultsStore.h"

#include "Persistence/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcDefaults, "zorvik.defaults")

namespace {

const QString boolTag = QStringLiteral("bool");
const QString integerTag = QStringLiteral("integer");
const QString realTag = QStringLiteral("real");
const QString textTag = QStringLiteral("text");
const QString dataTag = QStringLiteral("data");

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

std::optional<DefaultsStore::Value> decodeEntry(const QJsonValue &entry)
{
    if (!entry.isObject())
        return std::nullopt;
    const QJsonObject object = entry.toObject();
    if (object.size() != 1)
        return std::nullopt;
    const QString tag = object.begin().key();
    const QJsonValue value = object.begin().value();
    if (tag == boolTag && value.isBool())
        return DefaultsStore::Value(value.toBool());
    if (tag == integerTag) {
        if (const auto number = wholeNumber(value))
            return DefaultsStore::Value(*number);
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok);
        if (ok)
            return DefaultsStore::Value(number);
        return std::nullopt;
    }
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
    const QRegularExpression leftover(QStringLiteral("^") + QRegularExpression::escape(info.fileName())
        + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDateTime settled = m_now().addSecs(-60);
    const QFileInfoList candidates
        = folder.entryInfoList({ info.fileName() + QStringLiteral(".??????") }, QDir::Files | QDir::Hidden);
    for (const QFileInfo &candidate : candidates) {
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
    const RegularFile read = RegularFile::read(m_filePath, maximumFileSize);
    if (!read.exists)
        return;
    if (!read.bytes) {
        keepAside(read.why);
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*read.bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        keepAside(error.errorString());
        return;
    }
    if (!document.isObject()) {
        keepAside(QStringLiteral("not a JSON object"));
        return;
    }
    // Members this version cannot read stay in the file's object untouched,
    // so that nothing is lost when it is written back.
    m_file = document.object();
    for (auto it = m_file.constBegin(); it != m_file.constEnd(); ++it) {
        if (const auto value = decodeEntry(it.value()))
            m_values.insert(it.key(), *value);
    }
}

void DefaultsStore::keepAside(const QString &why)
{
    const QString stamp = m_now().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH.mm.ssZ"));
    QString target = m_filePath + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_filePath + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(m_filePath, target)) {
        m_keptAsidePath = target;
        qCWarning(lcDefaults) << "defaults file unreadable (" << why << "), kept as" << target
                              << "and starting from defaults";
        return;
    }
    m_writable = false;
    qCWarning(lcDefaults) << "defaults file unreadable (" << why << ") and could not be moved aside;"
                          << "settings of this run will not be saved";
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
    m_values.insert(key, value);
    m_file.insert(key, encodeEntry(value));
    return write();
}

void DefaultsStore::remove(const QString &key)
{
    m_values.remove(key);
    if (!m_file.contains(key))
        return;
    m_file.remove(key);
    write();
}

bool DefaultsStore::write()
{
    if (!m_writable)
        return false;
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath())) {
        qCWarning(lcDefaults) << "cannot create" << info.absolutePath();
        return false;
    }
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcDefaults) << "cannot write" << m_filePath << file.errorString();
        return false;
    }
    // The file's object follows each change, so a write costs the file's
    // size rather than a rebuild of every member.
    file.write(QJsonDocument(m_file).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        qCWarning(lcDefaults) << "cannot save" << m_filePath << file.errorString();
        return false;
    }
    return true;
}
