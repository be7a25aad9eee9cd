/*
 * Drives the first-run window through its steps, from intro to ready, and the choice of reminders
 * to add. The constructor builds the working-hours and planner helpers, then ties settings, store
 * saves, planner and intelligence signals to refreshDerived. refreshDerived recomputes every
 * derived property and emits only those that changed. Reminders come either from the ticked
 * starters through StarterPlan or from an AI-made plan through LibraryAdd, depending on whether
 * the planner's phase is Planned. finish stores them, marks setup done and opens the main window.
 */
#include "Features/Welcome/WelcomePresentation.h"

#include "Domain/DurationText.h"
#include "Domain/IntervalText.h"
#include "Domain/PlanValidator.h"
#include "Domain/SidebarItem.h"
#include "Features/Reminders/WorkingHoursText.h"
#include "Features/Settings/WorkingHoursPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/ModelContext.h"
#include "Platform/Clock.h"
#include "Services/AppNavigation.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Services/LaunchAtLogin.h"
#include "Services/LibraryAdd.h"

#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcWelcome, "zorvik.welcome")

WelcomePresentation::WelcomePresentation(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
    // Every dependency used unchecked below must be present; intelligence and makeLoginItem may be
    // null.
    Q_ASSERT(m_dependencies.settings && m_dependencies.navigation && m_dependencies.context
        && m_dependencies.clock && m_dependencies.timers);
    const Clock *clock = m_dependencies.clock;
    m_hours = new WorkingHoursPresentation(
        *m_dependencies.settings, *m_dependencies.timers, [clock] { return clock->now(); }, this);
    m_planner = new PlannerModel(this);
    // Read once, so finishing setup during this window does not change how a skip navigates.
    m_isFirstRun = !m_dependencies.settings->hasCompletedSetup();
    // Suggested starters start ticked.
    for (const ReminderTemplate &starter : ReminderTemplate::starters()) {
        if (starter.isSuggested)
            m_checked.insert(starter.id);
    }

    connect(m_dependencies.settings, &AppSettings::workingHoursChanged, this,
        &WelcomePresentation::refreshDerived);
    // Reminders saved elsewhere while the window is open (the tray, the main
    // window) count as existing at once.
    connect(m_dependencies.context, &ModelContext::didSave, this, [this] {
        readExisting();
        refreshDerived();
    });
    // Planning, a new plan and ticks in it all change the counts and whether the user may move on.
    for (auto signal :
        { &PlannerModel::phaseChanged, &PlannerModel::itemsChanged, &PlannerModel::checkedChanged })
        connect(m_planner, signal, this, &WelcomePresentation::refreshDerived);
    if (m_dependencies.intelligence)
        connect(m_dependencies.intelligence, &IntelligenceAvailability::serviceChanged, this,
            &WelcomePresentation::refreshDerived);
    readExisting();
    refreshDerived();
}

WelcomePresentation::~WelcomePresentation() = default;

QString WelcomePresentation::stepName() const
{
    switch (m_step) {
    case WelcomeStep::Intro:
        return QStringLiteral("intro");
    case WelcomeStep::WorkingHours:
        return QStringLiteral("workingHours");
    case WelcomeStep::Starters:
        return QStringLiteral("starters");
    case WelcomeStep::Alerts:
        return QStringLiteral("alerts");
    case WelcomeStep::Ready:
        return QStringLiteral("ready");
    }
    return {};
}

QString WelcomePresentation::stepLabel() const
{
    // Shows the index one-based, so the intro reads "Step 1 of N".
    return tr("Step %1 of %2").arg(stepIndex() + 1).arg(WelcomeSteps::count);
}

QString WelcomePresentation::primaryTitle() const
{
    switch (m_step) {
    case WelcomeStep::Intro:
        return tr("Get Started");
    case WelcomeStep::Ready:
        return tr("Start Using Zorvik");
    default:
        return tr("Continue");
    }
}

// While a plan is being made, the step can move neither back nor on.
bool WelcomePresentation::canMove() const
{
    return !m_planner->isPlanning();
}

bool WelcomePresentation::checklistScrolls() const
{
    // Five or more planner items make the checklist scroll.
    return m_planner->items().size() >= 5;
}

bool WelcomePresentation::showsPlanner() const
{
    return m_dependencies.intelligence && m_dependencies.intelligence->service();
}

// On the starters step with a planner, Return does not move the user on.
bool WelcomePresentation::returnMovesOn() const
{
    return !(m_step == WelcomeStep::Starters && showsPlanner());
}

// Warns when the end is not after the start, e.g. 18:00 to 09:00, or equal times.
bool WelcomePresentation::hoursWarning() const
{
    const WorkingHours hours = m_dependencies.settings->workingHours();
    return !(hours.start < hours.end);
}

QString WelcomePresentation::alertsSubtitle() const
{
    return m_dependencies.hasNotch
        ? tr("Reminders grow out of the notch and tuck back in. Nothing piles up in your notifications.")
        : tr("Reminders grow out of the top of the screen and tuck back in. Nothing piles up in your "
             "notifications.");
}

QString WelcomePresentation::starterDetail(const ReminderTemplate &reminderTemplate)
{
    QString text = IntervalText::every(reminderTemplate.intervalMinutes);
    if (reminderTemplate.durationSeconds)
        text += QStringLiteral(" \u00B7 ") + DurationText::shortText(*reminderTemplate.durationSeconds)
            + QStringLiteral(" break");
    return text;
}

// A starter whose Work copy is stored shows as added and ticked, whatever m_checked holds.
QVariantList WelcomePresentation::starterRows() const
{
    QVariantList rows;
    for (const ReminderTemplate &starter : ReminderTemplate::starters()) {
        const bool isAdded = m_existing.contains({ starter.title, ReminderKind::Work });
        rows.append(QVariantMap { { QStringLiteral("id"), starter.id },
            { QStringLiteral("title"), starter.title }, { QStringLiteral("symbol"), starter.systemImage },
            { QStringLiteral("detail"), starterDetail(starter) }, { QStringLiteral("isAdded"), isAdded },
            { QStringLiteral("isChecked"), isAdded || m_checked.contains(starter.id) } });
    }
    return rows;
}

void WelcomePresentation::setIncludesPrivate(bool value)
{
    if (m_includesPrivate == value)
        return;
    m_includesPrivate = value;
    emit includesPrivateChanged();
    refreshDerived();
}

QList<StarterPlan::Item> WelcomePresentation::plannedItems() const
{
    // A starter already stored as Work stays in the list although it may not
    // be ticked: its Work copy is skipped as existing, its Private copy is
    // still made when asked for, as the ticked "Added" row promises.
    QList<ReminderTemplate> templates;
    for (const ReminderTemplate &starter : ReminderTemplate::starters()) {
        if (m_checked.contains(starter.id) || m_existing.contains({ starter.title, ReminderKind::Work }))
            templates.append(starter);
    }
    return StarterPlan::items(
        templates, m_includesPrivate, m_dependencies.settings->workingHours(), m_existing);
}

// With private copies asked for, PlanValidator adds them to the ticked plan, given the existing
// keys.
QList<PlannedReminder> WelcomePresentation::plannedFromPlan() const
{
    const QList<PlannedReminder> checked = m_planner->checkedItems();
    return m_includesPrivate ? PlanValidator::withPrivateCopies(checked, m_existing) : checked;
}

// The count follows whichever source finish will use.
int WelcomePresentation::newReminderCount() const
{
    if (m_planner->phase() == PlannerModel::Phase::Planned)
        return int(plannedFromPlan().size());
    return int(plannedItems().size());
}

// For example, 1 gives "1 reminder", 0 gives "No new reminders" and 3 gives "3 reminders", each
// followed by a middle dot and the hours text.
QString WelcomePresentation::summary(int newReminderCount, const WorkingHours &workingHours)
{
    QString count;
    if (newReminderCount == 1)
        count = QStringLiteral("1 reminder");
    else if (newReminderCount == 0)
        count = QStringLiteral("No new reminders");
    else
        count = QString::number(newReminderCount) + QStringLiteral(" reminders");
    return count + QStringLiteral(" \u00B7 ") + WorkingHoursText::hours(workingHours);
}

QString WelcomePresentation::readySummary() const
{
    return summary(newReminderCount(), m_dependencies.settings->workingHours());
}

bool WelcomePresentation::launchesAtLogin() const
{
    return m_loginItem && m_loginItem->isEnabled();
}

bool WelcomePresentation::loginNeedsApproval() const
{
    return m_loginItem && m_loginItem->status() == LaunchAtLogin::Status::RequiresApproval;
}

// fromRaw yields nothing outside the steps, so moving past either end does nothing.
void WelcomePresentation::go(int by)
{
    if (const auto target = WelcomeSteps::fromRaw(stepIndex() + by))
        setStep(*target);
}

void WelcomePresentation::goBack()
{
    if (!canMove() || m_step == WelcomeStep::Intro)
        return;
    go(-1);
}

// On Ready, the window closes only when finish succeeds; a failed save leaves it open with its
// error.
void WelcomePresentation::primaryAction()
{
    if (!canMove())
        return;
    if (m_step != WelcomeStep::Ready) {
        go(1);
        return;
    }
    if (finish(true))
        emit closeRequested();
}

// Skipping always closes, because finish(false) cannot fail.
void WelcomePresentation::skip()
{
    finish(false);
    emit closeRequested();
}

void WelcomePresentation::windowClosed()
{
    finish(false);
}

void WelcomePresentation::setStarterChecked(const QString &templateId, bool checked)
{
    if (checked == m_checked.contains(templateId))
        return;
    if (checked)
        m_checked.insert(templateId);
    else
        m_checked.remove(templateId);
    refreshDerived();
}

void WelcomePresentation::showSampleAlert()
{
    if (m_dependencies.showSampleAlert)
        m_dependencies.showSampleAlert();
}

void WelcomePresentation::warmUpPlanner()
{
    if (ReminderIntelligence *service
        = m_dependencies.intelligence ? m_dependencies.intelligence->service() : nullptr)
        service->prepare(IntelligenceTask::Plan);
}

// Plans for Work only; Private copies are added later by plannedFromPlan when asked for.
void WelcomePresentation::plan()
{
    ReminderIntelligence *service
        = m_dependencies.intelligence ? m_dependencies.intelligence->service() : nullptr;
    if (!service || !m_planner->canPlan())
        return;
    m_planner->plan(*service, m_existing, ReminderKind::Work);
}

// Counts and finishing follow the starter list whenever the planner's phase is not Planned.
void WelcomePresentation::showStarters()
{
    m_planner->reset();
}

void WelcomePresentation::setLaunchesAtLogin(bool enabled)
{
    if (!m_loginItem)
        return;
    m_loginItem->setEnabled(enabled);
    // A failure shows as the status the entry is left in; the General pane
    // of the settings tells why.
    emit loginItemChanged();
}

void WelcomePresentation::refreshLoginItem()
{
    if (!m_loginItem)
        return;
    m_loginItem->refresh();
}

// Once finished, further calls return true at once, so a close after a successful save skips
// nothing. Without adding, setup is marked done, and the main window opens only on a first run.
// With adding, the reminders are saved first; setup is marked done and Work Reminders opened only
// when that save succeeds.
bool WelcomePresentation::finish(bool adding)
{
    if (m_didFinish)
        return true;
    AppSettings &settings = *m_dependencies.settings;
    AppNavigation &navigation = *m_dependencies.navigation;
    if (!adding) {
        m_didFinish = true;
        settings.setHasCompletedSetup(true);
        if (m_isFirstRun)
            navigation.open(std::nullopt);
        return true;
    }

    const QDateTime now = m_dependencies.clock->now();
    bool saved = false;
    QString error;
    if (m_planner->phase() == PlannerModel::Phase::Planned) {
        ModelContext &context = *m_dependencies.context;
        // LibraryAdd also gets the stored reminders and the working hours to place the planned
        // ones.
        const LibraryAdd::Result added = LibraryAdd::insert(
            plannedFromPlan(), settings.workingHours(), context.fetchReminders(), context, now);
        saved = added.saved;
        error = added.error;
    } else {
        const StarterPlan::Result added = StarterPlan::insert(plannedItems(), *m_dependencies.context, now);
        saved = added.saved;
        error = added.error;
    }
    if (!saved) {
        // Setup stays to do: the picks are still here to try again, and
        // closing the window would skip as it always does.
        qCWarning(lcWelcome) << "the chosen reminders were not saved:" << error;
        setFinishError(tr("Your reminders couldn't be saved. Try again, or skip them for now."));
        return false;
    }
    m_didFinish = true;
    setFinishError({});
    settings.setHasCompletedSetup(true);
    navigation.open(SidebarItem::WorkReminders);
    return true;
}

// A step change clears any finish error and creates or drops the login entry for the new step.
void WelcomePresentation::setStep(WelcomeStep step)
{
    if (m_step == step)
        return;
    m_step = step;
    setFinishError({});
    emit stepChanged();
    updateLoginItem();
    refreshDerived();
}

void WelcomePresentation::setFinishError(const QString &error)
{
    if (m_finishError == error)
        return;
    m_finishError = error;
    emit finishErrorChanged();
}

void WelcomePresentation::readExisting()
{
    bool ok = true;
    // Existing keys drive the added rows, the skipped items and the private copies.
    const QList<Reminder *> reminders = m_dependencies.context->fetchReminders({}, &ok);
    // A failed read keeps what was known rather than showing every starter
    // as new.
    if (ok)
        m_existing = StarterPlan::keys(reminders);
}

void WelcomePresentation::updateLoginItem()
{
    // The ready step's switch reads the entry each time the step shows, and
    // lets it go when the step is left.
    if (m_step == WelcomeStep::Ready) {
        // A null from makeLoginItem leaves the switch with no entry, so it reads off.
        m_loginItem = m_dependencies.makeLoginItem ? m_dependencies.makeLoginItem()
                                                   : std::make_unique<LaunchAtLogin>();
        if (m_loginItem)
            connect(m_loginItem.get(), &LaunchAtLogin::statusChanged, this,
                &WelcomePresentation::loginItemChanged);
        emit loginItemChanged();
    } else if (m_loginItem) {
        m_loginItem.reset();
        emit loginItemChanged();
    }
}

// Each value is compared with the one last emitted, so callers may refresh freely; a property
// signals only when its value actually changed.
void WelcomePresentation::refreshDerived()
{
    const QVariantList rows = starterRows();
    if (rows != m_lastRows) {
        m_lastRows = rows;
        emit starterRowsChanged();
    }
    const int count = newReminderCount();
    if (count != m_lastCount) {
        m_lastCount = count;
        emit newReminderCountChanged();
    }
    const QString summaryText = readySummary();
    if (summaryText != m_lastSummary) {
        m_lastSummary = summaryText;
        emit readySummaryChanged();
    }
    const bool warning = hoursWarning();
    if (warning != m_lastWarning) {
        m_lastWarning = warning;
        emit hoursWarningChanged();
    }
    const bool move = canMove();
    if (move != m_lastCanMove) {
        m_lastCanMove = move;
        emit canMoveChanged();
    }
    const bool planner = showsPlanner();
    if (planner != m_lastShowsPlanner) {
        m_lastShowsPlanner = planner;
        emit showsPlannerChanged();
    }
    const bool scrolls = checklistScrolls();
    if (scrolls != m_lastChecklistScrolls) {
        m_lastChecklistScrolls = scrolls;
        emit checklistScrollsChanged();
    }
    const bool returns = returnMovesOn();
    if (returns != m_lastReturnMovesOn) {
        m_lastReturnMovesOn = returns;
        emit returnMovesOnChanged();
    }
}
