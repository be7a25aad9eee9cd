#include "Domain/VersionManifest.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// JSON numbers are doubles: only whole numbers a double holds exactly are
// builds, so a fraction or a rounded huge value is refused, not truncated.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number))
        return std::nullopt;
    // The parser keeps a whole number written out in digits exactly, while
    // toDouble() rounds it (9007199254740993 reads as 2^53): the limit is
    // checked on the exact value. One out of 64 bits' reach reads as none.
    constexpr qint64 exactLimit = Q_INT64_C(9007199254740992); // 2^53
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    const qint64 whole = value.toInteger(none);
    if (whole == none || whole > exactLimit || whole < -exactLimit)
        return std::nullopt;
    return whole;
}

} // namespace

std::optional<VersionManifest> VersionManifest::decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    const QJsonValue version = object.value(QLatin1String("version"));
    const std::optional<qint64> build = wholeNumber(object.value(QLatin1String("build")));
    const QJsonValue notes = object.value(QLatin1String("notes"));
    const QJsonValue url = object.value(QLatin1String("url"));
    if (!version.isString() || !build || !url.isString())
        return std::nullopt;
    if (!notes.isUndefined() && !notes.isNull() && !notes.isString())
        return std::nullopt;

    const QUrl page(url.toString(), QUrl::StrictMode);
    if (!page.isValid() || page.isRelative() || page.scheme() != QLatin1String("https")
        || page.host().isEmpty())
        return std::nullopt;

    return VersionManifest { version.toString(), *build, notes.toString(), page };
}

QByteArray VersionManifest::encode() const
{
    QJsonObject object;
    object.insert(QLatin1String("version"), version);
    object.insert(QLatin1String("build"), double(build));
    object.insert(QLatin1String("notes"), notes);
    object.insert(QLatin1String("url"), url.toString(QUrl::FullyEncoded));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString VersionManifest::label(const QString &currentVersion) const
{
    if (version != currentVersion)
        return version;
    return QStringLiteral("%1 (%2)").arg(version).arg(build);
}
