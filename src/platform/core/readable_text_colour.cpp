#include "platform/core/readable_text_colour.h"

#include <cstdlib>

int ColourBrightness(COLORREF colour) {
    return (299 * GetRValue(colour) + 587 * GetGValue(colour) + 114 * GetBValue(colour)) / 1000;
}

COLORREF ReadableTextColour(COLORREF background, COLORREF text) {
    // Text whose brightness differs from its background's by less than about half the range
    // is hard to read.
    constexpr int kLeastDifference = 125;
    const int back = ColourBrightness(background);
    if (std::abs(ColourBrightness(text) - back) >= kLeastDifference) return text;
    return back >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}
