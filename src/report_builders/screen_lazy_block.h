#pragma once
// The blocks of a long report (a person's week, a day's table, a section of the problems) that
// the screen lays out only as they come near the window: the engine then shows the first sheets
// of a page of many at once, where it would otherwise lay out every block first. Until a block
// is laid out it takes the height its rows are estimated at, and later the height it was last
// laid out at; selection, copy and keys reach its text as before. A block is as wide as what it
// holds, so that a table wider than the window still shows whole. Print, and the page laid out
// as it prints (the root's class "printing"), lay every block out as ever.
#include "platform/core/cstring.h"

// The report page's style rule for these blocks.
inline constexpr const wchar_t* kScreenLazyRule =
    L" @media screen { html:not(.printing) .screen-lazy { content-visibility:auto; width:fit-content; }"
    L" html:not(.printing) .screen-lazy.centred { margin-left:auto; margin-right:auto; } }";

// The attributes of such a block holding content, centred or at the start of the line as what it
// holds would stand without it: its class, and the height it counts for until it is laid out
// (no width), of each table row in the content at lines of text of the font's size. Callers
// count lines high rather than low: as the last blocks are laid out after Ctrl+End, the page
// then shrinks, and the window stays at its end.
CString ScreenLazyAttributes(const CString& content, int fontSize, int linesPerRow, bool centred);
// The height in pixels that content is estimated at, as above: each table row in it at lines of
// text of the font's size.
long long EstimatedHeight(const CString& content, int fontSize, int linesPerRow);
