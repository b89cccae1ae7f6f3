// The entity dialog driven as a user drives it: its rows by type and mode, what OK writes,
// what it refuses and with which message, and that Cancel changes nothing.
#include <gtest/gtest.h>

#include "plan_times.h"
#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_date.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_image.h"
#include "controls/option_tree_item_radio.h"
#include "dialog_fixture.h"
#include "dialogs/contacts_dlg.h"
#include "model/entity.h"
#include "model/time_values.h"
#include "platform/ui/message_box.h"
#include "../platform/ui/frame_picture.h"

namespace {

// Whether two entities hold the same values in every field the dialog can write.
void ExpectSameEntity(const CEntity& a, const CEntity& b, const char* what) {
    EXPECT_EQ(a.m_strName, b.m_strName) << what;
    EXPECT_EQ(a.m_nType, b.m_nType) << what;
    EXPECT_EQ(a.m_strCompany, b.m_strCompany) << what;
    EXPECT_EQ(a.m_strDepartment, b.m_strDepartment) << what;
    EXPECT_EQ(a.m_strPhone, b.m_strPhone) << what;
    EXPECT_EQ(a.m_nOverlaps, b.m_nOverlaps) << what;
    EXPECT_EQ(a.m_nDefaultPlace, b.m_nDefaultPlace) << what;
    EXPECT_EQ(a.m_nChimeSet, b.m_nChimeSet) << what;
    EXPECT_EQ(a.m_bUnavailable, b.m_bUnavailable) << what;
    // The sizes must match before the loop indexes both arrays. A failure here leaves this helper
    // alone; the calling test goes on.
    ASSERT_EQ(a.m_arrFunds.size(), b.m_arrFunds.size()) << what;
    for (size_t i = 0; i < a.m_arrFunds.size(); ++i) EXPECT_EQ(a.m_arrFunds[i].m_tsLength, b.m_arrFunds[i].m_tsLength);
}

}  // namespace

// The fixture fills the plan with the rooms, chime sets and reward words the rows look up. The
// builders return fresh entities by value with ids 1 to 3, which the set-up does not add to the
// plan, so a test can edit one and compare it with a copy taken before.
class ContactsDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Each word here gives the dialog one reward row, in this order: row 0 is Mentor and row 1
        // is Library.
        settings.GetWordList(WordList::Rewards) = {L"Mentor", L"Library"};
        plan.AddEntity(40, kEntityRoom, L"Lab");
        plan.AddEntity(41, kEntityRoom, L"Hall");
        // This name begins with the whole of another room's name, so a lookup by prefix could mix
        // up rooms 40 and 42.
        plan.AddEntity(42, kEntityRoom, L"Lab 2");
        plan.AddChimeSet(7, L"Short day");
        plan.AddChimeSet(8, L"Long day");
    }
    CEntity Teacher() {
        CEntity e;
        e.m_nId = 1;
        e.m_nType = kEntityTeacher;
        e.m_strName = L"Ada Byron";
        e.m_strCompany = L"City school";
        e.m_strPhone = L"555 0101";
        e.m_nAllowedWindows = 2;
        // The lengths are in minutes, so 25 * 60 shows as 25:00, more than a day. Coach is not in
        // the reward word list and therefore gets no row.
        e.m_arrFunds = {Fund(L"Mentor", 25 * 60), Fund(L"Coach", 45)};
        return e;
    }
    CEntity Class() {
        CEntity e;
        e.m_nId = 2;
        e.m_nType = kEntityClass;
        e.m_strName = L"7b";
        e.m_strDepartment = L"Lower school";
        e.m_strEducator = L"Ada Byron";
        // The place and the chime set are stored as ids, while the dialog shows and takes names:
        // 40 appears as "Lab" and 7 as "Short day".
        e.m_nDefaultPlace = 40;
        e.m_nChimeSet = 7;
        e.m_dtRegistration = COleDateTime(2023, 9, 1, 0, 0, 0);
        return e;
    }
    CEntity Room() {
        CEntity e;
        e.m_nId = 3;
        e.m_nType = kEntityRoom;
        e.m_strName = L"Gym";
        e.m_strAddress = L"Building B";
        e.m_crBackground = RGB(255, 230, 180);
        e.m_nHatch = 2;
        return e;
    }
};

TEST_F(ContactsDlgTest, PicturesOfEveryTypeInBothModes) {
    struct Case { const char* picture; CEntity entity; int multiple; const wchar_t* caption; };
    const Case cases[] = {
        {"contacts_teacher.png", Teacher(), 0, L"Teacher Ada Byron"},
        {"contacts_class.png", Class(), 0, L"Class 7b"},
        {"contacts_room.png", Room(), 0, L"Room Gym"},
        {"contacts_teacher_multiple.png", Teacher(), 1, L"Several entries"},
        {"contacts_class_multiple.png", Class(), 1, L"Several entries"},
        {"contacts_room_multiple.png", Room(), 1, L"Several entries"},
    };
    for (const Case& c : cases) {
        // The dialog takes a pointer to an entity it may write to, so each case works on its own
        // copy.
        CEntity entity = c.entity;
        CContactsDlg dlg(&entity, nullptr);
        // The mode has to be set before the dialog runs, because the rows are built then and
        // depend on it.
        dlg.m_multiple = c.multiple;
        RunModal(dlg, [&] {
            // The group pointer is null for types without rewards. Opening the group puts its rows
            // in the picture.
            if (dlg.m_pRewardGroup && !c.multiple) ClickExpandBox(dlg, dlg.m_pRewardGroup);
            // Several entries have no name row, so the click goes to the schedule choice, which
            // exists in that mode alone. The cast gives both branches one pointer type.
            ClickValue(dlg, dlg.m_pName ? static_cast<COptionTreeItem*>(dlg.m_pName) : dlg.m_pScheduleChoice);
            SaveWindowPicture(&dlg, c.picture);
            // The tree covers the dialog; the buttons lie over its info pane, OK rightmost.
            CRect client, tree, ok, cancel;
            // GetClientRect answers in client coordinates and GetWindowRect in screen coordinates,
            // so the window rectangles are converted before they are compared.
            dlg.GetClientRect(&client);
            dlg.Tree().GetWindowRect(&tree);
            dlg.ScreenToClient(&tree);
            dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
            dlg.ScreenToClient(&ok);
            dlg.GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
            dlg.ScreenToClient(&cancel);
            EXPECT_EQ(tree, client) << c.picture;
            // OK is 110 wide and 40 high and keeps 5 pixels from the right and bottom edges: right
            // - 115 to right - 5, and bottom - 45 to bottom - 5. Cancel ends 10 pixels to its
            // left.
            EXPECT_EQ(ok, CRect(client.right - 115, client.bottom - 45, client.right - 5, client.bottom - 5)) << c.picture;
            EXPECT_EQ(cancel.right, ok.left - 10) << c.picture;
            CString caption, okText;
            dlg.GetWindowText(caption);
            EXPECT_EQ(caption, CString(c.caption)) << c.picture;
            dlg.OkButton().GetWindowText(okText);
            EXPECT_EQ(okText, Text(IDS_DLG_BUTTON_OK)) << c.picture;
        });
    }
}

TEST_F(ContactsDlgTest, RowsByTypeAndMode) {
    struct Case {
        const char* what;
        int type;
        int multiple;
        // Each flag says whether the dialog makes that row for the type and mode. A row that is
        // not made leaves its pointer null, so code that uses a row must test the pointer first.
        bool staffType, company, job, address, department, phone, overlaps, rooms, week, rewards, dates;
    };
    const Case cases[] = {
        {"class", 0, 0, false, true, false, false, true, false, false, true, false, false, true},
        {"teacher", 1, 0, true, true, false, false, false, true, false, false, true, true, false},
        {"assistant", 3, 0, false, true, true, false, false, true, true, false, false, false, false},
        {"room", 4, 0, false, true, false, true, false, false, false, false, false, false, false},
        {"equipment", 5, 0, false, true, false, true, false, false, true, false, false, false, false},
        {"several classes", 0, 1, false, false, false, false, true, false, false, false, false, false, true},
        {"several teachers", 2, 1, true, true, false, false, false, false, false, false, true, true, false},
        {"several rooms", 4, 1, false, false, false, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Every case starts from the same teacher with just the type replaced, so differences
        // between the rows come from type and mode and not from the data.
        CEntity entity = Teacher();
        entity.m_nType = c.type;
        CContactsDlg dlg(&entity, nullptr);
        dlg.m_multiple = c.multiple;
        RunModal(dlg, [&] {
            EXPECT_EQ(dlg.m_pName != nullptr, !c.multiple) << c.what;
            EXPECT_EQ(dlg.m_pStaffType != nullptr, c.staffType) << c.what;
            EXPECT_EQ(dlg.m_pCompany != nullptr, c.company) << c.what;
            EXPECT_EQ(dlg.m_pJob != nullptr, c.job) << c.what;
            EXPECT_EQ(dlg.m_pAddress != nullptr, c.address) << c.what;
            EXPECT_EQ(dlg.m_pDepartment != nullptr, c.department) << c.what;
            EXPECT_EQ(dlg.m_pPhone != nullptr, c.phone) << c.what;
            EXPECT_EQ(dlg.m_pOverlaps != nullptr, c.overlaps) << c.what;
            EXPECT_EQ(dlg.m_pRoom != nullptr, c.rooms) << c.what;
            EXPECT_EQ(dlg.m_pDays != nullptr, c.week) << c.what;
            // There is one row for each of the two words in the reward list, not one for each fund
            // the entity has.
            EXPECT_EQ(dlg.m_rewardRows.size(), c.rewards ? 2u : 0u) << c.what;
            EXPECT_EQ(dlg.m_pRegistration != nullptr, c.dates) << c.what;
            EXPECT_EQ(dlg.m_pScheduleChoice != nullptr, c.multiple != 0) << c.what;
        });
    }
}

// A keyboard user leaves the tree with Tab (ending the open edit) and reaches the buttons, where
// Return presses OK and Escape cancels; in the tree Return and Escape only end the edit.
TEST_F(ContactsDlgTest, TabLeavesTheTreeForTheButtons) {
    struct Case {
        const char* what;
        // The keys are pressed in order after the name has been typed, with its edit still open.
        // The last key of each case is the one that should close the dialog.
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        INT_PTR result;
    };
    const Case cases[] = {
        {"return ends the edit, tab, return is OK", {{Qt::Key_Return, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Return, {}}}, IDOK},
        {"tab from the open edit, return is OK", {{Qt::Key_Tab, {}}, {Qt::Key_Return, {}}}, IDOK},
        {"escape ends the edit, tab, escape cancels", {{Qt::Key_Escape, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Escape, {}}}, IDCANCEL},
        {"shift+tab back from OK, tab, return is OK",
         {{Qt::Key_Tab, {}}, {Qt::Key_Tab, Qt::ShiftModifier}, {Qt::Key_Tab, {}}, {Qt::Key_Return, {}}}, IDOK},
    };
    for (const Case& c : cases) {
        CEntity teacher = Teacher();
        const CEntity before = teacher;
        CContactsDlg dlg(&teacher, nullptr);
        const INT_PTR result = RunModal(dlg, [&] {
            EnterText(dlg, dlg.m_pName, L"Grace Hopper");
            for (const auto& [key, modifiers] : c.keys) {
                // Once the dialog has closed, further keys would have no dialog to go to.
                if (!IsOpen(dlg)) break;
                Key(key, modifiers);
                // Focus changes and the end of an edit must take effect before the next key is
                // sent, otherwise that key could still reach the old window.
                vorn_test::ProcessEvents();
            }
            EXPECT_FALSE(IsOpen(dlg)) << c.what;
        });
        ASSERT_EQ(result, c.result) << c.what;
        // Both OK paths must keep the typed name, including the one where Tab rather than Return
        // ends the edit. After Escape the entity must match the copy.
        if (c.result == IDOK) EXPECT_EQ(teacher.m_strName, CString(L"Grace Hopper")) << c.what;
        else ExpectSameEntity(teacher, before, c.what);
    }
}

TEST_F(ContactsDlgTest, TeacherEditedAndStored) {
    CEntity teacher = Teacher();
    teacher.m_tDayStart[3] = MakeTimeOfDay(10, 0);  // entered by hand: stays
    const CEntity before = teacher;
    CContactsDlg dlg(&teacher, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        // The rewards show as whole hours, closed until opened.
        EXPECT_EQ(CRecordDialog::TextOf(dlg.m_rewardRows[0]), CString(L"25:00"));
        // The teacher has no Library fund, and the missing fund shows as zero rather than as an
        // empty row.
        EXPECT_EQ(CRecordDialog::TextOf(dlg.m_rewardRows[1]), CString(L"00:00"));
        EXPECT_FALSE(dlg.m_pRewardGroup->IsExpanded());
        EnterText(dlg, dlg.m_pName, L"Grace Hopper");
        // The options count from 0 and the staff types from 1, so option 1 stores type 2.
        ClickOption(dlg, dlg.m_pStaffType, 1);
        EnterText(dlg, dlg.m_pPhone, L"555 0199");
        // The blanks around the number are ignored, and 80 is stored.
        EnterText(dlg, dlg.m_pDays, L" 80 ");
        // The group starts closed, so it is opened before a row inside it is edited.
        ClickExpandBox(dlg, dlg.m_pRewardGroup);
        EnterText(dlg, dlg.m_rewardRows[1], L"-1:30");  // a deduction of an hour and a half
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(Refusals().empty());
    EXPECT_EQ(teacher.m_strName, CString(L"Grace Hopper"));
    EXPECT_EQ(teacher.m_nType, 2);
    EXPECT_EQ(teacher.m_strPhone, CString(L"555 0199"));
    EXPECT_EQ(teacher.m_nDays, 80);
    EXPECT_EQ(teacher.m_nAllowedWindows, 2);
    // Mentor and Coach were there and Library is new, which makes three. The funds with rows come
    // first in row order, and Coach, which has no row, follows them.
    ASSERT_EQ(teacher.m_arrFunds.size(), 3u);
    EXPECT_EQ(teacher.m_arrFunds[0].m_tsLength, before.m_arrFunds[0].m_tsLength);  // 25 hours, left as shown
    EXPECT_EQ(teacher.m_arrFunds[1].m_strName, CString(L"Library"));
    // The minus sign covers the hours and the minutes together: -1:30 is -(60 + 30) = -90 minutes,
    // not -60 + 30.
    EXPECT_EQ(WholeMinutes(teacher.m_arrFunds[1].m_tsLength.m_span), -90);
    EXPECT_EQ(teacher.m_arrFunds[2].m_strName, CString(L"Coach"));  // no row for it: kept
    // The days are compared one by one because the edits above must not recompute any start or
    // end, least of all the 10:00 set by hand on day 3.
    for (int day = 0; day < kMaxPlanDays; ++day) {
        EXPECT_EQ(teacher.m_tDayStart[day], before.m_tDayStart[day]) << day;
        EXPECT_EQ(teacher.m_tDayEnd[day], before.m_tDayEnd[day]) << day;
    }
}

// A reward typed as text that is no time is refused with a message naming its row; the dialog
// stays open and Cancel leaves the rewards as they were.
TEST_F(ContactsDlgTest, ARewardThatIsNoTimeIsRefusedByName) {
    CEntity teacher = Teacher();
    const CEntity before = teacher;
    CContactsDlg dlg(&teacher, nullptr);
    // Whether the dialog stayed open has to be noted inside the steps, since it is closed by the
    // time RunModal returns.
    bool stayed = false;
    const INT_PTR result = RunModal(dlg, [&] {
        ClickExpandBox(dlg, dlg.m_pRewardGroup);
        EnterText(dlg, dlg.m_rewardRows[0], L"lots");
        PressButton(dlg, IDOK);
        stayed = IsOpen(dlg);
        PressButton(dlg, IDCANCEL);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDCANCEL);
    CString expected;
    // Row 0 belongs to Mentor, so that is the name the message must carry. The comparison below
    // also demands that it is the one refusal given.
    expected.Format(IDS_DLG_CONTACTS_BAD_REWARD, L"Mentor");
    EXPECT_EQ(Refusals(), std::vector<CString>{expected});
    ExpectSameEntity(teacher, before, "refused");
}

// A name that another record of the kind has already is asked about: No goes back to the name,
// Yes keeps both. A record of another kind may share it unasked.
TEST_F(ContactsDlgTest, ANameTakenByAnotherRecordOfTheKindIsAskedAbout) {
    struct Case {
        const char* what;
        const wchar_t* name;
        // The answer also decides how many message boxes are expected: one if it is set, none if
        // it is 0.
        int answer;     // 0: nothing is asked
        INT_PTR result;
    };
    // "lab" against the stored "Lab" shows that the comparison ignores case. "7b" is taken by a
    // class, and the edited record is a room, so no question comes up.
    const Case cases[] = {
        {"another room's name in other letters, No", L"lab", IDNO, IDCANCEL},
        {"another room's name, Yes", L"Hall", IDYES, IDOK},
        {"a class's name", L"7b", 0, IDOK},
        {"its own name", L"Gym", 0, IDOK},
    };
    plan.AddEntity(50, kEntityClass, L"7b");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answerer is shared by all cases. Without clearing it, the count and the index 0
        // below would pick up a message from an earlier case.
        answerer.m_messageBoxes.clear();
        // The answer is queued before the dialog runs, because the question comes up while OK is
        // being pressed.
        if (c.answer) answerer.AnswerMessageBox(c.answer);
        CEntity room = Room();
        CContactsDlg dlg(&room, nullptr);
        bool stayed = false;
        const INT_PTR result = RunModal(dlg, [&] {
            EnterText(dlg, dlg.m_pName, c.name);
            PressButton(dlg, IDOK);
            stayed = IsOpen(dlg);
            // Answering No leaves the dialog open and Cancel then ends it, so the first case
            // expects IDCANCEL although OK was pressed first.
            if (stayed) PressButton(dlg, IDCANCEL);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(stayed, c.result == IDCANCEL);
        ASSERT_EQ(answerer.m_messageBoxes.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            CString named, expected;
            // The message is built in two steps: the typed name goes into the room caption, and
            // the caption goes into the question. It quotes the name as typed, so the first case
            // names "lab" and not the stored "Lab".
            named.Format(Text(IDS_DLG_CONTACTS_CAPTION_ROOM), c.name);
            expected.Format(Text(IDS_DLG_CONTACTS_NAME_TAKEN), named.GetString());
            EXPECT_EQ(answerer.m_messageBoxes[0].text, expected);
            EXPECT_EQ(answerer.m_messageBoxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        }
    }
}

// An assistant shows the company in two rows; a change made in either one is stored.
TEST_F(ContactsDlgTest, AnAssistantsCompanyChangedInEitherRowIsStored) {
    struct Case {
        const wchar_t* first;
        const wchar_t* second;  // null: left as shown
        const wchar_t* stored;
    };
    // If both rows are changed, the second one wins: Acme and Bolt store Bolt. If just the first
    // is changed, the untouched second row must not put "City school" back over it.
    const Case cases[] = {
        {L"Acme", nullptr, L"Acme"},
        {nullptr, L"Bolt", L"Bolt"},
        {L"Acme", L"Bolt", L"Bolt"},
        {nullptr, nullptr, L"City school"},
    };
    for (const Case& c : cases) {
        CEntity assistant = Teacher();
        assistant.m_nType = kEntityAssistant;
        CContactsDlg dlg(&assistant, nullptr);
        const INT_PTR result = RunModal(dlg, [&] {
            // This row is particular to the assistant, so its pointer is checked before text is
            // entered into it.
            ASSERT_NE(dlg.m_pFirstCompany, nullptr);
            if (c.first) EnterText(dlg, dlg.m_pFirstCompany, c.first);
            if (c.second) EnterText(dlg, dlg.m_pCompany, c.second);
            PressButton(dlg, IDOK);
        });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(assistant.m_strCompany.ToUtf8(), CString(c.stored).ToUtf8());
    }
}

TEST_F(ContactsDlgTest, ClassRoomChimeSetAndDatesByName) {
    CEntity cls = Class();
    CContactsDlg dlg(&cls, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        // The stored room shows although another room's name starts like it.
        EXPECT_EQ(CRecordDialog::TextOf(dlg.m_pRoom), CString(L"Lab"));
        EXPECT_EQ(CRecordDialog::TextOf(dlg.m_pChimeSet), CString(L"Short day"));
        // The full name must lead to room 42 and not to room 40, whose name is the beginning of
        // it.
        EnterText(dlg, dlg.m_pRoom, L"Lab 2");
        // An unknown chime set is not refused: OK goes through and stores 0. An unknown room name,
        // in contrast, keeps the dialog open.
        EnterText(dlg, dlg.m_pChimeSet, L"No such set");
        dlg.m_pCompletion->SetTime(COleDateTime(2024, 6, 30, 0, 0, 0));
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(cls.m_nDefaultPlace, 42);
    EXPECT_EQ(cls.m_nChimeSet, 0);
    EXPECT_EQ(cls.m_dtCompletion, COleDateTime(2024, 6, 30, 0, 0, 0));
    // The registration date was shown but not edited, and must come through OK unchanged.
    EXPECT_EQ(cls.m_dtRegistration, COleDateTime(2023, 9, 1, 0, 0, 0));
    EXPECT_EQ(cls.m_strEducator, CString(L"Ada Byron"));
}

// A new record's dates are not set: their rows show empty, and OK leaves them unset; a set date
// shows as the date.
TEST_F(ContactsDlgTest, UnsetDatesShowEmptyAndStayUnset) {
    CEntity cls;
    cls.m_nType = kEntityClass;
    cls.m_strName = L"8a";
    // The test rests on a new entity having both dates unset, so this is checked before the dialog
    // can touch them.
    ASSERT_TRUE(IsUnplacedDate(cls.m_dtRegistration) && IsUnplacedDate(cls.m_dtCompletion));
    CContactsDlg dlg(&cls, nullptr);
    CString registration, completion, setDate;
    const INT_PTR result = RunModal(dlg, [&] {
        registration = CRecordDialog::TextOf(dlg.m_pRegistration);
        completion = CRecordDialog::TextOf(dlg.m_pCompletion);
        dlg.m_pCompletion->SetTime(COleDateTime(2024, 6, 30, 0, 0, 0));
        setDate = CRecordDialog::TextOf(dlg.m_pCompletion);
        // A null time clears the row again. OK must then store an unset date and not the 30 June
        // the row held a moment before.
        dlg.m_pCompletion->SetTime(static_cast<LPSYSTEMTIME>(nullptr));
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(registration.IsEmpty()) << registration.ToUtf8();
    EXPECT_TRUE(completion.IsEmpty()) << completion.ToUtf8();
    EXPECT_EQ(setDate, CString(L"2024, Jun 30, Sun"));
    EXPECT_TRUE(IsUnplacedDate(cls.m_dtRegistration));
    EXPECT_TRUE(IsUnplacedDate(cls.m_dtCompletion));
}

TEST_F(ContactsDlgTest, RefusedOkThenCancelLeavesTheEntityAsItWas) {
    // An assistant in three activities at the same hour: fewer than 3 overlaps are refused.
    plan.AddEntity(5, kEntityAssistant, L"Sam");
    for (int id : {100, 101, 102}) {
        plan.AddActivity(id, L"Lesson", {5});
        // The three entries share the same day, hour and length, so the assistant needs three
        // overlaps at once.
        plan.AddEntry(id, 0, 9, 60);
    }
    struct Case {
        const char* what;
        int type;
        const wchar_t* name;
        const wchar_t* overlaps;
        // An empty message means that OK is accepted. Otherwise the dialog must stay open and give
        // exactly this text.
        CString message;
    };
    // With three activities at once, 0 and 2 are refused, each with its own message, and 3 is just
    // enough. Equipment may have 0, which means no limit there, although its id has the same three
    // activities. An empty name is refused, but a single blank is accepted.
    const Case cases[] = {
        {"empty name", 0, L"", nullptr, Text(IDS_DLG_CONTACTS_NO_NAME)},
        {"blank name is a name", 0, L" ", nullptr, CString()},
        {"assistant with no overlaps", 3, L"Sam", L"0", Text(IDS_DLG_CONTACTS_NO_OVERLAPS)},
        {"assistant below the plan", 3, L"Sam", L"2", Text(IDS_DLG_CONTACTS_TOO_FEW_OVERLAPS)},
        {"assistant at the plan", 3, L"Sam", L"3", CString()},
        {"equipment without a limit", 5, L"Beamer", L"0", CString()},
    };
    for (const Case& c : cases) {
        answerer.m_messageBoxes.clear();
        // The copy keeps id 5 whatever type it is given, so the three planned activities belong to
        // it in every case.
        CEntity entity = *data.FindEntity(5);
        entity.m_nType = c.type;
        entity.m_nOverlaps = 4;
        entity.m_strDepartment = L"Before";
        const CEntity before = entity;
        CContactsDlg dlg(&entity, nullptr);
        bool stayed = false;
        const INT_PTR result = RunModal(dlg, [&] {
            EnterText(dlg, dlg.m_pName, c.name);
            // For a class the department is edited as well. When the empty name is refused, it
            // must still read "Before", which shows that nothing is written until every check has
            // passed.
            if (dlg.m_pDepartment) EnterText(dlg, dlg.m_pDepartment, L"After");
            if (c.overlaps) EnterText(dlg, dlg.m_pOverlaps, c.overlaps);
            PressButton(dlg, IDOK);
            // A refused dialog is still open when the steps end, and RunModal then returns
            // IDCANCEL, as expected further down.
            stayed = IsOpen(dlg);
        });
        EXPECT_EQ(stayed, !c.message.IsEmpty()) << c.what;
        if (c.message.IsEmpty()) {
            EXPECT_EQ(result, IDOK) << c.what;
            EXPECT_TRUE(Refusals().empty()) << c.what;
            continue;
        }
        EXPECT_EQ(result, IDCANCEL) << c.what;
        EXPECT_EQ(Refusals(), std::vector<CString>{c.message}) << c.what;
        ExpectSameEntity(entity, before, c.what);
    }
    // The two texts must differ, otherwise a dialog that showed the wrong one of them would still
    // match the expected message.
    EXPECT_NE(Text(IDS_DLG_CONTACTS_NO_OVERLAPS), Text(IDS_DLG_CONTACTS_MULTIPLE_DEPARTMENT_INFO));
}

// A home room that is no room is refused at OK with a message that names the row; the entity
// stays as it was. A count that is no whole number, or one below 0, is refused as its row is left,
// naming the row and the text, and the row keeps the entity's count, which OK then keeps.
TEST_F(ContactsDlgTest, AWrongRoomOrCountIsRefusedNamingTheRow) {
    struct Case {
        const char* what;
        bool teacher;
        // The row is given as a function because the rows do not exist until the dialog runs. A
        // lambda without captures converts to this plain pointer.
        COptionTreeItem* (*row)(CContactsDlg&);
        const wchar_t* text;
        UINT message;  // 0: taken
        bool rowRefuses = false;
    };
    // A room is checked at OK and an empty one is allowed. A count is checked when its row is
    // left: " 4 " is taken, while "x5", "3x" and "-5" are refused whole rather than read as far as
    // their digits go.
    const Case cases[] = {
        {"unknown room", false, [](CContactsDlg& d) -> COptionTreeItem* { return d.m_pRoom; }, L"Nowhere", IDS_DLG_CONTACTS_UNKNOWN_ROOM},
        {"no room", false, [](CContactsDlg& d) -> COptionTreeItem* { return d.m_pRoom; }, L"", 0},
        {"days with a letter", true, [](CContactsDlg& d) -> COptionTreeItem* { return d.m_pDays; }, L"x5", 0, true},
        {"negative days", true, [](CContactsDlg& d) -> COptionTreeItem* { return d.m_pDays; }, L"-5", 0, true},
        {"days with blanks", true, [](CContactsDlg& d) -> COptionTreeItem* { return d.m_pDays; }, L" 4 ", 0},
        {"late starts without a number", true, [](CContactsDlg& d) -> COptionTreeItem* { return d.m_pDoors; }, L"some", 0, true},
        {"free periods with a letter", true, [](CContactsDlg& d) -> COptionTreeItem* { return d.m_pWindows; }, L"3x", 0, true},
        {"late starts as a date", true, [](CContactsDlg& d) -> COptionTreeItem* { return d.m_pDoors; }, L"01/09/20200", 0, true},
        {"negative free periods", true, [](CContactsDlg& d) -> COptionTreeItem* { return d.m_pWindows; }, L"-1", 0, true},
    };
    for (const Case& c : cases) {
        answerer.m_messageBoxes.clear();
        CEntity entity = c.teacher ? Teacher() : Class();
        const CEntity before = entity;
        CContactsDlg dlg(&entity, nullptr);
        const INT_PTR result = RunModal(dlg, [&] {
            ASSERT_NE(c.row(dlg), nullptr) << c.what;
            EnterText(dlg, c.row(dlg), c.text);
            // Pressing OK also leaves the edited row. A bad count brings up its message at that
            // point, the row goes back to the old count, and OK then succeeds.
            PressButton(dlg, IDOK);
        });
        if (c.rowRefuses) {
            EXPECT_EQ(result, IDOK) << c.what;
            ASSERT_EQ(answerer.m_messageBoxes.size(), 1u) << c.what;
            const CString said = answerer.m_messageBoxes[0].text;
            // The message is searched for the row's label and for the typed text in quotes, not
            // compared as a whole. The row can still be read here because the dialog object
            // outlives its run.
            EXPECT_NE(said.Find(c.row(dlg)->GetLabel()), -1) << said.ToUtf8();
            EXPECT_NE(said.Find(CString(L"\"") + c.text + L"\""), -1) << said.ToUtf8();
            ExpectSameEntity(entity, before, c.what);
            continue;
        }
        if (!c.message) {
            EXPECT_EQ(result, IDOK) << c.what;
            EXPECT_TRUE(Refusals().empty()) << c.what;
            continue;
        }
        EXPECT_EQ(result, IDCANCEL) << c.what;
        EXPECT_EQ(Refusals(), std::vector<CString>{Text(c.message)}) << c.what;
        ExpectSameEntity(entity, before, c.what);
    }
}

TEST_F(ContactsDlgTest, CancelChangesNothing) {
    CEntity teacher = Teacher();
    const CEntity before = teacher;
    CContactsDlg dlg(&teacher, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        EnterText(dlg, dlg.m_pName, L"Someone else");
        // Together with the name this leaves two changes pending. Cancel has to drop both, so
        // neither may reach the entity while it is being edited.
        ClickOption(dlg, dlg.m_pStaffType, 1);
        PressButton(dlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ExpectSameEntity(teacher, before, "cancel");
}

TEST_F(ContactsDlgTest, UnavailableRowOnlyForIdleOrUnavailableEntities) {
    plan.AddEntity(9, kEntityTeacher, L"Busy");
    plan.AddActivity(300, L"Maths", {9});
    struct Case { const char* what; int id; int type; int unavailable; bool row; };
    // A teacher gets the row when idle or already unavailable, so the mark can always be taken off
    // again. A class gets it just when it is already unavailable: id 2 has no activities, yet an
    // available class has no row.
    const Case cases[] = {
        {"idle teacher", 1, 1, 0, true},
        {"teacher with an activity", 9, 1, 0, false},
        {"unavailable teacher with an activity", 9, 1, 1, true},
        {"available class", 2, 0, 0, false},
        {"unavailable class", 2, 0, 1, true},
    };
    for (const Case& c : cases) {
        CEntity entity = Teacher();
        entity.m_nId = c.id;
        entity.m_nType = c.type;
        entity.m_bUnavailable = c.unavailable;
        CContactsDlg dlg(&entity, nullptr);
        RunModal(dlg, [&] {
            EXPECT_EQ(dlg.m_pUnavailable != nullptr, c.row) << c.what;
            if (dlg.m_pUnavailable) ToggleTick(dlg, dlg.m_pUnavailable);
            PressButton(dlg, IDOK);
        });
        if (c.row) {
            // The single tick turns the stored value round: 0 becomes 1 and 1 becomes 0.
            EXPECT_EQ(entity.m_bUnavailable, !c.unavailable) << c.what;
        }
    }
}

TEST_F(ContactsDlgTest, MultipleModeChoicesForThePage) {
    CEntity templateEntity = Teacher();
    CContactsDlg dlg(&templateEntity, nullptr);
    dlg.m_multiple = 1;
    const INT_PTR result = RunModal(dlg, [&] {
        // This third option exists for several entries and is checked from the start, so pressing
        // OK without touching the row changes nobody's type.
        EXPECT_EQ(CRecordDialog::CheckedIndexOf(dlg.m_pStaffType), 2);  // leave each one's type
        // The template has 25 hours for Mentor, yet the row is empty, because one entity's value
        // must not pass for everyone's. An empty row means no change.
        EXPECT_TRUE(CRecordDialog::TextOf(dlg.m_rewardRows[0]).IsEmpty());
        ClickOption(dlg, dlg.m_pStaffType, 1);
        ToggleTick(dlg, dlg.m_pResetColours);
        ClickOption(dlg, dlg.m_pScheduleChoice, 1);
        // A typed zero differs from an empty row: it is an instruction to erase, so it must come
        // back as a fund, while the empty Mentor row must not.
        EnterText(dlg, dlg.m_rewardRows[1], L"0:00");
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    // The choice comes back as a type, not as an option index, so option 1 gives 2. The template's
    // own type stays 1; the caller reads the choices from the dialog's members.
    EXPECT_EQ(dlg.m_newStaffType, 2);
    EXPECT_EQ(dlg.m_resetColours, 1);
    EXPECT_EQ(dlg.m_scheduleChoice, 1);
    EXPECT_EQ(templateEntity.m_nType, 1);
    ASSERT_EQ(templateEntity.m_arrFunds.size(), 1u);  // the typed row alone: a zero reward erases
    EXPECT_EQ(templateEntity.m_arrFunds[0].m_strName, CString(L"Library"));
}

TEST_F(ContactsDlgTest, TreeKeysReachTheEditorsAndButtonKeysTheDialog) {
    CEntity equipment = Room();
    equipment.m_nType = kEntityEquipment;
    CContactsDlg dlg(&equipment, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        // Enter in the long address text starts a new line; Escape in a tree editor cancels the
        // edit, the dialog staying open.
        ClickValue(dlg, dlg.m_pAddress);
        // The caret goes to the very end of the text, so the new line follows "Building B" instead
        // of splitting it.
        Key(Qt::Key_End, Qt::ControlModifier);
        Key(Qt::Key_Return);
        Type(L"Shelf 3");
        CString typed;
        dlg.m_pAddress->GetWindowText(typed);
        // The carriage returns are removed so that the comparison holds whichever way the editor
        // stores its line ends.
        typed.Remove(L'\r');
        EXPECT_EQ(typed, CString(L"Building B\nShelf 3"));
        Key(Qt::Key_Escape);
        EXPECT_TRUE(IsOpen(dlg));
        // Enter on a button presses it.
        dlg.GetDlgItem(IDOK)->SetFocus();
        vorn_test::ProcessEvents();
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    CString address = equipment.m_strAddress;
    address.Remove(L'\r');
    // Escape dropped the second line before OK was pressed, so OK must store the address as it was
    // before the edit.
    EXPECT_EQ(address, CString(L"Building B"));
}

TEST_F(ContactsDlgTest, RecordIdsStayWhileTheDialogRuns) {
    // One chime set: the dialogs find it as it is, without renumbering it to 1.
    data.m_arrChimeSets.erase(data.m_arrChimeSets.begin() + 1);
    data.m_nDefaultChimeSet = 7;
    CEntity cls = Class();
    CContactsDlg dlg(&cls, nullptr);
    // OK is pressed without an edit, so any id that differs afterwards was changed by opening or
    // storing the dialog.
    ASSERT_EQ(RunModal(dlg, [&] { PressButton(dlg, IDOK); }), IDOK);
    EXPECT_EQ(data.m_arrChimeSets[0].m_nId, 7);
    EXPECT_EQ(data.m_nDefaultChimeSet, 7);
    EXPECT_EQ(cls.m_nChimeSet, 7);
}
