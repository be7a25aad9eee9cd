#include "Domain/FocusPlan.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

TEST(FocusPlan, Encoding)
{
    EXPECT_EQ(QJsonDocument::fromJson(FocusPlan::standard().toJsonBytes()),
        QJsonDocument::fromJson(R"({"focusMinutes":30,"breakMinutes":5})"));
    EXPECT_EQ(QJsonDocument::fromJson((FocusPlan { 25, 5, 4 }).toJsonBytes()),
        QJsonDocument::fromJson(R"({"focusMinutes":25,"breakMinutes":5,"longBreakEvery":4})"));
    EXPECT_FALSE(FocusPlan::standard().toJsonBytes().contains("longBreakEvery"));
    EXPECT_FALSE(FocusPlan::standard().toJsonBytes().contains(' '));
}

TEST(FocusPlan, Decoding)
{
    struct Case
    {
        const char *json;
        std::optional<FocusPlan> expected;
    };
    const Case cases[] = {
        { R"({"focusMinutes":25,"breakMinutes":5})", FocusPlan { 25, 5, std::nullopt } },
        { R"({"focusMinutes":25,"breakMinutes":5,"longBreakEvery":null})",
            FocusPlan { 25, 5, std::nullopt } },
        { R"({"breakMinutes":5,"longBreakEvery":4,"focusMinutes":25,"x":"y"})", FocusPlan { 25, 5, 4 } },
        { R"({"focusMinutes":25,"breakMinutes":5,"longBreakEvery":0})", FocusPlan { 25, 5, 0 } },
        { R"({"breakMinutes":5})", std::nullopt },
        { R"({"focusMinutes":25})", std::nullopt },
        { R"({"focusMinutes":null,"breakMinutes":5})", std::nullopt },
        { R"({"focusMinutes":"25","breakMinutes":5})", std::nullopt },
        { R"({"focusMinutes":25.5,"breakMinutes":5})", std::nullopt },
        { R"({"focusMinutes":25,"breakMinutes":5,"longBreakEvery":"4"})", std::nullopt },
        { R"({"focusMinutes":1e12,"breakMinutes":5})", std::nullopt },
        { R"([25,5])", std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(FocusPlan::fromJsonBytes(c.json), c.expected) << c.json;
}

TEST(FocusPlan, EqualityTellsAbsentLongBreakFromAnyNumber)
{
    EXPECT_NE((FocusPlan { 25, 5, std::nullopt }), (FocusPlan { 25, 5, 0 }));
    EXPECT_EQ((FocusPlan { 25, 5, 4 }), (FocusPlan { 25, 5, 4 }));
    EXPECT_NE(qHash(FocusPlan { 25, 5, std::nullopt }), qHash(FocusPlan { 25, 5, 0 }));
}

TEST(FocusPlan, SaneLengthsRunFromAMinuteToADay)
{
    struct Case
    {
        FocusPlan plan;
        bool sane;
    };
    const Case cases[] = {
        { { 30, 5, std::nullopt }, true },
        { { 1, 1, std::nullopt }, true },
        { { 1440, 1440, 4 }, true },
        { { 0, 5, std::nullopt }, false },
        { { 25, 0, std::nullopt }, false },
        { { -25, 5, std::nullopt }, false },
        { { 1441, 5, std::nullopt }, false },
        { { 25, 2'000'000'000, std::nullopt }, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.plan.isSane(), c.sane) << c.plan.focusMinutes << "/" << c.plan.breakMinutes;
}

TEST(FocusPlan, ClampedToTheEditorRanges)
{
    EXPECT_EQ((FocusPlan { 1'000'000, -5, 4 }).clampedToEditorRanges(), (FocusPlan { 120, 1, 4 }));
    EXPECT_EQ(
        (FocusPlan { 1, 31, std::nullopt }).clampedToEditorRanges(), (FocusPlan { 5, 30, std::nullopt }));
    EXPECT_EQ((FocusPlan { 25, 5, 4 }).clampedToEditorRanges(), (FocusPlan { 25, 5, 4 }));
}

} // namespace
