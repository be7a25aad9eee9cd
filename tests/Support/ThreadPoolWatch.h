#pragma once

#include <functional>

// Whether `work` ran without handing anything to Qt's global thread pool.
// Qt's raster engine hands a fill it cannot copy straight to that pool in
// slices once it is about a hundred rows tall. The pool is held to one
// thread, which a stand-in task keeps busy until `work` returns: work queued
// behind it would hold `work` up until the stand-in gives up waiting (after
// five seconds), which it then reports. Nothing waits when all is well.
bool runsWithoutThePool(const std::function<void()> &work);
