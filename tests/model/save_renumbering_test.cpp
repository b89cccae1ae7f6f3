// A save renumbers the ids: what holds ids follows its records, and a save that writes nothing
// changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <utility>
#include <vector>

#include "document_test_support.h"

namespace fs = std::filesystem;

namespace {

// A class, a teacher and a room with one activity; then a class added last that sorts first, so
// that the save moves every entity id.
class SaveRenumbering : public DocumentFileTest {
protected:
    void SetUp() override {
        DocumentFileTest::SetUp();
        ASSERT_TRUE(LoadText(Document(
            "<CHIMES DEFAULT=\"1\"><CHIME ID=\"1\" TAG=\"Standard\"><INTERVAL START=\"08:00\"/></CHIME></CHIMES>\r\n"
            "<ENTITIES><ENTITY ID=\"1\" TAG=\"5a\" TYPE=\"0\"/><ENTITY ID=\"2\" TAG=\"Anna\" TYPE=\"1\"/>"
            "<ENTITY ID=\"3\" TAG=\"A101\" TYPE=\"4\"/></ENTITIES>\r\n"
            "<ACTIVITIES><ACTIVITY ID=\"1\" TAG=\"Maths\"><ENROLEMENT ID=\"5a\" TYPE=\"0\">1</ENROLEMENT>"
            "<ENROLEMENT ID=\"Anna\" TYPE=\"1\">2</ENROLEMENT></ACTIVITY></ACTIVITIES>\r\n")));
        m_data.SaveUndo();
        CEntity added;
        added.m_strName = L"4c";
        added.m_nType = 0;
        m_added = m_data.AddEntity(added);
        m_host.m_calls.clear();
    }

    int IdOf(const wchar_t* name) const {
        for (const CEntity& e : m_data.m_arrEntities)
            if (e.m_strName == name) return e.m_nId;
        return 0;
    }
    CString NameOf(int id) const {
        const auto e = m_data.FindEntity(id);
        return e == m_data.m_arrEntities.end() ? CString(L"(none)") : e->m_strName;
    }
    std::vector<std::pair<int, CString>> Ids() const {
        std::vector<std::pair<int, CString>> ids;
        for (const CEntity& e : m_data.m_arrEntities) ids.emplace_back(e.m_nId, e.m_strName);
        return ids;
    }

    int m_added = 0;
};

TEST_F(SaveRenumbering, WhatHoldsIdsFollowsItsRecords) {
    const int anna = IdOf(L"Anna");
    const int maths = m_data.m_arrActivities.front().m_nId;
    CProblem problem;
    problem.m_nRecord = anna;
    m_data.m_arrProblems = {problem};
    m_data.m_arrReportIds = {anna, m_added};
    m_data.m_arrUnderPlanned = {maths};

    SaveText();
    ASSERT_NE(IdOf(L"4c"), m_added) << "the fixture must move the ids";
    const CIdMap& entities = m_host.m_renumbering.m_entities;
    EXPECT_EQ(NameOf(entities(m_added)), L"4c");
    EXPECT_EQ(NameOf(entities(anna)), L"Anna");
    EXPECT_EQ(m_host.m_renumbering.m_activities(maths), m_data.m_arrActivities.front().m_nId);
    EXPECT_EQ(NameOf(m_data.m_nCurrentEntity), L"4c");
    EXPECT_EQ(NameOf(m_data.m_arrProblems.front().m_nRecord), L"Anna");
    ASSERT_EQ(m_data.m_arrReportIds.size(), 2u);
    EXPECT_EQ(NameOf(m_data.m_arrReportIds[0]), L"Anna");
    EXPECT_EQ(NameOf(m_data.m_arrReportIds[1]), L"4c");
    EXPECT_EQ(m_data.m_arrUnderPlanned, std::vector<int>{m_data.m_arrActivities.front().m_nId});
    // The pages hear of the new ids before they are refreshed; a save that moves no id leaves
    // them alone.
    EXPECT_EQ(std::count(m_host.m_calls.begin(), m_host.m_calls.end(), "follow renumbering"), 1);
    SaveText();
    EXPECT_EQ(std::count(m_host.m_calls.begin(), m_host.m_calls.end(), "follow renumbering"), 1);
}

// A save that ends without writing: the folder is missing, or the user cancels the question
// about a file changed on disk.
struct UnwrittenCase {
    const char* what;
    bool changedOnDisk;
};
TEST_F(SaveRenumbering, ASaveThatWritesNothingChangesNothing) {
    static const UnwrittenCase kCases[] = {{"missing folder", false}, {"cancelled", true}};
    for (const UnwrittenCase& c : kCases) {
        SCOPED_TRACE(c.what);
        if (c.changedOnDisk) {
            const fs::path path = PathOf("in.xml");
            m_data.RefreshFileStatus(Str(path));
            const std::string bytes = ReadBytes(path) + " ";
            std::ofstream(path, std::ios::binary) << bytes;
            fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
            m_answerer.m_script = {MessageAnswer::Cancel};
        } else {
            m_data.RefreshFileStatus(Str(PathOf("no-such-folder/plan.xml")));
        }
        const auto before = Ids();
        const int current = m_data.m_nCurrentEntity;

        EXPECT_FALSE(m_data.Save(FALSE));
        EXPECT_EQ(Ids(), before);
        EXPECT_EQ(m_data.m_nCurrentEntity, current);
        EXPECT_EQ(std::count(m_host.m_calls.begin(), m_host.m_calls.end(), "follow renumbering"), 0);
        // The edit before the save can still be undone.
        ASSERT_TRUE(m_data.HasUndoSnapshot());
        m_data.Undo(FALSE);
        EXPECT_EQ(IdOf(L"4c"), 0);
        m_data.Undo(FALSE);  // redo, for the next case
        ASSERT_EQ(IdOf(L"4c"), m_added);
    }
}

}  // namespace
