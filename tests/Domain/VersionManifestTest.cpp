#include "Domain/VersionManifest.h"

#include <gtest/gtest.h>

namespace {

struct RefusedCase
{
    const char *name;
    const char *json;
};

class VersionManifestRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(VersionManifestRefused, RefusesTheWholeManifest)
{
    EXPECT_FALSE(VersionManifest::decode(GetParam().json).has_value());
}

INSTANTIATE_TEST_SUITE_P(Manifests, VersionManifestRefused,
    testing::Values(RefusedCase { "NotJson", R"({"version": "1.4", )" },
        RefusedCase { "NotAnObject", R"(["1.4", 120])" },
        RefusedCase { "MissingVersion", R"({"build": 120, "url": "https://zorvik.app/d"})" },
        RefusedCase { "MissingBuild", R"({"version": "1.4", "url": "https://zorvik.app/d"})" },
        RefusedCase { "MissingUrl", R"({"version": "1.4", "build": 120})" },
        RefusedCase { "BuildAsText", R"({"version": "1.4", "build": "120", "url": "https://zorvik.app/d"})" },
        RefusedCase {
            "BuildWithFraction", R"({"version": "1.4", "build": 120.5, "url": "https://zorvik.app/d"})" },
        RefusedCase {
            "BuildBeyondExact", R"({"version": "1.4", "build": 1e300, "url": "https://zorvik.app/d"})" },
        RefusedCase { "BuildJustAboveExact",
            R"({"version": "1.4", "build": 9007199254740993, "url": "https://zorvik.app/d"})" },
        RefusedCase { "BuildFarAboveExact",
            R"({"version": "1.4", "build": 9223372036854775807, "url": "https://zorvik.app/d"})" },
        RefusedCase { "BuildAboveExactWrittenAsDouble",
            R"({"version": "1.4", "build": 9.007199254740994e15, "url": "https://zorvik.app/d"})" },
        RefusedCase { "VersionAsNumber", R"({"version": 1.4, "build": 120, "url": "https://zorvik.app/d"})" },
        RefusedCase { "NotesAsNumber",
            R"({"version": "1.4", "build": 120, "notes": 3, "url": "https://zorvik.app/d"})" },
        RefusedCase { "UrlAsNumber", R"({"version": "1.4", "build": 120, "url": 5})" },
        RefusedCase { "RelativeUrl", R"({"version": "1.4", "build": 120, "url": "/download"})" },
        RefusedCase { "PlainHttp", R"({"version": "1.4", "build": 120, "url": "http://zorvik.app/d"})" },
        RefusedCase { "FileLink", R"({"version": "1.4", "build": 120, "url": "file:///etc/passwd"})" },
        RefusedCase { "ScriptLink", R"j({"version": "1.4", "build": 120, "url": "javascript:alert(1)"})j" },
        RefusedCase { "CustomHandler", R"({"version": "1.4", "build": 120, "url": "zorvik://update"})" }),
    [](const testing::TestParamInfo<RefusedCase> &info) { return info.param.name; });

TEST(VersionManifest, ReadsTheFourFieldsAndIgnoresOthers)
{
    const auto manifest = VersionManifest::decode(
        R"({"version": "1.4", "build": 120, "notes": "Quieter alerts", "url": "https://zorvik.app/download",
            "channel": "beta"})");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->version, QStringLiteral("1.4"));
    EXPECT_EQ(manifest->build, 120);
    EXPECT_EQ(manifest->notes, QStringLiteral("Quieter alerts"));
    EXPECT_EQ(manifest->url, QUrl(QStringLiteral("https://zorvik.app/download")));
}

// The largest build a double holds exactly is still a build.
TEST(VersionManifest, BuildAtTheExactLimitIsRead)
{
    const auto manifest = VersionManifest::decode(
        R"({"version": "1.4", "build": 9007199254740992, "url": "https://zorvik.app/d"})");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->build, Q_INT64_C(9007199254740992));
}

TEST(VersionManifest, MissingOrNullNotesReadAsEmpty)
{
    for (const char *json : { R"({"version": "1.4", "build": 120, "url": "https://zorvik.app/d"})",
             R"({"version": "1.4", "build": 120, "notes": null, "url": "https://zorvik.app/d"})" }) {
        const auto manifest = VersionManifest::decode(json);
        ASSERT_TRUE(manifest.has_value()) << json;
        EXPECT_TRUE(manifest->notes.isEmpty());
    }
}

TEST(VersionManifest, EncodesToWhatItDecodesFrom)
{
    const VersionManifest manifest { QStringLiteral("2.0"), 300, QString(),
        QUrl(QStringLiteral("https://z.app/d?x=1")) };
    EXPECT_EQ(VersionManifest::decode(manifest.encode()), manifest);
    EXPECT_TRUE(manifest.encode().contains("\"notes\":\"\""));
}

TEST(VersionManifest, LabelAddsTheBuildOnlyForTheRunningVersion)
{
    const VersionManifest manifest { QStringLiteral("1.4"), 120, QString(),
        QUrl(QStringLiteral("https://z.app")) };
    EXPECT_EQ(manifest.label(QStringLiteral("1.4")), QStringLiteral("1.4 (120)"));
    EXPECT_EQ(manifest.label(QStringLiteral("1.3")), QStringLiteral("1.4"));
    EXPECT_EQ(manifest.label(QStringLiteral("1.4.0")), QStringLiteral("1.4"));
}

} // namespace
