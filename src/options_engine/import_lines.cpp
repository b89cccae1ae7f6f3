/*
 * Cuts an import text into lines, lines into records and records into fields. SplitImportLines
 * runs first, JoinImportRecords then puts back together the lines a quoted field runs over, and
 * SplitImportFields takes each record apart. CQuoteScan and SplitImportFields must agree on where
 * a quoted field opens and closes, or records would be joined at one place and split at another.
 */
#include "options_engine/import_lines.h"

namespace {

// The same four characters as in IsBlank; a change to one needs the other changed too.
constexpr const wchar_t* kBlanks = L" \t\n\r";

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// Where the quotation marks of a record stand after the text read so far.
class CQuoteScan {
public:
    // Keeps its state between Feed calls, so one scan follows a record across its lines; each
    // record needs a new one.
    explicit CQuoteScan(wchar_t separator) : m_separator(separator) {}
    void Feed(const CString& text) {
        const int length = text.GetLength();
        for (int i = 0; i < length; ++i) {
            const wchar_t c = text[i];
            if (m_inQuotes) {
                if (c != L'"') continue;
                // A doubled mark is text and does not close the field. A mark at the very end of a
                // line does close it.
                if (i + 1 < length && text[i + 1] == L'"')
                    ++i;
                else
                    m_inQuotes = false;
            } else if (c == m_separator) {
                // Tested before the blanks, since a tab can be the separator and must then start a
                // new field.
                m_atFieldStart = true;
            } else if (m_atFieldStart && c == L'"') {
                m_inQuotes = true;
                m_atFieldStart = false;
            } else if (!IsBlank(c)) {
                // Once other text has begun, a later mark is ordinary: 5" pipe opens no quoted
                // field.
                m_atFieldStart = false;
            }
        }
    }
    bool InQuotes() const { return m_inQuotes; }

private:
    wchar_t m_separator;
    bool m_inQuotes = false;
    bool m_atFieldStart = true;
};

int FindSeparator(const CString& text, wchar_t separator, int from) {
    const int at = text.Find(separator, from);
    // Without a further separator the field runs to the end of the text.
    return at < 0 ? text.GetLength() : at;
}

}  // namespace

std::vector<CString> SplitImportLines(const CString& text) {
    std::vector<CString> lines;
    const int length = text.GetLength();
    int start = 0;
    while (start < length) {
        int end = text.Find(L'\n', start);
        const int next = end < 0 ? length : end + 1;
        if (end < 0) end = length;
        // The test against start keeps an empty line from looking at the character before it.
        // "a\r\n\nb" gives "a", "" and "b".
        if (end > start && text[end - 1] == L'\r') --end;
        lines.push_back(text.Mid(start, end - start));
        start = next;
    }
    return lines;
}

int CountLines(const CString& text) {
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == L'\n') ++count;
    // Counts a last line without a line feed: "a\nb" and "a\nb\n" both give 2.
    if (!text.IsEmpty() && text[text.GetLength() - 1] != L'\n') ++count;
    return count;
}

wchar_t ImportSeparator(int index) {
    static constexpr wchar_t kSeparators[] = {L'\t', L',', L';', L'#'};
    // An index outside 1 to 3 falls back to the tab.
    return index >= 1 && index <= 3 ? kSeparators[index] : kSeparators[0];
}

CString ImportField(const std::vector<CString>& fields, int n) {
    if (n < 1 || n > static_cast<int>(fields.size())) return CString();
    return fields[n - 1];
}

std::vector<CImportRecord> JoinImportRecords(const std::vector<CString>& lines, wchar_t separator) {
    std::vector<CImportRecord> records;
    const int count = static_cast<int>(lines.size());
    for (int index = 0; index < count;) {
        CImportRecord record;
        record.m_strText = lines[index];
        record.m_nLine = index + 1;
        CQuoteScan scan(separator);
        scan.Feed(lines[index]);
        ++index;
        while (scan.InQuotes() && index < count) {
            record.m_strText += L'\n';
            record.m_strText += lines[index];
            scan.Feed(lines[index]);
            ++record.m_nLines;
            ++index;
        }
        records.push_back(std::move(record));
    }
    return records;
}

void SplitImportFields(const CString& record, wchar_t separator, std::vector<CString>& fields) {
    fields.clear();
    const int length = record.GetLength();
    int at = 0;
    while (at < length) {
        const int start = at;
        while (at < length && record[at] != separator && IsBlank(record[at])) ++at;
        CString field;
        if (at < length && record[at] == L'"') {
            for (++at; at < length; ++at) {
                if (record[at] == L'"') {
                    if (at + 1 < length && record[at + 1] == L'"') {
                        // Steps onto the second mark of the pair, which is then added below as one
                        // mark.
                        ++at;
                    } else {
                        ++at;
                        break;
                    }
                }
                field += record[at];
            }
            // What stands between the closing mark and the separator belongs to the field, as
            // written: "Big" Jim is Big Jim.
            const int end = FindSeparator(record, separator, at);
            CString rest = record.Mid(at, end - at);
            // Only the text after the closing mark is trimmed, so blanks inside the marks are
            // kept.
            field += rest.TrimRight(kBlanks);
            at = end;
        } else {
            // Searches from start, before the skipped blanks; trimming removes them afterwards.
            const int end = FindSeparator(record, separator, start);
            field = record.Mid(start, end - start);
            field.Trim(kBlanks);
            at = end;
        }
        fields.push_back(field);
        // Past the separator; a record that ends with one adds no empty field.
        ++at;
    }
}

int CountImportCells(const CString& record, wchar_t separator, const std::vector<CString>& fields) {
    int end = record.GetLength();
    while (end > 0 && record[end - 1] != separator && IsBlank(record[end - 1])) --end;
    // SplitImportFields finds two fields in "a;b;", and the separator at the end makes it three
    // cells.
    const bool trailing = end > 0 && record[end - 1] == separator && !fields.empty();
    return static_cast<int>(fields.size()) + (trailing ? 1 : 0);
}
