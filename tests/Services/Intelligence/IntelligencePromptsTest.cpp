/*
 * Checks the texts the intelligence service gives a model and the cleanup it applies to what the
 * model writes. The fixed instructions for planning, suggesting and describing are pinned by exact
 * length and key lines. The plan instructions are shown to end in the reminder catalogue, and each
 * task's user prompt is shown to be built as expected. The dash cleanup is table driven: each
 * DashCase row gives a case name, an input and the expected output, and a lambda turns the row's
 * name into the test's name.
 */
#include "Services/Intelligence/IntelligencePrompts.h"

#include "Domain/LibraryCatalog.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(IntelligencePrompts, InstructionTextsAsTheModelReadsThem)
{
    // With an empty template list the text stops at the catalogue heading. The exact size pins the
    // whole text, so an edit in the middle fails here even when the start and end still match.
    const QString plan = IntelligencePrompts::planInstructions({});
    EXPECT_EQ(plan.size(), 321);
    EXPECT_TRUE(
        plan.startsWith("You plan reminders for Zorvik, a reminder app for people at a computer all day.\n"));
    EXPECT_TRUE(plan.endsWith("Library (id: title (category; tags), usual interval):\n"));

    const QString suggest = IntelligencePrompts::suggestInstructions();
    EXPECT_EQ(suggest.size(), 728);
    // The suggest text must split into exactly nine lines. Entries 2 and 6 are worked examples in
    // the form the model must answer, and entry 8 is the closing rule about the note.
    const QStringList lines = suggest.split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[2],
        "\"Neck rolls\" -> note \"Slowly roll your head, both directions.\", every90Minutes, seconds30, "
        "isBreak true");
    EXPECT_EQ(lines[6],
        "\"Plan the day\" -> note \"Pick the three things that matter most.\", oncePerDay, none, "
        "isBreak false");
    EXPECT_EQ(lines[8], "Write the note as one short sentence without dashes.");

    EXPECT_EQ(IntelligencePrompts::describeInstructions().size(), 132);
}

TEST(IntelligencePrompts, PlanInstructionsEndInTheCatalogue)
{
    const ReminderTemplate only = ReminderTemplate::library().first();
    const QString oneTemplate = IntelligencePrompts::planInstructions({ only });
    // The catalogue follows the heading's colon and newline directly, one template per
    // LibraryCatalog::line.
    EXPECT_TRUE(oneTemplate.endsWith(":\n" + LibraryCatalog::line(only)));

    // The service's plan instructions carry the whole built-in library.
    EXPECT_EQ(IntelligencePrompts::instructions(IntelligenceTask::Plan),
        IntelligencePrompts::planInstructions({}) + LibraryCatalog::text(ReminderTemplate::library()));
}

TEST(IntelligencePrompts, Prompts)
{
    EXPECT_EQ(IntelligencePrompts::suggestPrompt("Drink water"), "The reminder's title: Drink water");
    // The plan prompt is the user's text unchanged, leading spaces and trailing newline included.
    EXPECT_EQ(IntelligencePrompts::planPrompt("  water my plants\n"), "  water my plants\n");
    StatsFacts facts { "the last 7 days", "all reminders", 7, 3, 2, 4, {}, {} };
    // The describe prompt is exactly what StatsFacts::prompt builds from the same facts.
    EXPECT_EQ(IntelligencePrompts::describePrompt(facts), facts.prompt());
}

// One row of the cleanup table. `name` becomes the gtest name, so it must be unique and made of
// identifier characters.
struct DashCase
{
    const char *name;
    QString text;
    QString cleaned;
};

class WithoutDashPunctuation : public testing::TestWithParam<DashCase>
{
};

TEST_P(WithoutDashPunctuation, Cleans)
{
    EXPECT_EQ(IntelligencePrompts::withoutDashPunctuation(GetParam().text), GetParam().cleaned);
}

// An em or en dash with whitespace on both sides becomes ", ", and tab, line break and no-break
// space all count as whitespace. An em dash with no spaces is also replaced, but an en dash
// missing whitespace on either side stays. A leading or trailing dash is dropped along with its
// whitespace. Hyphens and the minus sign are untouched, and no other trimming happens. Example: "A
// — B — C" becomes "A, B, C".
INSTANTIATE_TEST_SUITE_P(IntelligencePrompts, WithoutDashPunctuation,
    testing::Values(DashCase { "SpacedEmDash", u"Neck rolls \u2014 slowly"_s, "Neck rolls, slowly" },
        DashCase { "TightEmDash", u"Neck rolls\u2014slowly"_s, "Neck rolls, slowly" },
        DashCase { "SpacedEnDash", u"Stand \u2013 stretch"_s, "Stand, stretch" },
        DashCase { "EnDashInWordStays", u"Stand\u2013stretch"_s, u"Stand\u2013stretch"_s },
        DashCase { "EnDashOneSideStays", u"Stand \u2013stretch"_s, u"Stand \u2013stretch"_s },
        DashCase { "LeadingEmDash", u"\u2014 Look away"_s, "Look away" },
        DashCase { "TrailingEmDash", u"Look away \u2014"_s, "Look away" },
        DashCase { "TrailingEmDashAndLineBreak", u"Look away \u2014\n"_s, "Look away" },
        DashCase { "TwoEmDashes", u"A \u2014 B \u2014 C"_s, "A, B, C" },
        DashCase { "LineBreaksCountAsSpace", u"Walk\n\u2013\tstretch"_s, "Walk, stretch" },
        DashCase { "NoBreakSpaceCounts", u"Walk\u00a0\u2013\u00a0stretch"_s, "Walk, stretch" },
        DashCase { "HyphenAndMinusStay", u"20-20-20 \u2212 rule"_s, u"20-20-20 \u2212 rule"_s },
        DashCase { "NotTrimmedOtherwise", "  plain  ", "  plain  " }, DashCase { "Empty", "", "" }),
    [](const testing::TestParamInfo<DashCase> &info) { return std::string(info.param.name); });

} // namespace
