#include "Domain/FocusDaySummary.h"

#include <gtest/gtest.h>

namespace {

const QDateTime nine = QDateTime(QDate(2026, 6, 16), QTime(9, 0), Qt::UTC);
const QLocale english(QLocale::English, QLocale::UnitedStates);

FocusBlock ended(int focusedSeconds, bool finished)
{
    FocusBlock block = FocusBlock::open(nine, 25);
    block.end = nine.addSecs(focusedSeconds);
    block.focusedSeconds = focusedSeconds;
    block.finished = finished;
    return block;
}

FocusBlock stillOpen(int focusedSeconds)
{
    FocusBlock block = FocusBlock::open(nine, 25);
    block.focusedSeconds = focusedSeconds;
    return block;
}

struct SummaryCase
{
    const char *name;
    QList<FocusBlock> blocks;
    QString text;
};

class FocusDaySummaryText : public ::testing::TestWithParam<SummaryCase>
{
};

TEST_P(FocusDaySummaryText, InEnglish)
{
    EXPECT_EQ(FocusDaySummary::of(GetParam().blocks).text(english), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Blocks, FocusDaySummaryText,
    ::testing::Values(SummaryCase { "Empty", {}, "No focus blocks yet today" },
        SummaryCase {
            "UnfinishedUnderAMinute", { ended(30, false), ended(29, false) }, "No focus blocks yet today" },
        SummaryCase { "OpenBlocksDoNotCount", { stillOpen(3000) }, "No focus blocks yet today" },
        SummaryCase {
            "UnfinishedTwoMinutes", { ended(60, false), ended(60, false) }, "0 focus blocks · 2m today" },
        SummaryCase { "OneFinished", { ended(1500, true), stillOpen(600) }, "1 focus block · 25m today" },
        SummaryCase { "HoursAndMinutes", { ended(3600, true), ended(300, true), ended(59, false) },
            "2 focus blocks · 1h 5m today" },
        SummaryCase { "WholeHoursHideMinutes", { ended(7200, true) }, "1 focus block · 2h today" },
        SummaryCase { "FinishedUnderAMinute", { ended(30, true) }, "1 focus block · 0m today" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FocusDaySummary, CountsEndedBlocksOnly)
{
    EXPECT_EQ(FocusDaySummary::of({ ended(1500, true), ended(450, false), stillOpen(900) }),
        (FocusDaySummary { 1, 1950 }));
}

} // namespace
