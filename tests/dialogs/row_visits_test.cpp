// Every record dialog's rows as a user meets them, checked in the saved plan: a row opened and
// left without typing changes nothing, a number too large for its row is refused naming the row
// and the numbers it takes, and a row's own special value (0 keeps, blank is none) is taken.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../frame/shell_fixture.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_spinner.h"
#include "dialog_steps.h"
#include "dialogs/absence_dlg.h"
#include "dialogs/activity_group_dlg.h"
#include "dialogs/contacts_dlg.h"
#include "dialogs/install_record_dialogs.h"
#include "dialogs/substitute_dlg.h"
#include "dialogs/task_dlg.h"
#include "dialogs/task_quota_dlg.h"
#include "model/xml_document.h"
#include "planner/diary_ctrl.h"

namespace {

// The rows of a tree in the order they are drawn, category rows left out.
std::vector<COptionTreeItem*> ValueRows(COptionTree& tree) {
    std::vector<COptionTreeItem*> rows;
    tree.EnumItems(
        nullptr,
        [](COptionTree*, COptionTreeItem* item, LPARAM list) -> int {
            if (!item->IsCategory() && item->GetKind() != COptionTreeItem::kPlain)
                reinterpret_cast<std::vector<COptionTreeItem*>*>(list)->push_back(item);
            return 1;
        },
        reinterpret_cast<LPARAM>(&rows));
    return rows;
}

// A number row: its label, the numbers it takes, and its text now.
struct NumberRow {
    COptionTreeItem* item;
    CString label;
    long long minimum, maximum;
    bool spinner;
};
std::vector<NumberRow> NumberRows(COptionTree& tree) {
    std::vector<NumberRow> rows;
    for (COptionTreeItem* item : ValueRows(tree)) {
        if (auto* spinner = dynamic_cast<COptionTreeItemSpinner*>(item))
            rows.push_back({item, item->GetLabel(), static_cast<long long>(spinner->GetMinimum()),
                            static_cast<long long>(spinner->GetMaximum()), true});
        else if (auto* edit = dynamic_cast<COptionTreeItemEdit*>(item); edit && edit->TakesNumbers())
            rows.push_back({item, item->GetLabel(), edit->GetNumberMinimum(), edit->GetNumberMaximum(), false});
    }
    return rows;
}
CString RowText(COptionTreeItem* item) {
    CString text;
    if (auto* spinner = dynamic_cast<COptionTreeItemSpinner*>(item)) text = spinner->GetText();
    else if (auto* edit = dynamic_cast<COptionTreeItemEdit*>(item)) edit->GetWindowText(text);
    return text;
}

class RowVisitsTest : public ShellTest, protected DialogSteps {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        InstallRecordDialogs();
        settings.GetWordList(WordList::Rewards) = {L"Class teacher", L"Library"};
        Load("small-dated.xml");
        // A task whose meeting is not an hour: the hours dialog's Meeting row must keep it.
        Data().m_arrActivities[1].m_tsMeeting = COleDateTimeSpan(150 / 1440.0);
        Data().DiscardUndo();
    }
    CScheduleData& Data() { return application.data; }
    std::wstring SavedText() {
        CXmlDocument doc;
        Data().WriteXml(doc);
        return doc.GetDoc().str();
    }
    void ChooseTab(int key) {
        Contacts().GetTabs().SelectTabByKey(key);
        Contacts().SendMessage(CMyVerticalTabCtrl::kSelected, static_cast<WPARAM>(key), 0);
        vorn_test::ProcessEvents();
    }
    // What the program said, in boxes of the windows and in the plan's questions.
    std::vector<CString> Boxes() const {
        std::vector<CString> texts;
        for (const auto& box : answerer.m_messageBoxes) texts.push_back(box.text);
        for (const CString& text : answers.asked) texts.push_back(text);
        return texts;
    }
    void ForgetBoxes() {
        answerer.m_messageBoxes.clear();
        answers.asked.clear();
    }

    // One dialog as the planner opens it: the steps run inside it; on OK its caller stores what
    // it wrote, as the program does.
    struct DialogCase {
        const char* name;
        std::function<void(RowVisitsTest&, const std::function<void(CRecordDialog&)>&)> run;
    };
    static std::vector<DialogCase> Dialogs();

    // The contacts page's Edit on the tab (its first card, or the first two together).
    void EditOnTab(int tab, int together, const std::function<void(CRecordDialog&)>& steps) {
        ChooseTab(tab);
        CCardsCtrlBody& cards = Contacts().GetCards().m_wndBody;
        cards.m_arrSelection.clear();
        for (int k = 0; k < together; ++k) cards.m_arrSelection.push_back(cards.m_arrCards.at(k)->m_nId);
        const bool opened = WithDialogOf<CContactsDlg>([&] { frame->SendMessage(WM_COMMAND, ID_CONTACTS_EDIT); },
                                                       [&](CContactsDlg& dlg) { steps(dlg); });
        ASSERT_TRUE(opened);
        vorn_test::ProcessEvents();
    }
    // A dialog run on a record of the plan, written in place on OK.
    template <class Dlg>
    static void Run(Dlg& dlg, const std::function<void(CRecordDialog&)>& steps) {
        RunModal(dlg, [&] { steps(dlg); });
    }

    // Every value row opened as the planner opens it and left for the next one, typing nothing:
    // text, number, list and date rows by a click into their value, the others by a click on
    // the label and Return. The last one is left for a click on the first row's label.
    static void VisitEveryRow(CRecordDialog& dlg) {
        COptionTree& tree = dlg.Tree();
        const std::vector<COptionTreeItem*> rows = ValueRows(tree);
        for (COptionTreeItem* row : rows) {
            const int kind = row->GetKind();
            if (kind == COptionTreeItem::kEdit || kind == COptionTreeItem::kSpinner ||
                kind == COptionTreeItem::kComboBox || kind == COptionTreeItem::kDate) {
                ClickValue(tree, row);
            } else {
                ClickLabel(tree, row);
                Key(Qt::Key_Return);
                vorn_test::ProcessEvents();
            }
        }
        if (!rows.empty()) ClickLabel(tree, rows.front());
    }
    static void ClickLabel(COptionTree& tree, COptionTreeItem* row) {
        option_tree_input::ScrollIntoView(tree, row);
        vorn_test::Click(&tree.GetList(), CPoint(60, row->GetContentY() - tree.GetScrollPosition() + 8));
        vorn_test::ProcessEvents();
    }
    // Replaces a row's text with the typed one and leaves the row for another one's label.
    static void TypeInto(COptionTree& tree, COptionTreeItem* row, const wchar_t* text, COptionTreeItem* other) {
        option_tree_input::EnterText(tree, row, text);
        ClickLabel(tree, other);
    }
};

std::vector<RowVisitsTest::DialogCase> RowVisitsTest::Dialogs() {
    using Steps = const std::function<void(CRecordDialog&)>&;
    return {
        {"class", [](RowVisitsTest& t, Steps s) { t.EditOnTab(0, 0, s); }},
        {"teacher", [](RowVisitsTest& t, Steps s) { t.EditOnTab(1, 0, s); }},
        {"assistant", [](RowVisitsTest& t, Steps s) { t.EditOnTab(2, 0, s); }},
        {"room", [](RowVisitsTest& t, Steps s) { t.EditOnTab(3, 0, s); }},
        {"equipment", [](RowVisitsTest& t, Steps s) { t.EditOnTab(4, 0, s); }},
        {"two classes", [](RowVisitsTest& t, Steps s) { t.EditOnTab(0, 2, s); }},
        {"two teachers", [](RowVisitsTest& t, Steps s) { t.EditOnTab(1, 2, s); }},
        {"task",
         [](RowVisitsTest& t, Steps s) {
             CTaskDlg dlg(&t.Data().m_arrActivities[1], nullptr);
             Run(dlg, s);
         }},
        {"hours of the tasks",
         [](RowVisitsTest& t, Steps s) {
             CDiaryCtrl diary;
             for (int k = 0; k < 3; ++k) {
                 diary.AddRow(L"", 0, 0, 6, 0, t.Data().m_arrActivities[k].m_nId, L"", 0);
                 diary.m_arrRows.back().m_bFlagged = TRUE;
             }
             diary.m_nSelectionKind = CDiaryCtrl::kSelectRows;
             t.Data().SetCurrentEntity(t.Data().m_arrActivities[1].m_arrMembers.front());
             CTaskQuotaDlg dlg(&diary, nullptr);
             Run(dlg, s);
         }},
        {"absence",
         [](RowVisitsTest& t, Steps s) {
             auto entity = std::find_if(t.Data().m_arrEntities.begin(), t.Data().m_arrEntities.end(),
                                        [](const CEntity& e) { return !e.m_arrAbsences.empty(); });
             ASSERT_NE(entity, t.Data().m_arrEntities.end());
             CAbsenceDlg dlg(CString(), &entity->m_arrAbsences.front(), nullptr);
             Run(dlg, s);
         }},
        {"task group",
         [](RowVisitsTest& t, Steps s) {
             ASSERT_FALSE(t.Data().m_arrGroups.empty());
             CActivityGroupDlg dlg(&t.Data().m_arrGroups.front(), nullptr);
             Run(dlg, s);
         }},
        {"stand-in",
         [](RowVisitsTest& t, Steps s) {
             auto entry = std::find_if(t.Data().m_arrEntries.begin(), t.Data().m_arrEntries.end(),
                                       [](const CTimetableEntry& e) { return !e.m_arrReplacements.empty(); });
             ASSERT_NE(entry, t.Data().m_arrEntries.end());
             CSubstituteDlg dlg(&entry->m_arrReplacements.front(), &*entry, CString(), 1, nullptr);
             entry->GetMissingMembers(t.Data(), dlg.m_candidates);
             Run(dlg, s);
         }},
    };
}

}  // namespace

// Each dialog opened, every row visited without typing, OK: the saved plan is byte for byte as
// before, and nothing was said.
TEST_F(RowVisitsTest, AVisitedRowChangesNothing) {
    for (const DialogCase& c : Dialogs()) {
        const std::wstring before = SavedText();
        ForgetBoxes();
        c.run(*this, [](CRecordDialog& dlg) {
            VisitEveryRow(dlg);
            PressButton(dlg, IDOK);
            EXPECT_FALSE(IsOpen(dlg));
        });
        EXPECT_EQ(Boxes(), std::vector<CString>()) << c.name;
        const std::wstring after = SavedText();
        size_t at = 0;
        while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
        EXPECT_TRUE(after == before) << c.name << ": the saved plan changed at "
                                     << CString(before.substr(at > 200 ? at - 200 : 0, 400).c_str()).ToUtf8() << "\n---\n"
                                     << CString(after.substr(at > 200 ? at - 200 : 0, 400).c_str()).ToUtf8();
    }
}

// Every number row given a number too large for it: refused as it is left, naming the row and the
// numbers it takes; a count row keeps its text and OK keeps the plan's value, a spinner holds its
// largest number.
TEST_F(RowVisitsTest, ANumberTooLargeIsRefusedNamingTheRowAndItsRange) {
    int rows = 0;
    for (const DialogCase& c : Dialogs()) {
        const std::wstring before = SavedText();
        std::vector<NumberRow> spinners;
        c.run(*this, [&](CRecordDialog& dlg) {
            const std::vector<NumberRow> numbers = NumberRows(dlg.Tree());
            const std::vector<COptionTreeItem*> all = ValueRows(dlg.Tree());
            for (const NumberRow& row : numbers) {
                ++rows;
                const CString shown = RowText(row.item);
                ForgetBoxes();
                COptionTreeItem* other = row.item == all.front() ? all.back() : all.front();
                TypeInto(dlg.Tree(), row.item, L"99999999999", other);
                CString range;
                range.Format(L" takes %snumbers from %lld to %lld: ",
                             row.label == L"Meeting" && c.name == std::string("hours of the tasks") ? L"0 or " : L"",
                             row.minimum, row.maximum);
                const std::vector<CString> said = Boxes();
                ASSERT_EQ(said.size(), 1u) << c.name << " " << row.label.ToUtf8();
                EXPECT_EQ(said[0].Find(row.label + range + (row.spinner ? L"99999999999" : L"\"99999999999\"")), 0)
                    << c.name << ": " << said[0].ToUtf8();
                CString max;
                max.Format(L"%lld", row.maximum);
                EXPECT_EQ(RowText(row.item), row.spinner ? max : shown) << c.name << " " << row.label.ToUtf8();
                if (row.spinner) spinners.push_back(row);
            }
            if (spinners.empty()) {
                PressButton(dlg, IDOK);
                EXPECT_FALSE(IsOpen(dlg)) << c.name;
            }
        });
        if (spinners.empty()) {
            EXPECT_TRUE(SavedText() == before) << c.name << ": the saved plan changed";
        }
    }
    EXPECT_GE(rows, 10);
}

// A row's own special value is taken as typed: the hours dialog's Meeting 0 keeps every task's
// meeting, and a count left blank stores 0 (no limit), without a word.
TEST_F(RowVisitsTest, ARowsSpecialValueIsTaken) {
    const std::wstring before = SavedText();
    Dialogs()[8].run(*this, [&](CRecordDialog& dlg) {
        auto& quota = static_cast<CTaskQuotaDlg&>(dlg);
        COptionTreeItem* other = ValueRows(dlg.Tree()).front();
        TypeInto(dlg.Tree(), quota.m_meetingRow, L"3", other);
        TypeInto(dlg.Tree(), quota.m_meetingRow, L"0", other);
        EXPECT_EQ(quota.m_meetingRow->GetText(), CString(L"0"));
        PressButton(dlg, IDOK);
    });
    EXPECT_EQ(Boxes(), std::vector<CString>());
    EXPECT_TRUE(SavedText() == before) << "Meeting 0 keeps each task's own";

    const struct {
        int tab;
        UINT row;
    } counts[] = {{1, IDS_DLG_CONTACTS_WINDOWS}, {1, IDS_DLG_CONTACTS_DAYS}, {4, IDS_DLG_CONTACTS_OVERLAPS}};
    for (const auto& c : counts) {
        ForgetBoxes();
        int id = 0;
        EditOnTab(c.tab, 0, [&](CRecordDialog& dlg) {
            id = static_cast<CContactsDlg&>(dlg).m_record->m_nId;
            for (const NumberRow& row : NumberRows(dlg.Tree()))
                if (row.label == LoadResString(c.row)) TypeInto(dlg.Tree(), row.item, L"", ValueRows(dlg.Tree()).front());
            PressButton(dlg, IDOK);
        });
        EXPECT_EQ(Boxes(), std::vector<CString>()) << c.row;
        const CEntity& e = *Data().FindEntity(id);
        EXPECT_EQ(c.row == IDS_DLG_CONTACTS_WINDOWS ? e.m_nAllowedWindows
                  : c.row == IDS_DLG_CONTACTS_DAYS  ? e.m_nDays
                                                    : e.m_nOverlaps,
                  0)
            << c.row;
    }
}
