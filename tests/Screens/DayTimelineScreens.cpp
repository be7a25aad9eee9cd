// The Private reminders screen's day timeline on an evening (20:00 UTC,
// working hours 9:00 to 17:00): two reminders every hour, and two every 2
// minutes (960 alert times today, most of those behind answered), the
// second also with one reminder highlighted, a dot's tooltip and a dot's
// details open. Each on a store of its own and the manual clock.
#include "Domain/Calendar.h"
#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/DayTimelineCanvas.h"
#include "Features/Reminders/DayTimelinePresentation.h"
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Screens/ScreenTour.h"
#include "Support/FakeUserAccount.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

const Calendar tourZone = Calendar::forZone(QStringLiteral("UTC"));

// Monday 15 June 2026.
QDateTime at(int hour, int minute = 0)
{
    return tourZone.instantOf(QDate(2026, 6, 15), hour, minute);
}

struct Day
{
    QTemporaryDir folder;
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(folder.filePath(QStringLiteral("Zorvik")), nullptr, 0);
    ModelContext &context = container->mainContext();
    DefaultsStore defaults { folder.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    ManualClock clock { at(20) };
    FakeUserAccount account { QStringLiteral("Ada Lovelace") };
    EditorGuard guard;
    QList<Reminder *> reminders;

    // "Drink water" from midnight and "Look away" a minute later, both every
    // `interval` minutes; of the alerts behind, four in five done.
    explicit Day(int interval)
    {
        const WorkingHours hours = settings.workingHours();
        int answered = 0;
        for (const QString &title : { QStringLiteral("Drink water"), QStringLiteral("Look away") }) {
            const int offset = int(reminders.size());
            Reminder *reminder = context.insert(std::make_unique<Reminder>(ReminderKind::Private, title,
                QString(), TimeOfDay { 0, offset }, interval, std::nullopt, true, at(0).addDays(-1)));
            reminders << reminder;
            for (QDateTime due = at(0, offset); due < clock.now(); due = due.addSecs(interval * 60)) {
                if (hours.contains(due, tourZone))
                    continue;
                const auto outcome
                    = answered++ % 5 == 3 ? ReminderEvent::Outcome::Expired : ReminderEvent::Outcome::Done;
                ReminderEvent event = ReminderEvent::make(*reminder, due, outcome, due.addSecs(20));
                context.insert(event);
            }
        }
        context.save();
    }

    RemindersScreenPresentation *screen()
    {
        return new RemindersScreenPresentation(ReminderKind::Private,
            { &context, &settings, &clock, &clock, &guard, &account, [] { return tourZone; }, nullptr, {} });
    }
};

const QByteArray screenQml = R"(
    import QtQuick
    import Zorvik
    Rectangle {
        id: host
        required property RemindersScreenPresentation presentation
        width: 967; height: 420
        color: Theme.colors.windowBackground
        RemindersScreen { anchors.fill: parent; presentation: host.presentation }
    })";

// Where the dot at `date` is on the window.
QPoint dotOnWindow(QQuickWindow *window, RemindersScreenPresentation *screen, const QDateTime &date)
{
    auto *canvas = window->contentItem()->findChild<DayTimelineCanvas *>();
    if (!canvas)
        return {};
    const double x = screen->timeline()->x(date) + canvas->overhang();
    return canvas->mapToScene(QPointF(x, DayTimelinePresentation::dotY)).toPoint();
}

// The tooltip shows after its delay.
void waitForTheTooltip()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 700)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

void takeScreens(ScreenTour &tour)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    static Day hourly(60);
    RemindersScreenPresentation *few = hourly.screen();
    QQuickView *fewView
        = tour.load(screenQml, { { QStringLiteral("presentation"), QVariant::fromValue(few) } });
    few->setParent(fewView);
    tour.shoot(QStringLiteral("private-hourly"), fewView);

    static Day dense(2);
    RemindersScreenPresentation *many = dense.screen();
    QQuickView *manyView
        = tour.load(screenQml, { { QStringLiteral("presentation"), QVariant::fromValue(many) } });
    many->setParent(manyView);
    tour.shoot(QStringLiteral("private-dense"), manyView);

    many->timeline()->setHighlighted(dense.reminders.last()->id());
    tour.shoot(QStringLiteral("private-dense-highlighted"), manyView);
    many->timeline()->setHighlighted(0);

    // The pointer on the 18:30 dot; then a click on the 19:00 one.
    tour.shoot(QStringLiteral("private-dense-tooltip"), manyView, [&] {
        QTest::mouseMove(manyView, dotOnWindow(manyView, many, at(18, 30)));
        waitForTheTooltip();
    });
    QTest::mouseMove(manyView, QPoint(2, 2));
    tour.shoot(QStringLiteral("private-dense-details"), manyView, [&] {
        if (auto *canvas = manyView->contentItem()->findChild<DayTimelineCanvas *>())
            canvas->closeDetails();
        QTest::mouseClick(manyView, Qt::LeftButton, {}, dotOnWindow(manyView, many, at(19)));
    });
}
