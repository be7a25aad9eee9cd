#pragma once

#include <QString>

// The model writes as much as it likes; what Zorvik takes from it is cut to
// what a person could type into the field it fills, in user-perceived
// characters (grapheme clusters: a letter with its accents, an emoji with
// its modifiers stay whole), before anything shows or stores it.
namespace ModelText {

// A reminder's name: one line, as the daily goal's one-line field takes.
inline constexpr int titleLength = 120;
// The user's own words an item came from: no more than the request field
// of the planner and the editor takes.
inline constexpr int wordsLength = 500;
// A reminder's note, shown in the alert: as much as the request fields take.
inline constexpr int noteLength = 500;
// The statistics sentence: the same.
inline constexpr int sentenceLength = 500;

// The first `length` user-perceived characters of `text`; all of it when it
// is no longer.
QString cut(const QString &text, int length);

} // namespace ModelText
