#pragma once
// The blocks of a long report past its first screens (bands of a table's rows, a person's page, a
// day's page) held back from the browser's first look at the page: each is written as the text of
// an inert script element in a placeholder of the height the block is estimated at, which the
// browser reads as one piece of text rather than making and styling its elements. The page then
// shows its first screens as soon as it has read them, and the page's script puts the held blocks
// in place of their placeholders, in order, once they are there to place (the browser view gives a
// page their texts once it is on screen), a few at a time between its frames, so that the window
// goes on answering meanwhile. Whatever needs the whole report has them
// all put in place at once first: print and its layout ("vornprintcolumns", "beforeprint"), and
// the selection of the whole page (select all, and so copy).
#include "platform/core/cstring.h"

// The page's script; it runs before the other scripts that hear of print, so they find every
// block in place.
inline constexpr const wchar_t* kScreenHeldScript =
    // Written without "<" and "&", which the page's markup would take for its own. A slice of
    // the placing puts at least one block in place, and ends once it has taken a few
    // milliseconds; the next starts after the next frame is drawn (or after a while in a page
    // that draws no frames, being hidden). The held blocks are looked up once a slice: each
    // lookup walks the page. A block whose text the page has not been given yet (its script
    // element marked "data-later", see the browser view) waits for it, and so do those after it:
    // the placing stops there and starts again once the page hears "vornlatertexts". A page that
    // holds no block asks for no frame.
    L"function vornPlaceHeld(all) { var held = document.querySelectorAll('div.screen-held'),"
    L" until = performance.now() + 8, placed = 0;"
    L" while (held.length > placed) { var block = held[placed];"
    L" if (block.firstChild.hasAttribute('data-later')) return false; ++placed;"
    L" block.insertAdjacentHTML('beforebegin', block.firstChild.textContent); block.remove();"
    L" if (!all && performance.now() > until) return held.length > placed; }"
    L" return false; }"
    L" function vornAfterFrame(next) { var done = false;"
    L" function go() { if (!done) { done = true; next(); } }"
    L" requestAnimationFrame(function() { setTimeout(go, 0); }); setTimeout(go, 100); }"
    L" var vornPlacing = false;"
    L" function vornPlaceHeldInTurns() { vornPlacing = vornPlaceHeld(false);"
    L" if (vornPlacing) vornAfterFrame(vornPlaceHeldInTurns); }"
    L" function vornStartPlacing() { if (!vornPlacing && document.querySelector('div.screen-held')) {"
    L" vornPlacing = true; vornAfterFrame(vornPlaceHeldInTurns); } }"
    L" window.addEventListener('load', vornStartPlacing);"
    L" document.addEventListener('vornlatertexts', vornStartPlacing);"
    L" function vornPlaceAllHeld() { vornPlaceHeld(true); }"
    L" document.addEventListener('vornprintcolumns', vornPlaceAllHeld);"
    L" window.addEventListener('beforeprint', vornPlaceAllHeld);"
    // Select all starts its selection at the body; a selection that the pointer starts in the
    // report takes what is in place, and needs no wait.
    L" document.addEventListener('selectstart', function(e) {"
    L" if (e.target === document.body || e.target === document.documentElement) vornPlaceHeld(true); });";

// Appends the blocks of one report in order, holding back those that start past the first screens.
class CScreenHeldBlocks {
public:
    // The height that the first screens come to: a tall window's page, with room to scroll on (a
    // new report shows at the zoom of 1).
    static constexpr long long kFirstScreensHeight = 2000;

    // Appends the block, estimated at height pixels high: as markup while the blocks before it are
    // estimated to fill less than the first screens, else held. A block whose markup no script
    // element can hold is always written as markup.
    void Append(const CString& block, long long height, CString& out);

private:
    long long m_heightBefore = 0;
};
