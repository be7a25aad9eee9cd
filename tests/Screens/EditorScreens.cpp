// The reminder editor card: a new reminder, an existing one, one that would
// never fire, the break timer's popover holding a typed value at its limit,
// and the title assistant thinking and offering, on the manual
// clock (Wednesday 16 December 2026, 10:00 UTC).
#include "Domain/Calendar.h"
#include "Domain/Reminder.h"
#include "Features/Editor/DayPreviewPresentation.h"
#include "Features/Editor/PillChooserPresentation.h"
#include "Features/Editor/ReminderDraft.h"
#include "Features/Editor/ReminderEditorPresentation.h"
#include "Features/Editor/TitleAssist.h"
#include "Screens/ScreenTour.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"

#include <QLocale>
#include <QQuickItem>

namespace {

const QByteArray scene = R"(
    import QtQuick
    import Zorvik
    Rectangle {
        required property ReminderEditorPresentation editor
        width: 564; height: card.implicitHeight + 44
        color: Theme.colors.windowBackground
        ReminderEditor { id: card; x: 22; y: 22; presentation: parent.editor }
    })";

} // namespace

void takeScreens(ScreenTour &tour)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    static ManualClock clock(QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate));
    static FakeReminderIntelligence model;
    // The animation preview plays its figure on the tour's clock.
    tour.useClock(clock);
    const Calendar utc = Calendar::forZone(QStringLiteral("UTC"));

    // Each draft owns its editor, and the view that shows it owns the draft,
    // so that the tour's teardown frees them as the application's does.
    const auto editorFor = [&](ReminderDraft *draft) {
        auto *editor = new ReminderEditorPresentation(draft, clock, draft);
        editor->dayPreview()->setCalendar(utc);
        editor->setWorkingHours(WorkingHours());
        editor->setNow(clock.now());
        return editor;
    };
    const auto shoot = [&](const QString &name, ReminderEditorPresentation *editor) {
        QQuickView *view = tour.load(scene, { { QStringLiteral("editor"), QVariant::fromValue(editor) } });
        editor->draft()->setParent(view);
        tour.shoot(name, view);
    };

    shoot(QStringLiteral("editor-new"), editorFor(new ReminderDraft(ReminderKind::Work, WorkingHours())));

    static Reminder stored(ReminderKind::Work, QStringLiteral("Look away"),
        QStringLiteral("Twenty seconds at something far away."), { 9, 10 }, 20, 20, true, clock.now());
    stored.setSymbolName(QStringLiteral("eye"));
    auto *editing = editorFor(new ReminderDraft(stored));
    shoot(QStringLiteral("editor-editing"), editing);

    auto *never = new ReminderDraft(ReminderKind::Work, WorkingHours());
    never->setTitle(QStringLiteral("Evening stretch"));
    never->setStart({ 18, 0 });
    shoot(QStringLiteral("editor-never-fires"), editorFor(never));

    // The break timer's popover after 1 second was typed: the field shows
    // the 5 seconds that were kept, and the note says why.
    auto *limited = new ReminderDraft(ReminderKind::Work, WorkingHours());
    limited->setTitle(QStringLiteral("Blink"));
    limited->setDurationSeconds(5);
    QQuickView *limitView
        = tour.load(scene, { { QStringLiteral("editor"), QVariant::fromValue(editorFor(limited)) } });
    limited->setParent(limitView);
    tour.shoot(QStringLiteral("editor-custom-limit"), limitView, [limitView] {
        auto *pills = limitView->rootObject()->findChild<QQuickItem *>(QStringLiteral("durationPills"));
        QObject *popup = pills ? pills->findChild<QObject *>(QStringLiteral("customPopup")) : nullptr;
        auto *chooser = pills ? pills->property("presentation").value<PillChooserPresentation *>() : nullptr;
        if (!popup || !chooser)
            return;
        QMetaObject::invokeMethod(popup, "open");
        chooser->typeCustom(QStringLiteral("1"));
    });

    auto *thinking = new ReminderDraft(ReminderKind::Work, WorkingHours());
    ReminderEditorPresentation *thinkingEditor = editorFor(thinking);
    thinking->setTitle(QStringLiteral("Water the plants"));
    thinkingEditor->titleAssist()->titleCommitted(thinking, &model);
    shoot(QStringLiteral("editor-assistant-thinking"), thinkingEditor);

    auto *offering = new ReminderDraft(ReminderKind::Work, WorkingHours());
    ReminderEditorPresentation *offeringEditor = editorFor(offering);
    offering->setTitle(QStringLiteral("Drink water"));
    offeringEditor->titleAssist()->titleCommitted(offering, nullptr);
    shoot(QStringLiteral("editor-assistant-offering"), offeringEditor);
}
