/*
 * Builds the settings window's presentation over a defaults file, a manual clock fixed at 2 March
 * 2026, 10:41 UTC, and a fake login item whose state and failure flag live in the bed's own
 * fields. start tears down the window, the update objects, the settings and the store before
 * replacing the file, and makeWindow then rebuilds the presentation and announces it through
 * windowChanged. offerUpdate seeds the update manifest before the checker is made, and stored
 * opens a second store on the same path to read back what was written.
 */
#include "SettingsTestBed.h"

#include "Features/Settings/WorkingHoursPresentation.h"
#include "Support/SmallDisk.h"

#include <QTimeZone>

#include <algorithm>

SettingsTestBed::SettingsTestBed()
    : m_clock(QDateTime(QDate(2026, 3, 2), QTime(10, 41), Qt::UTC))
{
    reset();
}

SettingsTestBed::~SettingsTestBed() = default;

// When the test sets loginFails, this returns false without touching m_loginEnabled, so isEnabled
// still reports the previous state.
bool SettingsTestBed::LoginItem::setEnabled(bool enabled)
{
    if (m_bed.m_loginFails)
        return false;
    m_bed.m_loginEnabled = enabled;
    return true;
}

void SettingsTestBed::offerUpdate(const QString &manifest)
{
    reset();
    m_window.reset();
    m_updates.reset();
    // Written before the checker is built, so the checker finds it as the last answer.
    m_store->set(UpdateChecker::Keys::versionManifest, manifest.toUtf8());
    // Build 42 and version 0.4.1 match the window's services; the fetch callback is empty, and the
    // manual clock fills both clock slots.
    m_checker = std::make_unique<UpdateChecker>(
        *m_store, 42, QStringLiteral("0.4.1"), [](UpdateChecker::FetchDone) {}, m_clock, m_clock);
    // Each address the presentation asks to open is appended to opened, where tests read it.
    m_updates = std::make_unique<UpdatePresentation>(m_checker.get(), [this](const QUrl &url) {
        m_opened.append(url.toString());
        emit openedChanged();
    });
    makeWindow(m_updates.get());
}

void SettingsTestBed::reset()
{
    start(nullptr);
}

bool SettingsTestBed::resetOnSmallDisk()
{
    auto disk = std::make_unique<SmallDisk>();
    // Returns false and leaves the current store in place when no small disk could be mounted.
    if (!disk->isMounted())
        return false;
    start(std::move(disk));
    return true;
}

void SettingsTestBed::fillDisk()
{
    // Does nothing when the bed is not on a small disk.
    if (m_disk)
        m_disk->fill();
}

void SettingsTestBed::makeRoom()
{
    if (m_disk)
        m_disk->makeRoom();
}

void SettingsTestBed::start(std::unique_ptr<SmallDisk> disk)
{
    // Teardown runs from the window down to the store, so each object goes before the one it holds
    // a reference to.
    m_window.reset();
    m_updates.reset();
    m_checker.reset();
    m_settings.reset();
    m_store.reset();
    m_disk = std::move(disk);
    // A new temporary folder each round, so without a disk no earlier file carries over.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_disk ? m_disk->storeFolder() + QStringLiteral("/defaults.json")
                    : m_dir->filePath(QStringLiteral("defaults.json"));
    m_store = std::make_unique<DefaultsStore>(m_path);
    m_settings = std::make_unique<AppSettings>(*m_store);
    // The login state, preview count and opened addresses reset with the file, so no round leaks
    // into the next.
    m_loginEnabled = false;
    m_loginFails = false;
    m_previews = 0;
    m_opened.clear();
    makeWindow(nullptr);
}

void SettingsTestBed::makeWindow(UpdatePresentation *updates)
{
    SettingsWindowPresentation::Services services;
    services.updates = updates;
    services.loginItem = &m_loginItem;
    services.previewAlert = [this](const AlertPreview &) {
        ++m_previews;
        emit previewsChanged();
    };
    services.version = QStringLiteral("0.4.1");
    services.build = QStringLiteral("42");
    m_window = std::make_unique<SettingsWindowPresentation>(
        *m_settings, m_clock, [this] { return m_clock.now(); }, services);
    emit windowChanged();
}

QVariant SettingsTestBed::stored(const QString &key)
{
    DefaultsStore store(m_path);
    AppSettings settings(store);
    if (key == AppSettings::Keys::workingHours) {
        const WorkingHours hours = settings.workingHours();
        // Days are sorted so the text does not depend on the container's order; for example, 9:05
        // to 17:30 on days 5, 1 and 3 reads back as "09:05-17:30 1,3,5".
        QList<int> days = hours.workdays.values();
        std::sort(days.begin(), days.end());
        QStringList dayTexts;
        for (int day : days)
            dayTexts.append(QString::number(day));
        // The stored hour and minute, whatever the locale shows.
        const auto time = [](const TimeOfDay &t) {
            return QStringLiteral("%1:%2")
                .arg(t.hour, 2, 10, QLatin1Char('0'))
                .arg(t.minute, 2, 10, QLatin1Char('0'));
        };
        return time(hours.start) + u'-' + time(hours.end) + u' ' + dayTexts.join(u',');
    }
    // The pane comes back by its stored name rather than as its enum value.
    if (key == AppSettings::Keys::settingsPane)
        return rawValue(settings.settingsPane());
    // Any other key is read as the AppSettings property of that name; an unknown name gives an
    // invalid QVariant.
    return settings.property(key.toUtf8().constData());
}
