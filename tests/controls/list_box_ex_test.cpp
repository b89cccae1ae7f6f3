// The editable list: when an in-place edit commits, cancels or removes its line; moving and
// sorting lines; copying and pasting them as text; the picture with the editor and the bar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "controls/list_box_ex.h"
#include "controls/app_recent_documents.h"
#include "controls/list_box_ex_button_bar.h"
#include "controls/xml_file_list_box.h"
#include "language_pack_fixture.h"
#include "platform/ui/in_memory_clipboard.h"
#include "platform/ui/scripted_answerer.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"
#include "recording_wnd.h"
#include "../platform/ui/frame_picture.h"

namespace {

class BrowseCountingList : public CListBoxEx {
public:
    int browsed = 0;
    void OnBrowse(int) override { ++browsed; }
};

// The bar keeps working on the list it is given here, so the list is declared before it and is
// destroyed after it. The window called other lies below both and serves as a place for the focus
// to go.
struct ListBoxFixture : EnglishPackTest {
    RecordingWnd host{420, 300};
    BrowseCountingList list;
    CListBoxExButtonBar bar{list};
    CWnd other;

    void SetUp() override {
        // The base makes the English pack current, which has to happen before the controls are
        // created.
        EnglishPackTest::SetUp();
        ASSERT_TRUE(list.Create(0, CRect(10, 40, 400, 240), &host, 1030));
        ASSERT_TRUE(bar.Create(L"Events", CRect(10, 10, 400, 36), &host, 1031));
        other.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 250, 400, 290), &host, 9);
    }
    // Adds to what is there, so a loop over cases calls ResetContent first. The data restart at
    // 100 on each call: three lines get 100, 101 and 102. The index returned by AddString is used,
    // so the data follow the line wherever it was put.
    void Fill(std::initializer_list<const wchar_t*> lines) {
        DWORD_PTR data = 100;
        for (const wchar_t* line : lines) list.SetItemData(list.AddString(line), data++);
    }
    std::vector<CString> Lines() const {
        std::vector<CString> out;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            out.push_back(text);
        }
        return out;
    }
};

}  // namespace

// All cases share one list and one editor, so each pass also shows that the edit before it left
// nothing behind. A line index equal to the count, here 2 after Ada and Ben, opens a new line, and
// cancelling must take that line away again, whereas cancelling on an existing line restores its
// old text.
TEST_F(ListBoxFixture, EditorCommitsCancelsOrRemovesTheLine) {
    enum class End { Enter, Escape, ClickElsewhere };
    struct Case {
        const char* name;
        int line;  // 2: a new line at the end
        const wchar_t* typed;
        End end;
        std::vector<CString> lines;
    };
    const Case cases[] = {
        {"a new line cancelled goes", 2, L"", End::Escape, {L"Ada", L"Ben"}},
        {"a new line cancelled with text goes", 2, L"Cy", End::Escape, {L"Ada", L"Ben"}},
        {"a new line committed stays", 2, L"Cy", End::Enter, {L"Ada", L"Ben", L"Cy"}},
        {"an emptied line goes on commit", 0, L"", End::Enter, {L"Ben"}},
        {"an emptied line stays on cancel", 0, L"", End::Escape, {L"Ada", L"Ben"}},
        {"a changed line", 1, L"Bea", End::Enter, {L"Ada", L"Bea"}},
        {"a click elsewhere commits", 1, L"Bo", End::ClickElsewhere, {L"Ada", L"Bo"}},
    };
    for (const auto& c : cases) {
        list.ResetContent();
        Fill({L"Ada", L"Ben"});
        list.BeginEdit(c.line);
        // The typed text and the closing key go straight to the editor, so the case is pointless
        // unless it is open.
        ASSERT_TRUE(list.GetEditor().IsWindowVisible()) << c.name;
        list.GetEditor().SetWindowText(c.typed);
        switch (c.end) {
        case End::Enter: vorn_test::KeyPress(&list.GetEditor(), Qt::Key_Return, "\r"); break;
        case End::Escape: vorn_test::KeyPress(&list.GetEditor(), Qt::Key_Escape); break;
        // No key is sent here: the loss of the focus alone has to commit the text.
        case End::ClickElsewhere: other.SetFocus(); break;
        }
        EXPECT_EQ(Lines(), c.lines) << c.name;
        EXPECT_FALSE(list.GetEditor().IsWindowVisible()) << c.name;
        EXPECT_EQ(list.GetEditedItem(), -1) << c.name;
    }
    // Fill gave Ada the value 100. Renaming her to Ann must not lose it, as it would if the commit
    // replaced the line without carrying its data over.
    list.ResetContent();
    Fill({L"Ada"});
    list.BeginEdit(0);
    list.GetEditor().SetWindowText(L"Ann");
    vorn_test::KeyPress(&list.GetEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(list.GetItemData(0), 100u) << "the line keeps its data";
}

TEST_F(ListBoxFixture, TheBrowseButtonKeepsTheEditorOpen) {
    Fill({L"plan.xml"});
    list.BeginEdit(0);
    CInPlaceButton& button = list.GetBrowseButton();
    ASSERT_TRUE(button.IsWindowVisible());
    CRect r;
    button.GetClientRect(&r);
    vorn_test::Click(&button, r.CenterPoint());
    EXPECT_EQ(list.browsed, 1);
    EXPECT_TRUE(list.GetEditor().IsWindowVisible());
    EXPECT_EQ(list.GetEditedItem(), 0);
}

TEST_F(ListBoxFixture, MovingAndSortingLines) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<CString> lines;
    };
    // The key goes to the list itself, which takes the focus first.
    auto altKey = [this](int key) {
        list.SetFocus();
        vorn_test::KeyPress(&list, key, QString(), Qt::AltModifier);
    };
    // In a list with multiple selection the selected lines and the caret are separate, so both are
    // set. Index -1 with FALSE clears the whole selection first, which leaves exactly one line
    // selected.
    auto select = [this](int i) {
        list.SetSel(-1, FALSE);
        list.SetSel(i, TRUE);
        list.SetCaretIndex(i);
    };
    const Case cases[] = {
        {"up on the first line", [&] { list.MoveItemUp(0); }, {L"b", L"A", L"c"}},
        {"down on the last line", [&] { list.MoveItemDown(2); }, {L"b", L"A", L"c"}},
        {"Alt+Down", [&] { select(0); altKey(Qt::Key_Down); }, {L"A", L"b", L"c"}},
        {"Alt+Up", [&] { select(2); altKey(Qt::Key_Up); }, {L"b", L"c", L"A"}},
        {"sort ignores case", [&] { list.SortItems(); }, {L"A", L"b", L"c"}},
        {"sort from the bar", [&] { bar.RunCommand(CListBoxExButtonBar::kSort); }, {L"A", L"b", L"c"}},
    };
    for (const auto& c : cases) {
        list.ResetContent();
        Fill({L"b", L"A", L"c"});
        c.act();
        EXPECT_EQ(Lines(), c.lines) << c.name;
    }
}

// Delete, F2 and the bar's Delete act on the line shown selected, wherever the mouse and then
// the arrow keys put it; with no line selected they do nothing.
TEST_F(ListBoxFixture, DeleteAndF2ActOnTheLineShownSelected) {
    enum class Act { DeleteKey, F2, BarDelete };
    struct Case {
        const char* name;
        int clicked;  // -1: no click
        std::vector<int> arrows;
        Act act;
        std::vector<CString> lines;
        int edited;
    };
    const Case cases[] = {
        {"Delete on the clicked line", 1, {}, Act::DeleteKey, {L"Art", L"English", L"French"}, -1},
        {"Delete after Down", 1, {Qt::Key_Down}, Act::DeleteKey, {L"Art", L"Economics", L"French"}, -1},
        {"Delete after Down, Down and Up", 1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, Act::DeleteKey,
         {L"Art", L"Economics", L"French"}, -1},
        {"Delete after Up", 1, {Qt::Key_Up}, Act::DeleteKey, {L"Economics", L"English", L"French"}, -1},
        {"bar's Delete after Down", 1, {Qt::Key_Down}, Act::BarDelete, {L"Art", L"Economics", L"French"}, -1},
        {"F2 on the clicked line", 1, {}, Act::F2, {L"Art", L"Economics", L"English", L"French"}, 1},
        {"F2 after Down", 1, {Qt::Key_Down}, Act::F2, {L"Art", L"Economics", L"English", L"French"}, 2},
        {"Delete with nothing selected", -1, {}, Act::DeleteKey, {L"Art", L"Economics", L"English", L"French"}, -1},
        {"F2 with nothing selected", -1, {}, Act::F2, {L"Art", L"Economics", L"English", L"French"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.ResetContent();
        Fill({L"Art", L"Economics", L"English", L"French"});
        list.SetFocus();
        if (c.clicked >= 0) {
            CRect row;
            // The click goes through the mouse path instead of SetSel, because the selection made
            // by the mouse and the one moved by the arrows have to agree.
            list.GetItemRect(c.clicked, &row);
            vorn_test::Click(&list, row.CenterPoint());
        }
        for (int key : c.arrows) vorn_test::KeyPress(&list, key);
        // Pending events are handled before the command, so it meets the selection in its final
        // state.
        vorn_test::ProcessEvents();
        switch (c.act) {
        case Act::DeleteKey: vorn_test::KeyPress(&list, Qt::Key_Delete); break;
        case Act::F2: vorn_test::KeyPress(&list, Qt::Key_F2); break;
        case Act::BarDelete: bar.RunCommand(CListBoxExButtonBar::kDelete); break;
        }
        vorn_test::ProcessEvents();
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(list.GetEditedItem(), c.edited);
        // The F2 cases leave the editor open. It is closed here, before the next pass empties the
        // list under it.
        if (list.GetEditedItem() >= 0) list.EndEdit(TRUE);
    }
}

// The clipboard object is never handed to the list; it only has to exist while the list copies and
// pastes.
TEST_F(ListBoxFixture, CopyAndPasteCarryUnicodeLines) {
    CInMemoryClipboard clipboard;
    Fill({L"Ωmega", L"Zoë"});
    list.CopyItems();
    // Nothing was selected, and still both lines are copied. Each one ends in a line feed, the
    // last included.
    EXPECT_EQ(clipboard.GetText(), L"Ωmega\nZoë\n");

    struct Case {
        const char* name;
        const wchar_t* text;
        std::vector<CString> added;
    };
    // The text is split at line feeds and each piece is trimmed. The second case gives a piece
    // with blanks around rar and a carriage return at its end, then a tab, r and a carriage
    // return, which leave rar and r. A piece with nothing left after trimming adds no line.
    const Case cases[] = {
        {"the last line without a line feed is kept", L"one\ntwo", {L"one", L"two"}},
        {"carriage returns and blanks are trimmed", L"  rar \r\n\tr\r\n", {L"rar", L"r"}},
        {"empty lines add nothing", L"\n\n  \nx\n", {L"x"}},
        {"non-Latin text", L"שלום\n", {L"שלום"}},
    };
    for (const auto& c : cases) {
        list.ResetContent();
        clipboard.SetText(c.text);
        list.PasteItems();
        EXPECT_EQ(Lines(), c.added) << c.name;
    }
}

// The lists of the dialogs are list boxes of a template, taken over after the dialog gave them
// its font: the taken list gets its styles, becomes a drag list, and edits in that font.
TEST_F(ListBoxFixture, ADialogsListBoxTakenOverEditsInItsFontPicture) {
    list.ShowWindow(SW_HIDE);  // new children lie beneath their siblings
    bar.ShowWindow(SW_HIDE);
    // Created without extended selection, keyboard input, scroll bar or client edge, so the style
    // checks below can only succeed if taking the control over adds them.
    HWND control = ::CreateWindowEx(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10,
                                    40, 390, 200, host.m_hWnd, reinterpret_cast<HMENU>(1050), nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    ::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    CXmlFileListBox files;
    // The font was set before this call, so the list cannot learn of it from a WM_SETFONT message
    // of its own and has to ask the control for it.
    ASSERT_TRUE(files.SubclassWindow(control));
    CListBoxExButtonBar buttons{files};
    ASSERT_TRUE(buttons.Create(L"Events", CRect(10, 10, 400, 36), &host, 1051));
    // Comparing with the whole mask demands all three styles; a plain test for non-zero would pass
    // with one.
    EXPECT_EQ(files.GetStyle() & (LBS_EXTENDEDSEL | LBS_WANTKEYBOARDINPUT | WS_VSCROLL),
              static_cast<DWORD>(LBS_EXTENDEDSEL | LBS_WANTKEYBOARDINPUT | WS_VSCROLL));
    EXPECT_TRUE(files.GetExStyle() & WS_EX_CLIENTEDGE);
    for (const wchar_t* line : {L"Parents' evening.xml", L"Sports day.xml", L"Concert.xml"}) files.AddString(line);
    files.BeginEdit(1);
    ASSERT_EQ(files.GetEditedItem(), 1);
    EXPECT_TRUE(files.GetEditor().IsWindowVisible());
    EXPECT_TRUE(files.GetBrowseButton().IsWindowVisible());
    ASSERT_NE(files.GetFont(), nullptr);
    // The handles are compared, since two CFont objects can stand for the same font.
    EXPECT_EQ(files.GetEditor().GetFont()->GetSafeHandle(), files.GetFont()->GetSafeHandle());
    // Hovering makes the sort button hot, so the picture shows that state together with the open
    // editor.
    vorn_test::MouseMove(&buttons, buttons.GetButtonRect(CListBoxExButtonBar::kSort).CenterPoint());
    EXPECT_EQ(buttons.GetHotButton(), CListBoxExButtonBar::kSort);
    // Only the making of the picture is checked, not its content.
    EXPECT_FALSE(SaveWindowPicture(&host, "list_box_ex.png").isNull());
    files.EndEdit(TRUE);
}

// Objects are made from nothing but a class name. The exact name is compared as well as the base,
// because an object of the base class itself would pass IsKindOf.
TEST(RuntimeClasses, ControlsMadeByClassNameAreOfTheirClasses) {
    struct Case {
        const char* name;
        const CRuntimeClass* base;
    };
    const Case cases[] = {
        {"CListBoxEx", RUNTIME_CLASS(CDragListBox)},
        {"CInPlaceEdit", RUNTIME_CLASS(CEdit)},
        {"CInPlaceButton", RUNTIME_CLASS(CButton)},
        {"TabCtrl", RUNTIME_CLASS(CWnd)},
    };
    for (const auto& c : cases) {
        // The caller owns the object that CreateObject returns, hence the unique_ptr.
        std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(c.name));
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_TRUE(made->IsKindOf(c.base)) << c.name;
    }
    EXPECT_EQ(CRuntimeClass::CreateObject("CFolderTabCtrl"), nullptr);  // known, but not made by name
    EXPECT_NE(CRuntimeClass::FromName("CFolderTabCtrl"), nullptr);
}

// Clearing depends on the answer to a message box, and adding files on the list's own flag. The
// answers are queued before the command runs, because the bar asks for them during the call.
TEST_F(ListBoxFixture, ButtonBarAsksBeforeClearingAndAddsChosenFiles) {
    CScriptedAnswerer answerer;
    struct Case {
        const char* name;
        int button;
        int answer;  // message box answer, or 0
        std::vector<CString> files;
        int addFilesAllowed;
        std::vector<CString> lines;
    };
    const Case cases[] = {
        {"clear refused", CListBoxExButtonBar::kClear, IDNO, {}, 0, {L"Ada", L"Ben"}},
        {"clear agreed", CListBoxExButtonBar::kClear, IDYES, {}, 0, {}},
        {"add files", CListBoxExButtonBar::kAddFiles, 0, {L"/p/a.xml", L"/p/b.xml"}, 1, {L"Ada", L"Ben", L"/p/a.xml", L"/p/b.xml"}},
        {"add files not allowed", CListBoxExButtonBar::kAddFiles, 0, {L"/p/a.xml"}, 0, {L"Ada", L"Ben"}},
    };
    for (const auto& c : cases) {
        list.ResetContent();
        Fill({L"Ada", L"Ben"});
        list.m_bAddFilesAllowed = c.addFilesAllowed;
        if (c.answer) answerer.AnswerMessageBox(c.answer);
        // The case that is not allowed queues a file too, so its unchanged lines show that the
        // flag stopped the adding and not a lack of chosen files.
        if (!c.files.empty()) answerer.AnswerFiles(c.files);
        bar.RunCommand(c.button);
        EXPECT_EQ(Lines(), c.lines) << c.name;
    }
}

// A press on the bar while a line is edited ends the edit on that line before the button works.
TEST_F(ListBoxFixture, TheButtonBarEndsARunningEditFirst) {
    struct Case {
        const char* name;
        int button;
        std::vector<CString> lines;
    };
    const Case cases[] = {
        {"delete", CListBoxExButtonBar::kDelete, {L"Ben", L"Cy"}},
        {"sort", CListBoxExButtonBar::kSort, {L"Ben", L"Cy", L"EDITED"}},
        {"move down", CListBoxExButtonBar::kDown, {L"Ben", L"EDITED", L"Cy"}},
    };
    for (const auto& c : cases) {
        list.ResetContent();
        Fill({L"Ada", L"Ben", L"Cy"});
        list.BeginEdit(0);
        list.GetEditor().SetWindowText(L"EDITED");
        // A real click is needed here, since calling RunCommand would skip the press on the bar.
        vorn_test::Click(&bar, bar.GetButtonRect(c.button).CenterPoint());
        // Should an editor still be open after the click, Enter closes it, so the lines are
        // compared with no edit running.
        if (list.GetEditor().IsWindowVisible()) vorn_test::KeyPress(&list.GetEditor(), Qt::Key_Return, "\r");
        EXPECT_EQ(Lines(), c.lines) << c.name;
        EXPECT_EQ(list.GetEditedItem(), -1) << c.name;
    }
}

TEST_F(ListBoxFixture, XmlFileBrowseFillsTheEditorAndTheRecentDocuments) {
    // New children lie beneath their siblings: the fixture's list must not cover this one.
    list.ShowWindow(SW_HIDE);
    CXmlFileListBox files;
    ASSERT_TRUE(files.Create(0, CRect(10, 40, 400, 240), &host, 1040));
    files.AddString(L"old.xml");
    std::vector<CString> recent;
    // The adder holds a reference to the local vector and is kept outside this test, so it has to
    // be cleared before the vector goes. The checks in between are EXPECTs, which do not return
    // early and so cannot skip the clearing at the end.
    SetRecentDocumentAdder([&](const CString& name, const CString& path, bool isTemplate) {
        recent.push_back(name + L"|" + path + (isTemplate ? L"|template" : L""));
    });
    CScriptedAnswerer answerer;
    // Queued before the click, which opens the file question and takes this answer.
    answerer.AnswerFile(L"/plans/school.xml");
    files.BeginEdit(0);
    CRect r;
    files.GetBrowseButton().GetClientRect(&r);
    vorn_test::Click(&files.GetBrowseButton(), r.CenterPoint());
    CString text;
    files.GetEditor().GetWindowText(text);
    // The editor is read while the edit is still running: the chosen path goes in as if typed, and
    // no commit is needed for the document to be reported.
    EXPECT_EQ(text, L"/plans/school.xml");
    // The name is the last part of the path, and the missing suffix shows that the document was
    // not reported as a template.
    EXPECT_EQ(recent, (std::vector<CString>{L"school.xml|/plans/school.xml"}));
    SetRecentDocumentAdder({});
}
