#pragma once
// Markup that only print shows, written into the report page as the text of an inert script
// element of the class "print-copy". The browser reads such text as one piece, where as markup it
// would make every element of it, which the screen never shows, before it shows the report. Just
// before print lays the page out (the document event "vornprintcolumns", or "beforeprint" when a
// browser prints a saved page) the page's script puts the markup in place of its text.
#include "platform/core/cstring.h"
#include "report_builders/script_text.h"

// The page's script that puts the print copies in place; it runs before the other scripts that
// hear of print, so they find the copies in place.
inline constexpr const wchar_t* kPrintCopyScript =
    // Written without "<" and "&", which the page's markup would take for its own.
    L"function vornPrintCopies() { document.querySelectorAll('script.print-copy').forEach(function(s) {"
    L" s.insertAdjacentHTML('beforebegin', s.textContent); s.remove(); }); }"
    L" document.addEventListener('vornprintcolumns', vornPrintCopies);"
    L" window.addEventListener('beforeprint', vornPrintCopies);";

// The markup as print's copy. Markup that would end the script element early (or open a comment
// in it) is written as it is.
inline CString PrintCopy(const CString& markup) {
    if (!FitsInScriptText(markup)) return markup;
    return L"<script type=\"text/html\" class=\"print-copy\">" + markup + L"</script>";
}
