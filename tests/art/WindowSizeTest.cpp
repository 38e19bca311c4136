/*
 * Checks the window size parser against a table of texts: an empty fault string means the size was
 * accepted, and a refused text must leave the caller's width and height as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/WindowFrontEnd.h"

namespace {

TEST(WindowSize, ParsesWidthByHeightAndRefusesAnythingElseKeepingTheSize) {
    struct Case {
        const char* text;
        bool good;
        int width, height;
    };
    const Case cases[] = {
        {"720x1280", true, 720, 1280}, {"1920X1080", true, 1920, 1080}, {"160x8192", true, 160, 8192},
        {"159x600", false, 0, 0},      {"800x9000", false, 0, 0},       {"800", false, 0, 0},
        {"x600", false, 0, 0},         {"800x", false, 0, 0},           {"-800x600", false, 0, 0},
        {"8 00x600", false, 0, 0},     {"99999999999x1", false, 0, 0},  {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted row has a width of 1280 or a height of 720, so a parser that accepted a text
        // but failed to write either value would be caught.
        int width = 1280, height = 720;
        const std::string fault = tamo::ParseWindowSize(c.text, width, height);
        EXPECT_EQ(fault.empty(), c.good) << fault;
        EXPECT_EQ(width, c.good ? c.width : 1280);
        EXPECT_EQ(height, c.good ? c.height : 720);
    }
}

}  // namespace
