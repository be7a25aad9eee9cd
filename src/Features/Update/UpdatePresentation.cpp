/*
 * Mirrors the update checker's offered release into four properties and opens its page on
 * download. refresh reads the checker whenever it signals or is destroyed, and emits changed only
 * when a value differs.
 */
#include "UpdatePresentation.h"

#include "Services/UpdateChecker.h"

#include <QDesktopServices>

UpdatePresentation::UpdatePresentation(UpdateChecker *checker, OpenUrl openUrl, QObject *parent)
    : QObject(parent)
    , m_checker(checker)
    , m_openUrl(
          openUrl ? std::move(openUrl) : OpenUrl([](const QUrl &url) { QDesktopServices::openUrl(url); }))
{
    if (checker) {
        connect(checker, &UpdateChecker::latestChanged, this, &UpdatePresentation::refresh);
        connect(checker, &UpdateChecker::availableChanged, this, &UpdatePresentation::refresh);
        // Queued, so the QPointer is already null when refresh runs and the row hides.
        connect(checker, &QObject::destroyed, this, &UpdatePresentation::refresh, Qt::QueuedConnection);
    }
    refresh();
}

void UpdatePresentation::refresh()
{
    const std::optional<VersionManifest> offered = m_checker ? m_checker->available() : std::nullopt;
    const bool shown = offered.has_value();
    const QString label = offered ? offered->label(m_checker->currentVersion()) : QString();
    const QString notes = offered ? offered->notes : QString();
    const QUrl url = offered ? offered->url : QUrl();
    // Repeated checker signals with the same offer emit nothing.
    if (shown == m_shown && label == m_label && notes == m_notes && url == m_url)
        return;
    m_shown = shown;
    m_label = label;
    m_notes = notes;
    m_url = url;
    emit changed();
}

void UpdatePresentation::download()
{
    // The manifest admits https pages only; checked again here because this
    // is where the address leaves for another program.
    if (!m_shown || m_url.scheme() != QLatin1String("https"))
        return;
    // Reached only with a shown offer and an https address.
    m_openUrl(m_url);
}
