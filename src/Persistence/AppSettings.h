#pragma once

#include "Domain/AlertAutoHide.h"
#include "Domain/AlertStyle.h"
#include "Domain/DailyGoal.h"
#include "Domain/FocusPlan.h"
#include "Domain/SettingsPane.h"
#include "Domain/SoundMix.h"
#include "Domain/StatsFilter.h"
#include "Domain/StatsRange.h"
#include "Domain/WorkingHours.h"

#include <QObject>

#include <optional>

class DefaultsStore;

// Every setting of the application, read once from the defaults store when
// created and written back under its own key on every set (even an unchanged
// one). A property notifies only when its value really changed.
//
// A write the disk refuses leaves the value in effect for this run; the
// store writes it with the next save that succeeds, and until then
// saveError says why it is not on disk.
//
// Reading is forgiving: a missing value, one of another type, one out of range
// or data that does not decode reads as the setting's default; nothing is
// written back at creation except the daily goal (see the constructor).
class AppSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(WorkingHours workingHours READ workingHours WRITE setWorkingHours NOTIFY workingHoursChanged)
    Q_PROPERTY(bool showsMenuBarCountdown READ showsMenuBarCountdown WRITE setShowsMenuBarCountdown NOTIFY
            showsMenuBarCountdownChanged)
    Q_PROPERTY(
        AlertAutoHide alertAutoHide READ alertAutoHide WRITE setAlertAutoHide NOTIFY alertAutoHideChanged)
    Q_PROPERTY(AlertStyle alertStyle READ alertStyle WRITE setAlertStyle NOTIFY alertStyleChanged)
    Q_PROPERTY(int snoozeMinutes READ snoozeMinutes WRITE setSnoozeMinutes NOTIFY snoozeMinutesChanged)
    Q_PROPERTY(std::optional<DailyGoal> dailyGoal READ dailyGoal WRITE setDailyGoal NOTIFY dailyGoalChanged)
    Q_PROPERTY(FocusPlan focusPlan READ focusPlan WRITE setFocusPlan NOTIFY focusPlanChanged)
    Q_PROPERTY(bool showsFocusInNotch READ showsFocusInNotch WRITE setShowsFocusInNotch NOTIFY
            showsFocusInNotchChanged)
    Q_PROPERTY(bool showsPausesInNotch READ showsPausesInNotch WRITE setShowsPausesInNotch NOTIFY
            showsPausesInNotchChanged)
    Q_PROPERTY(bool hidesLivePillInFullScreen READ hidesLivePillInFullScreen WRITE
            setHidesLivePillInFullScreen NOTIFY hidesLivePillInFullScreenChanged)
    Q_PROPERTY(bool playsBreakEndSound READ playsBreakEndSound WRITE setPlaysBreakEndSound NOTIFY
            playsBreakEndSoundChanged)
    Q_PROPERTY(bool countsAwayAsBreak READ countsAwayAsBreak WRITE setCountsAwayAsBreak NOTIFY
            countsAwayAsBreakChanged)
    Q_PROPERTY(int idleMinutes READ idleMinutes WRITE setIdleMinutes NOTIFY idleMinutesChanged)
    Q_PROPERTY(bool holdsAlertsWhenBusy READ holdsAlertsWhenBusy WRITE setHoldsAlertsWhenBusy NOTIFY
            holdsAlertsWhenBusyChanged)
    Q_PROPERTY(bool hasCompletedSetup READ hasCompletedSetup WRITE setHasCompletedSetup NOTIFY
            hasCompletedSetupChanged)
    Q_PROPERTY(SettingsPane settingsPane READ settingsPane WRITE setSettingsPane NOTIFY settingsPaneChanged)
    Q_PROPERTY(StatsRange statsRange READ statsRange WRITE setStatsRange NOTIFY statsRangeChanged)
    Q_PROPERTY(StatsFilter statsFilter READ statsFilter WRITE setStatsFilter NOTIFY statsFilterChanged)
    Q_PROPERTY(double soundVolume READ soundVolume WRITE setSoundVolume NOTIFY soundVolumeChanged)
    Q_PROPERTY(SoundMix focusMix READ focusMix WRITE setFocusMix NOTIFY focusMixChanged)
    Q_PROPERTY(bool sharesUsage READ sharesUsage WRITE setSharesUsage NOTIFY sharesUsageChanged)
    Q_PROPERTY(SoundMix breakMix READ breakMix WRITE setBreakMix NOTIFY breakMixChanged)
    // Why a change made here is not on disk yet, the system's words; empty
    // once every value is saved.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    // The defaults-store keys, also used by the tests.
    struct Keys
    {
        static inline const QString workingHours = QStringLiteral("workingHours");
        static inline const QString showsMenuBarCountdown = QStringLiteral("showsMenuBarCountdown");
        static inline const QString alertAutoHide = QStringLiteral("alertAutoHide");
        static inline const QString alertStyle = QStringLiteral("alertStyle");
        static inline const QString snoozeMinutes = QStringLiteral("snoozeMinutes");
        static inline const QString dailyGoal = QStringLiteral("dailyGoal");
        static inline const QString focusPlan = QStringLiteral("focusPlan");
        static inline const QString showsFocusInNotch = QStringLiteral("showsFocusInNotch");
        static inline const QString showsPausesInNotch = QStringLiteral("showsPausesInNotch");
        static inline const QString hidesLivePillInFullScreen = QStringLiteral("hidesLivePillInFullScreen");
        static inline const QString playsBreakEndSound = QStringLiteral("playsBreakEndSound");
        static inline const QString countsAwayAsBreak = QStringLiteral("countsAwayAsBreak");
        static inline const QString idleMinutes = QStringLiteral("idleMinutes");
        static inline const QString holdsAlertsWhenBusy = QStringLiteral("holdsAlertsWhenBusy");
        static inline const QString hasCompletedSetup = QStringLiteral("hasCompletedSetup");
        static inline const QString settingsPane = QStringLiteral("settingsPane");
        static inline const QString statsRange = QStringLiteral("statsRange");
        static inline const QString statsFilter = QStringLiteral("statsFilter");
        static inline const QString soundVolume = QStringLiteral("soundVolume");
        static inline const QString focusMix = QStringLiteral("focusMix");
        static inline const QString sharesUsage = QStringLiteral("sharesUsage");
        static inline const QString breakMix = QStringLiteral("breakMix");
        // Older single-sound keys, read when the mix keys are missing, never written.
        static inline const QString focusSound = QStringLiteral("focusSound");
        static inline const QString breakSound = QStringLiteral("breakSound");
    };

    // Reads every setting from `defaults`, which must outlive this object. A
    // stored goal is written back at once (re-encoded), and a goal key whose
    // content does not decode is removed.
    explicit AppSettings(DefaultsStore &defaults, QObject *parent = nullptr);

    WorkingHours workingHours() const { return m_workingHours; }
    bool showsMenuBarCountdown() const { return m_showsMenuBarCountdown; }
    AlertAutoHide alertAutoHide() const { return m_alertAutoHide; }
    AlertStyle alertStyle() const { return m_alertStyle; }
    int snoozeMinutes() const { return m_snoozeMinutes; }
    std::optional<DailyGoal> dailyGoal() const { return m_dailyGoal; }
    FocusPlan focusPlan() const { return m_focusPlan; }
    bool showsFocusInNotch() const { return m_showsFocusInNotch; }
    bool showsPausesInNotch() const { return m_showsPausesInNotch; }
    bool hidesLivePillInFullScreen() const { return m_hidesLivePillInFullScreen; }
    bool playsBreakEndSound() const { return m_playsBreakEndSound; }
    bool countsAwayAsBreak() const { return m_countsAwayAsBreak; }
    int idleMinutes() const { return m_idleMinutes; }
    bool holdsAlertsWhenBusy() const { return m_holdsAlertsWhenBusy; }
    bool hasCompletedSetup() const { return m_hasCompletedSetup; }
    SettingsPane settingsPane() const { return m_settingsPane; }
    StatsRange statsRange() const { return m_statsRange; }
    StatsFilter statsFilter() const { return m_statsFilter; }
    double soundVolume() const { return m_soundVolume; }
    SoundMix focusMix() const { return m_focusMix; }
    bool sharesUsage() const { return m_sharesUsage; }
    SoundMix breakMix() const { return m_breakMix; }
    QString saveError() const { return m_saveError; }

    void setWorkingHours(const WorkingHours &value);
    void setShowsMenuBarCountdown(bool value);
    void setAlertAutoHide(AlertAutoHide value);
    void setAlertStyle(AlertStyle value);
    // Stored as given; only 5, 10 and 15 read back as themselves.
    void setSnoozeMinutes(int value);
    // No goal removes the key.
    void setDailyGoal(const std::optional<DailyGoal> &value);
    void setFocusPlan(const FocusPlan &value);
    void setShowsFocusInNotch(bool value);
    void setShowsPausesInNotch(bool value);
    void setHidesLivePillInFullScreen(bool value);
    void setPlaysBreakEndSound(bool value);
    void setCountsAwayAsBreak(bool value);
    // Stored as given; only 3, 5, 10 and 15 read back as themselves.
    void setIdleMinutes(int value);
    void setHoldsAlertsWhenBusy(bool value);
    void setHasCompletedSetup(bool value);
    void setSettingsPane(SettingsPane value);
    void setStatsRange(StatsRange value);
    void setStatsFilter(StatsFilter value);
    // Stored unclamped; reading clamps into 0...1.
    void setSoundVolume(double value);
    void setFocusMix(const SoundMix &value);
    void setSharesUsage(bool value);
    void setBreakMix(const SoundMix &value);

    static constexpr double defaultSoundVolume = 0.5;
    static SoundMix defaultFocusMix();

signals:
    void workingHoursChanged();
    void showsMenuBarCountdownChanged();
    void alertAutoHideChanged();
    void alertStyleChanged();
    void snoozeMinutesChanged();
    void dailyGoalChanged();
    void focusPlanChanged();
    void showsFocusInNotchChanged();
    void showsPausesInNotchChanged();
    void hidesLivePillInFullScreenChanged();
    void playsBreakEndSoundChanged();
    void countsAwayAsBreakChanged();
    void idleMinutesChanged();
    void holdsAlertsWhenBusyChanged();
    void hasCompletedSetupChanged();
    void settingsPaneChanged();
    void statsRangeChanged();
    void statsFilterChanged();
    void soundVolumeChanged();
    void focusMixChanged();
    void sharesUsageChanged();
    void breakMixChanged();
    void saveErrorChanged();

private:
    template<typename T, typename Write>
    void assign(T &member, const T &value, void (AppSettings::*changedSignal)(), Write write);
    void noteUnsaved();
    void setSaveError(const QString &error);
    bool readBoolean(const QString &key, bool fallback) const;
    std::optional<SoundMix> readMix(const QString &key, const QString &oldKey) const;
    bool writeMix(const QString &key, const SoundMix &mix);

    DefaultsStore &m_defaults;
    WorkingHours m_workingHours;
    bool m_showsMenuBarCountdown = false;
    AlertAutoHide m_alertAutoHide = AlertAutoHide::After30Seconds;
    AlertStyle m_alertStyle = AlertStyle::Full;
    int m_snoozeMinutes = 5;
    std::optional<DailyGoal> m_dailyGoal;
    FocusPlan m_focusPlan;
    bool m_showsFocusInNotch = true;
    bool m_showsPausesInNotch = true;
    bool m_hidesLivePillInFullScreen = false;
    bool m_playsBreakEndSound = true;
    bool m_countsAwayAsBreak = true;
    int m_idleMinutes = 5;
    bool m_holdsAlertsWhenBusy = true;
    bool m_hasCompletedSetup = false;
    SettingsPane m_settingsPane = SettingsPane::WorkingHours;
    StatsRange m_statsRange = StatsRange::Week;
    StatsFilter m_statsFilter = StatsFilter::All;
    double m_soundVolume = defaultSoundVolume;
    SoundMix m_focusMix;
    bool m_sharesUsage = true;
    SoundMix m_breakMix;
    QString m_saveError;
};
