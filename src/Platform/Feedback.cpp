#include "Platform/Feedback.h"

#include "Platform/AppVersion.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#ifndef ZORVIK_FEEDBACK_ADDRESS
#define ZORVIK_FEEDBACK_ADDRESS "feedback@zorvik.app"
#endif

namespace Feedback {

QString subject(Kind kind)
{
    return kind == Kind::Feedback ? QStringLiteral("Zorvik Feedback")
                                  : QStringLiteral("Zorvik Feature Request");
}

QString Details::text() const
{
    return QStringLiteral("Zorvik %1\n%2\n%3\nLanguage model: %4")
        .arg(version, system, model, languageModel ? QStringLiteral("on") : QStringLiteral("off"));
}

QString address()
{
    return QStringLiteral(ZORVIK_FEEDBACK_ADDRESS);
}

QString body(const Details &details)
{
    return QStringLiteral("\n\n\n---\n") + details.text() + QLatin1Char('\n');
}

QString encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(QByteArray(), QByteArray(), '%'));
}

std::optional<QUrl> mailUrl(Kind kind, const Details &details, const QString &address)
{
    const QString text = QStringLiteral("mailto:") + address + QStringLiteral("?subject=")
        + encode(subject(kind)) + QStringLiteral("&body=") + encode(body(details));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString copiedText(Kind kind, const Details &details, const QString &address)
{
    return QStringLiteral("To: ") + address + QStringLiteral("\nSubject: ") + subject(kind)
        + QLatin1Char('\n') + body(details);
}

QString prettyName(const QByteArray &osRelease)
{
    for (const QByteArray &rawLine : osRelease.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (!line.startsWith("PRETTY_NAME="))
            continue;
        QByteArray value = line.mid(int(qstrlen("PRETTY_NAME=")));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        value.replace("\\\"", "\"").replace("\\\\", "\\");
        return QString::fromUtf8(value);
    }
    return {};
}

namespace {
bool useful(const QString &text)
{
    static const QStringList fillers { QStringLiteral("to be filled by o.e.m."),
        QStringLiteral("system product name"), QStringLiteral("system manufacturer"),
        QStringLiteral("default string"), QStringLiteral("not applicable"), QStringLiteral("none"),
        QStringLiteral("o.e.m.") };
    return !text.isEmpty() && !fillers.contains(text.toLower());
}

QString readSmall(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(256)).trimmed();
}
} // namespace

std::optional<QString> hardwareModel(const QString &vendor, const QString &product)
{
    const QString v = vendor.trimmed();
    const QString p = product.trimmed();
    if (!useful(p))
        return useful(v) ? std::optional(v) : std::nullopt;
    // "Dell Inc." and "Dell XPS 13": the product names the maker already.
    const QString maker = v.section(QLatin1Char(' '), 0, 0);
    if (!useful(v) || p.startsWith(maker, Qt::CaseInsensitive))
        return p;
    return v + QLatin1Char(' ') + p;
}

Details gatherDetails(bool languageModel)
{
    Details details;
    details.version = QStringLiteral("%1 (%2)").arg(AppVersion::shortVersion(), AppVersion::build());
    QFile osRelease(QStringLiteral("/etc/os-release"));
    if (!osRelease.open(QIODevice::ReadOnly)) {
        osRelease.setFileName(QStringLiteral("/usr/lib/os-release"));
        osRelease.open(QIODevice::ReadOnly);
    }
    details.system = prettyName(osRelease.isOpen() ? osRelease.read(64 * 1024) : QByteArray());
    if (details.system.isEmpty())
        details.system = QStringLiteral("Linux");
    details.model = hardwareModel(readSmall(QStringLiteral("/sys/class/dmi/id/sys_vendor")),
        readSmall(QStringLiteral("/sys/class/dmi/id/product_name")))
                        .value_or(QStringLiteral("Unknown computer"));
    details.languageModel = languageModel;
    return details;
}

Services desktopServices(std::function<void(const QString &, const QString &)> tell)
{
    Services services;
    services.hasHandler = [](const QUrl &) {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty())
            return false;
        QProcess query;
        query.start(xdgMime,
            { QStringLiteral("query"), QStringLiteral("default"),
                QStringLiteral("x-scheme-handler/mailto") });
        if (!query.waitForFinished(3000)) {
            query.kill();
            query.waitForFinished(500);
            return false;
        }
        return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
    };
    services.open = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    services.copy = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    services.tell = std::move(tell);
    return services;
}

void send(Kind kind, const Details &details, const Services &services)
{
    const QString to = address();
    const std::optional<QUrl> url = mailUrl(kind, details, to);
    if (url && services.hasHandler && services.hasHandler(*url) && services.open && services.open(*url))
        return;
    if (services.copy)
        services.copy(copiedText(kind, details, to));
    if (services.tell)
        services.tell(QStringLiteral("No Mail App Found"),
            QStringLiteral("The address and your computer's details are copied. Paste them into a message "
                           "from any mail service."));
}

} // namespace Feedback
