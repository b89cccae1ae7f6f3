/*
 * Writes blocks straight out until the heights before them reach the first screens' limit; later
 * ones that fit go inside an inert script, in a div that reserves their height.
 */
#include "report_builders/screen_held_blocks.h"

#include <string>

#include "report_builders/script_text.h"

void CScreenHeldBlocks::Append(const CString& block, long long height, CString& out) {
    const bool held = m_heightBefore >= kFirstScreensHeight && FitsInScriptText(block);
    m_heightBefore += height;
    if (!held) {
        out += block;
        return;
    }
    out += CString(L"<div class=\"screen-held\" style=\"height:" + std::to_wstring(height) + L"px;\">") +
           L"<script type=\"text/html\">";
    out += block;
    out += L"</script></div>";
}
