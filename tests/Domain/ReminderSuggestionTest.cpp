#include "Domain/ReminderSuggestion.h"

#include "Support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct SummaryCase
{
    const char *name;
    ReminderSuggestion suggestion;
    const char *expected;
};

class SuggestionSummary : public testing::TestWithParam<SummaryCase>
{
};

TEST_P(SuggestionSummary, ReadsAsOneLine)
{
    EXPECT_EQ(GetParam().suggestion.summary(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SuggestionSummary,
    testing::Values(SummaryCase { "AllThreeParts", { QStringLiteral("Roll your neck."), 90, 30, true },
                        "Every 1 h 30 min \u00B7 30s break \u00B7 Roll your neck." },
        SummaryCase { "IntervalAlone", { QString(), 60, std::nullopt, false }, "Every hour" },
        SummaryCase {
            "BlankNoteLeftOut", { QStringLiteral(" \n\t "), 45, std::nullopt, false }, "Every 45 min" },
        SummaryCase { "NoteTrimmedWithoutTimer",
            { QStringLiteral("  Have a glass of water.\n"), 120, std::nullopt, false },
            "Every 2 hours \u00B7 Have a glass of water." },
        SummaryCase { "TimerWithoutNote", { QString(), 20, 300, true }, "Every 20 min \u00B7 5m break" }),
    CaseName());

} // namespace
