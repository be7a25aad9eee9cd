#pragma once

#include "Domain/AlertAutoHide.h"
#include "Features/Settings/MorningPin.h"
#include "Features/Settings/MorningSegment.h"
#include "Features/Settings/SmartBreaksExample.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppSettings;

// The plain settings of the Alerts, Menu Bar and Notch, Smart Breaks and
// General panes, as the controls bind to them. Every write goes straight into
// `AppSettings`, which stores it at once; a value no control offers is ignored.
class SettingsPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString alertStyle READ alertStyle WRITE setAlertStyle NOTIFY alertStyleChanged)
    Q_PROPERTY(int alertAutoHideSeconds READ alertAutoHideSeconds WRITE setAlertAutoHideSeconds NOTIFY
            alertAutoHideSecondsChanged)
    Q_PROPERTY(int snoozeMinutes READ snoozeMinutes WRITE setSnoozeMinutes NOTIFY snoozeMinutesChanged)
    Q_PROPERTY(bool playsBreakEndSound READ playsBreakEndSound WRITE setPlaysBreakEndSound NOTIFY
            playsBreakEndSoundChanged)
    Q_PROPERTY(bool showsMenuBarCountdown READ showsMenuBarCountdown WRITE setShowsMenuBarCountdown NOTIFY
            showsMenuBarCountdownChanged)
    Q_PROPERTY(bool showsFocusInNotch READ showsFocusInNotch WRITE setShowsFocusInNotch NOTIFY
            showsFocusInNotchChanged)
    Q_PROPERTY(bool showsPausesInNotch READ showsPausesInNotch WRITE setShowsPausesInNotch NOTIFY
            showsPausesInNotchChanged)
    Q_PROPERTY(bool hidesLivePillInFullScreen READ hidesLivePillInFullScreen WRITE
            setHidesLivePillInFullScreen NOTIFY hidesLivePillInFullScreenChanged)
    Q_PROPERTY(bool countsAwayAsBreak READ countsAwayAsBreak WRITE setCountsAwayAsBreak NOTIFY
            countsAwayAsBreakChanged)
    Q_PROPERTY(int idleMinutes READ idleMinutes WRITE setIdleMinutes NOTIFY idleMinutesChanged)
    Q_PROPERTY(bool holdsAlertsWhenBusy READ holdsAlertsWhenBusy WRITE setHoldsAlertsWhenBusy NOTIFY
            holdsAlertsWhenBusyChanged)
    Q_PROPERTY(bool sharesUsage READ sharesUsage WRITE setSharesUsage NOTIFY sharesUsageChanged)
    // Nothing would show in the notch with both off, so hiding there is moot.
    Q_PROPERTY(bool notchHidingApplies READ notchHidingApplies NOTIFY notchHidingAppliesChanged)

    // The Smart Breaks example morning, following the three presence settings.
    Q_PROPERTY(QString smartBreaksCaption READ smartBreaksCaption NOTIFY smartBreaksOutcomeChanged)
    // Minutes after 10:00 from which the example user counts as away; -1 when
    // idle time is not counted.
    Q_PROPERTY(int awayFromOffset READ awayFromOffset NOTIFY smartBreaksOutcomeChanged)
    Q_PROPERTY(bool eyeRestDone READ eyeRestDone NOTIFY smartBreaksOutcomeChanged)
    Q_PROPERTY(bool stretchAfterCall READ stretchAfterCall NOTIFY smartBreaksOutcomeChanged)
    Q_PROPERTY(QList<MorningSegment> morningSegments READ morningSegments NOTIFY smartBreaksOutcomeChanged)
    Q_PROPERTY(QList<MorningPin> morningPins READ morningPins NOTIFY smartBreaksOutcomeChanged)
    // The held Stretch's dashed line runs between these offsets while it waits.
    Q_PROPERTY(int heldFrom READ heldFrom CONSTANT)
    Q_PROPERTY(int heldTo READ heldTo CONSTANT)
    Q_PROPERTY(QStringList morningAxis READ morningAxis CONSTANT)
    Q_PROPERTY(QString morningSpan READ morningSpan CONSTANT)

    // The Alerts pane's sentence on auto-hide and snooze.
    Q_PROPERTY(QString alertsCaption READ alertsCaption NOTIFY alertsCaptionChanged)

public:
    // `settings` must outlive the presentation.
    explicit SettingsPresentation(AppSettings &settings, QObject *parent = nullptr);

    QString alertStyle() const;
    void setAlertStyle(const QString &value);
    int alertAutoHideSeconds() const;
    void setAlertAutoHideSeconds(int value);
    int snoozeMinutes() const;
    void setSnoozeMinutes(int value);
    bool playsBreakEndSound() const;
    void setPlaysBreakEndSound(bool value);
    bool showsMenuBarCountdown() const;
    void setShowsMenuBarCountdown(bool value);
    bool showsFocusInNotch() const;
    void setShowsFocusInNotch(bool value);
    bool showsPausesInNotch() const;
    void setShowsPausesInNotch(bool value);
    bool hidesLivePillInFullScreen() const;
    void setHidesLivePillInFullScreen(bool value);
    bool countsAwayAsBreak() const;
    void setCountsAwayAsBreak(bool value);
    int idleMinutes() const;
    void setIdleMinutes(int value);
    bool holdsAlertsWhenBusy() const;
    void setHoldsAlertsWhenBusy(bool value);
    bool sharesUsage() const;
    void setSharesUsage(bool value);
    bool notchHidingApplies() const;
    // Markdown: the bold parts are between double asterisks.
    QString smartBreaksCaption() const;
    int awayFromOffset() const;
    bool eyeRestDone() const;
    bool stretchAfterCall() const;
    QList<MorningSegment> morningSegments() const;
    QList<MorningPin> morningPins() const;
    int heldFrom() const;
    int heldTo() const;
    QStringList morningAxis() const;
    // "10:00 – 11:00" in the locale's time format.
    QString morningSpan() const;

    static QString alertsCaption(AlertAutoHide autoHide, int snoozeMinutes);
    QString alertsCaption() const;

signals:
    void alertStyleChanged();
    void alertAutoHideSecondsChanged();
    void snoozeMinutesChanged();
    void playsBreakEndSoundChanged();
    void showsMenuBarCountdownChanged();
    void showsFocusInNotchChanged();
    void showsPausesInNotchChanged();
    void hidesLivePillInFullScreenChanged();
    void countsAwayAsBreakChanged();
    void idleMinutesChanged();
    void holdsAlertsWhenBusyChanged();
    void sharesUsageChanged();
    void notchHidingAppliesChanged();
    void smartBreaksOutcomeChanged();
    void alertsCaptionChanged();

private:
    SmartBreaksExample::Outcome outcome() const;

    AppSettings &m_settings;
    bool m_notchHidingApplies = true;
    QString m_smartBreaksOutcome;
};
