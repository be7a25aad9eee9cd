#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The newest published release as the update server describes it in its
// version.json. Only `build` is compared with the running application; the
// version text names the release to the user.
struct VersionManifest
{
    QString version;
    qint64 build = 0;
    QString notes;
    QUrl url;

    // Strict reading of one JSON object: "version" (string), "build" (whole
    // number), "url" (string) are required, "notes" may be missing or null.
    // The download page is opened in the user's browser, so only an absolute
    // https address is accepted. Anything else refuses the whole manifest.
    static std::optional<VersionManifest> decode(const QByteArray &json);
    QByteArray encode() const;

    // The version alone, or "version (build)" when it equals the running
    // version, so two builds of one version can be told apart.
    QString label(const QString &currentVersion) const;

    friend bool operator==(const VersionManifest &, const VersionManifest &) = default;
};
