#pragma once

#include <QString>

// Which Zorvik runs: the version and build number stamped into the build, and
// whether the process runs under the test harness (which keeps the update
// check and usage reporting off).
namespace AppVersion {

// The short version ("0.1.0"), or "?" when the build carries none.
QString shortVersion();
// The build number ("57"), or "?" when the build carries none.
QString build();
// Decided once, on first use, for the life of the process: the harness sets
// `testRunVariable`, whatever its value (the empty text included).
bool isRunningTests();
inline constexpr const char *testRunVariable = "ZORVIK_TEST_RUN";

// A build number as a whole decimal number: an optional sign and digits and
// nothing else; anything else (empty, "?", dotted, beyond 64 bits) is 0.
qint64 buildNumber(const QString &build);

} // namespace AppVersion
