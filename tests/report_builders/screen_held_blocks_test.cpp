// The blocks of a long report that the page holds back from the browser's first look.
#include "report_builders/screen_held_blocks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The blocks in the order appended, each with its estimated height, and whether it is held: the
// blocks that start within the first screens are written as they are, those after held, unless
// no script element can hold their markup.
TEST(ScreenHeldBlocks, BlocksThatStartPastTheFirstScreensAreHeldInPlaceholdersOfTheirHeight) {
    constexpr long long kScreens = CScreenHeldBlocks::kFirstScreensHeight;
    const struct {
        const wchar_t* markup;
        long long height;
        bool held;
    } blocks[] = {
        {L"<div>1</div>", kScreens / 2, false},
        {L"<div>2</div>", kScreens / 2 - 1, false},
        {L"<div>3</div>", 1, false},  // starts a pixel above the end of the first screens
        {L"<div>4</div>", 30, true},
        {L"<div></script></div>", 20, false},
        {L"<div><!-- a --></div>", 20, false},
        {L"<div>7</div>", 40, true},
    };
    CScreenHeldBlocks held;
    CString out = L"<body>", expected = L"<body>";
    for (const auto& b : blocks) {
        held.Append(b.markup, b.height, out);
        if (b.held)
            expected += L"<div class=\"screen-held\" style=\"height:" + CString(std::to_wstring(b.height)) +
                        L"px;\"><script type=\"text/html\">" + b.markup + L"</script></div>";
        else
            expected += b.markup;
    }
    EXPECT_EQ(out.ToUtf8(), expected.ToUtf8());
}

}  // namespace
