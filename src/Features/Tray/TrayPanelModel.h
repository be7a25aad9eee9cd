#pragma once

#include "Domain/Calendar.h"
#include "Domain/SidebarItem.h"
#include "Domain/StatsRecord.h"
#include "Features/Focus/FocusRingPresentation.h"
#include "Features/Reminders/TodayFeed.h"
#include "Features/Update/UpdatePresentation.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AppNavigation;
class AppSettings;
class Clock;
class FocusTimer;
class ModelContext;
class ReminderScheduler;
class TimerService;

// What the tray panel shows and does: the pause or resume button, the
// next-reminder card with today's block, the Focus card with its ring, the
// update row and the rows. Every action that leads elsewhere asks first for
// the panel to close. The heavier reads (today's beads and the streak) and
// the ring's once-a-second redraw happen only while the panel is shown:
// showing it reads the store, a save then reads only the answers written
// since, and a new minute reads nothing.
class TrayPanelModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    Q_PROPERTY(QStringList pauseTitles READ pauseTitles CONSTANT)
    Q_PROPERTY(QString cardKind READ cardKind NOTIFY changed)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(QString cardSubtitle READ cardSubtitle NOTIFY changed)
    Q_PROPERTY(QString cardSymbol READ cardSymbol NOTIFY changed)
    Q_PROPERTY(double cardProgress READ cardProgress NOTIFY changed)
    Q_PROPERTY(bool hasFocusTimer READ hasFocusTimer CONSTANT)
    Q_PROPERTY(QString focusForm READ focusForm NOTIFY changed)
    Q_PROPERTY(QString focusTitle READ focusTitle NOTIFY changed)
    Q_PROPERTY(QString focusSubtitle READ focusSubtitle NOTIFY changed)
    Q_PROPERTY(bool focusPaused READ focusPaused NOTIFY changed)
    Q_PROPERTY(bool focusInBreak READ focusInBreak NOTIFY changed)
    Q_PROPERTY(FocusRingPresentation *focusRing READ focusRing CONSTANT)
    Q_PROPERTY(bool hasToday READ hasToday NOTIFY todayChanged)
    Q_PROPERTY(QString todayDone READ todayDone NOTIFY todayChanged)
    Q_PROPERTY(QString todayStreak READ todayStreak NOTIFY todayChanged)
    Q_PROPERTY(QStringList todayBeads READ todayBeads NOTIFY todayChanged)
    Q_PROPERTY(UpdatePresentation *update READ update CONSTANT)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // Said while answers cannot be saved; empty otherwise.
    Q_PROPERTY(QString storeNotice READ storeNotice NOTIFY storeNoticeChanged)

public:
    struct Sources
    {
        AppSettings &settings;
        ReminderScheduler &scheduler;
        AppNavigation &navigation;
        ModelContext &context;
        FocusTimer *focus = nullptr;
        std::function<Calendar()> calendar = &Calendar::current;
        // The moment of a choice (the pause menu's start).
        std::function<QDateTime()> now;
        // The Focus ring's clock; without both the card shows no ring.
        const Clock *clock = nullptr;
        TimerService *timers = nullptr;
        // The update row's source; without one the row never shows.
        UpdatePresentation *update = nullptr;
    };

    explicit TrayPanelModel(Sources sources, QObject *parent = nullptr);

    bool isPaused() const;
    QStringList pauseTitles() const;
    // "pause", "next" or "empty".
    QString cardKind() const { return m_cardKind; }
    QString cardTitle() const { return m_cardTitle; }
    QString cardSubtitle() const { return m_cardSubtitle; }
    QString cardSymbol() const { return m_cardSymbol; }
    // The ring's share, or -1 for no arc.
    double cardProgress() const { return m_cardProgress; }
    bool hasFocusTimer() const;
    // "idle", "ready" or "running".
    QString focusForm() const { return m_focusForm; }
    QString focusTitle() const { return m_focusTitle; }
    QString focusSubtitle() const { return m_focusSubtitle; }
    bool focusPaused() const { return m_focusPaused; }
    // A short or long break runs (paused or not): skipping ends it.
    bool focusInBreak() const { return m_focusInBreak; }
    // The running form's ring, or nullptr without a clock.
    FocusRingPresentation *focusRing() const { return m_ring; }
    // Today has at least one alert time: the divider and the block show.
    bool hasToday() const { return !m_todayBeads.isEmpty(); }
    QString todayDone() const { return m_todayDone; }
    // Empty without a current streak.
    QString todayStreak() const { return m_todayStreak; }
    // "done", "missed" or "coming" per alert of today, in time order.
    QStringList todayBeads() const { return m_todayBeads; }
    UpdatePresentation *update() const { return m_update; }
    QString storeNotice() const;

    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    Q_INVOKABLE void pauseFor(int option);
    Q_INVOKABLE void resume();
    Q_INVOKABLE void openCard();
    Q_INVOKABLE void openStats();
    Q_INVOKABLE void openMain();
    Q_INVOKABLE void openSettings();
    // 0: feedback, 1: a feature request.
    Q_INVOKABLE void sendFeedback(int kind);
    Q_INVOKABLE void showAbout();
    Q_INVOKABLE void quit();
    // Closes the panel before an action of a row that leads elsewhere.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void focusStart();
    Q_INVOKABLE void focusStartNext();
    Q_INVOKABLE void focusPauseOrResume();
    Q_INVOKABLE void focusSkip();
    Q_INVOKABLE void focusStop();

    // Chooses the texts again from the values they read.
    void refresh();

signals:
    void changed();
    void todayChanged();
    void shownChanged();
    void storeNoticeChanged();
    void closeRequested();
    void settingsRequested();
    void feedbackRequested(int kind);
    void aboutRequested();
    void quitRequested();

private:
    enum class Read {
        // Only the minute moved on.
        Nothing,
        // A save: the reminders, and the answers written since the last read.
        Changes,
    };

    void refreshCard();
    void refreshToday(Read read);
    // None while every answer cannot be read.
    std::optional<int> currentStreak(const QDateTime &now, const Calendar &calendar);
    void refreshFocus();
    void openScreen(std::optional<SidebarItem> item);

    Sources m_sources;
    QPointer<FocusTimer> m_focus;
    std::optional<SidebarItem> m_cardTarget;
    QString m_cardKind;
    QString m_cardTitle;
    QString m_cardSubtitle;
    QString m_cardSymbol;
    double m_cardProgress = -1;
    QString m_focusForm;
    QString m_focusTitle;
    QString m_focusSubtitle;
    bool m_focusPaused = false;
    bool m_focusInBreak = false;
    FocusRingPresentation *m_ring = nullptr;
    QPointer<UpdatePresentation> m_update;
    QString m_todayDone;
    QString m_todayStreak;
    QStringList m_todayBeads;
    // What today's block is worked out from, kept while the panel shows:
    // the reminders and answers of today, and every answer for the streak.
    TodayFeed m_feed;
    TodayAlerts::Scratch m_scratch;
    QList<StatsRecord> m_history;
    std::optional<QDateTime> m_historyDay;
    std::optional<int> m_streak;
    bool m_shown = false;
};
