#pragma once

#include "Domain/Calendar.h"
#include "Features/Focus/FocusPlanEditorPresentation.h"
#include "Features/Focus/FocusRingPresentation.h"
#include "Features/Focus/SoundMixerPresentation.h"
#include "Platform/Clock.h"
#include "Platform/TimerService.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppSettings;
class FocusSoundController;
class FocusTimer;
class ModelContext;

// The Focus screen: the ring, the buttons that drive the focus timer, today's
// focus summary, the plan editor and the sound mixer. Follows the timer, the
// settings and the store; while hidden it keeps no timer of its own.
class FocusScreenPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(FocusRingPresentation *ring READ ring CONSTANT)
    Q_PROPERTY(FocusPlanEditorPresentation *editor READ editor CONSTANT)
    Q_PROPERTY(SoundMixerPresentation *mixer READ mixer CONSTANT)
    Q_PROPERTY(QString todaySummary READ todaySummary NOTIFY todaySummaryChanged)
    // Left to right, per button: title, symbol, prominent, action.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY buttonsChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)

public:
    enum class Action { Start, Pause, Resume, Skip, Stop, StartNextFocus, ExtendBreak };
    Q_ENUM(Action)

    struct Services
    {
        FocusTimer &timer;
        FocusSoundController &sounds;
        AppSettings &settings;
        ModelContext &store;
        const Clock &clock;
        TimerService &timers;
        // The calendar of the user's zone, asked afresh at every day change.
        std::function<Calendar()> calendar = &Calendar::current;
    };

    explicit FocusScreenPresentation(const Services &services, QObject *parent = nullptr);
    ~FocusScreenPresentation() override;

    FocusRingPresentation *ring() const { return m_ring; }
    FocusPlanEditorPresentation *editor() const { return m_editor; }
    SoundMixerPresentation *mixer() const { return m_mixer; }
    QString todaySummary() const { return m_todaySummary; }
    QVariantList buttons() const;
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // Runs the one timer operation of a button.
    Q_INVOKABLE void trigger(Action action);

    // A wake-up for today's summary is waiting (only while visible).
    bool waitsForDayChange() const { return m_dayChange.isActive(); }

signals:
    void todaySummaryChanged();
    void buttonsChanged();
    void visibleChanged();

private:
    void sessionChanged();
    void refreshSummary();

    Services m_services;
    FocusRingPresentation *m_ring;
    FocusPlanEditorPresentation *m_editor;
    SoundMixerPresentation *m_mixer;
    QString m_todaySummary;
    QVariantList m_buttons;
    TimerSlot m_dayChange;
    bool m_visible = false;
};
