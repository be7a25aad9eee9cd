/*
 * Registers the WelcomeViews QML singleton and builds the welcome presentation over a fresh
 * temporary folder that holds the model store, the defaults file and the autostart folder, on a
 * manual clock set to 7:00 UTC, 15 June 2026. reset rebuilds all of these in dependency order and
 * emits flowChanged. The sample-alert count, together with the store, settings and navigation
 * queries, lets tests check what the flow did.
 */
#include "WelcomeViewsFixture.h"

#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Services/AppNavigation.h"
#include "Services/LaunchAtLogin.h"
#include "Shared/Appearance.h"
#include "Support/FakeAppearanceSource.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace {

void registerFixture()
{
    qmlRegisterSingletonType<WelcomeViewsFixture>("ZorvikTest", 1, 0, "WelcomeViews",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new WelcomeViewsFixture; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFixture)

WelcomeViewsFixture::WelcomeViewsFixture()
{
    reset();
}

WelcomeViewsFixture::~WelcomeViewsFixture()
{
    // Unhooks the shared Appearance from the fake before the fake is destroyed with the fixture.
    if (m_appearance)
        Appearance::instance()->setSource(nullptr);
}

void WelcomeViewsFixture::reset()
{
    // Teardown starts with the flow, and each object goes before what it references; the folder is
    // replaced only after the container and defaults file inside it are gone.
    m_flow.reset();
    m_navigation.reset();
    m_settings.reset();
    m_defaults.reset();
    m_container.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 6, 15), QTime(7, 0), Qt::UTC));
    m_container = ModelContainer::open(
        m_dir->filePath(QStringLiteral("Zorvik")), nullptr, ModelContainerOptions { 0 });
    m_defaults = std::make_unique<DefaultsStore>(m_dir->filePath(QStringLiteral("defaults.json")));
    m_settings = std::make_unique<AppSettings>(*m_defaults);
    m_navigation = std::make_unique<AppNavigation>();
    // The count is cleared without emitting samplesChanged; the flowChanged emitted below follows.
    m_samples = 0;

    WelcomePresentation::Dependencies dependencies;
    dependencies.settings = m_settings.get();
    dependencies.navigation = m_navigation.get();
    dependencies.context = &m_container->mainContext();
    dependencies.clock = m_clock.get();
    dependencies.timers = m_clock.get();
    dependencies.showSampleAlert = [this] {
        ++m_samples;
        emit samplesChanged();
    };
    const QString autostart = m_dir->filePath(QStringLiteral("autostart"));
    // Each login item the flow asks for writes to this round's autostart folder, with a fixed
    // program path.
    dependencies.makeLoginItem = [autostart] {
        return std::make_unique<LaunchAtLogin>(autostart, QStringLiteral("/usr/bin/zorvik"));
    };
    m_flow = std::make_unique<WelcomePresentation>(std::move(dependencies));
    emit flowChanged();
}

int WelcomeViewsFixture::storedReminders() const
{
    return m_container->mainContext().reminderCount();
}

bool WelcomeViewsFixture::setupDone() const
{
    return m_settings->hasCompletedSetup();
}

int WelcomeViewsFixture::windowRequests() const
{
    return int(m_navigation->windowRequests());
}

void WelcomeViewsFixture::setDark(bool dark)
{
    // The fake source is installed on first use only and kept until the fixture goes, so later
    // reset calls keep the chosen appearance.
    if (!m_appearance) {
        m_appearance = std::make_unique<FakeAppearanceSource>();
        Appearance::instance()->setSource(m_appearance.get());
    }
    m_appearance->setDark(dark);
}
