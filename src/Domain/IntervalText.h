#pragma once

#include <QString>

// The one wording of a repeat interval. Numbers are plain decimal integers,
// never localised; hours and minutes split with truncation toward zero.
namespace IntervalText {

// "Every 45 min", "Every hour", "Every 2 hours", "Every 1 h 30 min".
QString every(int minutes);
// The short label of the editor's pills: "45 min", "1 h", "1½ h", "1 h 15 min".
QString shortText(int minutes);

} // namespace IntervalText
