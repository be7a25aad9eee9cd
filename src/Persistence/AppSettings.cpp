#include "Persistence/AppSettings.h"

#include "Persistence/DefaultsStore.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The stored value when it is one of the allowed ones, else the fallback.
int allowedInteger(
    const DefaultsStore &defaults, const QString &key, std::initializer_list<int> allowed, int fallback)
{
    const auto stored = defaults.integer(key);
    if (stored && std::find(allowed.begin(), allowed.end(), *stored) != allowed.end())
        return int(*stored);
    return fallback;
}

template<typename T, typename FromRaw>
T textEnum(const DefaultsStore &defaults, const QString &key, FromRaw fromRaw, T fallback)
{
    if (const auto stored = defaults.text(key))
        return fromRaw(*stored).value_or(fallback);
    return fallback;
}

} // namespace

// Stores, writes back and notifies when the value changed: the order every
// setter follows, so that an observer already reads the stored value. A
// write the disk refused leaves the value in effect and is told.
template<typename T, typename Write>
void AppSettings::assign(T &member, const T &value, void (AppSettings::*changedSignal)(), Write write)
{
    const bool changed = !(member == value);
    member = value;
    if (!write())
        noteUnsaved();
    if (changed)
        emit(this->*changedSignal)();
}

SoundMix AppSettings::defaultFocusMix()
{
    SoundMix mix;
    mix.on.insert(FocusSound::Brown);
    return mix;
}

AppSettings::AppSettings(DefaultsStore &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    if (const auto data = defaults.data(Keys::workingHours)) {
        m_workingHours = WorkingHours::fromJsonBytes(*data).value_or(WorkingHours::standard());
        // A time off the clock (hour 2147483647) would wrap into some other
        // time of some other day: out of range reads as missing.
        const auto onClock = [](const TimeOfDay &time) {
            return time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59;
        };
        if (!onClock(m_workingHours.start) || !onClock(m_workingHours.end))
            m_workingHours = WorkingHours::standard();
        // Only 1 (Sunday) to 7 (Saturday) name a day; any other number would
        // be a workday that never comes.
        m_workingHours.workdays.removeIf([](int day) { return day < 1 || day > 7; });
    }
    m_showsMenuBarCountdown = defaults.plainBoolean(Keys::showsMenuBarCountdown);
    if (const auto seconds = defaults.integer(Keys::alertAutoHide))
        m_alertAutoHide = alertAutoHideFromRaw(*seconds).value_or(AlertAutoHide::After30Seconds);
    m_alertStyle = textEnum(defaults, Keys::alertStyle, alertStyleFromRaw, AlertStyle::Full);
    m_snoozeMinutes = allowedInteger(defaults, Keys::snoozeMinutes, { 5, 10, 15 }, 5);
    if (const auto data = defaults.data(Keys::focusPlan)) {
        // A plan edited outside the application may ask for phases no countdown
        // should run. Only the length out of range is brought into it, as a
        // session does when it runs: the user's other choices stay.
        if (const auto plan = FocusPlan::fromJsonBytes(*data))
            m_focusPlan = plan->clampedToEditorRanges();
    }
    m_showsFocusInNotch = readBoolean(Keys::showsFocusInNotch, true);
    m_showsPausesInNotch = readBoolean(Keys::showsPausesInNotch, true);
    m_hidesLivePillInFullScreen = defaults.plainBoolean(Keys::hidesLivePillInFullScreen);
    m_playsBreakEndSound = readBoolean(Keys::playsBreakEndSound, true);
    m_countsAwayAsBreak = readBoolean(Keys::countsAwayAsBreak, true);
    m_idleMinutes = allowedInteger(defaults, Keys::idleMinutes, { 3, 5, 10, 15 }, 5);
    m_holdsAlertsWhenBusy = readBoolean(Keys::holdsAlertsWhenBusy, true);
    m_hasCompletedSetup = defaults.plainBoolean(Keys::hasCompletedSetup);
    m_settingsPane = textEnum(defaults, Keys::settingsPane, settingsPaneFromRaw, SettingsPane::WorkingHours);
    m_statsRange = textEnum(defaults, Keys::statsRange, statsRangeFromRaw, StatsRange::Week);
    m_statsFilter = textEnum(defaults, Keys::statsFilter, statsFilterFromRaw, StatsFilter::All);

    // Any number is a volume; one that is not finite cannot be clamped into a
    // level and reads as the default.
    std::optional<double> volume = defaults.real(Keys::soundVolume);
    if (!volume) {
        if (const auto whole = defaults.integer(Keys::soundVolume))
            volume = double(*whole);
    }
    if (volume && std::isfinite(*volume))
        m_soundVolume = std::clamp(*volume, 0.0, 1.0);

    m_focusMix = readMix(Keys::focusMix, Keys::focusSound).value_or(defaultFocusMix());
    m_sharesUsage = readBoolean(Keys::sharesUsage, true);
    m_breakMix = readMix(Keys::breakMix, Keys::breakSound).value_or(SoundMix::empty());

    // Last, and through the setter: a readable goal is written back re-encoded,
    // an unreadable one leaves no key behind.
    std::optional<DailyGoal> goal;
    if (const auto data = defaults.data(Keys::dailyGoal))
        goal = DailyGoal::fromJsonBytes(*data);
    setDailyGoal(goal);
    // Re-encoding the goal is no change of the user's: a refused write of
    // it is not told, though the store still saves it with the next save.
    m_saveError.clear();

    // Any save that succeeds writes every value, whoever made it.
    connect(&m_defaults, &DefaultsStore::unsavedChanged, this, [this] {
        if (!m_defaults.hasUnsavedValues())
            setSaveError({});
    });
}

bool AppSettings::readBoolean(const QString &key, bool fallback) const
{
    return m_defaults.boolean(key).value_or(fallback);
}

std::optional<SoundMix> AppSettings::readMix(const QString &key, const QString &oldKey) const
{
    // Once the mix key holds data it alone decides, readable or not.
    if (const auto data = m_defaults.data(key))
        return SoundMix::fromJsonBytes(*data);
    if (const auto oldName = m_defaults.text(oldKey)) {
        if (*oldName == QLatin1String("off"))
            return SoundMix::empty();
        if (const auto sound = focusSoundFromRaw(*oldName)) {
            SoundMix mix;
            mix.on.insert(*sound);
            return mix;
        }
    }
    return std::nullopt;
}

bool AppSettings::writeMix(const QString &key, const SoundMix &mix)
{
    return m_defaults.set(key, mix.toJsonBytes());
}

void AppSettings::noteUnsaved()
{
    // A file left in place at launch is never written this run, and the
    // user was told so then: nothing waits to be saved.
    if (m_defaults.hasUnsavedValues())
        setSaveError(m_defaults.unsavedReason());
}

void AppSettings::setSaveError(const QString &error)
{
    if (m_saveError == error)
        return;
    m_saveError = error;
    emit saveErrorChanged();
}

void AppSettings::setWorkingHours(const WorkingHours &value)
{
    assign(m_workingHours, value, &AppSettings::workingHoursChanged,
        [&] { return m_defaults.set(Keys::workingHours, value.toJsonBytes()); });
}

void AppSettings::setShowsMenuBarCountdown(bool value)
{
    assign(m_showsMenuBarCountdown, value, &AppSettings::showsMenuBarCountdownChanged,
        [&] { return m_defaults.set(Keys::showsMenuBarCountdown, value); });
}

void AppSettings::setAlertAutoHide(AlertAutoHide value)
{
    assign(m_alertAutoHide, value, &AppSettings::alertAutoHideChanged,
        [&] { return m_defaults.set(Keys::alertAutoHide, qint64(rawValue(value))); });
}

void AppSettings::setAlertStyle(AlertStyle value)
{
    assign(m_alertStyle, value, &AppSettings::alertStyleChanged,
        [&] { return m_defaults.set(Keys::alertStyle, rawValue(value)); });
}

void AppSettings::setSnoozeMinutes(int value)
{
    assign(m_snoozeMinutes, value, &AppSettings::snoozeMinutesChanged,
        [&] { return m_defaults.set(Keys::snoozeMinutes, qint64(value)); });
}

void AppSettings::setDailyGoal(const std::optional<DailyGoal> &value)
{
    assign(m_dailyGoal, value, &AppSettings::dailyGoalChanged, [&] {
        if (value)
            return m_defaults.set(Keys::dailyGoal, value->toJsonBytes());
        return m_defaults.remove(Keys::dailyGoal);
    });
}

void AppSettings::setFocusPlan(const FocusPlan &value)
{
    assign(m_focusPlan, value, &AppSettings::focusPlanChanged,
        [&] { return m_defaults.set(Keys::focusPlan, value.toJsonBytes()); });
}

void AppSettings::setShowsFocusInNotch(bool value)
{
    assign(m_showsFocusInNotch, value, &AppSettings::showsFocusInNotchChanged,
        [&] { return m_defaults.set(Keys::showsFocusInNotch, value); });
}

void AppSettings::setShowsPausesInNotch(bool value)
{
    assign(m_showsPausesInNotch, value, &AppSettings::showsPausesInNotchChanged,
        [&] { return m_defaults.set(Keys::showsPausesInNotch, value); });
}

void AppSettings::setHidesLivePillInFullScreen(bool value)
{
    assign(m_hidesLivePillInFullScreen, value, &AppSettings::hidesLivePillInFullScreenChanged,
        [&] { return m_defaults.set(Keys::hidesLivePillInFullScreen, value); });
}

void AppSettings::setPlaysBreakEndSound(bool value)
{
    assign(m_playsBreakEndSound, value, &AppSettings::playsBreakEndSoundChanged,
        [&] { return m_defaults.set(Keys::playsBreakEndSound, value); });
}

void AppSettings::setCountsAwayAsBreak(bool value)
{
    assign(m_countsAwayAsBreak, value, &AppSettings::countsAwayAsBreakChanged,
        [&] { return m_defaults.set(Keys::countsAwayAsBreak, value); });
}

void AppSettings::setIdleMinutes(int value)
{
    assign(m_idleMinutes, value, &AppSettings::idleMinutesChanged,
        [&] { return m_defaults.set(Keys::idleMinutes, qint64(value)); });
}

void AppSettings::setHoldsAlertsWhenBusy(bool value)
{
    assign(m_holdsAlertsWhenBusy, value, &AppSettings::holdsAlertsWhenBusyChanged,
        [&] { return m_defaults.set(Keys::holdsAlertsWhenBusy, value); });
}

void AppSettings::setHasCompletedSetup(bool value)
{
    assign(m_hasCompletedSetup, value, &AppSettings::hasCompletedSetupChanged,
        [&] { return m_defaults.set(Keys::hasCompletedSetup, value); });
}

void AppSettings::setSettingsPane(SettingsPane value)
{
    assign(m_settingsPane, value, &AppSettings::settingsPaneChanged,
        [&] { return m_defaults.set(Keys::settingsPane, rawValue(value)); });
}

void AppSettings::setStatsRange(StatsRange value)
{
    assign(m_statsRange, value, &AppSettings::statsRangeChanged,
        [&] { return m_defaults.set(Keys::statsRange, rawValue(value)); });
}

void AppSettings::setStatsFilter(StatsFilter value)
{
    assign(m_statsFilter, value, &AppSettings::statsFilterChanged,
        [&] { return m_defaults.set(Keys::statsFilter, rawValue(value)); });
}

void AppSettings::setSoundVolume(double value)
{
    assign(m_soundVolume, value, &AppSettings::soundVolumeChanged,
        [&] { return m_defaults.set(Keys::soundVolume, value); });
}

void AppSettings::setFocusMix(const SoundMix &value)
{
    assign(m_focusMix, value, &AppSettings::focusMixChanged, [&] { return writeMix(Keys::focusMix, value); });
}

void AppSettings::setSharesUsage(bool value)
{
    assign(m_sharesUsage, value, &AppSettings::sharesUsageChanged,
        [&] { return m_defaults.set(Keys::sharesUsage, value); });
}

void AppSettings::setBreakMix(const SoundMix &value)
{
    assign(m_breakMix, value, &AppSettings::breakMixChanged, [&] { return writeMix(Keys::breakMix, value); });
}
