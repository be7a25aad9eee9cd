#include "Support/FocusScreenRig.h"

#include "Features/Focus/FocusScreenPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Platform/SystemSoundPlaying.h"
#include "Services/FocusSoundController.h"
#include "Services/FocusTimer.h"
#include "Services/ReminderScheduler.h"

#include <QQmlEngine>

namespace {

class SilentEventSounds final : public SystemSoundPlaying
{
public:
    bool play(const QString &) override { return true; }
};

Calendar utc()
{
    return Calendar::forZone(QStringLiteral("UTC"));
}

} // namespace

FocusScreenRig::FocusScreenRig(QObject *parent)
    : QObject(parent)
    , m_clock(QDateTime(QDate(2026, 6, 16), QTime(9, 0), Qt::UTC))
    , m_eventSounds(std::make_unique<SilentEventSounds>())
    , m_defaults(std::make_unique<DefaultsStore>(m_dir.filePath(QStringLiteral("defaults.json"))))
    , m_settings(std::make_unique<AppSettings>(*m_defaults))
{
    StoreOpenError error;
    m_container = ModelContainer::open(m_dir.filePath(QStringLiteral("store")), &error);
    if (!m_container)
        qFatal("The Focus screen rig has no store: %s", qPrintable(error.message));
    ModelContext &context = m_container->mainContext();
    ReminderSchedulerPlatform schedulerPlatform { m_clock, m_clock, m_clock, nullptr, &utc };
    m_scheduler = std::make_unique<ReminderScheduler>(
        *m_settings, context, schedulerPlatform, [] { return Presence::present(); },
        std::chrono::seconds(60));
    FocusTimerPlatform timerPlatform { m_clock, m_clock, *m_eventSounds, nullptr };
    m_timer = std::make_unique<FocusTimer>(
        *m_settings, context, *m_scheduler, timerPlatform, [] { return Presence::present(); });
    m_sounds = std::make_unique<FocusSoundController>(
        *m_settings, m_player, m_clock, [] { return std::optional<FocusSoundRules::SessionState>(); });
    FocusScreenPresentation::Services services { *m_timer, *m_sounds, *m_settings, context, m_clock, m_clock,
        &utc };
    m_screen = std::make_unique<FocusScreenPresentation>(services);
    QQmlEngine::setObjectOwnership(m_screen.get(), QQmlEngine::CppOwnership);
}

FocusScreenRig::~FocusScreenRig()
{
    m_screen.reset();
    m_sounds.reset();
    m_timer.reset();
    m_scheduler.reset();
}

void FocusScreenRig::advance(int milliseconds)
{
    m_clock.advance(std::chrono::milliseconds(milliseconds));
}

void FocusScreenRig::registerType()
{
    qmlRegisterType<FocusScreenRig>("ZorvikTest", 1, 0, "FocusScreenRig");
}
