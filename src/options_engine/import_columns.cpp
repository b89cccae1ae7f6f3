/*
 * Describes the columns of each import kind and checks column choices against them.
 * ImportColumnRows holds the table of labels and starting fields, ValidateImportColumns finds the
 * first fault in the chosen numbers, and FindMissingColumns uses the table's labels to name what a
 * single line lacks. Column numbers count from 1 throughout, so column n is row n - 1.
 */
#include "options_engine/import_columns.h"

#include "options_engine/import_options.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A kind outside 0 to 3 gets the empty last entry. Row order is part of the contract:
// the importers ask for columns by their place here.
const std::vector<CImportColumnRow>& ImportColumnRows(int kind) {
    static const std::vector<CImportColumnRow> kKinds[] = {
        {{IDS_IMPORT_COL_NAME, IDS_IMPORT_COL_NAME_INFO, 1},
         {IDS_IMPORT_COL_DEPARTMENT, IDS_IMPORT_COL_DEPARTMENT_INFO, 0},
         {IDS_IMPORT_COL_CODE, IDS_IMPORT_COL_CODE_INFO, 0},
         {IDS_IMPORT_COL_REGISTRATION, IDS_IMPORT_COL_REGISTRATION_INFO, 0},
         {IDS_IMPORT_COL_COMPLETION, IDS_IMPORT_COL_COMPLETION_INFO, 0},
         {IDS_IMPORT_COL_DEFAULT_ROOM, IDS_IMPORT_COL_DEFAULT_ROOM_INFO, 2}},
        {{IDS_IMPORT_COL_STAFF_NAME, IDS_IMPORT_COL_STAFF_NAME_INFO, 1},
         {IDS_IMPORT_COL_STAFF_TYPE, IDS_IMPORT_COL_STAFF_TYPE_INFO, 2},
         {IDS_IMPORT_COL_COMPANY, IDS_IMPORT_COL_COMPANY_INFO, 0},
         {IDS_IMPORT_COL_PHONE, IDS_IMPORT_COL_PHONE_INFO, 0},
         {IDS_IMPORT_COL_STAFF_CODE, IDS_IMPORT_COL_STAFF_CODE_INFO, 0},
         {IDS_IMPORT_COL_EMAIL, IDS_IMPORT_COL_EMAIL_INFO, 0},
         {IDS_IMPORT_COL_WEEK_HOURS, IDS_IMPORT_COL_WEEK_HOURS_INFO, 0},
         {IDS_IMPORT_COL_AVAILABILITY, IDS_IMPORT_COL_AVAILABILITY_INFO, 0}},
        {{IDS_IMPORT_COL_ROOM_NAME, IDS_IMPORT_COL_ROOM_NAME_INFO, 1},
         {IDS_IMPORT_COL_ROOM_ADDRESS, IDS_IMPORT_COL_ROOM_ADDRESS_INFO, 0}},
        {{IDS_IMPORT_COL_ACTIVITY, IDS_IMPORT_COL_ACTIVITY_INFO, 5},
         {IDS_IMPORT_COL_GROUP_MARK, IDS_IMPORT_COL_GROUP_MARK_INFO, 1},
         {IDS_IMPORT_COL_HOURS, IDS_IMPORT_COL_HOURS_INFO, 2},
         {IDS_IMPORT_COL_STAFF, IDS_IMPORT_COL_STAFF_INFO, 4},
         {IDS_IMPORT_COL_ROOM, IDS_IMPORT_COL_ROOM_INFO, 6},
         {IDS_IMPORT_COL_MEMBERS, IDS_IMPORT_COL_MEMBERS_INFO, 7}},
        {},
    };
    return kKinds[kind >= 0 && kind <= 3 ? kind : 4];
}

// Repeated fields are looked for before required columns, and the lower column of a pair is
// marked: if columns 2 and 5 both read field 3, the mark is on 2. Unused columns hold 0 and never
// count as repeated.
CImportColumnMark ValidateImportColumns(int kind, const CImportOptions& options) {
    for (int i = 1; i <= CImportOptions::kColumns; ++i) {
        if (options.Column(i) == 0) continue;
        for (int j = i + 1; j <= CImportOptions::kColumns; ++j)
            if (options.Column(i) == options.Column(j)) return {i, IDS_IMPORT_MARK_REPEATED_COLUMN};
    }
    struct Required {
        int column;
        UINT textId;
    };
    static constexpr Required kEntity[] = {{1, IDS_IMPORT_MARK_NAME_COLUMN}};
    // Checked in this order, so with both hours and staff unset the hours column is marked.
    static constexpr Required kActivity[] = {
        {1, IDS_IMPORT_MARK_ACTIVITY_COLUMN}, {3, IDS_IMPORT_MARK_HOURS_COLUMN}, {4, IDS_IMPORT_MARK_STAFF_COLUMN}};
    if (kind >= 0 && kind <= 2) {
        for (const Required& r : kEntity)
            if (options.Column(r.column) == 0) return {r.column, r.textId};
    } else if (kind == 3) {
        for (const Required& r : kActivity)
            if (options.Column(r.column) == 0) return {r.column, r.textId};
    } else if (kind == 4 && options.m_strText.IsEmpty()) {
        return {CImportColumnMark::kMarkerRow, IDS_IMPORT_MARK_EMPTY_MARKER};
    }
    return {};
}

CMissingColumns FindMissingColumns(int kind, const CImportOptions& options, int fieldCount,
                                   std::initializer_list<int> columns) {
    CMissingColumns missing;
    const std::vector<CImportColumnRow>& rows = ImportColumnRows(kind);
    for (int column : columns) {
        const int field = options.Column(column);
        // With column 2 set to field 6, a line of 4 cells lacks it and one of 6 does not. The last
        // test drops columns the kind has no row for, so callers can ask for 2 to 7 even for
        // rooms, which have two.
        if (field == 0 || field <= fieldCount || column > static_cast<int>(rows.size())) continue;
        CString named;
        named.Format(IDS_IMPORT_FIELD_OF_COLUMN, field, LoadResString(rows[column - 1].m_nLabel).GetString());
        // The count before the increment tells whether a name already stands in the list, so the
        // comma comes only between names.
        if (missing.m_nCount++ > 0) missing.m_strList += L", ";
        missing.m_strList += named;
    }
    return missing;
}
