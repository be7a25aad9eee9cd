// The Stats screen: nothing stored yet, a busy month with its summary
// sentence, the tip of a hovered day, and the end of a long list of habits.
#include "Screens/ScreenTour.h"

#include "Domain/Reminder.h"
#include "Features/Statistics/StatsPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Services/Intelligence/IntelligenceAvailability.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QQuickView>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One fixed zone for the clock, the data and the presentation, so day and hour boundaries do not
// follow the machine running the tour.
const Calendar zone = Calendar::forZone(u"Europe/Berlin"_s);

// Members initialize in declaration order. dir must come before defaults and container, which take
// paths in it, and settings, clock, availability and words must come before presentation, which
// takes them all.
struct Stage
{
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(u"defaults.json"_s) };
    AppSettings settings { defaults };
    std::unique_ptr<ModelContainer> container = ModelContainer::open(dir.filePath(u"Zorvik"_s), nullptr);
    // The tour's "now" is 16:20 local time. fillMonth keeps every answer before this instant.
    ManualClock clock { zone.instantOf(QDate(2026, 6, 16), 16, 20) };
    // Passed to the fake model's factory below; takeScreens answers the summary through it only
    // once it is no longer null.
    FakeReminderIntelligence *model = nullptr;
    // Every availability query is answered with a local model server, so the screen takes its path
    // with a language model at hand.
    IntelligenceAvailability availability {
        [](IntelligenceAvailability::Answer answer) {
            answer(LocalModelServer { QUrl(u"http://127.0.0.1:8080/v1"_s), u"small"_s });
        },
        FakeReminderIntelligence::factory(model)
    };
    StatsWords words;
    // The one ManualClock fills both clock slots, and the calendar callback always returns the
    // fixed zone.
    StatsPresentation presentation { StatsPresentation::Inputs {
        container->mainContext(), settings, clock, clock, &availability, &words, [] { return zone; } } };
};

// Four hourly reminders, the last one private, are answered over thirty days, with a focus block
// on two of every three days. Outcomes come from fixed arithmetic, so every run draws the same
// month.
void fillMonth(Stage &stage)
{
    ModelContext &context = stage.container->mainContext();
    const QStringList titles { u"Drink water"_s, u"Stretch"_s, u"Look away"_s, u"Call mum"_s };
    QList<Reminder *> reminders;
    for (int i = 0; i < titles.size(); ++i)
        reminders << context.insert(std::make_unique<Reminder>(
            i == 3 ? ReminderKind::Private : ReminderKind::Work, titles[i], QString(), TimeOfDay { 9, 0 }, 60,
            std::nullopt, true, zone.instantOf(QDate(2026, 5, 1), 9, 0)));
    // Day 29 is the clock's day, so the Month range is filled up to today.
    for (int day = 0; day < 30; ++day) {
        const QDate date = QDate(2026, 5, 18).addDays(day);
        for (int hour = 9; hour < 17; ++hour) {
            for (int r = 0; r < reminders.size(); ++r) {
                // Slots where hour + r is a multiple of 3 stay empty, for example r 0 at 9, 12 and
                // 15. On the clock's day the 16:00 hour is dropped, because its due times, 16:00
                // to 16:30, would be partly after 16:20.
                if ((hour + r) % 3 == 0 || (date == QDate(2026, 6, 16) && hour > 15))
                    continue;
                // roll 0–5 gives Done and 6 gives Snoozed. 7 gives Skipped for r 1 from 14:00 and
                // Expired otherwise, and 8–9 give Done. For example, day 0, hour 9, r 0 gives (0 +
                // 27 + 0) % 10 = 7, which is Expired.
                const int roll = (day * 7 + hour * 3 + r * 5) % 10;
                ReminderEvent::Outcome outcome = roll < 6 ? ReminderEvent::Outcome::Done
                    : roll < 7                            ? ReminderEvent::Outcome::Snoozed
                    : r == 1 && hour >= 14                ? ReminderEvent::Outcome::Skipped
                    : roll < 8                            ? ReminderEvent::Outcome::Expired
                                                          : ReminderEvent::Outcome::Done;
                // On days 2, 8, 14, 20 and 26, every roll below 8 becomes Skipped, whatever it
                // mapped to.
                if (day % 6 == 2 && roll < 8)
                    outcome = ReminderEvent::Outcome::Skipped;
                // The four reminders fall 10 minutes apart within the hour: :00, :10, :20 and :30.
                const QDateTime due = zone.instantOf(date, hour, 10 * r);
                ReminderEvent event = ReminderEvent::make(*reminders[r], due, outcome, due.addSecs(20));
                context.insert(event);
            }
        }
        // Days 1, 4, 7 and so on get no block.
        if (day % 3 != 1) {
            FocusBlock block = FocusBlock::open(zone.instantOf(date, 10, 0), 50);
            block.end = block.start.addSecs(3000);
            // Focused time grows by 90 s a day, from 1500 s on day 0 to 4110 s on day 29, against
            // a fixed 3000 s block. Blocks on days divisible by 4 stay unfinished.
            block.focusedSeconds = 1500 + day * 90;
            block.finished = day % 4 != 0;
            context.insert(block);
        }
    }
    // One save after all the inserts, then queued events run before the view is built.
    context.save();
    QCoreApplication::processEvents();
}

// A hundred and twenty reminders answered on one day, one in ten deleted
// since.
void fillMany(Stage &stage)
{
    ModelContext &context = stage.container->mainContext();
    QList<Reminder *> reminders;
    for (int i = 0; i < 120; ++i)
        reminders << context.insert(std::make_unique<Reminder>(
            i % 4 ? ReminderKind::Work : ReminderKind::Private, u"Reminder %1"_s.arg(i + 1), QString(),
            TimeOfDay { 9, 0 }, 60, std::nullopt, true, zone.instantOf(QDate(2026, 5, 1), 9, 0)));
    for (int i = 0; i < reminders.size(); ++i) {
        // Reminder i gets 1 + i % 5 answers from 9:00 at minute i % 60. For example, i = 7 answers
        // at 9:07, 10:07 and 11:07, and the 11:07 one is Skipped because (11 + 7) % 3 is 0.
        for (int hour = 9; hour < 9 + 1 + i % 5; ++hour) {
            const QDateTime due = zone.instantOf(QDate(2026, 6, 16), hour, i % 60);
            ReminderEvent event = ReminderEvent::make(*reminders[i], due,
                (hour + i) % 3 ? ReminderEvent::Outcome::Done : ReminderEvent::Outcome::Skipped,
                due.addSecs(20));
            context.insert(event);
        }
    }
    // The events are saved while every reminder still exists; only then are reminders removed.
    context.save();
    // Indices 9, 19, …, 119 go: twelve reminders.
    for (int i = 9; i < reminders.size(); i += 10)
        context.remove(reminders[i]);
    context.save();
    QCoreApplication::processEvents();
}

// The view reads the stage's presentation until the tour takes the view down,
// so the stage goes with the view.
QQuickView *screen(ScreenTour &tour, std::unique_ptr<Stage> stage)
{
    QQuickView *view = tour.load(R"(
        import QtQuick
        import Zorvik
        Rectangle {
            id: root
            required property StatsPresentation presentation
            width: 967; height: 900
            color: Theme.colors.windowBackground
            StatisticsScreen { anchors.fill: parent; presentation: root.presentation }
        })",
        { { u"presentation"_s, QVariant::fromValue(&stage->presentation) } });
    // On a failed load the unique_ptr still owns the stage and frees it on return. Otherwise
    // ownership moves into the lambda, which deletes the stage when the view is destroyed.
    if (view)
        QObject::connect(view, &QObject::destroyed, [owned = stage.release()] { delete owned; });
    return view;
}

} // namespace

void takeScreens(ScreenTour &tour)
{
    // An empty store gives the screen's empty state.
    tour.shoot(u"stats-empty"_s, screen(tour, std::make_unique<Stage>()));

    auto stage = std::make_unique<Stage>();
    // The reference stays valid after the move, because the Stage itself lives until its view is
    // destroyed.
    Stage &busy = *stage;
    fillMonth(busy);
    // The range is set before the view loads, so the first layout already shows the month.
    busy.settings.setStatsRange(StatsRange::Month);
    QQuickView *view = screen(tour, std::move(stage));
    ScreenTour::settle(view);
    // The sentence tells the figures the tiles show.
    if (busy.model)
        busy.model->answerDescribe(u"You kept 74% of your alerts this month and are on a 3-day streak. "
                                   "Stretch slips most in the afternoon."_s);
    // The sentence fades in over 300 ms.
    for (int i = 0; i < 4; ++i)
        ScreenTour::settle(view);
    tour.shoot(u"stats-month"_s, view);

    // The hover is set inside the shot's callback, so only stats-hover shows the tip.
    tour.shoot(u"stats-hover"_s, view, [&] { busy.presentation.charts()->hoverAlerts(0.62); });

    // Called with -1 before the range changes, so stats-today is shot without the hover set for
    // stats-hover.
    busy.presentation.charts()->hoverAlerts(-1);
    // Same view and store, narrowed to the clock's day.
    busy.settings.setStatsRange(StatsRange::Today);
    tour.shoot(u"stats-today"_s, view);

    // Scrolled to the end: the card closes under the last row.
    stage = std::make_unique<Stage>();
    Stage &many = *stage;
    fillMany(many);
    many.settings.setStatsRange(StatsRange::Today);
    view = screen(tour, std::move(stage));
    ScreenTour::settle(view);
    // If no object named "content" is found, the list is shot without scrolling.
    tour.shoot(u"stats-long-end"_s, view, [&] {
        if (auto *content = view->rootObject()->findChild<QObject *>(u"content"_s))
            QMetaObject::invokeMethod(content, "positionViewAtEnd");
    });
}
