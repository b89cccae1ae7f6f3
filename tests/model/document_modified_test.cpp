// The modified test answers from the digest of the records where it can; its answer must be the
// one the whole text gives for every value the file stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "document_test_support.h"
#include "model/plan_check.h"
#include "model/text_digest.h"
#include "model/xml_document.h"

namespace fs = std::filesystem;

namespace {

// Linear search for the first match, handed back by reference so that an edit lands in the store
// itself; auto& keeps constness, so a const array gives a const record. A missing record throws,
// which fails the test with a message instead of dereferencing end(). The reference holds only as
// long as the array isn't resized or reloaded.
template <class Array, class Pred>
auto& First(Array& array, Pred pred) {
    const auto it = std::find_if(array.begin(), array.end(), pred);
    if (it == array.end()) throw std::logic_error("the plan has no such record");
    return *it;
}
// Searches afresh on each call, so once an edit has popped an entity's only absence, the next call
// finds another entity or throws.
CEntity& WithAbsence(CScheduleData& d) { return First(d.m_arrEntities, [](const CEntity& e) { return !e.m_arrAbsences.empty(); }); }
// front() is valid here because WithAbsence returns only an entity that has at least one absence.
CAbsence& Absence(CScheduleData& d) { return WithAbsence(d).m_arrAbsences.front(); }
CFund& Fund(CScheduleData& d) {
    return First(d.m_arrEntities, [](const CEntity& e) { return !e.m_arrFunds.empty(); }).m_arrFunds.front();
}
// The choice follows the current type: if an edit turns this record into something other than a
// teacher, the next call gives the next teacher.
CEntity& Person(CScheduleData& d) { return First(d.m_arrEntities, [](const CEntity& e) { return e.m_nType == kEntityTeacher; }); }
// Asks for both a room and a pair because some edits pop a room and others change the first pair;
// either would fail on an empty list.
CActivity& PairedActivity(CScheduleData& d) {
    return First(d.m_arrActivities, [](const CActivity& a) { return !a.m_arrRooms.empty() && !a.m_arrPairs.empty(); });
}
// Entries with a pair come from SaveFullPlan, which adds one to the plan it loads; without that
// step this may throw.
CTimetableEntry& Entry(CScheduleData& d) {
    return First(d.m_arrEntries, [](const CTimetableEntry& e) { return !e.m_arrPairs.empty(); });
}
// An entry whose state the file takes from its stored state and flags.
CTimetableEntry& PlainEntry(CScheduleData& d) {
    return First(d.m_arrEntries, [](const CTimetableEntry& e) { return e.m_arrReplacements.empty() && !e.m_bLinked; });
}
// Replacements are reached through the entry that owns them; the first entry with a non-empty list
// decides which one the edits change.
CReplacement& Replacement(CScheduleData& d) {
    return First(d.m_arrEntries, [](const CTimetableEntry& e) { return !e.m_arrReplacements.empty(); })
        .m_arrReplacements.front();
}
// The constructor takes days, hours, minutes and seconds in that order, so MinutesSpan(45) is 0
// days, 0 hours, 45 minutes, 0 seconds.
COleDateTimeSpan MinutesSpan(int n) { return COleDateTimeSpan(0, 0, n, 0); }
// XOR with a non-zero constant can't give back the same colour and can't overflow a channel as an
// addition could: 0x000000 becomes 0x102030 and 0xFFFFFF becomes 0xEFDFCF. Applying it twice
// restores the colour.
COLORREF OtherColour(COLORREF colour) { return colour ^ 0x102030; }

// One named change to a store. The name goes into the failure messages, since a loop over a table
// otherwise wouldn't tell which edit failed.
struct EditCase {
    const char* name;
    std::function<void(CScheduleData&)> edit;
};
// Every value the file stores, changed one at a time, and values it does not store.
const EditCase kModifyingEdits[] = {
    {"population", [](CScheduleData& d) { d.m_nPopulation += 1; }},
    {"duration", [](CScheduleData& d) { d.m_nDuration += 1; }},
    {"dispersion", [](CScheduleData& d) { d.m_nDispersion += 1; }},
    {"hour index", [](CScheduleData& d) { d.m_nHourIndex += 1; }},
    {"title format", [](CScheduleData& d) { d.m_nTitleFormat = (d.m_nTitleFormat + 1) % 3; }},
    {"days", [](CScheduleData& d) { d.m_nDays -= 1; }},
    {"start date", [](CScheduleData& d) { d.m_dtStartDate += COleDateTimeSpan(7.0); }},
    {"first weekday", [](CScheduleData& d) { d.m_dtFirstWeekday += COleDateTimeSpan(1.0); }},
    {"default chime set (one set: written as 1)", [](CScheduleData& d) { d.m_nDefaultChimeSet += 5; }},
    {"chime set name", [](CScheduleData& d) { d.m_arrChimeSets.front().m_strName += L"x"; }},
    {"chime interval start", [](CScheduleData& d) { d.m_arrChimeSets.front().m_arrIntervals.back().m_tStart += 60; }},
    {"chime interval break", [](CScheduleData& d) { d.m_arrChimeSets.front().m_arrIntervals.back().m_strBreak = L"Lunch"; }},
    {"chime interval added", [](CScheduleData& d) {
         // A copy of the last interval is appended and moved on by 3600, so the set grows by one
         // interval that doesn't start together with the one it copies.
         auto& intervals = d.m_arrChimeSets.front().m_arrIntervals;
         intervals.push_back(intervals.back());
         intervals.back().m_tStart += 3600;
     }},
    {"entity name", [](CScheduleData& d) { Person(d).m_strName += L"x"; }},
    {"entity address", [](CScheduleData& d) { Person(d).m_strAddress += L"x"; }},
    {"entity company", [](CScheduleData& d) { Person(d).m_strCompany += L"x"; }},
    {"entity department", [](CScheduleData& d) { Person(d).m_strDepartment += L"x"; }},
    {"entity email", [](CScheduleData& d) { Person(d).m_strEmail += L"x"; }},
    {"entity fax", [](CScheduleData& d) { Person(d).m_strFax += L"x"; }},
    {"entity educator", [](CScheduleData& d) { Person(d).m_strEducator += L"x"; }},
    {"entity job", [](CScheduleData& d) { Person(d).m_strJob += L"x"; }},
    {"entity office", [](CScheduleData& d) { Person(d).m_strOffice += L"x"; }},
    {"entity phone", [](CScheduleData& d) { Person(d).m_strPhone += L"x"; }},
    {"entity second phone", [](CScheduleData& d) { Person(d).m_strPhone2 += L"x"; }},
    {"entity code", [](CScheduleData& d) { Person(d).m_strCode += L"x"; }},
    {"entity registration", [](CScheduleData& d) { Person(d).m_dtRegistration = d.m_dtStartDate + COleDateTimeSpan(1.0); }},
    {"entity completion", [](CScheduleData& d) { Person(d).m_dtCompletion = d.m_dtStartDate + COleDateTimeSpan(2.0); }},
    {"entity unavailable", [](CScheduleData& d) { Person(d).m_bUnavailable ^= 1; }},
    {"entity day end", [](CScheduleData& d) { Person(d).m_tDayEnd[1] -= 3600; }},
    {"entity day start", [](CScheduleData& d) { Person(d).m_tDayStart[1] += 3600; }},
    {"entity days", [](CScheduleData& d) { Person(d).m_nDays -= 1; }},
    {"entity allowed windows", [](CScheduleData& d) { Person(d).m_nAllowedWindows += 1; }},
    {"entity allowed doors", [](CScheduleData& d) { Person(d).m_nAllowedDoors += 1; }},
    {"entity overlaps", [](CScheduleData& d) { Person(d).m_nOverlaps += 1; }},
    {"entity default place", [](CScheduleData& d) {
         // The id of a room that exists in the plan, so the stored reference still points to a
         // record.
         Person(d).m_nDefaultPlace = First(d.m_arrEntities, [](const CEntity& e) { return e.m_nType == kEntityRoom; }).m_nId;
     }},
    {"entity chime set", [](CScheduleData& d) {
         // Switches between no set of its own (0) and the first set's id: a person with 0 gets
         // that id, one with any other value goes back to 0.
         CEntity& e = Person(d);
         e.m_nChimeSet = e.m_nChimeSet == 0 ? d.m_arrChimeSets.front().m_nId : 0;
     }},
    {"entity background", [](CScheduleData& d) { Person(d).m_crBackground = OtherColour(Person(d).m_crBackground); }},
    {"entity foreground", [](CScheduleData& d) { Person(d).m_crForeground = OtherColour(Person(d).m_crForeground); }},
    {"entity hatch", [](CScheduleData& d) { Person(d).m_nHatch = (Person(d).m_nHatch + 1) % 12; }},
    {"entity type", [](CScheduleData& d) { Person(d).m_nType = kEntityOtherStaff; }},
    {"absence start", [](CScheduleData& d) { Absence(d).m_dtStart += MinutesSpan(30); }},
    {"absence length", [](CScheduleData& d) { Absence(d).m_tsLength += MinutesSpan(30); }},
    {"absence whole day", [](CScheduleData& d) { Absence(d).m_bWholeDay ^= 1; }},
    {"absence paid", [](CScheduleData& d) { Absence(d).m_bPaid ^= 1; }},
    {"absence approved", [](CScheduleData& d) { Absence(d).m_bApproved ^= 1; }},
    {"absence reason", [](CScheduleData& d) { Absence(d).m_strReason += L"x"; }},
    {"absence category", [](CScheduleData& d) { Absence(d).m_strCategory += L"x"; }},
    {"absence remark", [](CScheduleData& d) { Absence(d).m_strRemark += L"x"; }},
    {"absence fund", [](CScheduleData& d) { Absence(d).m_strFund += L"x"; }},
    {"absence removed", [](CScheduleData& d) { WithAbsence(d).m_arrAbsences.pop_back(); }},
    {"absence moved to another entity", [](CScheduleData& d) {
         // The number of absences in the plan stays the same and only the owner changes, so the
         // case fails if the digest ignores which entity a record belongs to.
         CEntity& from = WithAbsence(d);
         // Compares addresses to exclude the source itself, which works because the predicate gets
         // the array's own elements. Both references stay valid: only the inner absence lists
         // change size, not the entity array.
         CEntity& to = First(d.m_arrEntities, [&](const CEntity& e) { return e.m_nType == from.m_nType && &e != &from; });
         // The copy has to come before the pop, which destroys the absence being read.
         to.m_arrAbsences.push_back(from.m_arrAbsences.back());
         from.m_arrAbsences.pop_back();
     }},
    {"fund name", [](CScheduleData& d) { Fund(d).m_strName += L"x"; }},
    {"fund length", [](CScheduleData& d) { Fund(d).m_tsLength += MinutesSpan(15); }},
    {"group name", [](CScheduleData& d) { d.m_arrGroups.front().m_strName += L"x"; }},
    {"group background", [](CScheduleData& d) {
         d.m_arrGroups.front().m_crBackground = OtherColour(d.m_arrGroups.front().m_crBackground);
     }},
    {"group foreground", [](CScheduleData& d) {
         d.m_arrGroups.front().m_crForeground = OtherColour(d.m_arrGroups.front().m_crForeground);
     }},
    {"group hatch", [](CScheduleData& d) { d.m_arrGroups.front().m_nHatch = (d.m_arrGroups.front().m_nHatch + 1) % 12; }},
    {"activity name", [](CScheduleData& d) { PairedActivity(d).m_strName += L"x"; }},
    {"activity remark", [](CScheduleData& d) { PairedActivity(d).m_strRemark += L"x"; }},
    {"activity location", [](CScheduleData& d) { PairedActivity(d).m_strLocation += L"x"; }},
    {"activity supervisor", [](CScheduleData& d) { PairedActivity(d).m_strSupervisor += L"x"; }},
    {"activity level", [](CScheduleData& d) { PairedActivity(d).m_strLevel += L"x"; }},
    {"activity group", [](CScheduleData& d) {
         CActivity& a = PairedActivity(d);
         // Takes the last group if the activity is in the first one, else the first. With at least
         // two groups the value therefore always changes.
         a.m_nGroup = a.m_nGroup == d.m_arrGroups.front().m_nId ? d.m_arrGroups.back().m_nId : d.m_arrGroups.front().m_nId;
     }},
    {"activity chime set", [](CScheduleData& d) {
         CActivity& a = PairedActivity(d);
         a.m_nChimeSet = a.m_nChimeSet == 0 ? d.m_arrChimeSets.front().m_nId : 0;
     }},
    {"activity background", [](CScheduleData& d) { PairedActivity(d).m_crBackground = OtherColour(PairedActivity(d).m_crBackground); }},
    {"activity foreground", [](CScheduleData& d) { PairedActivity(d).m_crForeground = OtherColour(PairedActivity(d).m_crForeground); }},
    {"activity hatch", [](CScheduleData& d) { PairedActivity(d).m_nHatch = (PairedActivity(d).m_nHatch + 1) % 12; }},
    {"activity dispersion", [](CScheduleData& d) { PairedActivity(d).m_nDispersion += 1; }},
    {"activity position", [](CScheduleData& d) { PairedActivity(d).m_nPosition = (PairedActivity(d).m_nPosition + 1) % 5; }},
    {"activity duration", [](CScheduleData& d) { PairedActivity(d).m_tsDuration += MinutesSpan(45); }},
    {"activity meeting", [](CScheduleData& d) { PairedActivity(d).m_tsMeeting += MinutesSpan(5); }},
    {"activity members in another order", [](CScheduleData& d) {
         // Needs an activity with more than one member, since reversing a single one changes
         // nothing. The members stay the same, so only their order can make the difference.
         auto& members = First(d.m_arrActivities, [](const CActivity& a) { return a.m_arrMembers.size() > 1; }).m_arrMembers;
         std::reverse(members.begin(), members.end());
     }},
    {"activity room removed", [](CScheduleData& d) { PairedActivity(d).m_arrRooms.pop_back(); }},
    {"activity pair", [](CScheduleData& d) { std::swap(PairedActivity(d).m_arrPairs.front().m_nRoom, PairedActivity(d).m_arrPairs.front().m_nEntity); }},
    {"entry activity", [](CScheduleData& d) { Entry(d).m_nActivity = d.m_arrActivities.back().m_nId; }},
    {"entry start", [](CScheduleData& d) { Entry(d).m_dtStart += COleDateTimeSpan(0, 1, 0, 0); }},
    {"entry unmoved start", [](CScheduleData& d) { Entry(d).m_dtUnmovedStart += COleDateTimeSpan(0, 1, 0, 0); }},
    {"entry length", [](CScheduleData& d) { Entry(d).m_tsLength += MinutesSpan(5); }},
    {"entry remark", [](CScheduleData& d) { Entry(d).m_strRemark += L"x"; }},
    {"entry stored state", [](CScheduleData& d) { PlainEntry(d).m_nState = PlainEntry(d).m_nState == kStateFixed ? 1 : 0; }},
    {"entry state 3", [](CScheduleData& d) { Entry(d).m_bState3 ^= 1; }},
    {"entry state 6", [](CScheduleData& d) { PlainEntry(d).m_bState6 ^= 1; }},
    {"entry linked", [](CScheduleData& d) { Entry(d).m_bLinked ^= 1; }},
    {"entry room added", [](CScheduleData& d) {
         // Appends the first room even if the entry already has it; the list is one longer either
         // way.
         Entry(d).m_arrRooms.push_back(First(d.m_arrEntities, [](const CEntity& e) { return e.m_nType == kEntityRoom; }).m_nId);
     }},
    {"entry pair", [](CScheduleData& d) { Entry(d).m_arrPairs.front().m_nEntity = Person(d).m_nId; }},
    {"entries in another order", [](CScheduleData& d) { std::swap(d.m_arrEntries[0], d.m_arrEntries[1]); }},
    {"replacement entity", [](CScheduleData& d) { Replacement(d).m_nEntity = Person(d).m_nId; }},
    {"replacement replacing", [](CScheduleData& d) { Replacement(d).m_nReplacing = Person(d).m_nId; }},
    {"replacement paid", [](CScheduleData& d) { Replacement(d).m_bPaid ^= 1; }},
    {"replacement extending", [](CScheduleData& d) { Replacement(d).m_bExtending ^= 1; }},
    {"replacement remark", [](CScheduleData& d) { Replacement(d).m_strRemark += L"x"; }},
    {"replacement fund", [](CScheduleData& d) { Replacement(d).m_strFund += L"x"; }},
    {"key code", [](CScheduleData& d) { d.m_arrKeys.front().m_strCode += L"x"; }},
    {"key entity", [](CScheduleData& d) {
         // SaveFullPlan gives the key the id of Person, so the first entity that isn't Person is
         // sure to be a different one.
         d.m_arrKeys.front().m_nEntity = First(d.m_arrEntities, [&](const CEntity& e) { return &e != &Person(d); }).m_nId;
     }},
    {"key activity", [](CScheduleData& d) { d.m_arrKeys.front().m_nActivity = d.m_arrActivities.back().m_nId; }},
    // Values the file does not store.
    {"entity items (derived)", [](CScheduleData& d) { Person(d).m_arrItems.clear(); }},
    {"derived chime set", [](CScheduleData& d) { PairedActivity(d).m_nDerivedChimeSet += 1; }},
    {"entry work values", [](CScheduleData& d) {
         // The case doesn't demand a fixed answer, only that the digest and the whole text agree.
         // A digest that took in these fields would say 1 where the text is unchanged.
         Entry(d).m_nWorkOrder += 1;
         Entry(d).m_dWorkWeight += 1.0;
     }},
};

// Holds the plan file the tests share. Tests that need a known plan call SaveFullPlan first and
// then work on m_data or load plan.xml into a store of their own.
class ModifiedTest : public DocumentFileTest {
protected:
    // The file goes to the scratch folder, which is made in SetUp.
    void SetUp() override {
        // The base has to run first: it makes the folder that PathOf points into.
        DocumentFileTest::SetUp();
        m_path = PathOf("plan.xml");
    }
    // The large fixture with the records it lacks (a key, an entry's pair), saved to plan.xml.
    void SaveFullPlan() {
        const fs::path source = fs::path(VORN_SHARED_DIR) / "fixtures/documents/small-dated.xml";
        // An ASSERT here leaves only this helper, not the calling test, which is also why the
        // helper returns void.
        ASSERT_TRUE(m_data.Load(Str(source), FALSE));
        // The reference stays good through the steps below, because they grow a list of an entry
        // and the key list but not the activity array.
        const CActivity& paired = PairedActivity(m_data);
        // The pair goes to an entry of the very activity it's copied from, so the entry refers to
        // a room and an entity that its activity also pairs.
        First(m_data.m_arrEntries, [&](const CTimetableEntry& e) { return e.m_nActivity == paired.m_nId; })
            .m_arrPairs.push_back(paired.m_arrPairs.front());
        // The key names the first activity and the first teacher. The edit that changes the key's
        // entity relies on this when it picks another record.
        m_data.m_arrKeys.push_back(CActivityKey{m_data.m_arrActivities.front().m_nId, Person(m_data).m_nId, L"K1"});
        // Save takes no path, so the store is pointed at plan.xml first; otherwise the save
        // wouldn't go to the scratch copy that the tests read back.
        m_data.RefreshFileStatus(Str(m_path));
        ASSERT_TRUE(m_data.Save(FALSE));
    }
    // Whether the text the store writes now differs from the file's, told from the whole text.
    bool TextDiffersFromFile(CScheduleData& data) {
        // The reference answer: writes the whole store into a new document and compares that with
        // the file as it is at this moment. No digest is involved, so a mistake in the digest
        // can't hide here.
        CXmlDocument doc;
        data.WriteXml(doc);
        return doc.GetDoc().str() != ReadDocumentText(m_path);
    }

    // Set in SetUp; SaveFullPlan writes this file and TextDiffersFromFile reads it, so both must
    // use the same path.
    fs::path m_path;
};

// Runs each edit on a freshly loaded store and checks the quick answer against the slow one. Edits
// therefore can't add up or cancel out between cases.
TEST_F(ModifiedTest, AnswersAsTheWholeTextForEveryStoredValue) {
    SaveFullPlan();
    for (const EditCase& c : kModifyingEdits) {
        // A store of its own: a load keeps some of the open store's values.
        CScheduleData data;
        Install(data);
        ASSERT_TRUE(data.Load(Str(m_path), FALSE)) << c.name;
        // The starting point has to be 0, or a later 1 couldn't be put down to the edit.
        ASSERT_EQ(data.IsModified(), 0) << c.name;
        c.edit(data);
        // Kept so that the second call can be compared with it: an answer taken from remembered
        // values must not drift from the first one.
        const int fast = data.IsModified();
        // Asked twice: the second answer comes from what the first one worked out.
        EXPECT_EQ(data.IsModified(), fast) << c.name;
        // The expected value is worked out, not fixed at 1. An edit of a value that isn't stored,
        // or one that happens to leave the value as it was, leaves the text equal, and then 0 is
        // right.
        EXPECT_EQ(fast, TextDiffersFromFile(data) ? 1 : 0) << c.name;
    }
}

TEST_F(ModifiedTest, AnEditTakenBackOrAnotherTimeZoneIsToldAsTheWholeTextTellsIt) {
    SaveFullPlan();
    CTimetableEntry& entry = m_data.m_arrEntries.front();
    // A copy of its own, so that putting it back restores exactly the text the file holds,
    // whatever it was.
    const CString remark = entry.m_strRemark;
    // The second round repeats the edit when the store has already answered for both states, so an
    // answer remembered from the first round and wrongly reused would show.
    for (int round = 0; round < 2; ++round) {
        entry.m_strRemark = L"moved";
        EXPECT_EQ(m_data.IsModified(), 1) << round;
        entry.m_strRemark = remark;
        EXPECT_EQ(m_data.IsModified(), 0) << round;
    }
    // The times of day are written in another time zone.
    {
        // The zone holds for the life of this object, so the inner braces decide when the first
        // zone returns.
        CPinnedTimeZone elsewhere("America/New_York");
        // No record was touched: the 1 comes only from times that would now be written
        // differently. An answer drawn from unchanged records alone would miss it.
        EXPECT_EQ(m_data.IsModified(), 1);
    }
    // Back in the first zone the text is the file's again, so the 1 given a moment ago must not
    // stick.
    EXPECT_EQ(m_data.IsModified(), 0);
}

// Texts of odd and even length that differ in their last character only: once the modified test
// has learnt the records as saved, it still tells the edit as the whole text does.
TEST_F(ModifiedTest, ATextChangedInItsLastCharacterOnlyCounts) {
    SaveFullPlan();
    // Lengths 1 to 4, each pair equal up to the last character: "abc" and "abd" share two
    // characters and differ in the third. A digest that lost the tail of an odd or even text would
    // take both for the same.
    const struct {
        const wchar_t* saved;
        const wchar_t* edited;
    } kTexts[] = {{L"a", L"b"}, {L"ab", L"ac"}, {L"abc", L"abd"}, {L"abcd", L"abce"}};
    CTimetableEntry& entry = m_data.m_arrEntries.front();
    for (const auto& t : kTexts) {
        // Converted to UTF-8 because the failure message is a narrow stream.
        const std::string name = CString(t.saved).ToUtf8();
        entry.m_strRemark = t.saved;
        // Saving makes this text the new base, so the expectations below are measured against it
        // and not against the remark of the round before.
        ASSERT_TRUE(m_data.Save(FALSE)) << name;
        ASSERT_EQ(m_data.IsModified(), 0) << name;
        entry.m_strRemark = t.edited;
        EXPECT_EQ(m_data.IsModified(), 1) << name;
        entry.m_strRemark = t.saved;
        EXPECT_EQ(m_data.IsModified(), 0) << name;
    }
}

// Characters a UTF-16 file holds as pairs, or cannot hold and writes as U+FFFD: the text the
// modified test compares is the one the file got.
TEST_F(ModifiedTest, AStoreJustSavedIsUnmodifiedWhateverCharactersItsTextsHold) {
    SaveFullPlan();
    // In order: a character beyond 16 bits (U+1F600, in UTF-16 the pair D83D DE00), a high half
    // with no partner, a low half with no partner, and a value past 10FFFF, the last code point.
    // In the third text the x ends the hex escape, as it's no hex digit.
    const std::wstring kNames[] = {L"x\U0001F600", L"x\xD800", L"\xDC00x",
                                   std::wstring{L'x', static_cast<wchar_t>(0x110000)}};
    // Failures are reported by index, because several of these names can't be printed.
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        Person(m_data).m_strName = kNames[i];
        ASSERT_TRUE(m_data.Save(FALSE));
        // The store keeps the name as assigned while the file may hold a substitute for part of
        // it. Comparing the two without the same substitution would report a change right after
        // the save.
        EXPECT_EQ(m_data.IsModified(), 0) << "name " << i;
    }
}

// Another program may save over the file or remove it: the changes are told against the plan as
// this store last read or wrote it, and only a plan kept nowhere else counts as modified.
TEST_F(ModifiedTest, ChangesAreToldAgainstThePlanThisStoreLastReadOrWrote) {
    SaveFullPlan();
    // The bytes of the plan as saved, from which a step below makes a foreign file by cutting off
    // the last two.
    const std::string ours = ReadBytes(m_path);
    // Refers into the store's entry array, so the steps use it only before the one that loads the
    // file again; a later step that needs an entry must look it up anew.
    CTimetableEntry& entry = m_data.m_arrEntries.front();
    const CString remark = entry.m_strRemark;
    // An action and the two answers expected after it. They differ where the file no longer holds
    // the plan but the plan itself is unchanged: then modified is 1 and unsaved is 0.
    struct Step {
        const char* name;
        std::function<void()> act;
        int modified, unsaved;
    };
    // The steps run in order on one store and each starts from what the last one left, so moving
    // or removing one changes what the following ones should expect.
    const Step steps[] = {
        {"as saved", [] {}, 0, 0},
        // The file no longer holds the plan: it is kept nowhere else, edited or not.
        {"another program writes the file", [&] { WriteText(m_path, ours.substr(0, ours.size() - 2)); }, 1, 0},
        {"an edit", [&] { entry.m_strRemark = L"moved"; }, 1, 1},
        {"the edit taken back", [&] { entry.m_strRemark = remark; }, 1, 0},
        {"an edit saved over the other file", [&] {
             // From here "moved" is the saved remark. That's why the next step, which brings back
             // the original one, counts as an unsaved change.
             entry.m_strRemark = L"moved";
             // The save finds a file that another program has written and asks before replacing
             // it. The answer has to be queued before Save runs.
             m_answerer.m_script.push_back(MessageAnswer::Yes);
             ASSERT_TRUE(m_data.Save(FALSE));
         }, 0, 0},
        {"the saved edit taken back", [&] { entry.m_strRemark = remark; }, 1, 1},
        {"the file read again", [&] { ASSERT_TRUE(m_data.Load(Str(m_path), FALSE)); }, 0, 0},
        {"the file removed", [&] { fs::remove(m_path); }, 1, 0},
    };
    // Both questions are asked after every step, so each answer also has to hold after the other
    // has been worked out.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(m_data.IsModified(), step.modified) << step.name;
        EXPECT_EQ(m_data.HasUnsavedChanges(), step.unsaved) << step.name;
    }
}

// Every plan the program reads counts as unmodified until the planner changes it, however its
// file lays its text out (another encoding, an empty element with an end tag, records the
// reading drops): the plans of the shared fixtures, the sample and every damaged file that loads.
TEST_F(ModifiedTest, APlanJustOpenedIsUnmodifiedWhateverItsFileLooksLike) {
    std::vector<fs::path> files = {fs::path(VORN_TEST_DIR) / "../../samples/sample.xml"};
    const fs::path shared = fs::path(VORN_SHARED_DIR) / "fixtures";
    // Only the files directly in each folder are taken, not those in subfolders, and only those
    // ending in .xml.
    for (const fs::path& folder : {shared / "documents", shared / "hostile", fs::path(VORN_TEST_DIR) / "hostile"})
        for (const auto& file : fs::directory_iterator(folder))
            if (file.path().extension() == ".xml") files.push_back(file.path());
    // Counts the plans that did load, so that the check at the end can tell a real pass from a
    // loop that skipped everything.
    int opened = 0;
    for (const fs::path& file : files) {
        CScheduleData data;
        Install(data);
        // Some of the damaged files may be refused; those have no plan to ask about and are passed
        // over without failing.
        if (!data.Load(Str(file), FALSE)) continue;
        ++opened;
        // As the program opens a plan: its records' lists built and the plan checked.
        data.RebuildEntityItems(0);
        // The check follows the rebuilding of the lists, and the opened version is remembered
        // after both. Whatever these two steps change in the store thus belongs to the plan as
        // opened and isn't taken for an edit.
        RecheckAndRefresh(data, TRUE);
        data.RememberOpenedVersion();
        EXPECT_EQ(data.IsModified(), 0) << file;
        EXPECT_EQ(data.HasUnsavedChanges(), 0) << file;
    }
    // At least 31 plans must have been opened. If loading broke for most files, the loop would
    // have no expectation to fail, and this line would.
    EXPECT_GT(opened, 30);
}

// Each kind of edit a planner makes counts as a change until Undo takes it back (a second Undo
// brings it again) or a save writes it; the plan read back from that save is unmodified too.
TEST_F(ModifiedTest, EachKindOfEditCountsUntilUndoneOrSaved) {
    // entriesOnly chooses which undo snapshot is taken before the edit: SaveUndoOfEntries when the
    // edit touches lessons alone, SaveUndo for everything else.
    struct KindCase {
        const char* name;
        bool entriesOnly;  // undone as the edits of lessons alone are
        std::function<void(CScheduleData&)> edit;
    };
    const KindCase kinds[] = {
        {"record added", false, [](CScheduleData& d) {
             CEntity entity;
             entity.m_strName = L"New teacher";
             entity.m_nType = kEntityTeacher;
             d.AddEntity(entity);
         }},
        {"record renamed", false, [](CScheduleData& d) {
             // The change is made on a copy, since ApplyEntityEdit is given both the edited record
             // and the one still in the plan.
             CEntity edited = Person(d);
             edited.m_strName += L" Jr";
             d.ApplyEntityEdit(edited, Person(d));
         }},
        {"records deleted", false, [](CScheduleData& d) {
             // The ids are gathered first and deleted together afterwards, so the entity array
             // isn't changed while the loop walks through it.
             std::vector<int> deletable;
             for (const CEntity& e : d.m_arrEntities)
                 if (d.CanDeleteEntity(e.m_nId) && deletable.size() < 2) deletable.push_back(e.m_nId);
             // With fewer than two the case wouldn't test a deletion of several records, so it
             // fails instead of passing with less.
             ASSERT_EQ(deletable.size(), 2u);
             d.DeleteEntities(deletable);
         }},
        {"activity deleted", false, [](CScheduleData& d) { d.DeleteActivity(PairedActivity(d).m_nId); }},
        {"member added to an activity", false, [](CScheduleData& d) {
             const CActivity& activity = PairedActivity(d);
             for (const CEntity& e : d.m_arrEntities)
                 if (e.m_nType == kEntityTeacher &&
                     std::find(activity.m_arrMembers.begin(), activity.m_arrMembers.end(), e.m_nId) == activity.m_arrMembers.end()) {
                     // Returns straight after adding, so exactly one teacher joins and the loop
                     // doesn't go on over a plan that has just changed.
                     d.AddEntityToActivity(activity.m_nId, e.m_nId, FALSE);
                     return;
                 }
             // Reached only when no teacher could be added. Without it the case would make no
             // edit, and the failure would show up later with a misleading message.
             FAIL() << "every teacher is a member";
         }},
        {"lesson moved", true, [](CScheduleData& d) { Entry(d).m_dtStart += COleDateTimeSpan(0, 1, 0, 0); }},
        {"bell schedule added", false, [](CScheduleData& d) {
             CChimeSet bells = d.m_arrChimeSets.front();
             bells.m_strName = L"Late start";
             d.AddOrReplaceChimeSet(bells);
         }},
        {"plan days", false, [](CScheduleData& d) { d.m_nDays -= 1; }},
        {"start date", false, [](CScheduleData& d) { d.SetStartDate(d.GetStartDate() + COleDateTimeSpan(7.0)); }},
        {"clean-up", false, [](CScheduleData& d) {
             // Proves that the clean-up removed something; if nothing had gone, the plan would
             // rightly count as unmodified and the expectation below would be wrong.
             const std::size_t before = d.m_arrEntities.size();
             d.DeleteEntitiesWithoutEntries();
             ASSERT_LT(d.m_arrEntities.size(), before);
         }},
    };
    SaveFullPlan();
    const std::string saved = ReadBytes(m_path);
    for (const KindCase& c : kinds) {
        // The case before saved its edit over the file, so the original bytes are put back and
        // every kind starts from the same plan.
        WriteText(m_path, saved);
        CScheduleData data;
        Install(data);
        ASSERT_TRUE(data.Load(Str(m_path), FALSE)) << c.name;
        RecheckAndRefresh(data, TRUE);
        // Comes after the recheck, so that what the check changed counts as part of the opened
        // plan.
        data.RememberOpenedVersion();
        // The snapshot has to be taken before the edit, because Undo goes back to what was stored
        // here.
        if (c.entriesOnly)
            data.SaveUndoOfEntries();
        else
            data.SaveUndo();
        c.edit(data);
        EXPECT_EQ(data.IsModified(), 1) << c.name;
        EXPECT_EQ(data.HasUnsavedChanges(), 1) << c.name;
        data.Undo(FALSE);
        EXPECT_EQ(data.IsModified(), 0) << c.name << ", undone";
        // Undo swaps the current plan with the kept one, so a second call brings the edit back and
        // the answer returns to 1.
        data.Undo(FALSE);
        EXPECT_EQ(data.IsModified(), 1) << c.name << ", redone";
        // Saves the plan with the edit in it, so the 0 that follows means the base has moved to
        // the edited plan and not that the edit was lost.
        ASSERT_TRUE(data.Save(FALSE)) << c.name;
        EXPECT_EQ(data.IsModified(), 0) << c.name << ", saved";
        EXPECT_EQ(data.HasUnsavedChanges(), 0) << c.name << ", saved";
        ASSERT_TRUE(data.Load(Str(m_path), FALSE)) << c.name;
        EXPECT_EQ(data.IsModified(), 0) << c.name << ", read again";
    }
}

// What the store keeps of its file (the digest of the file's text, the digest of the records as
// opened, and so the modified answer) equals what a fresh reading of the file gives after every
// kind of edit that reaches it: each kind of record added, changed and removed, undo and redo, a
// save, a reading again, an edit taken back by hand. The file is one the program wrote and one
// laid out as it ships, whose text the program would write otherwise.
TEST_F(ModifiedTest, WhatTheStoreKeepsOfItsFileIsWhatAFreshReadingGives) {
    // One above the highest id in use: ids 3, 7 and 5 give 8, and an empty list gives 1. Works for
    // any record type with an m_nId.
    auto nextId = [](const auto& records) {
        int id = 0;
        for (const auto& record : records) id = std::max(id, record.m_nId);
        return id + 1;
    };
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // replacement pushed by the caller would never reach the store.
    auto entryWithout = [](CScheduleData& d) -> CTimetableEntry& {
        return First(d.m_arrEntries, [](const CTimetableEntry& e) { return e.m_arrReplacements.empty(); });
    };
    // Some of these edits save, undo or reload within themselves. The loop below therefore
    // compares with the file as it is after the edit, not with the one it wrote before.
    const EditCase kinds[] = {
        {"nothing", [](CScheduleData&) {}},
        {"entity added", [](CScheduleData& d) {
             CEntity entity;
             entity.m_strName = L"New teacher";
             entity.m_nType = kEntityTeacher;
             d.AddEntity(entity);
         }},
        {"entity changed", [](CScheduleData& d) {
             CEntity edited = Person(d);
             edited.m_strName += L" Jr";
             d.ApplyEntityEdit(edited, Person(d));
         }},
        {"entity removed", [](CScheduleData& d) {
             // Leaves with the first entity that can go: after the deletion the loop must not step
             // on through the changed array.
             for (const CEntity& e : d.m_arrEntities)
                 if (d.CanDeleteEntity(e.m_nId)) return d.DeleteEntities({e.m_nId});
             FAIL() << "no entity can go";
         }},
        {"activity added", [&](CScheduleData& d) {
             // Works on a copy with an id of its own, as two activities with the same id couldn't
             // be told apart by the entries that refer to them.
             CActivity copy = PairedActivity(d);
             copy.m_nId = nextId(d.m_arrActivities);
             copy.m_strName += L" 2";
             d.m_arrActivities.push_back(copy);
         }},
        {"activity changed", [](CScheduleData& d) { PairedActivity(d).m_tsDuration += MinutesSpan(5); }},
        {"activity removed", [](CScheduleData& d) { d.DeleteActivity(PairedActivity(d).m_nId); }},
        {"group added", [&](CScheduleData& d) {
             CActivityGroup group = d.m_arrGroups.front();
             group.m_nId = nextId(d.m_arrGroups);
             group.m_strName += L" 2";
             d.m_arrGroups.push_back(group);
         }},
        {"group changed", [](CScheduleData& d) { d.m_arrGroups.front().m_strName += L"x"; }},
        {"group removed", [](CScheduleData& d) { d.DeleteGroup(d.m_arrGroups.front().m_nId); }},
        {"entry added", [](CScheduleData& d) {
             // A copy of an existing lesson one day later, so the new entry has valid references
             // but a start of its own.
             CTimetableEntry entry = PlainEntry(d);
             entry.m_dtStart += COleDateTimeSpan(1, 0, 0, 0);
             d.AddEntry(entry, FALSE);
         }},
        {"entry changed", [](CScheduleData& d) { Entry(d).m_strRemark += L"x"; }},
        {"entry removed", [](CScheduleData& d) { d.m_arrEntries.erase(d.m_arrEntries.begin()); }},
        {"bell schedule added", [](CScheduleData& d) {
             CChimeSet bells = d.m_arrChimeSets.front();
             bells.m_strName = L"Late start";
             d.AddOrReplaceChimeSet(bells);
         }},
        {"bell changed", [](CScheduleData& d) { d.m_arrChimeSets.front().m_arrIntervals.back().m_tStart += 60; }},
        {"bell removed", [](CScheduleData& d) { d.m_arrChimeSets.front().m_arrIntervals.pop_back(); }},
        {"absence added", [](CScheduleData& d) {
             CAbsence absence = Absence(d);
             absence.m_dtStart += COleDateTimeSpan(1, 0, 0, 0);
             WithAbsence(d).m_arrAbsences.push_back(absence);
         }},
        {"absence changed", [](CScheduleData& d) { Absence(d).m_strReason += L"x"; }},
        {"absence removed", [](CScheduleData& d) { WithAbsence(d).m_arrAbsences.pop_back(); }},
        {"fund added", [](CScheduleData& d) { Person(d).m_arrFunds.push_back(Fund(d)); }},
        {"fund changed", [](CScheduleData& d) { Fund(d).m_tsLength += MinutesSpan(15); }},
        {"fund removed", [](CScheduleData& d) {
             First(d.m_arrEntities, [](const CEntity& e) { return !e.m_arrFunds.empty(); }).m_arrFunds.pop_back();
         }},
        {"replacement added", [&](CScheduleData& d) { entryWithout(d).m_arrReplacements.push_back(Replacement(d)); }},
        {"replacement changed", [](CScheduleData& d) { Replacement(d).m_strRemark += L"x"; }},
        {"replacement removed", [](CScheduleData& d) {
             First(d.m_arrEntries, [](const CTimetableEntry& e) { return !e.m_arrReplacements.empty(); })
                 .m_arrReplacements.pop_back();
         }},
        {"key added", [](CScheduleData& d) { d.m_arrKeys.push_back(d.m_arrKeys.front()); }},
        {"key changed", [](CScheduleData& d) { d.m_arrKeys.front().m_strCode += L"x"; }},
        {"key removed", [](CScheduleData& d) { d.m_arrKeys.erase(d.m_arrKeys.begin()); }},
        {"plan days changed", [](CScheduleData& d) { d.m_nDays -= 1; }},
        {"entity changed, undone", [](CScheduleData& d) {
             // Snapshot, edit and undo all happen inside the edit, so the store should end up
             // equal to a fresh reading although its records were changed on the way.
             d.SaveUndo();
             Person(d).m_strName += L"x";
             d.Undo(FALSE);
         }},
        {"lesson moved, undone", [](CScheduleData& d) {
             d.SaveUndoOfEntries();
             Entry(d).m_dtStart += COleDateTimeSpan(0, 1, 0, 0);
             d.Undo(FALSE);
         }},
        {"activity removed, undone and redone", [](CScheduleData& d) {
             d.SaveUndo();
             d.DeleteActivity(PairedActivity(d).m_nId);
             d.Undo(FALSE);
             // The second Undo brings the removal back, so this case ends with the activity gone
             // and the file still holding it.
             d.Undo(FALSE);
         }},
        {"entity changed and saved", [](CScheduleData& d) {
             Person(d).m_strName += L"x";
             ASSERT_TRUE(d.Save(FALSE));
         }},
        {"name with a pair of halves and one beyond Unicode, saved", [](CScheduleData& d) {
             Person(d).m_strName = std::wstring{L'x', static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0x110000)};
             ASSERT_TRUE(d.Save(FALSE));
         }},
        {"saved, then changed", [](CScheduleData& d) {
             // Moves the base first: the remark has to count against the file just written, not
             // against the one opened at the start.
             ASSERT_TRUE(d.Save(FALSE));
             Entry(d).m_strRemark += L"x";
         }},
        {"entity changed, saved and read again", [](CScheduleData& d) {
             Person(d).m_strName += L"x";
             ASSERT_TRUE(d.Save(FALSE));
             ASSERT_TRUE(d.Load(d.GetFilePath(), FALSE));
             // A reload needs the same preparation as the first opening, or the store would be
             // compared with a fresh one that had been through more steps.
             ShowReadPlan(d);
         }},
        {"entity changed, then the file read again", [](CScheduleData& d) {
             // This edit is never written, so the reading must drop both the name and anything
             // remembered about the change.
             Person(d).m_strName += L"x";
             ASSERT_TRUE(d.Load(d.GetFilePath(), FALSE));
             ShowReadPlan(d);
         }},
        {"entity renamed and renamed back by hand", [](CScheduleData& d) {
             const CString name = Person(d).m_strName;
             Person(d).m_strName += L"x";
             (void)d.HasUnsavedChanges();
             // The question asked just before makes the store work out its answer for the changed
             // name. Putting the name back must then undo that answer too.
             Person(d).m_strName = name;
         }},
        {"lesson moved and moved back by hand", [](CScheduleData& d) {
             Entry(d).m_dtStart += COleDateTimeSpan(0, 1, 0, 0);
             (void)d.HasUnsavedChanges();
             Entry(d).m_dtStart -= COleDateTimeSpan(0, 1, 0, 0);
         }},
    };
    SaveFullPlan();
    // Both texts are read once, up front, because the cases overwrite plan.xml again and again.
    const std::string own = ReadBytes(m_path);
    const std::string shipped = ReadBytes(fs::path(VORN_SHARED_DIR) / "fixtures/documents/school-dated.xml");
    // Opened as the program opens a plan: its records' lists built and the plan checked.
    auto open = [&](CScheduleData& data) {
        Install(data);
        ASSERT_TRUE(data.Load(Str(m_path), FALSE));
        ShowReadPlan(data);
    };
    // The pairs hold pointers, so the two file texts aren't copied.
    for (const auto& [fileName, bytes] : {std::pair{"as the program wrote it", &own}, std::pair{"as shipped", &shipped}}) {
        for (const EditCase& c : kinds) {
            const std::string name = std::string(fileName) + ", " + c.name;
            WriteText(m_path, *bytes);
            CScheduleData data;
            open(data);
            c.edit(data);
            // Asked before anything else is worked out from the store, so the answer rests on what
            // the edit itself left behind.
            const int kept = data.HasUnsavedChanges();

            CString fileText;
            // Read after the edit, so if the edit saved, this is the newly written text.
            ASSERT_TRUE(CXmlDocument::ReadFileText(nullptr, Str(m_path), fileText)) << name;
            CTextDigest fileDigest;
            // The digest is taken over the decoded text turned into UTF-16 little endian, not over
            // the raw bytes, so the encoding the file was stored in makes no difference.
            fileDigest.AddUtf16Le(WideToUtf16(fileText.str()));
            CScheduleData fresh;
            // A second store opened from the same file shows what the first one should remember of
            // it.
            open(fresh);
            const CScheduleData::COwnVersion version = data.OwnVersion();
            ASSERT_TRUE(version.known) << name;
            EXPECT_EQ(version.text, fileDigest.Value()) << name;
            // The store may not know the digest of the records as opened; it's compared only when
            // the store says it has one. The digest of the text, by contrast, is required in every
            // case.
            if (version.recordsKnown) EXPECT_EQ(version.records, fresh.RecordsDigest()) << name;
            // Modified when a fresh opening of the file has other records and the text the
            // store writes differs from the file's.
            CXmlDocument written;
            const bool otherRecords = data.RecordsDigest() != fresh.RecordsDigest();
            data.WriteXml(written);
            // Both conditions are needed. The shipped file with no edit would be written with
            // another text, but its records are the same, so the answer is 0. A saved name that
            // the file can only hold with a substitute may give other records, but the text
            // written equals the file's, so that is 0 as well.
            EXPECT_EQ(kept, otherRecords && written.GetDoc() != fileText ? 1 : 0) << name;
        }
    }
}

}  // namespace
