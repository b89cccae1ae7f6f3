/*
 * Sets up an empty five-day plan that starts on a Monday, with English texts, and gives tests
 * helpers to fill it, build its report page and read the page back as a tree. The adders append to
 * the vectors of m_data and find the new record again by its id, so ids should be unique. Page()
 * builds from that shared plan and goes through Parse(), which records a test failure for markup
 * that can't be read. The string source is global, so the fixture swaps it in and puts the old one
 * back at the end.
 */
#include "report_fixture.h"

#include "report_builders/report_page.h"

ReportFixture::ReportFixture() {
    const CPackResult loaded = m_pack.Load(CString(std::string(VORN_TEST_DIR) + "/../../locale/English.rc"));
    EXPECT_TRUE(loaded.ok) << WideToUtf8(loaded.Describe().str());
    // The old source has to be saved before the pack is installed, or the destructor would put the
    // pack itself back.
    m_previousStrings = GetStringSource();
    SetStringSource(&m_pack);
    m_settings.m_dtDefaultPlanDate = COleDateTime(2000, 1, 3, 0, 0, 0);
    m_data.SetServices({&m_host, &m_settings, nullptr, nullptr});
    m_data.m_dtStartDate = COleDateTime(2000, 1, 3, 0, 0, 0);
    m_data.m_dtFirstWeekday = m_data.m_dtStartDate;
    m_data.m_nDays = 5;
    m_data.m_tDayStart = Clock(7);
}

// This runs before the members are destroyed, so the global source no longer points at m_pack when
// the pack goes.
ReportFixture::~ReportFixture() { SetStringSource(m_previousStrings); }

CEntity& ReportFixture::AddEntity(int id, int type, const wchar_t* name, int from, int to) {
    CEntity entity(Clock(7), 5);
    entity.m_nId = id;
    entity.m_nType = type;
    entity.m_strName = name;
    for (int d = 0; d < kMaxPlanDays; ++d) {
        // Days after the fifth run from 7:00 to 7:00, an empty span, so the entity has no hours
        // there.
        entity.m_tDayStart[d] = d < 5 ? Clock(from) : Clock(7);
        entity.m_tDayEnd[d] = d < 5 ? Clock(to) : Clock(7);
    }
    m_data.m_arrEntities.push_back(entity);
    // The reference is to the stored copy and can be invalidated by the next entity added.
    return Entity(id);
}

CActivity& ReportFixture::AddActivity(int id, const wchar_t* name, std::vector<int> members, std::vector<int> rooms,
                                      int group) {
    CActivity activity;
    activity.m_nId = id;
    activity.m_strName = name;
    activity.m_arrMembers = std::move(members);
    activity.m_arrRooms = std::move(rooms);
    activity.m_nGroup = group;
    activity.m_tsDuration = Minutes(60);
    activity.m_tsMeeting = Minutes(60);
    m_data.m_arrActivities.push_back(activity);
    return Activity(id);
}

CActivityGroup& ReportFixture::AddGroup(int id, const wchar_t* name, COLORREF background) {
    CActivityGroup group;
    group.m_nId = id;
    group.m_strName = name;
    group.m_crBackground = background;
    m_data.m_arrGroups.push_back(group);
    return *m_data.FindGroup(id);
}

void ReportFixture::AddLongMondayOfDoubleLessons() {
    AddEntity(1, kEntityClass, L"7a", 8, 20);
    AddEntity(2, kEntityClass, L"7b", 8, 20);
    AddActivity(10, L"Maths", {1});
    AddActivity(11, L"Art", {1});
    AddActivity(12, L"Drama", {2});
    AddActivity(13, L"Music", {2});
    for (int hour = 8; hour < 20; hour += 2) {
        // Hours 8, 12 and 16 get Maths and Drama, and 10, 14 and 18 get Art and Music. Each class
        // thus has six double lessons that fill 8:00 to 20:00 without a gap.
        const bool even = hour % 4 == 0;
        AddEntry(even ? 10 : 11, 0, hour, 0, 120);
        AddEntry(even ? 12 : 13, 0, hour, 0, 120);
    }
    // Switching off the other days leaves Monday alone in the report.
    for (int d = 1; d < kMaxPlanDays; ++d) m_data.m_bReportSwitches[d] = 0;
}

std::size_t ReportFixture::AddEntry(int activity, int day, int hour, int minute, int minutes, int state) {
    CTimetableEntry entry(At(day, hour, minute), Minutes(minutes));
    entry.m_nActivity = activity;
    entry.SetState(state);
    m_data.m_arrEntries.push_back(entry);
    // An index stays valid when later entries make the vector grow, which a reference would not.
    return m_data.m_arrEntries.size() - 1;
}

CReportOptions ReportFixture::Options(int kind, std::vector<int> ids, std::vector<int> days) const {
    CReportOptions options;
    options.m_reportKind = kind;
    options.m_entityIds = std::move(ids);
    options.m_dayIndexes = std::move(days);
    options.m_fontName = L"DejaVu Sans";
    options.m_fontSize = 12;
    return options;
}

std::unique_ptr<CHtmlNode> ReportFixture::Parse(const CString& markup, bool rectangular) {
    std::string error;
    auto root = ParseHtml(markup.str(), error);
    // The failure is recorded with the markup, but the test goes on, so callers can get a null
    // root.
    EXPECT_TRUE(root) << error << "\n" << WideToUtf8(markup.str());
    if (root && rectangular) ExpectRectangularTables(*root);
    return root;
}

std::unique_ptr<CHtmlNode> ReportFixture::Page(const CReportOptions& options) {
    return Parse(BuildReportPage(m_data, options));
}

void ReportFixture::ExpectRectangularTables(const CHtmlNode& node) {
    for (const CHtmlNode* table : node.FindAll(L"table")) {
        const std::vector<int> widths = RowWidths(*table);
        // Rows are compared with the first one, so a table of one row or none passes. Nested
        // tables are checked too.
        for (std::size_t i = 1; i < widths.size(); ++i)
            EXPECT_EQ(widths[i], widths[0]) << "row " << i << " of a table is " << widths[i] << " columns wide, not "
                                            << widths[0];
    }
}

std::vector<std::wstring> ReportFixture::CellTexts(const CHtmlNode& row) {
    std::vector<std::wstring> texts;
    for (const CHtmlNode* cell : row.Cells()) texts.push_back(cell->Text());
    return texts;
}

std::vector<std::vector<std::wstring>> ReportFixture::FirstTableTexts(const CReportOptions& options) {
    const auto page = Page(options);
    std::vector<std::vector<std::wstring>> rows;
    // A page that failed to parse is treated like one without tables and gives no rows. The table
    // pointers lead into the page, which stays alive here until the texts are copied.
    const auto tables = page ? TopTables(*page) : std::vector<const CHtmlNode*>();
    if (tables.empty()) return rows;
    for (const CHtmlNode* row : tables[0]->Rows()) rows.push_back(CellTexts(*row));
    return rows;
}
