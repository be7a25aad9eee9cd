#include "Domain/DurationText.h"
#include "Domain/IntervalText.h"
#include "Support/TestTime.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    int value;
    const char *text;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.value;
}

std::string caseName(const testing::TestParamInfo<TextCase> &info)
{
    const int v = info.param.value;
    return (v < 0 ? "Minus" : "Of") + std::to_string(v < 0 ? -v : v);
}

class IntervalEvery : public testing::TestWithParam<TextCase>
{
};

TEST_P(IntervalEvery, Wording)
{
    EXPECT_EQ(IntervalText::every(GetParam().value), QString::fromUtf8(GetParam().text));
}

// Plural hours, halves written in minutes, and the edges of the hour.
INSTANTIATE_TEST_SUITE_P(Cases, IntervalEvery,
    testing::Values(TextCase { 5, "Every 5 min" }, TextCase { 59, "Every 59 min" },
        TextCase { 60, "Every hour" }, TextCase { 61, "Every 1 h 1 min" },
        TextCase { 90, "Every 1 h 30 min" }, TextCase { 120, "Every 2 hours" },
        TextCase { 150, "Every 2 h 30 min" }, TextCase { 480, "Every 8 hours" },
        TextCase { 0, "Every 0 min" }, TextCase { -59, "Every -59 min" },
        TextCase { 1000000, "Every 16666 h 40 min" }),
    caseName);

class IntervalShort : public testing::TestWithParam<TextCase>
{
};

TEST_P(IntervalShort, Wording)
{
    EXPECT_EQ(IntervalText::shortText(GetParam().value), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, IntervalShort,
    testing::Values(TextCase { 15, "15 min" }, TextCase { 59, "59 min" }, TextCase { 60, "1 h" },
        TextCase { 75, "1 h 15 min" }, TextCase { 90, "1\u00BD h" }, TextCase { 100, "1 h 40 min" },
        TextCase { 120, "2 h" }, TextCase { 150, "2\u00BD h" }, TextCase { 1000, "16 h 40 min" }),
    caseName);

class DurationShort : public testing::TestWithParam<TextCase>
{
};

TEST_P(DurationShort, Wording)
{
    EXPECT_EQ(DurationText::shortText(GetParam().value), QString::fromUtf8(GetParam().text));
}

// No hour unit, seconds unpadded; 59m 59s stays in minutes.
INSTANTIATE_TEST_SUITE_P(Cases, DurationShort,
    testing::Values(TextCase { 0, "0s" }, TextCase { 20, "20s" }, TextCase { 59, "59s" },
        TextCase { 60, "1m" }, TextCase { 61, "1m 1s" }, TextCase { 90, "1m 30s" }, TextCase { 125, "2m 5s" },
        TextCase { 3599, "59m 59s" }, TextCase { 3600, "60m" }, TextCase { -30, "-30s" }),
    caseName);

} // namespace
