/*
 * Turns the records of an import text into new entities of the plan. ImportEntities has a
 * CImportFrame read the text, take the undo snapshot and show the progress, then joins the lines
 * into records and hands those after the skipped ones to a CEntityLineReader. The reader splits a
 * record, builds an entity from the columns chosen in the options, checks its name against a
 * lookup, and either reports the line or keeps the entity. AppendRead must move the kept entities
 * into the store before it is sorted, the current entity is chosen and the host is told.
 */
#include "options_engine/entity_import.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/date_reading.h"
#include "model/record_orders.h"
#include "model/schedule_data.h"
#include "options_engine/import_columns.h"
#include "options_engine/import_frame.h"
#include "options_engine/import_lines.h"
#include "options_engine/import_options.h"
#include "platform/core/load_res_string.h"
#include "platform/core/text_scan.h"
#include "resource_ids.h"

namespace {

// String ids for one import kind. The placeholders in the texts must fit their use here: noName is
// formatted with the line number, exists with the name and summary with the number of entities
// added.
struct EntityImportTexts {
    UINT progress;
    UINT noName;
    UINT exists;
    UINT summary;
};

// Indexed by the value of EntityImportKind, so the rows must stay in the order of that enum: row 1
// serves EntityList.
constexpr EntityImportTexts kTexts[] = {
    {IDS_IMPORT_ENTITIES_PROGRESS, IDS_IMPORT_ENTITY_NO_NAME, IDS_IMPORT_ENTITY_EXISTS, IDS_IMPORT_CLASSES_DONE},
    {IDS_IMPORT_STAFF_PROGRESS, IDS_IMPORT_STAFF_NO_NAME, IDS_IMPORT_STAFF_EXISTS, IDS_IMPORT_STAFF_DONE},
    {IDS_IMPORT_ROOMS_PROGRESS, IDS_IMPORT_ROOM_NO_NAME, IDS_IMPORT_ROOM_EXISTS, IDS_IMPORT_ROOMS_DONE},
};

// The rooms' names as FindRoomByName compares them: ASCII letters in either case alike.
std::wstring RoomKey(const CString& name) {
    std::wstring key = name.GetString();
    for (wchar_t& c : key) c = FoldAsciiLower(c);
    return key;
}

// Reads the lines one by one against lookups of the names made once, and keeps the new records
// until the last line, so that a line costs the same in a large plan as in an empty one.
class CEntityLineReader {
public:
    // Keeps references to data, options and frame, which must outlive the reader.
    CEntityLineReader(CScheduleData& data, EntityImportKind kind, const CImportOptions& options, CImportFrame& frame);

    // True when the line added an entity.
    bool ReadLine(const CString& line, int lineNumber);
    // Puts the entities the lines added into the store, in the order read.
    void AppendRead();

private:
    // Goes from the column number to the field number chosen in the options, and from there to the
    // text. The result is empty when the column is not imported or the line is too short.
    CString Field(int column) const { return ImportField(m_fields, m_options.Column(column)); }
    bool ReadDate(int column, int lineNumber, COleDateTime& date);
    void ReadStaffColumns(CEntity& entity);
    bool Exists(const CString& name, int& id);
    // Whether an entity of the type is of those the import's names are looked up among.
    bool IsOfKind(int type) const;
    // Gives the entity the id the store would give it next and keeps it for AppendRead.
    int Append(CEntity entity);

    CScheduleData& m_data;
    EntityImportKind m_kind;
    const CImportOptions& m_options;
    CImportFrame& m_frame;
    // Refilled by each ReadLine, so Field and ReadStaffColumns work only after the line has been
    // split.
    std::vector<CString> m_fields;
    int m_nCells = 0;  // the fields of the line, an empty one after a trailing separator included
    std::unordered_map<std::wstring, int> m_named;  // name -> id of the first of the kind
    std::unordered_map<std::wstring, int> m_rooms;  // RoomKey -> id of the first room
    int m_nLargestId = 0;
    // Ids are given before the entities reach the store, so m_named and the problem list can
    // already refer to entities waiting here.
    std::vector<CEntity> m_read;
};

CEntityLineReader::CEntityLineReader(CScheduleData& data, EntityImportKind kind, const CImportOptions& options,
                                     CImportFrame& frame)
    : m_data(data), m_kind(kind), m_options(options), m_frame(frame) {
    for (const CEntity& entity : data.m_arrEntities) {
        // emplace leaves an existing entry alone, so of two entities with the same name the
        // earlier one is reported. Names are compared exactly here, while a class's room is looked
        // up through RoomKey.
        if (IsOfKind(entity.m_nType)) m_named.emplace(entity.m_strName.GetString(), entity.m_nId);
        if (entity.m_nType == kEntityRoom) m_rooms.emplace(RoomKey(entity.m_strName), entity.m_nId);
        // Starting from 0, an empty plan gives its first import id 1; with a largest id of 40 the
        // next is 41.
        m_nLargestId = std::max(m_nLargestId, entity.m_nId);
    }
}

bool CEntityLineReader::IsOfKind(int type) const {
    switch (m_kind) {
    case EntityImportKind::Entities: return type == kEntityClass;
    // The staff types share one set of names: a line is refused even when the person of that name
    // is of the other staff type.
    case EntityImportKind::EntityList: return IsStaffEntityType(type);
    case EntityImportKind::Rooms: return type == kEntityRoom;
    }
    return false;
}

int CEntityLineReader::Append(CEntity entity) {
    if (m_nLargestId == INT_MAX) {
        // Past the largest id the store looks for a free one among all: it takes the records read.
        AppendRead();
        const int id = m_data.AppendEntity(std::move(entity));
        // Keeps the counter at INT_MAX, so each later entity of this import also takes its id from
        // the store.
        m_nLargestId = std::max(m_nLargestId, id);
        return id;
    }
    entity.m_nId = ++m_nLargestId;
    m_data.DropForeignReferences(entity);
    m_read.push_back(std::move(entity));
    return m_nLargestId;
}

void CEntityLineReader::AppendRead() {
    if (m_read.empty()) return;
    // One allocation for the whole batch instead of repeated growth while the entities are moved
    // in.
    m_data.m_arrEntities.reserve(m_data.m_arrEntities.size() + m_read.size());
    for (CEntity& entity : m_read) m_data.m_arrEntities.push_back(std::move(entity));
    // The entities have been moved from; clearing the list lets AppendRead run again, as Append
    // may need, without adding them twice.
    m_read.clear();
}

// True means the line may go on, not that a date was read: a column not imported and an empty
// field both leave the date untouched. False means the refusal is already in the problem list and
// the caller must drop the line.
bool CEntityLineReader::ReadDate(int column, int lineNumber, COleDateTime& date) {
    if (m_options.Column(column) == 0) return true;
    const CString text = Field(column);
    if (text.IsEmpty()) return true;
    const CString refusal = ReadImportDate(text, date);
    if (refusal.IsEmpty()) return true;
    CString problem;
    problem.Format(LoadResString(IDS_IMPORT_BAD_DATE), lineNumber, text.GetString(), refusal.GetString());
    m_frame.AddProblem(CImportFrame::kSkipped, problem);
    return false;
}

void CEntityLineReader::ReadStaffColumns(CEntity& entity) {
    // Stands when the type column is not imported; an imported column always replaces it with 1 or
    // 2 below.
    entity.m_nType = kEntityOtherStaff;
    if (m_options.Column(2) != 0) {
        const CString letter = Field(2);
        // Only the first character counts, and its case matters. An empty field is taken as type
        // 1, any other letter as type 2.
        entity.m_nType = letter.IsEmpty() || letter.Left(1) == LoadResString(IDS_IMPORT_STAFF_TYPE_LETTER) ? 1 : 2;
    }
    entity.m_strCompany = Field(3);
    entity.m_strPhone = Field(4);
    entity.m_strCode = Field(5);
    entity.m_strEmail = Field(6);
    if (m_options.Column(7) != 0) {
        const int days = _wtoi(Field(7).GetString());
        // _wtoi gives 0 for an empty or non-numeric field, so such a field means 100, as does a
        // written 0. "80" gives 80.
        entity.m_nDays = days == 0 ? 100 : days;
    }
    // The availability is read only from a line that holds a field for every plan day.
    const int first = m_options.Column(8);
    const int days = m_data.m_nDays;
    // The days lie side by side from field first on. With first 8 and 5 plan days the fields are 8
    // to 12, so a line of 11 cells is left with its default times; ReadLine reports it by the same
    // test.
    if (first == 0 || m_nCells < first + days - 1) return;
    int empty = 0;
    for (int d = 0; d < days && d < kMaxPlanDays; ++d) {
        CString field = ImportField(m_fields, first + d);
        if (!field.Trim(L" \n\t\r").IsEmpty()) continue;
        // An empty field closes the day by making its start equal to its end. Any other text keeps
        // the times the entity was built with.
        entity.m_tDayStart[d] = entity.m_tDayEnd[d];
        ++empty;
    }
    // All days empty marks the entity itself unavailable, besides the days closed one by one.
    if (empty == days) entity.m_bUnavailable = 1;
}

bool CEntityLineReader::Exists(const CString& name, int& id) {
    const auto found = m_named.find(name.GetString());
    if (found == m_named.end()) return false;
    // Set only when the name is found; ReadLine passes it on so that the problem points to the
    // entity already there.
    id = found->second;
    return true;
}

bool CEntityLineReader::ReadLine(const CString& line, int lineNumber) {
    const wchar_t separator = ImportSeparator(m_options.m_nSeparator);
    SplitImportFields(line, separator, m_fields);
    // An empty line is passed over without a report. One holding only blanks gives a single empty
    // field and goes on to the name checks.
    if (m_fields.empty()) return false;
    const int kind = static_cast<int>(m_kind);
    // Cells rather than fields are compared with the column numbers: for "a;b;" field 3 is there
    // but empty, so a name column of 3 is reported as having no name, not as a missing field.
    const int cells = m_nCells = CountImportCells(line, separator, m_fields);
    const CMissingColumns noName = FindMissingColumns(kind, m_options, cells, {1});
    if (noName.m_nCount > 0) {
        m_frame.AddMissingColumns(lineNumber, noName, true);
        return false;
    }
    const EntityImportTexts& texts = kTexts[kind];

    // These values stand for whatever the line does not give; the columns read below overwrite
    // some of them.
    CEntity entity(m_data.m_tDayStart, m_data.m_nDays);
    entity.m_crBackground = GetSysColor(COLOR_WINDOW);
    entity.m_crForeground = GetSysColor(COLOR_WINDOWTEXT);
    entity.m_nHatch = 6;
    entity.m_nDefaultPlace = 0;
    entity.m_nOverlaps = 1;
    entity.m_bUnavailable = 0;
    entity.m_nAllowedWindows = 0;
    entity.m_nAllowedDoors = 0;
    entity.m_nDays = 100;
    entity.m_strName = Field(1);
    // Held back until the entity has its id, since the report about the room is to point to the
    // new record.
    CString unknownRoom;
    switch (m_kind) {
    case EntityImportKind::Entities:
        entity.m_nType = kEntityClass;
        entity.m_strDepartment = Field(2);
        entity.m_strCode = Field(3);
        // The first refused date ends the line, so a second bad date is not reported, nor is a
        // missing name.
        if (!ReadDate(4, lineNumber, entity.m_dtRegistration) || !ReadDate(5, lineNumber, entity.m_dtCompletion)) return false;
        // An empty room field means the class has no room of its own.
        if (const CString room = Field(6); !room.IsEmpty()) {
            const auto found = m_rooms.find(RoomKey(room));
            // Id 0 stands for no room. The class is still imported when its room is unknown, and
            // the line gets a report instead.
            entity.m_nDefaultPlace = found != m_rooms.end() ? found->second : 0;
            if (entity.m_nDefaultPlace == 0) unknownRoom = room;
        }
        break;
    case EntityImportKind::EntityList: ReadStaffColumns(entity); break;
    case EntityImportKind::Rooms:
        entity.m_nType = kEntityRoom;
        entity.m_strAddress = Field(2);
        break;
    }

    if (entity.m_strName.IsEmpty()) {
        m_frame.AddProblem(CImportFrame::kNoName, FormatImportText(texts.noName, lineNumber));
        return false;
    }
    int existing = 0;
    if (Exists(entity.m_strName, existing)) {
        m_frame.AddProblem(CImportFrame::kSkipped, FormatImportText(texts.exists, entity.m_strName), existing);
        return false;
    }
    // Name and type are copied because the entity is moved away in the next step but both are
    // still needed after it.
    const CString name = entity.m_strName;
    const int type = entity.m_nType;
    const int id = Append(std::move(entity));
    // Makes the name known to the following lines, so a name that appears twice in the text is
    // imported once and reported at its second line.
    if (IsOfKind(type)) m_named.emplace(name.GetString(), id);
    if (type == kEntityRoom) m_rooms.emplace(RoomKey(name), id);

    // What the line left out, reported once the record stands.
    m_frame.AddMissingColumns(lineNumber, FindMissingColumns(kind, m_options, cells, {2, 3, 4, 5, 6, 7}), false, name, id);
    const int firstDay = m_options.Column(8);
    // Column 8 covers one field per plan day, so it is checked here by its last day and not with
    // columns 2 to 7, which read one field each.
    if (m_kind == EntityImportKind::EntityList && firstDay != 0 && cells < firstDay + m_data.m_nDays - 1) {
        CString text;
        text.Format(IDS_IMPORT_LACKS_DAYS, lineNumber, firstDay, LoadResString(IDS_IMPORT_COL_AVAILABILITY).GetString(),
                    name.GetString());
        m_frame.AddProblem(CImportFrame::kPartLeftOut, text, id);
    }
    if (!unknownRoom.IsEmpty()) {
        CString text;
        text.Format(IDS_IMPORT_NO_ROOM_FOR, lineNumber, unknownRoom.GetString(), name.GetString());
        m_frame.AddProblem(CImportFrame::kPartLeftOut, text, id);
    }
    return true;
}

}  // namespace

CString ReadImportDate(const CString& text, COleDateTime& date) {
    CString trimmed = text;
    trimmed.Trim();
    const DateReading read = ReadShortDate(trimmed.GetString());
    CString reason;
    switch (read.fault) {
    case DateReading::Fault::None:
        if (WithinDateLimits(read.year, read.month, read.day)) {
            // The only place where date is written; each refusal below returns with it unchanged.
            date = COleDateTime(read.year, read.month, read.day, 0, 0, 0);
            return {};
        }
        reason.Format(LoadResString(IDS_DATE_OUT_OF_RANGE),
                      COleDateTime(DateLimits::kEarliestYear, DateLimits::kEarliestMonth, DateLimits::kEarliestDay, 0, 0, 0)
                          .Format(L"%d/%m/%Y").GetString(),
                      COleDateTime(DateLimits::kLatestYear, DateLimits::kLatestMonth, DateLimits::kLatestDay, 0, 0, 0)
                          .Format(L"%d/%m/%Y").GetString());
        return reason;
    case DateReading::Fault::NoSuchMonth: reason.Format(LoadResString(IDS_DATE_NO_SUCH_MONTH), read.month); return reason;
    case DateReading::Fault::NoSuchDay:
        // Relies on the month names having consecutive string ids: month 2 reads IDS_MONTH_JANUARY
        // + 1.
        reason.Format(LoadResString(IDS_DATE_NO_SUCH_DAY), LoadResString(IDS_MONTH_JANUARY + read.month - 1).GetString(),
                      read.year, DaysInMonth(read.year, read.month));
        return reason;
    default: return LoadResString(IDS_IMPORT_DATE_INCOMPLETE);
    }
}

int ImportEntities(CScheduleData& data, EntityImportKind kind, const CImportOptions& options,
                   IImportTextSource& source) {
    // Asked before anything is added, because the sorting and the new entities change what could
    // be found later.
    const bool hadCurrent = data.FindCurrentEntity() != data.m_arrEntities.end();
    const EntityImportTexts& texts = kTexts[static_cast<int>(kind)];
    CImportFrame frame(data);
    // Returning -1 keeps an unreadable text apart from a readable one that adds nothing, which
    // gives 0.
    if (!frame.Begin(source, texts.progress)) return -1;

    CEntityLineReader reader(data, kind, options, frame);
    int appended = 0;
    const std::vector<CImportRecord> records = JoinImportRecords(frame.Lines(), ImportSeparator(options.m_nSeparator));
    for (int index = 0; index < static_cast<int>(records.size()); ++index) {
        const CImportRecord& record = records[index];
        // The progress range counts lines, so a record of three lines takes three steps. Skipped
        // records step too, or the bar would not reach its end.
        for (int n = 0; n < record.m_nLines; ++n) frame.StepProgress();
        // m_nSkip is compared with the record index: a heading whose quoted field runs over two
        // lines counts once.
        if (index >= options.m_nSkip && reader.ReadLine(record.m_strText, record.m_nLine)) ++appended;
    }
    reader.AppendRead();
    frame.EndProgress();

    frame.AddProblem(CImportFrame::kSummary, FormatImportText(texts.summary, appended));
    data.m_arrEntities.StableSort(CompareEntities());
    // The first entity after sorting becomes current when something was added or one was current
    // before. An import that adds nothing to a plan without a current entity leaves it without
    // one.
    if (!data.m_arrEntities.empty() && (appended > 0 || hadCurrent)) data.SetCurrentEntity(data.m_arrEntities.front().m_nId);
    data.PublishProblems();
    data.Host().BroadcastUpdate(kUpdateRecords);
    return appended;
}
