#include "Features/Focus/FocusPlanEditorPresentation.h"

#include "Persistence/AppSettings.h"

#include <algorithm>

int FocusPlanEditorPresentation::Stepper::shorter(int value) const
{
    return int(std::clamp(qint64(value) - step, qint64(lower), qint64(upper)));
}

int FocusPlanEditorPresentation::Stepper::longer(int value) const
{
    return int(std::clamp(qint64(value) + step, qint64(lower), qint64(upper)));
}

QList<FocusPlan> FocusPlanEditorPresentation::presetPlans()
{
    return { { 25, 5, std::nullopt }, { 30, 5, std::nullopt }, { 50, 10, std::nullopt },
        { 90, 15, std::nullopt } };
}

FocusPlanEditorPresentation::FocusPlanEditorPresentation(AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    connect(&m_settings, &AppSettings::focusPlanChanged, this, &FocusPlanEditorPresentation::changed);
}

FocusPlan FocusPlanEditorPresentation::plan() const
{
    return m_settings.focusPlan();
}

QVariantList FocusPlanEditorPresentation::presets() const
{
    const FocusPlan current = plan();
    QVariantList list;
    for (const FocusPlan &preset : presetPlans()) {
        const bool selected = !m_isCustom && preset.focusMinutes == current.focusMinutes
            && preset.breakMinutes == current.breakMinutes;
        list.append(QVariantMap {
            { QStringLiteral("focusMinutes"), preset.focusMinutes },
            { QStringLiteral("breakMinutes"), preset.breakMinutes },
            { QStringLiteral("selected"), selected },
            { QStringLiteral("accessibleName"),
                tr("%1 minutes focus, %2 minutes break").arg(preset.focusMinutes).arg(preset.breakMinutes) },
        });
    }
    return list;
}

QString FocusPlanEditorPresentation::customDetail() const
{
    if (!m_isCustom)
        return tr("Your own");
    return tr("%1 / %2 min").arg(plan().focusMinutes).arg(plan().breakMinutes);
}

int FocusPlanEditorPresentation::focusMinutes() const
{
    return plan().focusMinutes;
}

int FocusPlanEditorPresentation::breakMinutes() const
{
    return plan().breakMinutes;
}

bool FocusPlanEditorPresentation::canFocusShorter() const
{
    return focusStepper.shorter(focusMinutes()) != focusMinutes();
}

bool FocusPlanEditorPresentation::canFocusLonger() const
{
    return focusStepper.longer(focusMinutes()) != focusMinutes();
}

bool FocusPlanEditorPresentation::canBreakShorter() const
{
    return breakStepper.shorter(breakMinutes()) != breakMinutes();
}

bool FocusPlanEditorPresentation::canBreakLonger() const
{
    return breakStepper.longer(breakMinutes()) != breakMinutes();
}

bool FocusPlanEditorPresentation::longBreakAvailable() const
{
    return breakMinutes() <= longBreakMaxBreak;
}

bool FocusPlanEditorPresentation::longBreakOn() const
{
    return longBreakAvailable() && plan().longBreakEvery.has_value();
}

void FocusPlanEditorPresentation::setLongBreakOn(bool on)
{
    FocusPlan next = plan();
    next.longBreakEvery = on ? std::optional<int>(longBreakRhythm) : std::nullopt;
    write(next);
}

QString FocusPlanEditorPresentation::longBreakDetail() const
{
    if (!longBreakAvailable())
        return tr("Your breaks are already long");
    const int minutes = int(std::min(3 * qint64(breakMinutes()), qint64(longBreakCap)));
    return tr("%1 min after %2 blocks").arg(minutes).arg(longBreakRhythm);
}

QString FocusPlanEditorPresentation::longBreakTooltip() const
{
    if (!longBreakAvailable())
        return tr("Long breaks are for short breaks of up to %1 min.").arg(longBreakMaxBreak);
    return tr("A longer break after every %1 focus blocks: three times your break, at most 30 min.")
        .arg(longBreakRhythm);
}

void FocusPlanEditorPresentation::setAppliesToNextSession(bool applies)
{
    if (m_appliesToNextSession == applies)
        return;
    m_appliesToNextSession = applies;
    emit appliesToNextSessionChanged();
}

void FocusPlanEditorPresentation::appear()
{
    const FocusPlan current = plan();
    const QList<FocusPlan> plans = presetPlans();
    setCustom(std::none_of(plans.begin(), plans.end(), [&](const FocusPlan &preset) {
        return preset.focusMinutes == current.focusMinutes && preset.breakMinutes == current.breakMinutes;
    }));
}

void FocusPlanEditorPresentation::choose(int preset)
{
    const QList<FocusPlan> plans = presetPlans();
    if (preset < 0 || preset >= plans.size())
        return;
    setCustom(false);
    FocusPlan next = plan();
    next.focusMinutes = plans[preset].focusMinutes;
    next.breakMinutes = plans[preset].breakMinutes;
    write(next);
}

void FocusPlanEditorPresentation::chooseCustom()
{
    setCustom(true);
}

void FocusPlanEditorPresentation::focusShorter()
{
    FocusPlan next = plan();
    next.focusMinutes = focusStepper.shorter(next.focusMinutes);
    write(next);
}

void FocusPlanEditorPresentation::focusLonger()
{
    FocusPlan next = plan();
    next.focusMinutes = focusStepper.longer(next.focusMinutes);
    write(next);
}

void FocusPlanEditorPresentation::breakShorter()
{
    FocusPlan next = plan();
    next.breakMinutes = breakStepper.shorter(next.breakMinutes);
    write(next);
}

void FocusPlanEditorPresentation::breakLonger()
{
    FocusPlan next = plan();
    next.breakMinutes = breakStepper.longer(next.breakMinutes);
    write(next);
}

void FocusPlanEditorPresentation::write(FocusPlan next)
{
    // A hand-edited store may hold a length the plan cannot run (none, or
    // more than a day). An edit of the other length must not write it back
    // as it is: it is brought into the editor's range with the edit.
    if (next.focusMinutes < 1 || next.focusMinutes > FocusPlan::maxMinutes)
        next.focusMinutes = std::clamp(next.focusMinutes, focusStepper.lower, focusStepper.upper);
    if (next.breakMinutes < 1 || next.breakMinutes > FocusPlan::maxMinutes)
        next.breakMinutes = std::clamp(next.breakMinutes, breakStepper.lower, breakStepper.upper);
    m_settings.setFocusPlan(next);
}

void FocusPlanEditorPresentation::setCustom(bool custom)
{
    if (m_isCustom == custom)
        return;
    m_isCustom = custom;
    emit changed();
}
