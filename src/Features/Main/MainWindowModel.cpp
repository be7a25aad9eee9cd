/*
 * Keeps the main window's selected sidebar item and gates each change of it, and the window's
 * closing, behind the editor guard's unsaved state. A change made while dirty is parked in
 * m_pending with m_isConfirming set. discardChanges then applies it, or emits closeConfirmed when
 * mayClose asked the question, and keepEditing drops it. Navigation requests from elsewhere take
 * the same choose path.
 */
#include "Features/Main/MainWindowModel.h"

#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Platform/AppVersion.h"
#include "Services/AppNavigation.h"
#include "Services/StoreWriteRetry.h"

#include <QVariantMap>

#include <utility>

MainWindowModel::MainWindowModel(
    AppNavigation &navigation, const AppSettings &settings, Clock clock, QObject *parent)
    : QObject(parent)
    , m_navigation(&navigation)
{
    // A request made before the window existed wins. Otherwise the working hours at the clock's
    // time pick the work or the private list.
    if (const std::optional<SidebarItem> requested = navigation.takeRequestedItem())
        m_selection = requested;
    else
        m_selection = settings.workingHours().contains(clock.now(), clock.calendar())
            ? SidebarItem::WorkReminders
            : SidebarItem::PrivateReminders;
    connect(&navigation, &AppNavigation::windowRequestsChanged, this, &MainWindowModel::takeRequest);
}

MainWindowModel::MainWindowModel(AppNavigation &navigation, const AppSettings &settings, QObject *parent)
    : MainWindowModel(navigation, settings, Clock {}, parent)
{ }

void MainWindowModel::choose(std::optional<SidebarItem> item)
{
    // Choosing the item already shown does nothing, even while the editor is dirty.
    if (m_guard.isDirty() && item != m_selection) {
        // A choice replaces any close question, so a later discard switches screens instead of
        // closing the window.
        m_isClosing = false;
        // A choice of no item has nothing to confirm: it is dropped.
        setPending(item, item.has_value());
        return;
    }
    setSelection(item);
}

void MainWindowModel::select(const QString &rawValue)
{
    choose(SidebarItems::fromRawValue(rawValue));
}

void MainWindowModel::takeRequest()
{
    if (!m_navigation)
        return;
    const std::optional<SidebarItem> item = m_navigation->takeRequestedItem();
    if (!item)
        return;
    // A request from elsewhere (the tray panel, the live pill, the welcome
    // flow) asks the same question as the sidebar before unsaved edits go.
    choose(item);
}

bool MainWindowModel::mayClose()
{
    if (!m_guard.isDirty())
        return true;
    m_isClosing = true;
    // A close question has no pending item; m_isClosing tells discardChanges to close instead of
    // switching.
    setPending(std::nullopt, true);
    return false;
}

void MainWindowModel::discardChanges()
{
    // With no question open there is nothing to discard, so a stray call cannot switch screens.
    if (!m_isConfirming)
        return;
    // std::exchange reads and clears the close flag in one step, so the next question starts as a
    // screen choice.
    if (std::exchange(m_isClosing, false)) {
        m_guard.setDirty(false);
        setPending(std::nullopt, false);
        emit closeConfirmed();
        return;
    }
    // The pending item is copied before setPending clears it. The guard clears before the switch,
    // so anything reacting to selectionChanged sees no unsaved changes.
    const std::optional<SidebarItem> chosen = m_pending;
    m_guard.setDirty(false);
    setSelection(chosen);
    setPending(std::nullopt, false);
}

void MainWindowModel::keepEditing()
{
    m_isClosing = false;
    setPending(std::nullopt, false);
}

void MainWindowModel::setSelection(std::optional<SidebarItem> item)
{
    if (m_selection == item)
        return;
    m_selection = item;
    emit selectionChanged();
}

void MainWindowModel::setPending(std::optional<SidebarItem> item, bool confirming)
{
    // One signal serves both fields, since isConfirmingDiscard reads the flag and pendingItem the
    // item.
    if (m_pending == item && m_isConfirming == confirming)
        return;
    m_pending = item;
    m_isConfirming = confirming;
    emit pendingSelectionChanged();
}

QString MainWindowModel::selectionRaw() const
{
    return m_selection ? SidebarItems::rawValue(*m_selection) : QString();
}

QVariantList MainWindowModel::sections() const
{
    QVariantList result;
    for (const QString &section : SidebarItems::sections()) {
        QVariantList rows;
        for (SidebarItem item : SidebarItems::all()) {
            if (SidebarItems::section(item) == section)
                rows.append(QVariantMap { { QStringLiteral("title"), SidebarItems::rawValue(item) },
                    { QStringLiteral("symbol"), SidebarItems::symbol(item) } });
        }
        result.append(QVariantMap { { QStringLiteral("title"), section }, { QStringLiteral("rows"), rows } });
    }
    return result;
}

QString MainWindowModel::shortVersion()
{
    return AppVersion::shortVersion();
}

QString MainWindowModel::versionHelp()
{
    return QStringLiteral("Version %1 (%2)").arg(AppVersion::shortVersion(), AppVersion::build());
}

void MainWindowModel::setStore(ModelContext *context)
{
    if (m_store == context)
        return;
    // Only this object's connections to the old store are dropped.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = context;
    if (m_store)
        connect(m_store, &ModelContext::writesFailingChanged, this, &MainWindowModel::storeNoticeChanged);
    // The signal is emitted even for a null store, so the notice empties when the store is
    // removed.
    emit storeNoticeChanged();
}

QString MainWindowModel::storeNotice() const
{
    return m_store ? StoreWriteRetry::notice(*m_store) : QString();
}
