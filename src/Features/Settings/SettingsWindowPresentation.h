#pragma once

#include "Domain/SettingsPane.h"
#include "Features/NotchAlert/AlertPreview.h"
#include "Features/Settings/AutoHideDemo.h"
#include "Features/Settings/SettingsPresentation.h"
#include "Features/Settings/WorkingHoursPresentation.h"
#include "Features/Update/UpdatePresentation.h"
#include "Platform/Clock.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppSettings;
class FeedbackMail;
class LoginItemControl;
class TimerService;

// The settings window: its sidebar of panes (the one shown is
// `AppSettings.settingsPane`, so the window reopens where it was left), and
// what the panes need beyond the plain settings: the login item, the mail,
// the sample alert at the notch and the version.
class SettingsWindowPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(QStringList paneTitles READ paneTitles CONSTANT)
    Q_PROPERTY(QStringList paneSymbols READ paneSymbols CONSTANT)
    Q_PROPERTY(QStringList paneNames READ paneNames CONSTANT)
    Q_PROPERTY(int paneIndex READ paneIndex WRITE setPaneIndex NOTIFY paneChanged)
    Q_PROPERTY(QString paneName READ paneName NOTIFY paneChanged)
    Q_PROPERTY(QString title READ title NOTIFY paneChanged)
    Q_PROPERTY(SettingsPresentation *settings READ settings CONSTANT)
    Q_PROPERTY(WorkingHoursPresentation *workingHours READ workingHours CONSTANT)
    Q_PROPERTY(bool launchesAtLogin READ launchesAtLogin NOTIFY launchesAtLoginChanged)
    Q_PROPERTY(QString loginItemError READ loginItemError NOTIFY loginItemErrorChanged)
    // Why a changed setting is not on disk yet, the system's words; empty
    // once it is saved. Every pane tells it, wherever the change was made.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString build READ build CONSTANT)
    Q_PROPERTY(bool isAlpha READ isAlpha CONSTANT)
    Q_PROPERTY(AutoHideDemo *alertsDemo READ alertsDemo CONSTANT)
    Q_PROPERTY(UpdatePresentation *updates READ updates CONSTANT)
    // Where alerts appear, said the way this screen has it: out of a notch
    // where one is declared, else from the top of the screen.
    Q_PROPERTY(QString alertsIntro READ alertsIntro CONSTANT)
    Q_PROPERTY(QString sampleButtonTitle READ sampleButtonTitle CONSTANT)

public:
    using PreviewAlert = std::function<void(const AlertPreview &)>;

    struct Services
    {
        LoginItemControl *loginItem = nullptr;
        FeedbackMail *feedback = nullptr;
        PreviewAlert previewAlert;
        std::function<void()> showWelcome;
        QString version;
        QString build;
        // What the About pane shows of the update check; none shows nothing.
        UpdatePresentation *updates = nullptr;
        // Whether a screen has a notch, when the window opens.
        bool hasNotch = false;
    };

    // `settings`, `timers` and the services must outlive the presentation;
    // a missing service leaves its control doing nothing.
    SettingsWindowPresentation(AppSettings &settings, TimerService &timers, std::function<QDateTime()> now,
        Services services, QObject *parent = nullptr);

    static QString paneTitle(SettingsPane pane);
    static QString paneSymbol(SettingsPane pane);

    QStringList paneTitles() const;
    QStringList paneSymbols() const;
    QStringList paneNames() const;
    int paneIndex() const;
    // An index outside the sidebar is ignored: some pane stays chosen.
    void setPaneIndex(int index);
    QString paneName() const;
    QString title() const;
    SettingsPresentation *settings() const { return m_settingsPresentation; }
    AutoHideDemo *alertsDemo() const { return m_alertsDemo; }
    UpdatePresentation *updates() const { return m_services.updates; }
    // The time the miniature desktops' panel clock reads when drawn.
    Q_INVOKABLE QString clockText() const;
    WorkingHoursPresentation *workingHours() const { return m_workingHours; }

    QString saveError() const;

    bool launchesAtLogin() const { return m_launchesAtLogin; }
    QString loginItemError() const { return m_loginItemError; }
    // Reads the login item back; called each time the General pane shows.
    Q_INVOKABLE void refreshLoginItem();
    Q_INVOKABLE void setLaunchesAtLogin(bool enabled);

    QString version() const { return m_services.version; }
    QString build() const { return m_services.build; }
    bool isAlpha() const { return m_services.version.startsWith(QStringLiteral("0.")); }
    Q_INVOKABLE void sendFeedback();
    Q_INVOKABLE void requestFeature();
    Q_INVOKABLE void showWelcomeAgain();

    QString alertsIntro() const;
    QString sampleButtonTitle() const;

    // The sample the Alerts pane's "Show in Notch" shows.
    static AlertPreview notchSample();
    Q_INVOKABLE void showSampleInNotch();

signals:
    void paneChanged();
    void launchesAtLoginChanged();
    void loginItemErrorChanged();
    void saveErrorChanged();

private:
    void setLoginState(bool enabled, const QString &error);

    // The window is handed a function for the time; the sample alert reads a clock.
    class NowClock final : public Clock
    {
    public:
        explicit NowClock(std::function<QDateTime()> now)
            : m_now(std::move(now))
        { }
        QDateTime now() const override { return m_now(); }

    private:
        std::function<QDateTime()> m_now;
    };

    AppSettings &m_settings;
    Services m_services;
    NowClock m_clock;
    AutoHideDemo *m_alertsDemo;
    SettingsPresentation *m_settingsPresentation;
    WorkingHoursPresentation *m_workingHours;
    bool m_launchesAtLogin = false;
    QString m_loginItemError;
};
