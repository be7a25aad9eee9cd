#include "Features/Editor/DraftAssist.h"
#include "Features/Editor/ReminderDraft.h"
#include "Features/Editor/ReminderEditorPresentation.h"
#include "Features/Editor/TitleAssist.h"
#include "Support/FakeReminderIntelligence.h"
#include "Support/ManualClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const ReminderSuggestion offer { QStringLiteral("Water the plants."), 45, 20, true };

class TitleAssistTest : public testing::Test
{
protected:
    ManualClock clock { QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate) };
    FakeReminderIntelligence model;
    ReminderDraft draft { ReminderKind::Work, WorkingHours() };
    TitleAssist assist { clock };

    void SetUp() override { assist.prime(draft.title()); }

    void type(const QString &title)
    {
        draft.setTitle(title);
        assist.titleEdited(&draft, &model);
    }
};

TEST_F(TitleAssistTest, LibraryNameOffersItsTemplateWithoutTheModel)
{
    type(QStringLiteral("  LOOK AWAY "));
    clock.advance(TitleAssist::pause);
    ASSERT_TRUE(assist.hasSuggestion());
    EXPECT_FALSE(assist.isThinking());
    EXPECT_TRUE(model.suggestTitles().isEmpty());
    EXPECT_TRUE(draft.isBreakSuggestion().has_value());

    assist.apply(&draft);
    EXPECT_FALSE(assist.hasSuggestion());
    EXPECT_FALSE(draft.details().isEmpty());
    EXPECT_EQ(draft.title(), QStringLiteral("  LOOK AWAY ")) << "apply never touches the name";
}

TEST_F(TitleAssistTest, ModelOfferAfterThePauseOnly)
{
    type(QStringLiteral("Water the pl"));
    clock.advance(300ms);
    type(QStringLiteral("Water the plants"));
    clock.advance(300ms);
    EXPECT_TRUE(model.suggestTitles().isEmpty()) << "still typing";
    clock.advance(400ms);
    ASSERT_EQ(model.suggestTitles(), QList<QString>({ QStringLiteral("Water the plants") }));
    EXPECT_TRUE(assist.isThinking());
    EXPECT_EQ(draft.isBreakSuggestion(), std::nullopt);

    ASSERT_TRUE(model.answerSuggest(offer));
    EXPECT_FALSE(assist.isThinking());
    EXPECT_EQ(assist.suggestion(), offer);
    EXPECT_EQ(assist.timingText(), QStringLiteral("Every 45 min · 20s break"));
    EXPECT_EQ(assist.accessibilityText(),
        QStringLiteral("Suggestion: Every 45 min · 20s break · Water the plants."));
    EXPECT_EQ(draft.isBreakSuggestion(), true);
}

TEST_F(TitleAssistTest, FailureEndsThinkingSilentlyAndIsNotAskedAgain)
{
    type(QStringLiteral("Water the plants"));
    assist.titleCommitted(&draft, &model);
    ASSERT_TRUE(model.answerSuggest(IntelligenceError::Failed));
    EXPECT_FALSE(assist.isThinking());
    EXPECT_FALSE(assist.hasSuggestion());
    clock.advance(TitleAssist::pause);
    assist.titleCommitted(&draft, &model);
    EXPECT_EQ(model.suggestTitles().size(), 1);
}

TEST_F(TitleAssistTest, StaleAnswerAfterTheNameChangedIsDroppedAndThinkingEnds)
{
    type(QStringLiteral("Water the plants"));
    assist.titleCommitted(&draft, &model);
    ASSERT_TRUE(assist.isThinking());
    type(QStringLiteral("Feed the cat"));
    EXPECT_FALSE(assist.isThinking()) << "nothing runs for the current name";
    model.answerSuggest(offer);
    EXPECT_FALSE(assist.hasSuggestion());
    clock.advance(TitleAssist::pause);
    EXPECT_EQ(model.suggestTitles().last(), QStringLiteral("Feed the cat"));
    EXPECT_TRUE(assist.isThinking());
}

TEST_F(TitleAssistTest, EditKeepingTheKeyKeepsTheRunningLookup)
{
    type(QStringLiteral("Water the plants"));
    assist.titleCommitted(&draft, &model);
    type(QStringLiteral("water the plants "));
    clock.advance(TitleAssist::pause);
    EXPECT_EQ(model.pendingSuggestions(), 1) << "the lookup for this key goes on";
    EXPECT_TRUE(assist.isThinking());
    model.answerSuggest(offer);
    EXPECT_EQ(assist.suggestion(), offer);
}

TEST_F(TitleAssistTest, NoOfferWithoutModelForAnUnknownName)
{
    draft.setTitle(QStringLiteral("Water the plants"));
    assist.titleEdited(&draft, nullptr);
    clock.advance(TitleAssist::pause);
    EXPECT_FALSE(assist.hasSuggestion());
    EXPECT_FALSE(assist.isThinking());
}

class DraftAssistTest : public testing::Test
{
protected:
    ManualClock clock { QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate) };
    FakeReminderIntelligence model;
    ReminderDraft draft { ReminderKind::Work, WorkingHours() };
    ReminderEditorPresentation editor { &draft, clock };
    DraftAssist &assist = *editor.draftAssist();

    void fill(const QString &request)
    {
        assist.setRequest(request);
        assist.fill(&draft, &model, WorkingHours(), {});
    }
};

RawPlanItem custom(const QString &title, int interval)
{
    RawPlanItem item;
    item.customTitle = title;
    item.customIntervalMinutes = interval;
    item.userWords = title;
    return item;
}

TEST_F(DraftAssistTest, TemplateItemFillsEverything)
{
    RawPlanItem item;
    item.templateID = QStringLiteral("look-away");
    fill(QStringLiteral("rest my eyes every 20 minutes"));
    EXPECT_EQ(assist.phase(), DraftAssist::Phase::Filling);
    EXPECT_FALSE(assist.canFill());
    ASSERT_TRUE(model.answerPlan(QList<RawPlanItem> { item }));
    EXPECT_EQ(assist.phase(), DraftAssist::Phase::Filled);
    EXPECT_EQ(draft.title(), QStringLiteral("Look away"));
    EXPECT_EQ(draft.intervalMinutes(), 20);
    EXPECT_EQ(draft.animationChoice(), QStringLiteral("look-away"));
    EXPECT_FALSE(draft.details().isEmpty());
    EXPECT_TRUE(model.suggestTitles().isEmpty());
}

TEST_F(DraftAssistTest, CustomItemTakesTheModelsNoteButNotItsInterval)
{
    fill(QStringLiteral("water the plants every 2 hours"));
    ASSERT_TRUE(model.answerPlan(QList<RawPlanItem> { custom(QStringLiteral("Water the plants"), 120) }));
    EXPECT_EQ(assist.phase(), DraftAssist::Phase::Filling);
    ASSERT_TRUE(model.answerSuggest(offer));
    EXPECT_EQ(assist.phase(), DraftAssist::Phase::Filled);
    EXPECT_EQ(draft.title(), QStringLiteral("Water the plants"));
    EXPECT_EQ(draft.intervalMinutes(), 120);
    EXPECT_EQ(draft.details(), offer.note);
    EXPECT_EQ(draft.durationSeconds(), 20);
    EXPECT_EQ(draft.symbolName(), std::nullopt);
}

TEST_F(DraftAssistTest, FailuresShowTheirMessageAndLeaveTheDraft)
{
    fill(QStringLiteral("xyz"));
    model.answerPlan(IntelligenceError::UnsupportedLanguage);
    EXPECT_EQ(assist.phase(), DraftAssist::Phase::Failed);
    EXPECT_EQ(assist.message(), QStringLiteral("That language isn't supported yet."));
    assist.setRequest(QStringLiteral("xyzw"));
    EXPECT_EQ(assist.phase(), DraftAssist::Phase::Idle);
    assist.fill(&draft, &model, WorkingHours(), {});
    model.answerPlan(QList<RawPlanItem> {});
    EXPECT_EQ(assist.message(), QStringLiteral("Couldn't plan that. Try rephrasing."));
    EXPECT_FALSE(draft.isDirty());
}

TEST_F(DraftAssistTest, UserEditsDuringAFillAreKeptAndSaveWaits)
{
    draft.setTitle(QStringLiteral("x"));
    fill(QStringLiteral("water the plants every 2 hours"));
    EXPECT_FALSE(editor.canSave()) << "no half-filled save";
    draft.setTitle(QStringLiteral("My plants"));
    draft.setStart({ 11, 0 });
    model.answerPlan(QList<RawPlanItem> { custom(QStringLiteral("Water the plants"), 120) });
    model.answerSuggest(offer);
    EXPECT_EQ(draft.title(), QStringLiteral("My plants"));
    EXPECT_EQ(draft.start(), (TimeOfDay { 11, 0 }));
    EXPECT_EQ(draft.intervalMinutes(), 120);
    EXPECT_TRUE(editor.canSave());
    EXPECT_TRUE(model.suggestTitles().size() == 1) << "the fill's title starts no title lookup";
}

TEST_F(DraftAssistTest, BlankOrOverlongRequests)
{
    assist.setRequest(QStringLiteral(" \n "));
    EXPECT_FALSE(assist.canFill());
    assist.setRequest(QStringLiteral("  ") + QString(600, QLatin1Char('a')));
    EXPECT_EQ(assist.plannedText().size(), 500);
}

TEST_F(DraftAssistTest, EditorSampleUsesFallbacks)
{
    draft.setTitle(QStringLiteral("   "));
    draft.setAnimationChoice(QStringLiteral("none"));
    const AlertPreview preview = editor.alertPreview();
    EXPECT_EQ(preview.title, QStringLiteral("Reminder"));
    EXPECT_EQ(preview.details, QStringLiteral("Time for a quick break."));
    EXPECT_EQ(preview.animation, std::nullopt);
    int shown = 0;
    editor.setPreviewAction([&](const AlertPreview &) { ++shown; });
    editor.previewAlert();
    EXPECT_EQ(shown, 1);
}

} // namespace
