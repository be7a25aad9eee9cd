#include "Features/Tray/TrayController.h"

#include "Persistence/AppSettings.h"
#include "Platform/TrayItem.h"
#include "Services/FocusTimer.h"
#include "Services/ReminderScheduler.h"
#include "Shared/ImageResources.h"

TrayController::TrayController(TrayItem &item, Sources sources, QObject *parent)
    : QObject(parent)
    , m_item(item)
    , m_sources(std::move(sources))
    , m_focus(m_sources.focus)
{
    const auto changed = [this] { update(); };
    connect(&m_sources.settings, &AppSettings::showsMenuBarCountdownChanged, this, changed);
    connect(&m_sources.scheduler, &ReminderScheduler::nowChanged, this, changed);
    connect(&m_sources.scheduler, &ReminderScheduler::upcomingChanged, this, changed);
    connect(&m_sources.scheduler, &ReminderScheduler::pausedUntilChanged, this, changed);
    if (m_focus) {
        connect(m_focus, &FocusTimer::nowChanged, this, changed);
        connect(m_focus, &FocusTimer::sessionChanged, this, changed);
    }
    m_item.setTitle(QStringLiteral("Zorvik"));
    update();
}

TrayLabel::Inputs TrayController::inputs() const
{
    TrayLabel::Inputs in;
    if (m_focus) {
        in.focus = m_focus->session();
        in.focusNow = m_focus->now();
    }
    in.liveShowsFocus = m_sources.liveShowsFocus && m_sources.liveShowsFocus();
    in.pausedUntil = m_sources.scheduler.pausedUntil();
    in.liveShowsPause = m_sources.liveShowsPause && m_sources.liveShowsPause();
    in.showsCountdown = m_sources.settings.showsMenuBarCountdown();
    in.upcoming = m_sources.scheduler.upcoming();
    in.now = m_sources.scheduler.now();
    in.calendar = m_sources.calendar();
    return in;
}

void TrayController::update()
{
    m_label = TrayLabel::choose(inputs());
    const QString text = m_label.text();
    if (m_sentOnce && text == m_sentText)
        return;
    m_sentOnce = true;
    m_sentText = text;
    m_item.setLabel(text);
    // Hosts that draw no label show the tooltip: it carries the same words.
    m_item.setToolTip(QStringLiteral("Zorvik"), text);
}

void TrayController::setDark(bool dark)
{
    m_item.setIcon(markImages(dark));
}

QList<QImage> TrayController::markImages(bool dark)
{
    const QColor ink = dark ? QColor(Qt::white) : QColor(0x1d, 0x1d, 0x1f);
    QList<QImage> images;
    for (const int size : { 16, 22, 24, 32, 48 })
        images.append(ImageResources::render(ImageResources::menuBarIcon, size, 1.0, ink, dark));
    return images;
}
