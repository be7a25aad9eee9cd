/*
 * Tests how the main window model picks its first screen and how it guards every change of screen
 * or closing while the editor has unsaved edits. Each test builds a fresh model through makeModel
 * over a temporary defaults file, so the settings start at their defaults. The AppNavigation
 * object is shared with the model: a request made before the model exists becomes its first
 * screen, and a request made later switches the open window. A switch or close that meets a dirty
 * editor guard raises the discard question instead, and keepEditing or discardChanges settles it.
 */
#include "Features/Main/MainWindowModel.h"
#include "Persistence/AppSettings.h"
#include "Persistence/DefaultsStore.h"
#include "Services/AppNavigation.h"
#include "Support/TestTime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The main window's screen choice over real settings (working hours 09:00 to
// 17:00 on weekdays, the default) in Berlin; Tuesday 16 June 2026.
class MainWindowModelTest : public ::testing::Test
{
protected:
    // The hour and day are captured by value, so every call to the model's clock returns the same
    // wall time in the Berlin calendar. With the default working hours, hour 10 falls inside them
    // and hour 18 falls outside. Day 20 is a Saturday, so makeModel(10, 20) exercises the weekend
    // path.
    std::unique_ptr<MainWindowModel> makeModel(int hour = 10, int day = 16)
    {
        // The lambdas capture this for berlin, so the model must not outlive the fixture.
        MainWindowModel::Clock clock { [this, hour, day] { return wall(berlin, 2026, 6, day, hour, 0); },
            [this] { return berlin; } };
        return std::make_unique<MainWindowModel>(navigation, settings, clock);
    }

    // Declaration order is construction order. The directory must exist before defaults takes a
    // path inside it, and defaults must exist before settings is built from it.
    QTemporaryDir dir;
    DefaultsStore defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppSettings settings { defaults };
    AppNavigation navigation;
    Calendar berlin = Calendar::forZone(QStringLiteral("Europe/Berlin"));
};

TEST_F(MainWindowModelTest, FirstScreenFollowsTheWorkingHoursWithNoRequestWaiting)
{
    EXPECT_EQ(makeModel(10)->selectedItem(), SidebarItem::WorkReminders);
    // At 18:00 the working day is over, so the private reminders come first.
    EXPECT_EQ(makeModel(18)->selectedItem(), SidebarItem::PrivateReminders);
    EXPECT_EQ(makeModel(10, 20)->selectedItem(), SidebarItem::PrivateReminders) << "a Saturday";
}

TEST_F(MainWindowModelTest, AWaitingRequestIsTheFirstScreenAndIsConsumed)
{
    // The request is made before the model exists, so the constructor takes it as the first screen
    // and clears it from navigation.
    navigation.open(SidebarItem::Library);
    auto model = makeModel(10);
    EXPECT_EQ(model->selectedItem(), SidebarItem::Library);
    EXPECT_EQ(navigation.requestedItem(), std::nullopt);
}

TEST_F(MainWindowModelTest, DirtyEditorAsksBeforeTheSidebarSwitches)
{
    auto model = makeModel();
    model->editorGuard()->setDirty(true);

    // The choice waits as the pending item, and the selection stays where it was until the
    // question is answered.
    model->choose(SidebarItem::Stats);
    EXPECT_TRUE(model->isConfirmingDiscard());
    EXPECT_EQ(model->selectedItem(), SidebarItem::WorkReminders);

    // keepEditing drops the pending choice and leaves the edits dirty. discardChanges applies the
    // choice and clears the guard.
    model->keepEditing();
    EXPECT_FALSE(model->isConfirmingDiscard());
    EXPECT_EQ(model->selectedItem(), SidebarItem::WorkReminders);
    EXPECT_TRUE(model->editorGuard()->isDirty());

    model->choose(SidebarItem::Stats);
    model->discardChanges();
    EXPECT_EQ(model->selectedItem(), SidebarItem::Stats);
    EXPECT_FALSE(model->editorGuard()->isDirty());
    EXPECT_FALSE(model->isConfirmingDiscard());
}

TEST_F(MainWindowModelTest, SameRowOrCleanEditorSwitchesAtOnce)
{
    auto model = makeModel();
    model->editorGuard()->setDirty(true);
    // Choosing the row already shown asks nothing, even with unsaved edits.
    model->choose(SidebarItem::WorkReminders);
    EXPECT_FALSE(model->isConfirmingDiscard());

    model->editorGuard()->setDirty(false);
    model->choose(std::nullopt);
    EXPECT_EQ(model->selectedItem(), std::nullopt);
    // No selection shows as an empty selection string.
    EXPECT_EQ(model->property("selection").toString(), QString());
}

TEST_F(MainWindowModelTest, DeselectingWithADirtyEditorIsDropped)
{
    auto model = makeModel();
    model->editorGuard()->setDirty(true);
    // Deselecting with unsaved edits is ignored outright rather than asked about.
    model->choose(std::nullopt);
    EXPECT_FALSE(model->isConfirmingDiscard());
    EXPECT_EQ(model->selectedItem(), SidebarItem::WorkReminders);
}

TEST_F(MainWindowModelTest, RequestsSwitchAnOpenWindow)
{
    auto model = makeModel();
    navigation.open(SidebarItem::Focus);
    EXPECT_EQ(model->selectedItem(), SidebarItem::Focus);
    EXPECT_EQ(navigation.requestedItem(), std::nullopt);

    // An empty request leaves the window on its current screen.
    navigation.open(std::nullopt);
    EXPECT_EQ(model->selectedItem(), SidebarItem::Focus);
}

// A request from the tray panel or the live pill asks the same question as
// the sidebar instead of dropping the unsaved edits.
TEST_F(MainWindowModelTest, RequestsGoThroughTheUnsavedChangesGuard)
{
    auto model = makeModel();
    model->editorGuard()->setDirty(true);

    navigation.open(SidebarItem::Focus);
    EXPECT_EQ(model->selectedItem(), SidebarItem::WorkReminders);
    EXPECT_TRUE(model->isConfirmingDiscard());
    EXPECT_EQ(model->pendingItem(), SidebarItem::Focus);
    // The request is taken from navigation at once, even though it only waits as the pending item.
    EXPECT_EQ(navigation.requestedItem(), std::nullopt) << "the request is taken once";

    model->discardChanges();
    EXPECT_EQ(model->selectedItem(), SidebarItem::Focus);
}

TEST_F(MainWindowModelTest, SidebarSectionsInOrder)
{
    auto model = makeModel();
    const QVariantList sections = model->sections();
    ASSERT_EQ(sections.size(), 4);
    QStringList titles;
    for (const QVariant &section : sections)
        titles << section.toMap().value(QStringLiteral("title")).toString();
    EXPECT_EQ(titles, (QStringList { "Reminders", "Focus", "Progress", "Explore" }));
    // The first section, Reminders, holds two rows.
    EXPECT_EQ(sections.first().toMap().value(QStringLiteral("rows")).toList().size(), 2);
}

TEST_F(MainWindowModelTest, ClosingWithUnsavedEditsAsksFirst)
{
    auto model = makeModel();
    int closes = 0;
    QObject::connect(model.get(), &MainWindowModel::closeConfirmed, [&] { ++closes; });
    EXPECT_TRUE(model->mayClose()) << "nothing unsaved";

    model->editorGuard()->setDirty(true);
    // mayClose refuses and raises the question. closeConfirmed is emitted only when the user
    // discards, never on keepEditing.
    EXPECT_FALSE(model->mayClose());
    EXPECT_TRUE(model->isConfirmingDiscard());
    model->keepEditing();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(model->editorGuard()->isDirty());

    EXPECT_FALSE(model->mayClose());
    model->discardChanges();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(model->editorGuard()->isDirty());
    EXPECT_FALSE(model->isConfirmingDiscard());
    EXPECT_EQ(model->selectedItem(), SidebarItem::WorkReminders) << "the screen stays until the window goes";
}

TEST_F(MainWindowModelTest, AChoiceAfterAnAbandonedCloseQuestionSwitchesAndDoesNotClose)
{
    auto model = makeModel();
    int closes = 0;
    QObject::connect(model.get(), &MainWindowModel::closeConfirmed, [&] { ++closes; });
    model->editorGuard()->setDirty(true);
    EXPECT_FALSE(model->mayClose());
    // The later choice replaces the pending close, so discardChanges switches to Stats and
    // closeConfirmed never fires.
    model->choose(SidebarItem::Stats);
    model->discardChanges();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(model->selectedItem(), SidebarItem::Stats);
}
