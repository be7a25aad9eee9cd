#include "AlertViewsFixture.h"
#include "SettingsTestBed.h"
#include "Shared/AppFonts.h"
#include "Support/AnimationClock.h"
#include "Support/FocusScreenRig.h"

#include <QLocale>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)

// The views' animations, for the suites: they run steadily a frame at a
// time (a loaded machine slows them rather than making them skip their
// middle), and `play(frames)` plays a number of frames at once, for a check
// that something does not move.
class AnimationFrames : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void play(int frames)
    {
        if (AnimationClock *clock = AnimationClock::current())
            clock->play(frames * AnimationClock::frame);
    }
};

// The locale the views write times in, for a suite that checks both the
// 12-hour and the 24-hour form. It is the process's: a suite that changes it
// sets it back when done.
class DefaultLocale : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
public:
    QString name() const { return QLocale().name(); }
    void setName(const QString &name) { QLocale::setDefault(QLocale(name)); }
};

// Runs the tst_*.qml suites beside this file against the Zorvik module.
class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        AppFonts::install();
        m_animations = std::make_unique<AnimationClock>();
        m_animations->runSteadily();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("ZorvikTest", 1, 0, "AnimationFrames", &m_frames);
        qmlRegisterSingletonInstance("ZorvikTest", 1, 0, "AlertFixture", &m_alerts);
        qmlRegisterSingletonInstance("ZorvikTest", 1, 0, "DefaultLocale", &m_locale);
        FocusScreenRig::registerType();
        // The settings suites drive the real presentations on a test store.
        qmlRegisterSingletonType<SettingsTestBed>("ZorvikTest", 1, 0, "SettingsTestBed",
            [](QQmlEngine *, QJSEngine *) -> QObject * { return new SettingsTestBed; });
    }

private:
    std::unique_ptr<AnimationClock> m_animations;
    AnimationFrames m_frames;
    DefaultLocale m_locale;
    AlertViewsFixture m_alerts;
};

QUICK_TEST_MAIN_WITH_SETUP(zorvik_views, Setup)

#include "QuickTestMain.moc"
