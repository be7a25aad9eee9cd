/*
 * Checks that displayProblem gives no message for offscreen or a usable display, and otherwise a
 * message naming the cause.
 */
#include "App/StartupChecks.h"

#include <gtest/gtest.h>

TEST(StartupChecks, DisplayProblems)
{
    using StartupChecks::displayProblem;
    EXPECT_EQ(displayProblem("offscreen", "", "", false), std::nullopt);
    EXPECT_EQ(displayProblem("xcb", ":5", "", true), std::nullopt);
    EXPECT_TRUE(displayProblem("xcb", "", "", false)->contains("DISPLAY is not set"));
    // A Wayland socket without DISPLAY points the message at XWayland.
    EXPECT_TRUE(displayProblem("xcb", "", "wayland-0", false)->contains("XWayland"));
    // The message quotes the DISPLAY value it was given.
    EXPECT_TRUE(displayProblem("xcb", ":9", "", false)->contains("\":9\""));
}
