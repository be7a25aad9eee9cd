#pragma once

#include "Domain/FocusPlan.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppSettings;

// The "Lengths" section: four ready-made plans and a custom tile with two
// minute steppers, and the long-break switch. Every edit writes the whole
// plan into the settings at once. A session keeps the plan it started with.
class FocusPlanEditorPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Focus screen")
    // Per preset: focusMinutes, breakMinutes, selected, accessibleName.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
    Q_PROPERTY(bool isCustom READ isCustom NOTIFY changed)
    Q_PROPERTY(QString customDetail READ customDetail NOTIFY changed)
    Q_PROPERTY(int focusMinutes READ focusMinutes NOTIFY changed)
    Q_PROPERTY(int breakMinutes READ breakMinutes NOTIFY changed)
    Q_PROPERTY(bool canFocusShorter READ canFocusShorter NOTIFY changed)
    Q_PROPERTY(bool canFocusLonger READ canFocusLonger NOTIFY changed)
    Q_PROPERTY(bool canBreakShorter READ canBreakShorter NOTIFY changed)
    Q_PROPERTY(bool canBreakLonger READ canBreakLonger NOTIFY changed)
    Q_PROPERTY(bool longBreakOn READ longBreakOn WRITE setLongBreakOn NOTIFY changed)
    Q_PROPERTY(bool longBreakAvailable READ longBreakAvailable NOTIFY changed)
    Q_PROPERTY(QString longBreakDetail READ longBreakDetail NOTIFY changed)
    Q_PROPERTY(QString longBreakTooltip READ longBreakTooltip NOTIFY changed)
    Q_PROPERTY(bool appliesToNextSession READ appliesToNextSession NOTIFY appliesToNextSessionChanged)

public:
    struct Stepper
    {
        int lower;
        int upper;
        int step;
        // One click from `value`, held within the range; a stored value
        // outside it comes inside on the first click.
        int shorter(int value) const;
        int longer(int value) const;
    };
    static constexpr Stepper focusStepper { FocusPlan::minFocusMinutes, FocusPlan::maxFocusMinutes, 5 };
    static constexpr Stepper breakStepper { FocusPlan::minBreakMinutes, FocusPlan::maxBreakMinutes, 1 };
    // The rhythm the switch stores, and the longest break that can have one.
    static constexpr int longBreakRhythm = 4;
    static constexpr int longBreakMaxBreak = 10;
    static constexpr int longBreakCap = 30;

    static QList<FocusPlan> presetPlans();

    explicit FocusPlanEditorPresentation(AppSettings &settings, QObject *parent = nullptr);

    QVariantList presets() const;
    bool isCustom() const { return m_isCustom; }
    QString customDetail() const;
    int focusMinutes() const;
    int breakMinutes() const;
    bool canFocusShorter() const;
    bool canFocusLonger() const;
    bool canBreakShorter() const;
    bool canBreakLonger() const;
    bool longBreakOn() const;
    void setLongBreakOn(bool on);
    bool longBreakAvailable() const;
    QString longBreakDetail() const;
    QString longBreakTooltip() const;
    bool appliesToNextSession() const { return m_appliesToNextSession; }
    void setAppliesToNextSession(bool applies);

    // The editor came on screen: the tile of the stored plan, else custom.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void choose(int preset);
    Q_INVOKABLE void chooseCustom();
    Q_INVOKABLE void focusShorter();
    Q_INVOKABLE void focusLonger();
    Q_INVOKABLE void breakShorter();
    Q_INVOKABLE void breakLonger();

signals:
    void changed();
    void appliesToNextSessionChanged();

private:
    FocusPlan plan() const;
    void write(FocusPlan plan);
    void setCustom(bool custom);

    AppSettings &m_settings;
    bool m_isCustom = false;
    bool m_appliesToNextSession = false;
};
