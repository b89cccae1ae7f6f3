/*
 * Checks that a listener for drawn text hears what a device context really draws, and nothing
 * else. A table pairs each drawing call with the texts expected from it. For each entry a fresh
 * memory context draws twice, once with the listener set and once after the earlier one is put
 * back, and the second pass must add nothing.
 */
#include "platform/ui/drawn_text_listener.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"

namespace {

struct DrawCase {
    const char* name;
    std::function<void(CDC&)> draw;
    std::vector<QString> heard;  // each text drawn, as it shows
};

// Every way a device context draws text is heard, once and as it shows; a measure draws nothing
// and is not heard; with the listener taken away again nothing more is.
TEST(DrawnTextListener, HearsEachTextAsItIsDrawnAndNothingThatIsOnlyMeasured) {
    // One advance for each of the three letters. The lambda holds the array by reference, so it
    // has to live as long as the table.
    const int dx[] = {7, 7, 7};
    const DrawCase cases[] = {
        {"TextOut", [](CDC& dc) { dc.TextOut(2, 2, CString(L"Anna Rossi")); }, {QStringLiteral("Anna Rossi")}},
        {"ExtTextOut with a width for each letter",
         [&dx](CDC& dc) { dc.ExtTextOut(2, 2, 0, nullptr, L"5ab", 3, dx); }, {QStringLiteral("5ab")}},
        {"ExtTextOut with no text", [](CDC& dc) { dc.ExtTextOut(2, 2, 0, nullptr, L"", 0, nullptr); }, {}},
        {"DrawText, one line", [](CDC& dc) {
             CRect box(0, 0, 300, 40);
             dc.DrawText(CString(L"Biology lab 1"), &box, DT_SINGLELINE);
         },
         {QStringLiteral("Biology lab 1")}},
        {"DrawText, lines of their own", [](CDC& dc) {
             CRect box(0, 0, 300, 100);
             dc.DrawText(CString(L"Monday\nTuesday"), &box, 0);
         },
         {QStringLiteral("Monday"), QStringLiteral("Tuesday")}},
        {"DrawText, a line cut short with an ellipsis", [](CDC& dc) {
             // The box is measured on the same context to fit exactly the shortened text, so the
             // cut falls in the same place whatever the font.
             CRect box(0, 0, dc.GetTextExtent(CString(L"Chem...")).cx, 40);
             dc.DrawText(CString(L"Chemistry lab 1"), &box, DT_SINGLELINE | DT_END_ELLIPSIS);
         },
         {QStringLiteral("Chem...")}},
        {"DrawText measuring", [](CDC& dc) {
             CRect box(0, 0, 0, 0);
             // DT_CALCRECT only works out the size of the box, so no text is expected.
             dc.DrawText(CString(L"Art room 1"), &box, DT_SINGLELINE | DT_CALCRECT);
         },
         {}},
        {"DrawText of the underline mark only", [](CDC& dc) {
             CRect box(0, 0, 300, 40);
             dc.DrawText(CString(L"&File"), &box, DT_SINGLELINE | DT_PREFIXONLY);
         },
         {}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(300, 100, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        std::vector<QString> heard;
        // The lambda refers to a vector local to this pass, so the earlier listener must be put
        // back before the pass ends.
        const vorn_ui::DrawnTextListener before =
            vorn_ui::ListenToDrawnText([&heard](const QString& text) { heard.push_back(text); });
        c.draw(dc);
        EXPECT_EQ(heard, c.heard);
        // Taken away, the listener hears nothing more.
        vorn_ui::ListenToDrawnText(before);
        c.draw(dc);
        EXPECT_EQ(heard, c.heard);
        // The bitmap is destroyed before the context, and a bitmap should not be deleted while it
        // is still selected.
        dc.SelectObject(old);
    }
}

}  // namespace
