#pragma once
// The columns of the import kinds: the dialog's column rows, the check of the dialog's answers
// before it closes (two columns reading the same field, a column the import kind needs, or the
// timetable's empty marker text), and the columns a short line lacks.
#include <initializer_list>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/win_types.h"

class CImportOptions;

// A column row of the dialog: its label and description and the field number it starts with.
struct CImportColumnRow {
    UINT m_nLabel;
    UINT m_nInfo;
    int m_nField;
};

// The column rows of an import kind 0 to 3; none for the timetable (4).
const std::vector<CImportColumnRow>& ImportColumnRows(int kind);

class CImportColumnMark {
public:
    static constexpr int kMarkerRow = 0;  // the timetable's marker text row; columns are 1 to 8
    int m_nRow = 0;
    UINT m_nTextId = 0;  // 0: nothing to mark
    bool operator==(const CImportColumnMark&) const = default;
};

// The first problem of the answers for the import kind 0 to 4; a mark with text 0 when none.
CImportColumnMark ValidateImportColumns(int kind, const CImportOptions& options);

// The used columns among those asked about whose field lies beyond a line's last field, named
// for the user: "field 2 (Room), field 3 (Code)".
class CMissingColumns {
public:
    int m_nCount = 0;
    CString m_strList;
};
CMissingColumns FindMissingColumns(int kind, const CImportOptions& options, int fieldCount,
                                   std::initializer_list<int> columns);
