/*
 * Plan records make a round trip as XML text here: a Build function writes them from the source
 * plan, the clipboard holds the text, and a Paste or Read function turns it back into records,
 * keys or items. Where activities go into another plan, the cards of their members are pasted
 * first, because members are looked up there by name and type. Scripted answers stand for the
 * user's replies, and the recorded questions show whether a paste asked anything. Other tests put
 * handwritten XML on the clipboard to see what is left out and what is refused as a whole.
 */
#include "model/clipboard_fragments.h"

#include <gtest/gtest.h>

#include <string>

#include "description_fixture.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/xml_document.h"

namespace {

// Compared as std::string, both texts are printed readably when a check fails.
std::string Utf8(const CString& text) { return text.ToUtf8(); }

// The fixture plan as the source document and an empty target document a week later; both
// use one clipboard, as two running copies of the program share the system's.
class ClipboardFragments : public ::testing::Test, public DescriptionFixture {
protected:
    // The base class is built first, so its settings and clipboard exist when their addresses are
    // taken here. The target has its own host and answerer, which keeps questions asked by a paste
    // into it apart from those of the source plan.
    ClipboardFragments() {
        m_target.SetServices({&m_targetHost, &m_settings, &m_targetAnswerer, &m_clipboard});
        m_target.SetStartDate(COleDateTime(2000, 1, 10, 0, 0, 0));
        m_target.m_dtFirstWeekday = COleDateTime(2000, 1, 10, 0, 0, 0);
    }

    // Returns the first card with exactly this name, or null. The pointer leads into the entity
    // vector, so look the card up again after a paste that may add cards.
    CEntity* TargetEntity(const wchar_t* name) {
        for (CEntity& entity : m_target.m_arrEntities)
            if (entity.m_strName == name) return &entity;
        return nullptr;
    }

    // Declared before m_target, so that the host and answerer it points to are destroyed after it.
    CRecordingHost m_targetHost;
    CScriptedMessageAnswerer m_targetAnswerer;
    CScheduleData m_target;
};

TEST_F(ClipboardFragments, EntityCardsTravelWithTheirFieldsAndPlanDays) {
    CEntity& lee = Entity(3);
    // Room 4 is not among the copied cards. The pasted card must therefore end with place 0, not
    // with an id that means nothing in the target.
    lee.m_nDefaultPlace = 4;
    lee.m_tDayStart[1] = MakeTimeOfDay(8, 0);
    lee.m_tDayEnd[1] = MakeTimeOfDay(12, 0);
    SetClipboardText(m_clipboard, BuildContactsEntityFragment(m_data, {1, 3}));
    // 41 characters is exactly the length of this XML declaration.
    EXPECT_EQ(Utf8(m_clipboard.m_strText.Left(41)), "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>");

    ASSERT_EQ(PasteContactsFragment(m_target), PasteOutcome::Done);
    ASSERT_EQ(m_target.m_arrEntities.size(), 2u);
    // The markup characters in this name and in the educator text have to be escaped on writing
    // and restored on reading; otherwise the card would not be found.
    const CEntity* pasted = TargetEntity(L"Lee <i>");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->m_nType, 2);
    EXPECT_EQ(Utf8(pasted->m_strEducator), "Form & <b>tutor</b>");
    EXPECT_EQ(pasted->m_nDefaultPlace, 0);
    // Ids are given anew in the target: source cards 1 and 3 become 1 and 2.
    EXPECT_EQ(pasted->m_nId, 2);
    // The second plan day of the target holds the window of the source's second plan day.
    EXPECT_EQ(GetLocalHour(pasted->m_tDayStart[1]), 8);
    EXPECT_EQ(GetLocalHour(pasted->m_tDayEnd[1]), 12);
    EXPECT_EQ(Utf8(TargetEntity(L"Class 1A")->m_strDepartment), "Sci");
    // The target was empty, so no card of the same name could raise a question.
    EXPECT_TRUE(m_targetAnswerer.m_asked.empty());
}

TEST_F(ClipboardFragments, PastedCardsNeverGetIdZero) {
    CEntity odd;
    odd.m_nId = -1;  // the largest id when ids are compared as unsigned
    odd.m_strName = L"Odd";
    m_target.m_arrEntities.push_back(odd);
    SetClipboardText(m_clipboard, BuildContactsEntityFragment(m_data, {2}));
    ASSERT_EQ(PasteContactsFragment(m_target), PasteOutcome::Done);
    // Taking the largest id plus one would wrap round from -1 to 0, and 0 is the value that means
    // no entity, as in m_nCurrentEntity. The new card must get an ordinary id instead.
    EXPECT_EQ(TargetEntity(L"Smith")->m_nId, 1);
}

TEST_F(ClipboardFragments, PastingCardsIntoTheirOwnDocumentAsksForEach) {
    SetClipboardText(m_clipboard, BuildContactsEntityFragment(m_data, {1, 3}));
    // Set after the fragment was built, so the text does not carry it. The pasted Lee must have
    // place 0, which shows that its fields come from the fragment and not from the card of the
    // same name.
    Entity(3).m_nDefaultPlace = 4;
    m_answerer.m_script = {MessageAnswer::Yes, MessageAnswer::Yes};
    ASSERT_EQ(PasteContactsFragment(m_data), PasteOutcome::Done);
    EXPECT_EQ(m_answerer.m_asked.size(), 2u);
    // Yes adds a second card beside the existing one: the seven of the fixture plus two, with ids
    // that go on from 7.
    ASSERT_EQ(m_data.m_arrEntities.size(), 9u);
    EXPECT_EQ(m_data.m_arrEntities[7].m_nId, 8);
    EXPECT_EQ(m_data.m_arrEntities[8].m_nId, 9);
    EXPECT_EQ(m_data.m_arrEntities[8].m_nDefaultPlace, 0);

    // No skips the card, Cancel stops the paste there.
    m_answerer.m_script = {MessageAnswer::No, MessageAnswer::Cancel};
    // The first card is skipped and the second ends the paste, so the count stays at 9 although
    // the outcome is Cancelled.
    EXPECT_EQ(PasteContactsFragment(m_data), PasteOutcome::Cancelled);
    EXPECT_EQ(m_data.m_arrEntities.size(), 9u);
}

TEST_F(ClipboardFragments, ChimeSetsMergeByNameIgnoringCase) {
    CChimeSet bells;
    bells.m_nId = 1;
    bells.m_strName = L"Bells";
    bells.m_arrIntervals = {{MakeTimeOfDay(8, 0), L""}, {MakeTimeOfDay(8, 45), L"!Break"}, {MakeTimeOfDay(9, 0), L""}};
    m_data.m_arrChimeSets.push_back(bells);
    CChimeSet late = bells;
    late.m_nId = 2;
    late.m_strName = L"Late";
    m_data.m_arrChimeSets.push_back(late);

    // Differs from the copied set in id, in the case of its name and in its only interval, so the
    // checks can tell which side each part of the merged set comes from.
    CChimeSet existing;
    existing.m_nId = 5;
    existing.m_strName = L"bells";
    existing.m_arrIntervals = {{MakeTimeOfDay(7, 0), L""}};
    m_target.m_arrChimeSets.push_back(existing);

    SetClipboardText(m_clipboard, BuildContactsChimeSetFragment(m_data, {1, 2}));
    ASSERT_EQ(PasteContactsFragment(m_target), PasteOutcome::Done);
    ASSERT_EQ(m_target.m_arrChimeSets.size(), 2u);
    const CChimeSet& merged = m_target.m_arrChimeSets[0];
    EXPECT_EQ(merged.m_nId, 5);
    EXPECT_EQ(Utf8(merged.m_strName), "bells");
    // The intervals are replaced, not joined: three come from the source and the one at 07:00 is
    // gone. The id 5 and the spelling of the name stay those of the target.
    ASSERT_EQ(merged.m_arrIntervals.size(), 3u);
    EXPECT_EQ(GetLocalMinute(merged.m_arrIntervals[1].m_tStart), 45);
    EXPECT_EQ(Utf8(merged.m_arrIntervals[1].m_strBreak), "!Break");
    EXPECT_EQ(Utf8(m_target.m_arrChimeSets[1].m_strName), "Late");
    // The added set may have any id but the one already taken.
    EXPECT_NE(m_target.m_arrChimeSets[1].m_nId, 5);
}

TEST_F(ClipboardFragments, ActivitiesArePastedForTheCurrentEntity) {
    // These cards have to be in the target before the activity is pasted, or its members could not
    // be found there.
    SetClipboardText(m_clipboard, BuildContactsEntityFragment(m_data, {1, 2, 3}));
    ASSERT_EQ(PasteContactsFragment(m_target), PasteOutcome::Done);
    const int lee = TargetEntity(L"Lee <i>")->m_nId;
    m_target.m_nCurrentEntity = lee;

    // A group id belongs to the source plan, so the pasted activity must come out with group 0.
    Activity(12).m_nGroup = 1;
    SetClipboardText(m_clipboard, BuildTasksActivityFragment(m_data, {12}));
    std::vector<CEntity> keys;
    ASSERT_EQ(PasteTasksFragment(m_target, keys), PasteOutcome::Done);
    ASSERT_EQ(m_target.m_arrActivities.size(), 1u);
    const CActivity& math = m_target.m_arrActivities[0];
    EXPECT_EQ(Utf8(math.m_strName), "Math");
    EXPECT_EQ(math.m_nGroup, 0);
    EXPECT_EQ(math.m_nId, 1);
    // Members found by name and type in the target; the rooms did not travel with the cards.
    std::vector<CString> names;
    for (int id : math.m_arrMembers) names.push_back(m_target.FindEntity(id)->m_strName);
    // The members keep their order, and Lee, for whom the activity is pasted, is already one of
    // them and is not added twice.
    EXPECT_EQ(names, (std::vector<CString>{L"Class 1A", L"Smith", L"Lee <i>"}));
    EXPECT_TRUE(math.m_arrRooms.empty());
    EXPECT_TRUE(keys.empty());

    // Without a current entity nothing is pasted.
    m_target.m_nCurrentEntity = 0;
    EXPECT_EQ(PasteTasksFragment(m_target, keys), PasteOutcome::Cancelled);
    EXPECT_EQ(m_target.m_arrActivities.size(), 1u);
}

TEST_F(ClipboardFragments, PastedActivityCanReplaceASimilarOneOfAClass) {
    // Class 1B already has an activity whose name differs from the copied "Art" only in case,
    // which is enough to count as similar.
    AddActivity(20, L"art", {6});
    m_data.m_nCurrentEntity = 6;
    SetClipboardText(m_clipboard, BuildTasksActivityFragment(m_data, {10}));
    m_answerer.m_script = {MessageAnswer::Yes};
    std::vector<CEntity> keys;
    ASSERT_EQ(PasteTasksFragment(m_data, keys), PasteOutcome::Done);
    ASSERT_EQ(m_answerer.m_asked.size(), 1u);
    // The text for this question has two placeholders; here the second one is filled with nothing.
    EXPECT_EQ(Utf8(m_answerer.m_asked[0]), "similar: art");
    // Yes removes the similar activity, and the pasted one takes its place at the end of the list.
    EXPECT_EQ(m_data.FindActivity(20), m_data.m_arrActivities.end());
    const CActivity& pasted = m_data.m_arrActivities.back();
    EXPECT_EQ(Utf8(pasted.m_strName), "Art");
    EXPECT_EQ(pasted.m_arrMembers, (std::vector<int>{2, 6}));  // Class 1A dropped, Class 1B added
}

// An activity names each person by id and by name and kind. Pasted into the plan it was copied
// from, or read back from that plan's file, it keeps the very person it had, also where two people
// share a name and kind; pasted into another plan, where its id names someone of another kind, it
// takes the first person of that name and kind there.
TEST_F(ClipboardFragments, AnActivityKeepsThePersonItHadAmongNamesakes) {
    AddEntity(8, L"Smith", kEntityTeacher);  // a namesake of teacher 2
    m_target.m_nCurrentEntity = 40;
    // In the target, id 8 is a class called Smith, so matching by id alone would pick the wrong
    // kind. Of the two teachers called Smith, 30 stands before 31 and is the first match.
    for (const auto& [id, type] : {std::pair{40, kEntityClass}, {8, kEntityClass}, {30, kEntityTeacher}, {31, kEntityTeacher}}) {
        CEntity entity;
        entity.m_nId = id;
        entity.m_nType = type;
        entity.m_strName = id == 40 ? L"Class 1B" : L"Smith";
        m_target.m_arrEntities.push_back(entity);
    }
    enum Way { kPasteHere, kPasteThere, kReadBack };
    struct Case {
        const char* what;
        Way way;
        int copied;  // the Smith the copied activity has
        int kept;    // the Smith the pasted or read one has
    };
    const Case cases[] = {
        {"pasted into its plan, the second namesake", kPasteHere, 8, 8},
        {"pasted into its plan, the first namesake", kPasteHere, 2, 2},
        {"read back from its plan's file, the second namesake", kReadBack, 8, 8},
        {"pasted into another plan, whose id 8 is a class", kPasteThere, 8, 30},
    };
    // Activities are pasted only for a current entity; here it is Class 1B, in the target its card
    // 40.
    m_data.m_nCurrentEntity = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CActivity& copied = AddActivity(20, L"Drama", {c.copied, 1});
        std::vector<int> smiths;
        // Collects the id of every member called Smith, so that a Smith missing or present twice
        // also fails the comparison below.
        const auto noteSmiths = [&smiths](const CScheduleData& plan, const CActivity& activity) {
            for (int id : activity.m_arrMembers)
                if (plan.FindEntity(id)->m_strName == L"Smith") smiths.push_back(id);
        };
        // Reading back sends the whole plan through XML into a new plan and leaves the clipboard
        // out.
        if (c.way == kReadBack) {
            CXmlDocument doc;
            m_data.WriteXml(doc);
            CScheduleData read;
            read.ReadXml(doc);
            noteSmiths(read, *read.FindActivity(20));
        } else {
            CScheduleData& plan = c.way == kPasteHere ? m_data : m_target;
            SetClipboardText(m_clipboard, BuildTasksActivityFragment(m_data, {copied.m_nId}));
            std::vector<CEntity> keys;
            ASSERT_EQ(PasteTasksFragment(plan, keys), PasteOutcome::Done);
            noteSmiths(plan, plan.m_arrActivities.back());
            // The ids are noted before this. Left in the plan, the pasted activity would be
            // similar to the one of the next case and bring up a question nobody has scripted.
            plan.DeleteActivity(plan.m_arrActivities.back().m_nId);
        }
        EXPECT_EQ(smiths, std::vector<int>{c.kept});
        // Frees id 20, which the next case uses again.
        m_data.DeleteActivity(20);
    }
}

// A task whose level names the class it was copied from names the class it is pasted for; a
// level that names no class of the task stays.
TEST_F(ClipboardFragments, APastedTaskNamesTheClassItIsPastedFor) {
    struct Case {
        const wchar_t* level;
        const char* pasted;
    };
    // Activity 10 has Class 1A as a member, so the first two levels name its class, the second in
    // other letter case. "Year 1" and the empty level name no class and must come through
    // unchanged.
    const Case cases[] = {{L"Class 1A", "Class 1B"}, {L"CLASS 1a", "Class 1B"}, {L"Year 1", "Year 1"}, {L"", ""}};
    m_data.m_nCurrentEntity = 6;
    for (const Case& c : cases) {
        Activity(10).m_strLevel = c.level;
        SetClipboardText(m_clipboard, BuildTasksActivityFragment(m_data, {10}));
        std::vector<CEntity> keys;
        ASSERT_EQ(PasteTasksFragment(m_data, keys), PasteOutcome::Done);
        EXPECT_EQ(Utf8(m_data.m_arrActivities.back().m_strLevel), c.pasted) << Utf8(c.level);
        // Removes the pasted Art from Class 1B, so that the next case finds no similar activity
        // there.
        m_data.DeleteActivity(m_data.m_arrActivities.back().m_nId);
    }
}

TEST_F(ClipboardFragments, TasksEntityKeys) {
    SetClipboardText(m_clipboard, BuildTasksEntityFragment(m_data, {3, 4}));
    std::vector<CEntity> keys;
    ASSERT_EQ(PasteTasksFragment(m_target, keys), PasteOutcome::Done);
    ASSERT_EQ(keys.size(), 2u);
    // The tasks reader hands entities back as keys with their source ids, in the order copied, and
    // creates no cards. Nothing is renumbered, unlike when cards are pasted as contacts.
    EXPECT_EQ(keys[0].m_nId, 3);
    EXPECT_EQ(Utf8(keys[0].m_strName), "Lee <i>");
    EXPECT_EQ(keys[1].m_nType, 4);
    EXPECT_TRUE(m_target.m_arrEntities.empty());
}

TEST_F(ClipboardFragments, TimetableItems) {
    SetClipboardText(m_clipboard, BuildTimetableFragment(m_data, {Entry(1), Entry(2)}));
    std::vector<TimetableFragmentItem> items;
    ASSERT_EQ(ReadTimetableFragment(m_target, items), PasteOutcome::Done);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Utf8(items[0].m_strActivity), "Math");
    // The item keeps the date of the source week, Tuesday 4 January, although the target plan
    // starts on 10 January; the reader does not shift it.
    EXPECT_EQ(Utf8(items[0].m_dtStart.Format(L"%d/%m/%Y %H:%M")), "04/01/2000 09:00");
    EXPECT_EQ(WholeMinutes(items[0].m_tsLength), 120);
    EXPECT_EQ(Utf8(items[1].m_strActivity), "Music");
    EXPECT_EQ(WholeMinutes(items[1].m_tsLength), 45);
}

TEST_F(ClipboardFragments, TimetableItemsWithUnreadableValuesAreLeftOut) {
    // Item A is sound and each other item spoils one value: a time without a colon, a 31 February,
    // a duration that is not hours and minutes, and no duration at all.
    m_clipboard.SetText(
        L"<DOCUMENT>"
        L"<SCHEDULE ACTIVITY=\"A\" START=\"05/03/2007 08:15\" DURATION=\"1:30\"/>"
        L"<SCHEDULE ACTIVITY=\"B\" START=\"05/03/2007 8h15\" DURATION=\"1:30\"/>"
        L"<SCHEDULE ACTIVITY=\"C\" START=\"31/02/2007 08:15\" DURATION=\"1:30\"/>"
        L"<SCHEDULE ACTIVITY=\"D\" START=\"05/03/2007 08:15\" DURATION=\"90\"/>"
        L"<SCHEDULE ACTIVITY=\"E\" START=\"05/03/2007 08:15\"/>"
        L"</DOCUMENT>");
    std::vector<TimetableFragmentItem> items;
    // One readable item is enough for Done, and the others are dropped without a message. The root
    // has no PERIOD, which this reader does not need.
    ASSERT_EQ(ReadTimetableFragment(m_target, items), PasteOutcome::Done);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(Utf8(items[0].m_strActivity), "A");
    EXPECT_EQ(Utf8(items[0].m_dtStart.Format(L"%d/%m/%Y %H:%M")), "05/03/2007 08:15");
    EXPECT_EQ(WholeMinutes(items[0].m_tsLength), 90);
    EXPECT_TRUE(m_targetAnswerer.m_asked.empty());
}

// Texts that are no fragment of the kind asked for: refused with a message, nothing created.
TEST_F(ClipboardFragments, ForeignOrDamagedTextsAreRefused) {
    struct Case {
        const char* name;
        const wchar_t* text;  // null: the clipboard holds no text
        // In the order of the reader numbers 0 to 2 below. The tasks reader accepts plain ENTITY
        // elements without a valid PERIOD, hence its false flags.
        bool contacts, tasks, timetable;  // which readers refuse it
    } const kCases[] = {
        {"no text", nullptr, true, true, true},
        {"plain words", L"Smith, Jones", true, true, true},
        {"other XML", L"<html><body>hi</body></html>", true, true, true},
        {"not well-formed", L"<DOCUMENT PERIOD=\"03/01/2000\"><ENTITY ID=\"1\" TAG=\"X\"", true, true, true},
        {"no PERIOD", L"<DOCUMENT><ENTITY ID=\"1\" TAG=\"X\" TYPE=\"1\"/></DOCUMENT>", true, false, true},
        {"PERIOD that is no date", L"<DOCUMENT PERIOD=\"next week\"><ENTITY ID=\"1\" TAG=\"X\" TYPE=\"1\"/></DOCUMENT>",
         true, false, true},
        {"unknown children only", L"<DOCUMENT PERIOD=\"03/01/2000\"><FOO TAG=\"X\"/></DOCUMENT>", true, true, true},
        {"a clock time that cannot be", L"<DOCUMENT PERIOD=\"03/01/2000\"><ENTITY ID=\"1\" TAG=\"Kept out\" TYPE=\"1\"/>"
         L"<ENTITY ID=\"2\" TAG=\"Y\" TYPE=\"1\"><SCHEDULE DAY=\"03/01/2000\" START=\"99:00\"/></ENTITY></DOCUMENT>",
         true, false, true},
    };
    for (const Case& c : kCases) {
        for (int reader = 0; reader < 3; ++reader) {
            // Plan, answerer and clipboard are new for each run, so the single question and the
            // empty lists belong to this reader and this text alone.
            CScheduleData target;
            CScriptedMessageAnswerer answerer;
            CMemoryClipboard clipboard;
            target.SetServices({&m_targetHost, &m_settings, &answerer, &clipboard});
            target.m_nCurrentEntity = 0;
            // For null the clipboard is left untouched, which is the state of holding no text at
            // all.
            if (c.text) clipboard.SetText(c.text);
            std::vector<CEntity> keys;
            std::vector<TimetableFragmentItem> items;
            PasteOutcome outcome = PasteOutcome::Done;
            bool refuses = false;
            switch (reader) {
            case 0: outcome = PasteContactsFragment(target); refuses = c.contacts; break;
            case 1: outcome = PasteTasksFragment(target, keys); refuses = c.tasks; break;
            case 2: outcome = ReadTimetableFragment(target, items); refuses = c.timetable; break;
            }
            // A reader that may accept the text still runs, but its result is not checked here.
            if (!refuses) continue;
            EXPECT_EQ(outcome, PasteOutcome::Refused) << c.name << ", reader " << reader;
            // An assertion that ends the test, because the next line reads the first question.
            ASSERT_EQ(answerer.m_asked.size(), 1u) << c.name << ", reader " << reader;
            EXPECT_EQ(Utf8(answerer.m_asked[0]), "nothing to paste");
            // Matters most for the impossible clock time: its first ENTITY is sound, yet the bad
            // second one must keep both out.
            EXPECT_TRUE(target.m_arrEntities.empty()) << c.name;
            EXPECT_TRUE(target.m_arrChimeSets.empty()) << c.name;
            EXPECT_TRUE(keys.empty() && items.empty()) << c.name;
        }
    }
}

TEST_F(ClipboardFragments, ClipboardDocument) {
    // Starts with old content and other flags, so that anything the load leaves behind would show.
    CXmlDocument xml(L"<OLD/>");
    xml.SetDocFlags(0x70);
    // The result is true even without text, so it does not tell whether anything was on the
    // clipboard.
    EXPECT_TRUE(xml.LoadFromClipboard(m_clipboard));  // no text: an empty document
    EXPECT_EQ(xml.GetDocFlags(), CXmlDocument::kUtf16LeFile);
    EXPECT_TRUE(xml.GetDoc().IsEmpty());
    EXPECT_FALSE(xml.FindElement(L"DOCUMENT"));

    m_clipboard.SetText(L"<DOCUMENT><SCHEDULE/></DOCUMENT>");
    EXPECT_TRUE(xml.LoadFromClipboard(m_clipboard));
    EXPECT_TRUE(xml.FindElement(L"DOCUMENT"));

    CXmlDocument key(L"<ENTITY ID=\"7\" TAG=\"Lab\" TYPE=\"4\"/>");
    // Moves to the ENTITY element first, since ReadXmlKey reads the attributes of the element the
    // document stands on.
    key.FindElement();
    CEntity entity;
    ASSERT_TRUE(CEntity::ReadXmlKey(key, entity));
    EXPECT_EQ(entity.m_nId, 7);
    EXPECT_EQ(entity.m_nType, 4);
    CXmlDocument bad(L"<ENTITY ID=\"seven\" TAG=\"Lab\" TYPE=\"4\"/>");
    bad.FindElement();
    // An ID that is no number makes the read fail instead of giving some default id.
    EXPECT_FALSE(CEntity::ReadXmlKey(bad, entity));
}

}  // namespace
