// The entity chooser: its four groups and the match rule over a small plan, moving through the
// open list with the arrow keys, applying the choice when the list closes, and the picture of
// the open list.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <string>
#include <vector>

#include "controls/app_document.h"
#include "controls/entity_combo_box.h"
#include "language_pack_fixture.h"
#include "memory_canvas.h"
#include "model/schedule_data.h"
#include "platform/ui/test_support.h"
#include "recording_wnd.h"

namespace {

// Runs the entity combo box against a plan of eight entities and compares its list, as text, with
// what each case expects. The fixture registers its own plan as the application document, so the
// box reads entities from there, and the tests change the plan or its current entity directly. The
// list has two shapes: closed, it holds an empty entry and the current entity; open or filtered,
// it holds four group headings with the matching entities below. Key events go straight to the Qt
// widgets, and posted events are processed before results are read, because the box finishes part
// of its work through messages to itself.
struct ComboFixture : EnglishPackTest {
    CScheduleData data;
    RecordingWnd host{400, 400};
    CEntityComboBox box;

    // Appends to the plan that the box already points to, so an entity added after SetUp appears
    // at the next call of Filter().
    void AddEntity(int id, const wchar_t* name, int type, bool unavailable = false) {
        CEntity e;
        e.m_nId = id;
        e.m_strName = name;
        e.m_nType = type;
        e.m_bUnavailable = unavailable;
        data.m_arrEntities.push_back(e);
    }
    void SetUp() override {
        EnglishPackTest::SetUp();
        AddEntity(1, L"4B", kEntityClass);
        AddEntity(2, L"4a", kEntityClass);
        AddEntity(3, L"Ada", kEntityTeacher);
        AddEntity(4, L"Dan", kEntityOtherStaff, true);
        // Dan is flagged unavailable and Lab is a room. Neither belongs to a listed group entry,
        // so the full list has six entities, not eight.
        AddEntity(5, L"ben", kEntityOtherStaff);
        AddEntity(6, L"Lab", kEntityRoom);
        AddEntity(7, L"Bea", kEntityAssistant);
        AddEntity(8, L"Beamer", kEntityEquipment);
        SetAppDocument(&data);
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                               CRect(10, 10, 250, 300), &host, 1234));
    }
    void TearDown() override {
        vorn_test::ProcessEvents();  // what the box posted to itself reaches it while it lives
        // The registered pointer leads to a member of this fixture, so it is cleared before the
        // fixture is destroyed and a later test cannot reach a dead plan.
        SetAppDocument(nullptr);
        EnglishPackTest::TearDown();
    }
    // The list as text: headings in brackets, entities indented.
    std::vector<std::string> Listed() {
        std::vector<std::string> out;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            // Row i of the combo box and entry i of GetEntries() must describe the same line; the
            // text comes from the one and the level from the other.
            const auto& entry = box.GetEntries()[i];
            // Level 0 marks a heading. The empty entry of the closed list has level 0 and no text,
            // so it reads "[]".
            std::string line = entry.level == 0 ? "[" : "  ";
            line += text.ToUtf8();
            if (entry.level == 0) line += "]";
            out.push_back(line);
        }
        return out;
    }
    // The box's widget may be the QComboBox itself or a container around one. The result is null
    // when neither holds.
    QComboBox* Combo() {
        if (auto* combo = qobject_cast<QComboBox*>(box.GetWidget())) return combo;
        return box.GetWidget()->findChild<QComboBox*>();
    }
};

}  // namespace

TEST_F(ComboFixture, GroupsAndTheMatchRule) {
    struct Case {
        const wchar_t* filter;
        std::vector<std::string> listed;
    };
    // A single character must begin the name, while a longer filter may match anywhere in it: "b"
    // leaves out "4B", but "EA" finds "Bea" and "Beamer". The four headings stay even when their
    // group is empty, and other staff such as ben are listed under the teachers.
    const Case cases[] = {
        {L"", {"[Classes]", "  4B", "  4a", "[Teachers]", "  Ada", "  ben", "[Assistants]", "  Bea", "[Equipment]", "  Beamer"}},
        {L"b", {"[Classes]", "[Teachers]", "  ben", "[Assistants]", "  Bea", "[Equipment]", "  Beamer"}},  // prefix, any case
        {L"a", {"[Classes]", "[Teachers]", "  Ada", "[Assistants]", "[Equipment]"}},  // not "4a": one character is a prefix
        {L"EA", {"[Classes]", "[Teachers]", "[Assistants]", "  Bea", "[Equipment]", "  Beamer"}},  // contained, any case
        {L"4", {"[Classes]", "  4B", "  4a", "[Teachers]", "[Assistants]", "[Equipment]"}},
    };
    // One box runs through all the filters. Going from "b" to "a" must bring Ada back, which shows
    // that filtering starts from the plan and not from the rows left by the previous filter.
    for (const auto& c : cases) {
        box.GetFilterEdit().SetWindowText(c.filter);
        box.Filter();
        EXPECT_EQ(Listed(), c.listed) << CString(c.filter).ToUtf8();
    }
}

// Letters beyond A-Z fold their case too, as the user's language compares them.
TEST_F(ComboFixture, TheMatchFoldsTheCaseOfEveryLetter) {
    AddEntity(11, L"\u00c4rzte", kEntityTeacher);
    AddEntity(12, L"\u00c9lodie", kEntityTeacher);
    AddEntity(13, L"Anna-\u00c5sa", kEntityTeacher);
    struct Case {
        const wchar_t* filter;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {L"\u00e4", {"\u00c4rzte"}},
        {L"\u00e9", {"\u00c9lodie"}},
        {L"\u00e5sa", {"Anna-\u00c5sa"}},
        {L"A", {"Ada", "Anna-\u00c5sa"}},  // an "a" is not an "\u00e4"
        {L"RZT", {"\u00c4rzte"}},
    };
    for (const auto& c : cases) {
        box.GetFilterEdit().SetWindowText(c.filter);
        box.Filter();
        std::vector<std::string> names;
        // Keeps only the indented lines, which are the entities, and cuts off the two spaces; the
        // headings do not matter here.
        for (const std::string& line : Listed())
            if (line.rfind("  ", 0) == 0) names.push_back(line.substr(2));
        EXPECT_EQ(names, c.names) << CString(c.filter).ToUtf8();
    }
}

TEST_F(ComboFixture, TypingIntoTheFilterFieldFilters) {
    box.ShowDropDown(TRUE);
    vorn_test::ProcessEvents();
    box.GetFilterEdit().SetFocus();
    // Filter() is not called here: the key press alone has to lead to the same list as the filter
    // "b" in the table of the first test.
    vorn_test::KeyPress(&box.GetFilterEdit(), Qt::Key_B, "b");
    vorn_test::ProcessEvents();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"[Classes]", "[Teachers]", "  ben", "[Assistants]", "  Bea", "[Equipment]", "  Beamer"}));
    box.ShowDropDown(FALSE);
}

// A new plan shows nothing yet: the box is plain, with no picture where an entity's would be;
// a shown entity has its type's picture.
TEST_F(ComboFixture, TheEmptyEntryHasNoPictureAndAnEntityHasItsTypes) {
    data.SetCurrentEntity(3);
    box.Reset(3);
    // Row 0 is the empty entry and row 1 is Ada, the two rows that are drawn below.
    ASSERT_EQ(box.GetCount(), 2);
    for (int index : {0, 1}) {
        MemoryCanvas canvas(200, 16, RGB(0, 0, 0));
        // The item state is 0, neither selected nor focused, so the row is drawn with its ordinary
        // fill.
        DRAWITEMSTRUCT dis{ODT_COMBOBOX, 1234, static_cast<UINT>(index), ODA_DRAWENTIRE, 0, box.GetSafeHwnd(),
                           canvas.dc.m_hDC, CRect(0, 0, 200, 16), 0};
        box.DrawItem(&dis);
        // The picture's place holds only the row's own fill, as beside it before the text.
        const COLORREF fill = canvas.dc.GetPixel(19, 8);
        // Counts the pixels that differ from the fill in x 3 to 16 and y 2 to 13, 168 in all. The
        // sample at x 19 lies to the right of that area, so a picture does not disturb it.
        int ink = 0;
        for (int y = 2; y < 14; ++y)
            for (int x = 3; x < 17; ++x) ink += canvas.dc.GetPixel(x, y) != fill;
        if (index == 0) EXPECT_EQ(ink, 0) << "the empty entry";
        else EXPECT_GT(ink, 0) << "the entity";
    }
}

TEST_F(ComboFixture, UpdatesRebuildOrShowTheCurrentEntity) {
    data.SetCurrentEntity(3);
    // The list has not been filled yet, so a count that stays 0 proves that this kind of update
    // does not build it.
    box.OnDocumentUpdate(kUpdateDisplay);
    EXPECT_EQ(box.GetCount(), 0);  // kind 0 changes nothing
    box.OnDocumentUpdate(kUpdateRecords);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"[]", "  Ada"}));
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(box.GetRememberedId(), 3);
}

TEST_F(ComboFixture, ArrowKeysMoveThroughTheOpenListAndClosingApplies) {
    data.SetCurrentEntity(3);
    box.OnDocumentUpdate(kUpdateRecords);
    // Opening replaces the two closed rows with the full list: four headings and six entities make
    // the ten rows asserted below.
    box.ShowDropDown(TRUE);
    vorn_test::ProcessEvents();
    const size_t listed = box.GetEntries().size();
    ASSERT_EQ(listed, 10u);
    QComboBox* combo = Combo();
    ASSERT_NE(combo, nullptr);
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(view->model()->index(4, 0));  // Ada
    // Headings count as stops. From row 4 the three presses lead to rows 5, 6 and 7, and row 6 is
    // the heading of the assistants.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(view, &down);
        vorn_test::ProcessEvents();
        EXPECT_EQ(box.GetEntries().size(), listed) << "the open list is not rebuilt while moving";
    }
    EXPECT_EQ(data.FindCurrentEntity()->m_nId, 3) << "nothing is chosen before the list closes";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter goes to the list view, which has the popup's keys. The choice reaches the plan only
    // once the events after it have been processed, and the list then shrinks to its closed shape.
    QApplication::sendEvent(view, &enter);
    vorn_test::ProcessEvents();
    EXPECT_FALSE(box.GetDroppedState());
    EXPECT_EQ(data.FindCurrentEntity()->m_nId, 7);  // Ada, ben, [Assistants], Bea
    EXPECT_EQ(Listed(), (std::vector<std::string>{"[]", "  Bea"}));
}

TEST_F(ComboFixture, PictureOfTheOpenList) {
    data.SetCurrentEntity(5);
    box.OnDocumentUpdate(kUpdateRecords);
    box.ShowDropDown(TRUE);
    vorn_test::ProcessEvents();
    QComboBox* combo = Combo();
    ASSERT_NE(combo, nullptr);
    // The view sits inside a popup window of its own, so its top-level window is grabbed to get
    // the frame as well. The test checks that the file could be written, not what the picture
    // shows.
    QWidget* popup = combo->view()->window();
    const QImage picture = popup->grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdWString(vorn_test::PicturePath("entity_combo_box_open.png").GetString()), "PNG"));
    box.ShowDropDown(FALSE);
}

TEST_F(ComboFixture, ClosingWithoutChoosingKeepsTheRememberedEntity) {
    data.SetCurrentEntity(5);
    box.OnDocumentUpdate(kUpdateRecords);
    box.ShowDropDown(TRUE);
    vorn_test::ProcessEvents();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape closes the list like Enter does, but the plan, the remembered id and the closed list
    // must all still name ben.
    QApplication::sendEvent(Combo()->view(), &escape);
    vorn_test::ProcessEvents();
    EXPECT_FALSE(box.GetDroppedState());
    EXPECT_EQ(data.FindCurrentEntity()->m_nId, 5);
    EXPECT_EQ(box.GetRememberedId(), 5);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"[]", "  ben"}));
}

TEST_F(ComboFixture, TipOnlyForAnAvailableCurrentEntityWhileClosed) {
    struct Case {
        const char* name;
        int current;
        bool open;
        bool tip;
    };
    const Case cases[] = {
        {"an available teacher", 3, false, true},
        {"an unavailable teacher", 4, false, false},
        {"while the list is open", 3, true, false},
    };
    for (const auto& c : cases) {
        data.SetCurrentEntity(c.current);
        box.ShowDropDown(c.open);
        vorn_test::ProcessEvents();
        // A new tool info for each case keeps the text of an earlier tip from counting for a later
        // one.
        CHtmlToolInfo info;
        CPoint pt(5, 5);
        NMHTMLTOOLTIP nm{};
        nm.hdr.code = HTTN_NEEDTEXT;
        nm.pParam = &pt;
        nm.pToolInfo = &info;
        // SendMessage returns after the handler has run, so the local point and tool info outlive
        // their use, and the text can be read at once.
        box.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
        EXPECT_EQ(!info.m_text.IsEmpty(), c.tip) << c.name;
        // The next case sets its own open state, but it has to start from a closed list.
        box.ShowDropDown(FALSE);
        vorn_test::ProcessEvents();
    }
}
