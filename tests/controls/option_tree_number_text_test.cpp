// Number rows, the spinner and the counted text row alike: a typed text that is no whole number
// is refused when the row is left, saying which row refused what, and the row keeps its number;
// while it is typed, readers of the row get the number it had, never the text's leading digits.
#include <gtest/gtest.h>

#include <string>

#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_spinner.h"
#include "controls/option_tree_number_text.h"
#include "option_tree_fixture.h"
#include "platform/ui/scripted_answerer.h"

TEST(RowNumber, ReadsWholeNumbersOnly) {
    struct Case {
        const wchar_t* text;
        bool read;
        int value;
    };
    const Case cases[] = {
        {L"12", true, 12},  {L" 7 ", true, 7},    {L"", true, 0},           {L"-3", true, -3},
        {L"+4", true, 4},   {L"3x", false, 0},    {L"01/09/20200", false, 0}, {L"x3", false, 0},
        {L"1 2", false, 0}, {L"1.5", false, 0},   {L"-", false, 0},
    };
    for (const Case& c : cases) {
        int value = -99;
        EXPECT_EQ(ReadRowNumber(c.text, value), c.read) << CString(c.text).ToUtf8();
        if (c.read) EXPECT_EQ(value, c.value) << CString(c.text).ToUtf8();
    }
}

namespace {

// A number row of either kind under one group, holding 30 when the test starts.
struct NumberRow {
    const char* kind;
    COptionTreeItem* item;
    CWnd* typing;  // the window the keys go to
    CString Text() const {
        CString text;
        typing->GetWindowText(text);
        return text;
    }
};

}  // namespace

TEST_F(OptionTreeTest, NumberRowsRefuseWhatIsNoNumberWhenLeftAndKeepTheirNumber) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    auto* spinner = Add<COptionTreeItemSpinner>(group, L"Maximum tabs");
    ASSERT_TRUE(spinner->CreateSpinnerWindow(0x40400, 30, 1, 99));
    auto* count = Add<COptionTreeItemEdit>(group, L"Free periods");
    ASSERT_TRUE(count->CreateEditWindow(0, OT_EDIT_NUMERICAL));
    count->SetWindowText(L"30");
    tree->ExpandAllItems();
    const NumberRow rows[] = {{"spinner", spinner, &spinner->Edit()}, {"count", count, count}};
    struct Case {
        const wchar_t* typed;
        const wchar_t* shown;  // after the row is left
        bool refused;
    };
    const Case cases[] = {
        {L"3x", L"30", true}, {L"01/09/20200", L"30", true}, {L"abc", L"30", true},
        {L"12", L"12", false}, {L"7", L"7", false},
    };
    for (const NumberRow& row : rows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row.kind) + " " + CString(c.typed).ToUtf8());
            row.typing->SetWindowText(L"30");
            CScriptedAnswerer answerer;
            vorn_test::Click(&List(), ValuePoint(row.item));
            ASSERT_TRUE(row.item->IsEditing());
            CWnd* focus = CWnd::GetFocus();
            ASSERT_NE(focus, nullptr);
            vorn_test::KeyPress(focus, Qt::Key_A, QString(), Qt::ControlModifier);
            vorn_test::KeyPress(focus, Qt::Key_Delete);
            for (const wchar_t* k = c.typed; *k; ++k)
                vorn_test::KeyPress(CWnd::GetFocus(), Qt::Key_unknown, QString(QChar(static_cast<char16_t>(*k))));
            EXPECT_EQ(row.Text(), CString(c.typed)) << "every key is taken while typing, without a word";
            EXPECT_TRUE(answerer.m_messageBoxes.empty());
            if (row.item == spinner) {
                int value = 0;
                spinner->GetIntValue(value);
                EXPECT_EQ(value, c.refused ? 30 : std::stoi(CString(c.typed).ToUtf8()));
            }
            vorn_test::Click(&List(), LabelPoint(group));
            vorn_test::ProcessEvents();
            EXPECT_FALSE(row.item->IsEditing());
            EXPECT_EQ(row.Text(), CString(c.shown));
            ASSERT_EQ(answerer.m_messageBoxes.size(), c.refused ? 1u : 0u);
            if (!c.refused) continue;
            const std::wstring said = answerer.m_messageBoxes[0].text.GetString();
            EXPECT_NE(said.find(row.item->GetLabel().GetString()), std::wstring::npos);
            EXPECT_NE(said.find(std::wstring(L"\"") + c.typed + L"\""), std::wstring::npos);
            EXPECT_NE(said.find(L"\"30\""), std::wstring::npos) << "the number the row keeps";
        }
    }
}
