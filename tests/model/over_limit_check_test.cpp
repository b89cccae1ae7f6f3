// The overlap-limit test of an edit limited to its candidates (the entities of the moved lesson
// and every stand-in) gives what the test of every entity gives: the same refusal, the same
// lines, the same replacement records dropped and the same item lists for the entities it
// looks at.
#include "model/placement_refusal.h"
#include "rules_fixture.h"

namespace {

class OverLimitCheck : public RulesFixture {
protected:
    // Maths (7a, Ada) at 08:00 on day 0 and Art (7b, Bob) at 09:00 are the lessons that move.
    // Ada stands in for Bob in Art; Bob's extending record on Maths gives him no item; Cy may
    // teach two lessons at once and does at 10:00, one of them with 7a; Dee teaches two at once
    // on day 2 already, and so does Eve on day 3, standing in for Bob while she teaches Latin:
    // the reporting check drops that record whatever the edit. A linked copy of Maths at 11:00
    // is nobody's item.
    void Build() {
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        m_data.m_arrProblems.clear();
        AddEntity(1, kEntityClass).m_strName = L"7a";
        AddEntity(2, kEntityTeacher).m_strName = L"Ada";
        AddEntity(3, kEntityClass).m_strName = L"7b";
        AddEntity(4, kEntityTeacher).m_strName = L"Bob";
        AddEntity(5, kEntityTeacher, 2).m_strName = L"Cy";
        AddEntity(6, kEntityTeacher).m_strName = L"Dee";
        AddEntity(7, kEntityTeacher).m_strName = L"Eve";
        AddActivity(10, {1, 2}).m_strName = L"Maths";
        AddActivity(11, {3, 4}).m_strName = L"Art";
        AddActivity(12, {1, 5}).m_strName = L"Music";
        AddActivity(13, {3, 5}).m_strName = L"Drama";
        AddActivity(14, {6}).m_strName = L"Chess";
        AddActivity(15, {6}).m_strName = L"Go";
        AddActivity(16, {7}).m_strName = L"Latin";
        m_maths = AddEntry(10, 0, 8, 0, 60);
        Entry(m_maths).m_arrReplacements.push_back(Replacement(4, true));
        CReplacement standIn = Replacement(2);
        standIn.m_nReplacing = 4;
        m_art = AddEntry(11, 0, 9, 0, 60);
        Entry(m_art).m_arrReplacements.push_back(standIn);
        AddEntry(12, 0, 10, 0, 60);
        AddEntry(13, 0, 10, 0, 60);
        AddEntry(14, 2, 8, 0, 60);
        AddEntry(15, 2, 8, 0, 60);
        AddEntry(16, 3, 8, 0, 60);
        CReplacement eve = Replacement(7);
        eve.m_nReplacing = 4;
        Entry(AddEntry(11, 3, 8, 0, 60)).m_arrReplacements.push_back(eve);
        Entry(AddEntry(10, 0, 11, 0, 60)).m_bLinked = 1;
    }

    struct Outcome {
        BOOL refused = FALSE;
        std::vector<CString> lines;
        std::vector<std::size_t> replacements;            // per entry
        std::vector<std::vector<std::ptrdiff_t>> items;  // entry positions per entity looked at
    };

    // Maths (or Art) moved to the day and hour, checked as the pages check an edit: every entity
    // or only the candidates of the moved lesson.
    Outcome Move(bool art, int day, int hour, bool limited) {
        Build();
        CTimetableEntry& moved = Entry(art ? m_art : m_maths);
        const std::vector<int> among = m_data.FindOverLimitCandidates({moved.m_nActivity});
        const std::vector<int>* limit = limited ? &among : nullptr;
        const std::vector<int> before = m_data.FindEntitiesOverLimit(limit);
        moved.m_dtStart = At(day, hour, 0);
        const std::uint64_t serial = moved.GetSerial();
        Outcome outcome;
        outcome.refused = m_data.PutsNewEntityOverLimit(before, limit);
        for (const CProblem& line : DescribeOverLimitRefusal(m_data, before, {serial}))
            outcome.lines.push_back(line.m_strText);
        for (const CTimetableEntry& entry : m_data.m_arrEntries) outcome.replacements.push_back(entry.m_arrReplacements.size());
        for (const int id : among) {
            outcome.items.emplace_back();
            for (const CEntityItem& item : Entity(id).m_arrItems)
                outcome.items.back().push_back(m_data.FindEntryBySerial(item.m_nEntry) - m_data.m_arrEntries.begin());
        }
        return outcome;
    }

    std::size_t m_maths = 0, m_art = 0;
    CTestStrings m_strings{{{62400, L"%s|%s|%s|%s"}, {62401, L"%s|%s|%s"}, {62402, L"%s|%s|%s away"},
                            {62403, L"%s|%s|clash %s"}, {60438, L"over limit %s"}}};
};

TEST_F(OverLimitCheck, LimitedToTheTouchedEntitiesItAnswersAsTheFullCheck) {
    struct Case {
        const char* name;
        bool art;
        int day, hour;
        BOOL refused;
    } cases[] = {
        {"Maths to a free hour", false, 0, 12, FALSE},
        {"Maths when Ada stands in", false, 0, 9, TRUE},
        {"Maths when 7a has Music; Cy's two lessons are no concern", false, 0, 10, TRUE},
        {"Maths beside Dee, who was over the limit already", false, 2, 8, FALSE},
        {"Art with Ada standing in when she teaches Maths", true, 0, 8, TRUE},
        {"Art with Ada standing in to a free hour", true, 1, 9, FALSE},
    };
    for (const Case& c : cases) {
        const Outcome full = Move(c.art, c.day, c.hour, false);
        const Outcome limited = Move(c.art, c.day, c.hour, true);
        EXPECT_EQ(full.refused, c.refused) << c.name;
        EXPECT_EQ(limited.refused, full.refused) << c.name;
        EXPECT_EQ(limited.lines, full.lines) << c.name;
        EXPECT_EQ(limited.lines.empty(), !c.refused) << c.name;
        EXPECT_EQ(limited.replacements, full.replacements) << c.name;
        EXPECT_EQ(limited.items, full.items) << c.name;
    }
}

TEST_F(OverLimitCheck, TheCandidatesAreTheMembersAndEveryoneARecordNames) {
    Build();
    EXPECT_EQ(m_data.FindOverLimitCandidates({10}), (std::vector<int>{1, 2, 4, 7}));
    EXPECT_EQ(m_data.FindOverLimitCandidates({11, 11}), (std::vector<int>{2, 3, 4, 7}));
    EXPECT_EQ(m_data.FindOverLimitCandidates({99}), (std::vector<int>{2, 4, 7}));
}

}  // namespace
