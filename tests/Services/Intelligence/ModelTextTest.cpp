#include "Services/Intelligence/ModelText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Case
{
    const char *name;
    QString text;
    int length;
    QString expected;
};

class ModelTextCut : public testing::TestWithParam<Case>
{
};

TEST_P(ModelTextCut, KeepsTheFirstWholeCharacters)
{
    EXPECT_EQ(ModelText::cut(GetParam().text, GetParam().length), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelTextCut,
    testing::Values(Case { "Shorter", u"Stretch"_s, 10, u"Stretch"_s },
        Case { "Exactly", u"Stretch"_s, 7, u"Stretch"_s }, Case { "Longer", u"Stretch"_s, 3, u"Str"_s },
        Case { "Empty", QString(), 3, QString() }, Case { "Nothing", u"abc"_s, 0, QString() },
        Case { "EmojiWithSkinTone", u"\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD"_s, 1,
            u"\U0001F44D\U0001F3FD"_s },
        Case { "CombiningAccent", u"e\u0301e\u0301e\u0301"_s, 2, u"e\u0301e\u0301"_s },
        Case { "Family", u"\U0001F468\u200D\U0001F469\u200D\U0001F467x"_s, 1,
            u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s },
        Case { "Flags", u"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7"_s, 1, u"\U0001F1E9\U0001F1EA"_s },
        Case { "LineBreak", u"a\r\nb"_s, 2, u"a\r\n"_s }),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Only the start of a huge text is looked at: cutting it costs what
// cutting a short one does, and a grapheme of more code units than any
// real one is cut rather than read to its end.
TEST(ModelText, HugeTextIsCutFromItsStart)
{
    const QString huge(8'000'000, QLatin1Char('x'));
    EXPECT_EQ(ModelText::cut(huge, 120), QString(120, QLatin1Char('x')));
    const QString marks = u"a"_s + QString(10'000, QChar(0x0301));
    EXPECT_LE(ModelText::cut(marks, 1).size(), 33);
}

// Where a grapheme is longer than what is looked at, the cut still falls
// between code points: a surrogate pair is never split.
TEST(ModelText, OverlongGraphemeIsCutOnAWholeCodePoint)
{
    // Marks outside the basic plane take two code units each; the one-unit
    // accent in front puts a pair astride where the look ends.
    const QString marks = u"a\u0301"_s + QString(u"\U0001D167"_s).repeated(5'000);
    for (int length : { 1, 3 }) {
        const QString cut = ModelText::cut(marks + u"b"_s, length);
        EXPECT_TRUE(QStringView(cut).isValidUtf16()) << length;
        EXPECT_TRUE(marks.startsWith(cut)) << length;
        EXPECT_GE(cut.size(), 32) << length;
    }
}

} // namespace
