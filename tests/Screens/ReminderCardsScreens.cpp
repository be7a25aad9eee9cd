// The parts the reminder screens are built from: a grid of cards (on, off,
// waiting for work to start, never firing), the day timeline and the empty
// state of each kind, on a store of their own and the manual clock.
#include "Domain/Calendar.h"
#include "Domain/TodayAlerts.h"
#include "Features/Reminders/DayTimelinePresentation.h"
#include "Features/Reminders/RemindersEmptyPresentation.h"
#include "Features/Reminders/RemindersGridPresentation.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Screens/ScreenTour.h"
#include "Support/ManualClock.h"

#include <QLocale>
#include <QTemporaryDir>

namespace {

// Every presentation and each day's alerts here use this UTC calendar, so the times below read the
// same everywhere.
const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

// Monday 15 June 2026.
QDateTime at(int hour, int minute = 0)
{
    return utc.instantOf(QDate(2026, 6, 15), hour, minute);
}

// A store in a temporary folder of its own; the folder is declared first because the container
// opens a path inside it.
struct Shop
{
    QTemporaryDir folder;
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(folder.filePath(QStringLiteral("Zorvik")), nullptr, 0);
    ModelContext &context = container->mainContext();

    // Every reminder is created at 8:00 on the day with no duration, and each insert is saved at
    // once. The returned pointer stays in the store's context.
    Reminder *add(const QString &title, const QString &details, TimeOfDay start, int interval, bool isOn,
        ReminderKind kind = ReminderKind::Work)
    {
        Reminder *reminder = context.insert(
            std::make_unique<Reminder>(kind, title, details, start, interval, std::nullopt, isOn, at(8)));
        context.save();
        return reminder;
    }
};

// Turns the reminders and recorded answers into today's alerts at `now`. It always uses the Work
// kind and the default working hours, as do all the reminders passed here.
TodayAlerts::Day dayOf(
    const QList<Reminder *> &reminders, const QList<TodayAlerts::Event> &events, const QDateTime &now)
{
    QList<TodayAlerts::Item> items;
    for (Reminder *reminder : reminders)
        items << TodayAlerts::Item::from(*reminder, WorkingHours());
    return TodayAlerts::day(ReminderKind::Work, items, events, WorkingHours(), now, utc);
}

} // namespace

void takeScreens(ScreenTour &tour)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    static Shop shop;
    // 11:20 on the day, inside working hours, so some alerts lie behind and some ahead.
    static ManualClock clock(at(11, 20));

    // Water every hour from 9:00 and eyes every 20 minutes from 9:10; stretch is switched off.
    // Walk starts at 18:00, giving the card that never fires.
    Reminder *water = shop.add(
        QStringLiteral("Drink water"), QStringLiteral("A glass by the keyboard."), { 9, 0 }, 60, true);
    Reminder *eyes = shop.add(QStringLiteral("Look away"),
        QStringLiteral("Twenty seconds at something twenty feet away, to rest the focusing muscles."),
        { 9, 10 }, 20, true);
    Reminder *stretch = shop.add(QStringLiteral("Stand up and stretch"), QString(), { 9, 30 }, 45, false);
    Reminder *walk = shop.add(QStringLiteral("Evening walk"),
        QStringLiteral("Outside, if the weather holds."), { 18, 0 }, 30, true);
    const QList<Reminder *> reminders { water, eyes, stretch, walk };
    using Outcome = ReminderEvent::Outcome;
    // Answers up to 11:20. Water: 9:00 done, 10:00 expired, 11:00 done. Eyes: 9:10 and 9:30 done,
    // 9:50 skipped, 10:50 and 11:10 done. Eyes' 10:10 and 10:30 alerts have no answer recorded.
    const QList<TodayAlerts::Event> events { { water->id(), at(9), Outcome::Done },
        { water->id(), at(10), Outcome::Expired }, { water->id(), at(11), Outcome::Done },
        { eyes->id(), at(9, 10), Outcome::Done }, { eyes->id(), at(9, 30), Outcome::Done },
        { eyes->id(), at(9, 50), Outcome::Skipped }, { eyes->id(), at(10, 50), Outcome::Done },
        { eyes->id(), at(11, 10), Outcome::Done } };

    // Static so it outlives its view; the same manual clock is passed for both clock parameters.
    static RemindersGridPresentation grid(&shop.context, clock, clock);
    grid.setCalendar(utc);
    grid.setReminders(reminders);
    grid.setDay(dayOf(reminders, events, clock.now()));
    QQuickView *gridView = tour.load(R"(
        import QtQuick
        import Zorvik
        Rectangle {
            required property RemindersGridPresentation grid
            width: 820; height: 370
            color: Theme.colors.windowBackground
            RemindersGrid { x: 10; y: 12; width: 800; presentation: parent.grid }
        })",
        { { QStringLiteral("grid"), QVariant::fromValue(&grid) } });
    tour.shoot(QStringLiteral("grid-day"), gridView);

    // Before work: the alerts wait for the working hours to begin.
    static ManualClock early(at(7, 40));
    static RemindersGridPresentation earlyGrid(&shop.context, early, early);
    earlyGrid.setCalendar(utc);
    // Posture starts at 7:00 every 45 minutes and is added to the same store; its grid gets no
    // answers, so every alert it shows is still ahead.
    Reminder *posture = shop.add(QStringLiteral("Posture check"),
        QStringLiteral("Shoulders down, screen at eye height."), { 7, 0 }, 45, true);
    earlyGrid.setReminders({ posture, water });
    earlyGrid.setDay(dayOf({ posture, water }, {}, early.now()));
    QQuickView *earlyView = tour.load(R"(
        import QtQuick
        import Zorvik
        Rectangle {
            required property RemindersGridPresentation grid
            width: 820; height: 190
            color: Theme.colors.windowBackground
            RemindersGrid { x: 10; y: 12; width: 800; presentation: parent.grid }
        })",
        { { QStringLiteral("grid"), QVariant::fromValue(&earlyGrid) } });
    tour.shoot(QStringLiteral("grid-before-work"), earlyView);

    // Shows the same day as the first grid, with its now marker at 11:20.
    static DayTimelinePresentation timeline;
    timeline.setCalendar(utc);
    timeline.setDay(dayOf(reminders, events, clock.now()));
    timeline.setNow(clock.now());
    // 0 is passed where no reminder should stand out; the next shot passes water's id so its dots
    // are set apart.
    timeline.setHighlighted(0);
    QQuickView *timelineView = tour.load(R"(
        import QtQuick
        import Zorvik
        Rectangle {
            required property DayTimelinePresentation timeline
            width: 820; height: 80
            color: Theme.colors.windowBackground
            DayTimeline { x: 10; y: 12; width: 800; presentation: parent.timeline }
        })",
        { { QStringLiteral("timeline"), QVariant::fromValue(&timeline) } });
    tour.shoot(QStringLiteral("timeline"), timelineView);
    timeline.setHighlighted(water->id());
    tour.shoot(QStringLiteral("timeline-highlighted"), timelineView);

    for (const ReminderKind kind : { ReminderKind::Work, ReminderKind::Private }) {
        // Parented to the static grid so it lives as long as the grid; one empty screen for each
        // kind, over the same store and clock.
        auto *empty = new RemindersEmptyPresentation(kind, &shop.context, clock, &grid);
        QQuickView *emptyView = tour.load(R"(
            import QtQuick
            import Zorvik
            Rectangle {
                required property RemindersEmptyPresentation empty
                width: 640; height: 520
                color: Theme.colors.windowBackground
                RemindersEmptyView { anchors.fill: parent; presentation: parent.empty }
            })",
            { { QStringLiteral("empty"), QVariant::fromValue(empty) } });
        tour.shoot(
            kind == ReminderKind::Work ? QStringLiteral("empty-work") : QStringLiteral("empty-private"),
            emptyView);
    }
}
