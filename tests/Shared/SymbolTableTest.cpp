#include "Shared/SymbolTable.h"

#include <QFont>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// Every symbol name the application stores or shows: library templates,
// suggestions, the symbol picker, sidebar, settings panes, sounds, alerts,
// tray, editor and the rest of the screens.
const char *const usedNames[] = {
    "eye",
    "eye.slash",
    "hand.raised",
    "scope",
    "arrow.clockwise.circle",
    "figure.arms.open",
    "person.crop.circle",
    "figure.cooldown",
    "hand.wave",
    "figure.flexibility",
    "figure.stand",
    "figure.walk",
    "arrow.up.circle",
    "figure.step.training",
    "figure.strengthtraining.functional",
    "wind",
    "square",
    "leaf",
    "face.smiling",
    "drop",
    "chair",
    "carrot",
    "sun.max",
    "checklist",
    "envelope",
    "list.bullet",
    "macwindow",
    "tray",
    "cup.and.saucer",
    "arrow.clockwise",
    "figure.mind.and.body",
    "lungs",
    "dumbbell",
    "book",
    "moon",
    "fork.knife",
    "pills",
    "desktopcomputer",
    "brain.head.profile",
    "heart",
    "figure.dance",
    "bell",
    "briefcase",
    "house",
    "chart.bar.xaxis",
    "books.vertical",
    "gearshape",
    "clock",
    "bell.badge",
    "menubar.rectangle",
    "info.circle",
    "waveform",
    "water.waves",
    "cloud.rain",
    "flame",
    "fan",
    "music.note",
    "sparkles",
    "target",
    "timer",
    "repeat",
    "minus",
    "plus",
    "checkmark",
    "xmark",
    "pencil",
    "trash",
    "power",
    "circle",
    "checkmark.circle.fill",
    "play.fill",
    "pause.fill",
    "stop.fill",
    "pause.circle",
    "forward.fill",
    "forward.end.fill",
    "cup.and.saucer.fill",
    "chevron.up",
    "chevron.down",
    "chevron.up.chevron.down",
    "sidebar.left",
    "exclamationmark.triangle.fill",
    "arrow.down.circle.fill",
    "info.circle.fill",
    "bell.slash",
    "chart.bar.fill",
    "briefcase.fill",
    "moon.stars.fill",
    "slider.horizontal.3",
    "speaker.fill",
    "speaker.slash.fill",
    "speaker.wave.2.fill",
    "speaker.wave.3.fill",
    "xmark.circle",
};

TEST(SymbolTableTest, KnowsEveryNameInUse)
{
    for (const char *name : usedNames)
        EXPECT_TRUE(SymbolTable::knows(QString::fromLatin1(name))) << name;
}

TEST(SymbolTableTest, UnknownAndEmptyNamesDrawTheBell)
{
    const char32_t bell = SymbolTable::codepoint(QStringLiteral("bell"));
    EXPECT_EQ(SymbolTable::codepoint(QStringLiteral("no.such.symbol")), bell);
    EXPECT_EQ(SymbolTable::codepoint(QString()), bell);
    EXPECT_EQ(SymbolTable::codepoint(QStringLiteral("Eye")), bell); // names are data: exact match only
    EXPECT_NE(SymbolTable::codepoint(QStringLiteral("eye")), bell);
}

TEST(SymbolTableTest, EveryGlyphExistsInTheSymbolFont)
{
    const QString family = SymbolTable::fontFamily();
    ASSERT_FALSE(family.isEmpty()) << "Material Icons font not found";
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    ASSERT_TRUE(raw.isValid());
    for (const QString &name : SymbolTable::names())
        EXPECT_TRUE(raw.supportsCharacter(uint(SymbolTable::codepoint(name)))) << qPrintable(name);
}

TEST(SymbolTableTest, GlyphIsOneCharacterOutsideTheBasicPlaneSafe)
{
    const QString glyph = SymbolTable::glyph(QStringLiteral("sparkles"));
    EXPECT_EQ(glyph.toUcs4().size(), 1);
    EXPECT_EQ(glyph.toUcs4().first(), uint(SymbolTable::codepoint(QStringLiteral("sparkles"))));
}

} // namespace
