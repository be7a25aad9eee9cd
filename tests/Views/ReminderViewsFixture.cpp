/*
 * Registers a QML singleton that makes the reminder screens' presentations over its own store in a
 * temporary folder, on a ManualClock starting at 10:00 UTC. Reminders are inserted and saved
 * through the store's main context, so cards and grids hold reminders that are really stored. Each
 * presentation is a child of the fixture and marked as owned by C++, and the destructor deletes
 * them before the members they use go. storedCount, storedIsOn and advanceMinutes let a suite
 * check the store and move time after the views act.
 */
#include "ReminderViewsFixture.h"

#include "Persistence/ModelContext.h"
#include "Domain/Calendar.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

// Every time here and in the presentations is on UTC, so results do not depend on the machine's
// zone.
const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

// at(12, 30) is 12:30 UTC on the fixture's day.
QDateTime at(int hour, int minute = 0)
{
    return utc.instantOf(QDate(2026, 6, 15), hour, minute);
}

// Any other name, "coming" or a typo, gives Coming.
TodayAlerts::State stateOf(const QString &name)
{
    if (name == QLatin1String("done"))
        return TodayAlerts::State::Done;
    if (name == QLatin1String("missed"))
        return TodayAlerts::State::Missed;
    return TodayAlerts::State::Coming;
}

void registerFixture()
{
    qmlRegisterSingletonType<ReminderViewsFixture>(
        "ZorvikTest", 1, 0, "ReminderViews", [](QQmlEngine *, QJSEngine *) -> QObject * {
            // Set before the fixture exists, so its views write times the same way each run.
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            return new ReminderViewsFixture;
        });
}

// Objects returned to QML from a method belong to the engine unless told
// otherwise; these belong to the fixture.
template<typename T> T *kept(T *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFixture)

ReminderViewsFixture::ReminderViewsFixture(QObject *parent)
    : QObject(parent)
    , m_clock(at(10))
{
    // Opened in the body, with m_folder, declared first, already made.
    m_container = ModelContainer::open(m_folder.filePath(QStringLiteral("Zorvik")), nullptr, 0);
}

ReminderViewsFixture::~ReminderViewsFixture()
{
    // The presentations hold timers of the clock and reminders of the store,
    // both members that go before the QObject children would.
    qDeleteAll(children());
}

Reminder *ReminderViewsFixture::store(const QString &title, bool isOn, int startHour, int interval)
{
    ModelContext &context = m_container->mainContext();
    // The context keeps the reminder; the raw pointer stays valid while the store does.
    Reminder *reminder = context.insert(std::make_unique<Reminder>(ReminderKind::Work, title,
        QStringLiteral("Roll your shoulders and breathe out slowly."), TimeOfDay { startHour, 0 }, interval,
        std::nullopt, isOn, m_clock.now()));
    // Saved, so storedCount and storedIsOn see it.
    context.save();
    return reminder;
}

ReminderCardPresentation *ReminderViewsFixture::card(
    const QString &title, bool isOn, int startHour, int interval, const QStringList &beads)
{
    Reminder *reminder = store(title, isOn, startHour, interval);
    auto *card = new ReminderCardPresentation(*reminder, &m_container->mainContext(), m_clock, m_clock, this);
    card->setCalendar(utc);
    // Only the beads are filled: {"done", "missed"} gives Done then Missed.
    TodayAlerts::Row row;
    for (const QString &bead : beads)
        row.beads << stateOf(bead);
    card->setRow(row);
    return kept(card);
}

RemindersGridPresentation *ReminderViewsFixture::grid(int count)
{
    auto *grid = new RemindersGridPresentation(&m_container->mainContext(), m_clock, m_clock, this);
    grid->setCalendar(utc);
    QList<Reminder *> reminders;
    for (int i = 0; i < count; ++i)
        reminders << store(QStringLiteral("Reminder %1").arg(i + 1), i % 2 == 0, 9, 30);
    grid->setReminders(reminders);
    return kept(grid);
}

DayTimelinePresentation *ReminderViewsFixture::timeline()
{
    auto *timeline = new DayTimelinePresentation(this);
    timeline->setCalendar(utc);
    using S = TodayAlerts::State;
    TodayAlerts::Day day;
    // The day, its shaded lunch and its dots are given straight to the view; ids 1 and 2 name no
    // stored reminder.
    day.span = TodayAlerts::Interval { at(9), at(17) };
    day.hatched = { { at(12), at(13) } };
    day.dots = { { at(9), { { 1, QStringLiteral("Drink water"), S::Done } } },
        { at(10),
            { { 1, QStringLiteral("Drink water"), S::Done }, { 2, QStringLiteral("Stretch"), S::Missed } } },
        { at(11), { { 2, QStringLiteral("Stretch"), S::Missed } } },
        { at(14), { { 1, QStringLiteral("Drink water"), S::Coming } } } };
    timeline->setDay(day);
    // Now falls inside the shaded hour.
    timeline->setNow(at(12, 30));
    return kept(timeline);
}

RemindersEmptyPresentation *ReminderViewsFixture::empty(bool isPrivate)
{
    return kept(new RemindersEmptyPresentation(
        isPrivate ? ReminderKind::Private : ReminderKind::Work, &m_container->mainContext(), m_clock, this));
}

int ReminderViewsFixture::storedCount(bool isPrivate)
{
    // Counts, among what a default query returns, those of the asked kind.
    ReminderQuery query;
    int count = 0;
    for (Reminder *reminder : m_container->mainContext().fetchReminders(query))
        count += reminder->isPrivate() == isPrivate ? 1 : 0;
    return count;
}

bool ReminderViewsFixture::storedIsOn(qint64 reminderId)
{
    Reminder *reminder = m_container->mainContext().findReminder(reminderId);
    // An unknown id gives false.
    return reminder && reminder->isOn();
}

void ReminderViewsFixture::advanceMinutes(int minutes)
{
    // Fires whatever clock timers fall within those minutes.
    m_clock.advance(std::chrono::minutes(minutes));
}
