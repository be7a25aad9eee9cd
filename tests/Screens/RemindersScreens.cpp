// The Work and Private reminder screens: a busy working day with answered,
// missed and coming alerts, a kind without reminders, many reminders due at
// one time, and the editor overlay (a new reminder, a card being edited, the
// discard and delete questions and a save the store refused), on a store of
// their own and the manual clock.
#include "Domain/Calendar.h"
#include "Features/Editor/ReminderDraft.h"
#include "Features/Editor/ReminderEditorPresentation.h"
#include "Features/Main/EditorGuard.h"
#include "Features/Reminders/RemindersGridPresentation.h"
#include "Features/Reminders/RemindersScreenPresentation.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Persistence/ModelContainer.h"
#include "Persistence/ModelContext.h"
#include "Persistence/StoreTestSupport.h"
#include "Screens/ScreenTour.h"
#include "Support/FakeUserAccount.h"
#include "Support/ManualClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

namespace {

const Calendar tourZone = Calendar::forZone(QStringLiteral("UTC"));

// Monday 15 June 2026.
QDateTime at(int hour, int minute = 0)
{
    return tourZone.instantOf(QDate(2026, 6, 15), hour, minute);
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
        return new RemindersScreenPresentation(kind,
            { &context, &settings, &clock, &clock, &guard, &account, [] { return tourZone; }, nullptr, {} });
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
        RemindersScreen { anchors.fill: parent; presentation: host.presentation }
    })";

// The editor grows in on a spring of about half a second; the shot waits
// for it to rest.
void letTheEditorGrow(QQuickWindow *window)
{
    ScreenTour::play(std::chrono::milliseconds(900), window);
}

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
        DailyGoal::fromTyped(QStringLiteral("Finish the quarterly report"), at(9), tourZone));

    RemindersScreenPresentation *work = shop.screen(ReminderKind::Work);
    QQuickView *workView
        = tour.load(screenQml, { { QStringLiteral("presentation"), QVariant::fromValue(work) } });
    // The views own the screens, as the main window's model does in the
    // application, so that the tour's teardown frees them.
    work->setParent(workView);
    tour.shoot(QStringLiteral("work-busy-day"), workView);

    // The grid reports its card frames once it is laid out.
    ScreenTour::settle(workView);
    work->open(water->id());
    work->draft()->setDetails(QStringLiteral("A full glass, not a sip."));
    const auto growEditor = [workView] { letTheEditorGrow(workView); };
    tour.shoot(QStringLiteral("work-editor-editing"), workView, growEditor);

    work->requestClose();
    tour.shoot(QStringLiteral("work-editor-discard-question"), workView, growEditor);
    work->keepEditing();

    work->editor()->remove();
    tour.shoot(QStringLiteral("work-editor-delete-question"), workView, growEditor);
    work->cancelDelete();
    work->close();
    growEditor();

    work->openNew();
    tour.shoot(QStringLiteral("work-editor-new"), workView, growEditor);

    {
        RawConnection connection(
            QDir(shop.folder.filePath(QStringLiteral("Zorvik"))).filePath(ModelContainer::storeFileName()));
        connection.exec("CREATE TRIGGER refuse BEFORE INSERT ON reminders "
                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    }
    work->draft()->setTitle(QStringLiteral("Water the plants"));
    work->editor()->save();
    tour.shoot(QStringLiteral("work-editor-save-failed"), workView, growEditor);
    work->close();
    growEditor();

    shop.settings.setDailyGoal(std::nullopt);
    RemindersScreenPresentation *personal = shop.screen(ReminderKind::Private);
    QQuickView *privateView
        = tour.load(screenQml, { { QStringLiteral("presentation"), QVariant::fromValue(personal) } });
    personal->setParent(privateView);
    tour.shoot(QStringLiteral("private-empty"), privateView);

    // Many reminders due at one minute: the summary names them all, over as
    // many lines as it takes, and the header grows to hold them.
    {
        RawConnection connection(
            QDir(shop.folder.filePath(QStringLiteral("Zorvik"))).filePath(ModelContainer::storeFileName()));
        connection.exec("DROP TRIGGER refuse;");
    }
    for (int i = 1; i <= 16; ++i)
        shop.add(QStringLiteral("Bulk reminder %1").arg(i), { 11, 30 }, 60, true);
    tour.shoot(QStringLiteral("work-many-at-one-time"), workView);
}
