// Text on a record's colour stays readable.
#include "platform/core/readable_text_colour.h"

#include <gtest/gtest.h>

// The fixture plans' pale and dark record colours with the text colours they came with.
TEST(ReadableTextColour, TextOnARecordColourStaysReadable) {
    struct Case {
        COLORREF background, text, expected;
        const char* what;
    };
    const Case cases[] = {
        {RGB(0xFF, 0xD2, 0xD2), RGB(255, 255, 255), RGB(0, 0, 0), "white on pale pink"},
        {RGB(0xDC, 0xF0, 0xC8), RGB(255, 255, 255), RGB(0, 0, 0), "white on pale green"},
        {RGB(0x1F, 0x77, 0xB4), RGB(0, 0, 0), RGB(255, 255, 255), "black on dark blue"},
        {RGB(0x8C, 0x56, 0x4B), RGB(255, 255, 255), RGB(255, 255, 255), "white on brown stays"},
        {RGB(0xD2, 0xD2, 0xFF), RGB(0, 0, 0), RGB(0, 0, 0), "black on pale blue stays"},
        {RGB(0xFF, 0xFF, 0xCC), RGB(0, 0, 255), RGB(0, 0, 255), "a chosen blue that reads stays"},
        {RGB(0x7F, 0x7F, 0x7F), RGB(0, 0, 0), RGB(0, 0, 0), "black on mid grey stays"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadableTextColour(c.background, c.text), c.expected) << c.what;
}
