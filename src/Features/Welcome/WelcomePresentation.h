#pragma once

#include "Domain/PlannedReminder.h"
#include "Domain/ReminderTemplate.h"
#include "Domain/StarterPlanKey.h"
#include "Features/Library/PlannerModel.h"
#include "Features/Welcome/StarterPlan.h"
#include "Features/Welcome/WelcomeStep.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AppNavigation;
class AppSettings;
class Clock;
class IntelligenceAvailability;
class LaunchAtLogin;
class ModelContext;
class TimerService;
class WorkingHoursPresentation;

// The welcome window's flow: which of the five steps shows, the starters the
// user picked (with or without Private copies), and how the flow ends.
// Finishing stores the chosen reminders and only then marks setup complete
// and asks for the main window on the Work reminders; a save that fails keeps
// the flow on its last step with a message. Skipping, or closing the window
// any other way, marks setup complete without adding anything.
//
// All of it lives as long as the window's content: reopening the window
// starts afresh at the introduction.
class WelcomePresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the welcome window")
    Q_PROPERTY(int step READ stepIndex NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(QString stepName READ stepName NOTIFY stepChanged)
    Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY stepChanged)
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY stepChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY stepChanged)
    // Back and the primary button wait while a plan is being made.
    Q_PROPERTY(bool canMove READ canMove NOTIFY canMoveChanged)
    // Return moves on, except where it sends the planner's request instead.
    Q_PROPERTY(bool returnMovesOn READ returnMovesOn NOTIFY returnMovesOnChanged)
    Q_PROPERTY(bool showsPlanner READ showsPlanner NOTIFY showsPlannerChanged)
    Q_PROPERTY(PlannerModel *planner READ planner CONSTANT)
    // A checklist of five or more planned reminders scrolls.
    Q_PROPERTY(bool checklistScrolls READ checklistScrolls NOTIFY checklistScrollsChanged)
    Q_PROPERTY(WorkingHoursPresentation *hours READ hours CONSTANT)
    Q_PROPERTY(bool hoursWarning READ hoursWarning NOTIFY hoursWarningChanged)
    Q_PROPERTY(bool hasNotch READ hasNotch CONSTANT)
    Q_PROPERTY(QString alertsSubtitle READ alertsSubtitle CONSTANT)
    // [{ id, title, symbol, detail, isAdded, isChecked }], in starter order.
    Q_PROPERTY(QVariantList starterRows READ starterRows NOTIFY starterRowsChanged)
    Q_PROPERTY(
        bool includesPrivate READ includesPrivate WRITE setIncludesPrivate NOTIFY includesPrivateChanged)
    Q_PROPERTY(int newReminderCount READ newReminderCount NOTIFY newReminderCountChanged)
    Q_PROPERTY(QString readySummary READ readySummary NOTIFY readySummaryChanged)
    Q_PROPERTY(bool launchesAtLogin READ launchesAtLogin NOTIFY loginItemChanged)
    Q_PROPERTY(bool loginNeedsApproval READ loginNeedsApproval NOTIFY loginItemChanged)
    // Why finishing did not go through; empty otherwise.
    Q_PROPERTY(QString finishError READ finishError NOTIFY finishErrorChanged)

public:
    struct Dependencies
    {
        AppSettings *settings = nullptr;
        AppNavigation *navigation = nullptr;
        ModelContext *context = nullptr;
        const Clock *clock = nullptr;
        TimerService *timers = nullptr;
        // Shows the sample alert; none leaves "Show Me" doing nothing.
        std::function<void()> showSampleAlert;
        // Whether a screen has a notch, when the window opens.
        bool hasNotch = false;
        // None, or none with no service, hides the planner.
        IntelligenceAvailability *intelligence = nullptr;
        // The ready step's login item, made each time the step shows; none
        // means this user's autostart entry for this program.
        std::function<std::unique_ptr<LaunchAtLogin>()> makeLoginItem;
    };

    // Every reference must outlive the presentation.
    explicit WelcomePresentation(Dependencies dependencies, QObject *parent = nullptr);
    ~WelcomePresentation() override;

    WelcomeStep step() const { return m_step; }
    int stepIndex() const { return WelcomeSteps::rawValue(m_step); }
    int stepCount() const { return WelcomeSteps::count; }
    QString stepName() const;
    QString stepLabel() const;
    bool showsSkip() const { return m_step == WelcomeStep::Intro; }
    QString primaryTitle() const;
    bool canMove() const;
    bool returnMovesOn() const;
    bool showsPlanner() const;
    PlannerModel *planner() const { return m_planner; }
    bool checklistScrolls() const;
    WorkingHoursPresentation *hours() const { return m_hours; }
    bool hoursWarning() const;
    bool hasNotch() const { return m_dependencies.hasNotch; }
    QString alertsSubtitle() const;
    QVariantList starterRows() const;
    bool includesPrivate() const { return m_includesPrivate; }
    void setIncludesPrivate(bool value);
    int newReminderCount() const;
    QString readySummary() const;
    bool launchesAtLogin() const;
    bool loginNeedsApproval() const;
    QString finishError() const { return m_finishError; }

    // Whether setup was still to do when the window opened.
    bool isFirstRun() const { return m_isFirstRun; }
    bool didFinish() const { return m_didFinish; }
    const QSet<QString> &checked() const { return m_checked; }
    const QSet<StarterPlanKey> &existingKeys() const { return m_existing; }
    // The starters finishing would add, in order.
    QList<StarterPlan::Item> plannedItems() const;
    // The ticked planned reminders, followed by their Private copies when
    // asked for; what finishing adds while a plan is shown.
    QList<PlannedReminder> plannedFromPlan() const;

    // "1 reminder · Mon–Fri, 9:00–17:00"
    static QString summary(int newReminderCount, const WorkingHours &workingHours);
    // "Every 20 min · 20s break", or the interval alone without a timer.
    static QString starterDetail(const ReminderTemplate &reminderTemplate);

    // One step forward or back; a step outside the flow changes nothing.
    Q_INVOKABLE void go(int by);
    Q_INVOKABLE void goBack();
    // Continue, or on the last step: store the choices and end the flow.
    Q_INVOKABLE void primaryAction();
    // "Skip setup": ends the flow without adding anything.
    Q_INVOKABLE void skip();
    // The window went away without either button: counts as skipping.
    Q_INVOKABLE void windowClosed();
    Q_INVOKABLE void setStarterChecked(const QString &templateId, bool checked);
    Q_INVOKABLE void showSampleAlert();
    // The planner's field gained focus: the model gets ready for a plan.
    Q_INVOKABLE void warmUpPlanner();
    // Plans the planner's words as Work reminders, leaving out stored ones.
    Q_INVOKABLE void plan();
    // "Show starters instead": drops the plan, keeps the words.
    Q_INVOKABLE void showStarters();
    Q_INVOKABLE void setLaunchesAtLogin(bool enabled);
    // Reads the login item's status again (the user may change it elsewhere).
    Q_INVOKABLE void refreshLoginItem();

signals:
    void stepChanged();
    void canMoveChanged();
    void returnMovesOnChanged();
    void showsPlannerChanged();
    void checklistScrollsChanged();
    void hoursWarningChanged();
    void starterRowsChanged();
    void includesPrivateChanged();
    void newReminderCountChanged();
    void readySummaryChanged();
    void loginItemChanged();
    void finishErrorChanged();
    // The flow is over: the window should close.
    void closeRequested();

private:
    // Stores the choices (when adding) and marks setup complete. False only
    // when the choices could not be stored; then nothing else changes.
    bool finish(bool adding);
    void setStep(WelcomeStep step);
    void setFinishError(const QString &error);
    void readExisting();
    // Re-reads every value worked out from the state and tells what changed.
    void refreshDerived();
    void updateLoginItem();

    Dependencies m_dependencies;
    WorkingHoursPresentation *m_hours = nullptr;
    PlannerModel *m_planner = nullptr;
    WelcomeStep m_step = WelcomeStep::Intro;
    QSet<QString> m_checked;
    bool m_includesPrivate = false;
    bool m_isFirstRun = true;
    bool m_didFinish = false;
    QSet<StarterPlanKey> m_existing;
    QString m_finishError;
    std::unique_ptr<LaunchAtLogin> m_loginItem;

    // Last values told to observers, so that each signal means a change.
    QVariantList m_lastRows;
    int m_lastCount = -1;
    QString m_lastSummary;
    bool m_lastWarning = false;
    bool m_lastCanMove = true;
    bool m_lastReturnMovesOn = true;
    bool m_lastShowsPlanner = false;
    bool m_lastChecklistScrolls = false;
};
