// The Work and Private reminder screens: a busy working day with answered,
// missed and coming alerts, a kind without reminders, and the editor overlay
// open over a card, on a store of their own and the manual clock.
#include "Domain/Calendar.h"
#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/RemindersGridPresentation.h"
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Screens/ScreenTour.h"
#include "Support/FakeUserAccount.h"
#include "Support/ManualClock.h"

#include <QLocale>
#include <QTemporaryDir>

namespace {

const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

// Monday 15 June 2026.
QDateTime at(int hour, int minute = 0)
{
    return utc.instantOf(QDate(2026, 6, 15), hour, minute);
}

struct Shop
{
    QTemporaryDir folder;
    std::unique_ptr<ModelContainer> container
        = ModelContainer::open(folder.filePath(QStringLiteral("Zorvik")), nullptr, 0);
    ModelContext &context = container->mainContext();
    DefaultsStore defaults { folder.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    ManualClock clock { at(11, 20) };
    FakeUserAccount account { QStringLiteral("Ada Lovelace") };
    EditorGuard guard;

    Reminder *add(const QString &title, TimeOfDay start, int interval, bool isOn)
    {
        Reminder *reminder = context.insert(std::make_unique<Reminder>(
            ReminderKind::Work, title, QString(), start, interval, std::nullopt, isOn, at(8)));
        context.save();
        return reminder;
    }

    void answer(Reminder *reminder, const QDateTime &fireDate, ReminderEvent::Outcome outcome)
    {
        ReminderEvent event = ReminderEvent::make(*reminder, fireDate, outcome, fireDate.addSecs(40));
        context.insert(event);
        context.save();
    }

    RemindersScreenPresentation *screen(ReminderKind kind)
    {
        return new RemindersScreenPresentation(
            kind, { &context, &settings, &clock, &clock, &guard, &account, [] { return utc; } });
    }
};

const QByteArray screenQml = R"(
    import QtQuick
    import Zorvik
    Rectangle {
        id: host
        required property RemindersScreenPresentation presentation
        width: 967; height: 751
        color: Theme.colors.windowBackground
        Component {
            id: editorStandIn
            Rectangle {
                property var reminderId
                property string kindRaw
                property bool dirty: false
                implicitHeight: 420
                color: "transparent"
                Text {
                    x: 24; y: 24
                    text: "Reminder editor"
                    font.pointSize: 18; font.bold: true
                    color: Theme.colors.textPrimary
                }
            }
        }
        RemindersScreen { anchors.fill: parent; presentation: host.presentation; editor: editorStandIn }
    })";

} // namespace

void takeScreens(ScreenTour &tour)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    static Shop shop;

    Reminder *water = shop.add(QStringLiteral("Drink water"), { 9, 0 }, 60, true);
    Reminder *eyes = shop.add(QStringLiteral("Look away"), { 9, 10 }, 20, true);
    shop.add(QStringLiteral("Stand up and stretch"), { 9, 30 }, 45, false);
    shop.add(QStringLiteral("Posture check"), { 9, 45 }, 90, true);
    using Outcome = ReminderEvent::Outcome;
    shop.answer(water, at(9), Outcome::Done);
    shop.answer(water, at(10), Outcome::Expired);
    shop.answer(water, at(11), Outcome::Done);
    for (int minute : { 10, 30, 50 })
        shop.answer(eyes, at(9, minute), Outcome::Done);
    shop.answer(eyes, at(10, 10), Outcome::Skipped);
    shop.answer(eyes, at(10, 30), Outcome::Done);
    shop.answer(eyes, at(11, 10), Outcome::Done);
    shop.settings.setDailyGoal(
        DailyGoal::fromTyped(QStringLiteral("Finish the quarterly report"), at(9), utc));

    RemindersScreenPresentation *work = shop.screen(ReminderKind::Work);
    QQuickView *workView
        = tour.load(screenQml, { { QStringLiteral("presentation"), QVariant::fromValue(work) } });
    tour.shoot(QStringLiteral("work-busy-day"), workView);

    work->open(water->id());
    tour.shoot(QStringLiteral("work-editor-open"), workView);
    work->discardChanges();

    shop.settings.setDailyGoal(std::nullopt);
    RemindersScreenPresentation *personal = shop.screen(ReminderKind::Private);
    QQuickView *privateView
        = tour.load(screenQml, { { QStringLiteral("presentation"), QVariant::fromValue(personal) } });
    tour.shoot(QStringLiteral("private-empty"), privateView);
}
