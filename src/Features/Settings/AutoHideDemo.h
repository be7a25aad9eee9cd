#pragma once

#include "Domain/AlertAutoHide.h"
#include "Features/NotchAlert/NotchAlertModel.h"
#include "Features/NotchAlert/NotchAlertPresentation.h"
#include "Platform/Clock.h"
#include "Platform/TimerService.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class AppSettings;

// The Alerts pane's sample alert: a private alert model, never queued and
// recording nothing, that shows the sample and, following the auto-hide
// setting, hides it and shows it again in a loop, faster than a real alert.
// It runs only while `active` (the pane is on screen); going inactive drops
// the model and every timer, so showing the pane again starts afresh.
class AutoHideDemo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY statusChanged)
    // How long the bar drains: the demo's wait before it hides the sample.
    Q_PROPERTY(int waitMs READ waitMs NOTIFY statusChanged)
    Q_PROPERTY(NotchAlertPresentation *alert READ alert CONSTANT)

public:
    static constexpr std::chrono::milliseconds hiddenPause { 1600 };

    // `settings`, `clock` and `timers` must outlive the demo.
    AutoHideDemo(AppSettings &settings, const Clock &clock, TimerService &timers, QObject *parent = nullptr);
    ~AutoHideDemo() override;

    // How long the demo shows the sample before hiding it; none for never.
    static std::optional<std::chrono::milliseconds> demoWait(AlertAutoHide autoHide);
    // The real time the status line names ("10 s", "30 s", "1 min").
    static QString waitLabel(AlertAutoHide autoHide);
    // The geometry the sample is drawn in: a notch of 185 by 32 in the style.
    static NotchAlertGeometry geometry(AlertStyle style);

    bool active() const { return m_active; }
    void setActive(bool value);
    bool shown() const { return m_shown; }
    QString status() const;
    bool showsBar() const;
    int waitMs() const;
    NotchAlertPresentation *alert() { return &m_alert; }
    // The sample's model while active, else null.
    NotchAlertModel *model() const { return m_model.get(); }
    // How often the sample was shown since the demo went active.
    int presentations() const { return m_presentations; }

signals:
    void activeChanged();
    void shownChanged();
    void statusChanged();
    // A new showing: the bar starts full again.
    void presented();

private:
    void run();
    void present();
    void scheduleHide();
    void hide();
    void setShown(bool value);
    void followStatus();
    NotchAlertContent sample() const;

    AppSettings &m_settings;
    TimerService &m_timers;
    NotchAlertPresentation m_alert;
    std::unique_ptr<NotchAlertModel> m_model;
    TimerSlot m_step;
    bool m_active = false;
    bool m_shown = false;
    int m_presentations = 0;
    QString m_status;
    bool m_showsBar = false;
    int m_waitMs = 0;
};
