#pragma once

#include "Features/Welcome/WelcomePresentation.h"

#include <QObject>

#include <memory>

class AppNavigation;
class FakeAppearanceSource;
class AppSettings;
class DefaultsStore;
class ManualClock;
class ModelContainer;
class QTemporaryDir;

// The welcome flow on a store and defaults file of its own, for the welcome
// Quick tests; `reset` starts a first launch afresh.
class WelcomeViewsFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(WelcomePresentation *flow READ flow NOTIFY flowChanged)
    Q_PROPERTY(int samples MEMBER m_samples NOTIFY samplesChanged)

public:
    WelcomeViewsFixture();
    ~WelcomeViewsFixture() override;

    WelcomePresentation *flow() const { return m_flow.get(); }

    Q_INVOKABLE void reset();
    Q_INVOKABLE int storedReminders() const;
    Q_INVOKABLE bool setupDone() const;
    Q_INVOKABLE int windowRequests() const;
    // The system's appearance from here on, until the fixture goes.
    Q_INVOKABLE void setDark(bool dark);

signals:
    void flowChanged();
    void samplesChanged();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<DefaultsStore> m_defaults;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<AppNavigation> m_navigation;
    std::unique_ptr<WelcomePresentation> m_flow;
    std::unique_ptr<FakeAppearanceSource> m_appearance;
    int m_samples = 0;
};
