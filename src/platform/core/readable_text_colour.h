#pragma once
// The colour of text drawn on a record's own colour, so that it can be read.
#include "platform/core/colors.h"

// The brightness of a colour as the eye weighs red, green and blue, from 0 (black) to 255.
int ColourBrightness(COLORREF colour);
// The colour for text on the background: the given text colour while it stands out from the
// background, else black on a light background and white on a dark one.
COLORREF ReadableTextColour(COLORREF background, COLORREF text);
