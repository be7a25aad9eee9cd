#pragma once

#include "Domain/Calendar.h"
#include "Features/Tray/TrayLabel.h"
#include "Features/Tray/TrayMark.h"

#include <QObject>
#include <QPointer>

#include <functional>

class AppSettings;
class FocusTimer;
class ReminderScheduler;
class TrayItem;

// Keeps the tray item's label, tooltip and mark in step with the values the
// label reads. The label is chosen afresh on every change of them but each
// part is sent to the tray only when it changes: a countdown moves once a
// minute, so a Focus timer ticking every second sends nothing in between.
class TrayController : public QObject
{
    Q_OBJECT

public:
    struct Sources
    {
        AppSettings &settings;
        ReminderScheduler &scheduler;
        // None while the application has no Focus timer.
        FocusTimer *focus = nullptr;
        std::function<Calendar()> calendar = &Calendar::current;
        // Whether the notch's live pill shows the Focus activity, the pause.
        std::function<bool()> liveShowsFocus;
        std::function<bool()> liveShowsPause;
    };

    TrayController(TrayItem &item, Sources sources, QObject *parent = nullptr);

    const TrayLabel &label() const { return m_label; }

    // Chooses the label again; the live pill's owner calls it on its changes.
    void update();

private:
    TrayLabel::Inputs inputs() const;

    TrayItem &m_item;
    Sources m_sources;
    QPointer<FocusTimer> m_focus;
    TrayLabel m_label;
    QString m_sentText;
    QString m_sentToolTip;
    TrayMark::Phase m_sentPhase = TrayMark::Phase::None;
    bool m_sentOnce = false;
};
