#pragma once

#include <QString>

// The one wording of a break timer's length: "20s", "1m", "1m 30s", "60m".
// There is no hour unit and seconds are not padded.
namespace DurationText {

QString shortText(int seconds);

} // namespace DurationText
