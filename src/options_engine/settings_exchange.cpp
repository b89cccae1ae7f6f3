/*
 * Writes the settings' word lists as XML and reads them back, with a message for the user about
 * the outcome. Both directions walk the same table, which ties an element name to a list and to
 * its display name. An import reads the file, parses all of it, looks for the root and then fills
 * the lists. Each failure before that last step returns early with its own message and leaves the
 * settings untouched.
 */
#include "options_engine/settings_exchange.h"

#include <cwchar>
#include <vector>

#include "model/model_host.h"
#include "model/word_list_text.h"
#include "model/xml_document.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

struct ExchangeList {
    const wchar_t* element;
    WordList list;
    UINT name;  // how the summary names the list
};

// The order here sets the order of the elements in an exported file and of the names in the import
// summary. A new row takes part in both export and import without further code.
constexpr ExchangeList kLists[] = {
    {L"CATEGORIES", WordList::Categories, IDS_SETTINGS_LIST_CATEGORIES},
    {L"ACTIVITIES", WordList::Activities, IDS_SETTINGS_LIST_ACTIVITIES},
    {L"FUNDERS", WordList::Funders, IDS_SETTINGS_LIST_FUNDERS},
    {L"REWARDS", WordList::Rewards, IDS_SETTINGS_LIST_REWARDS},
    {L"LESSONS", WordList::Lessons, IDS_SETTINGS_LIST_LESSONS},
};

// The line (from 1) of an offset into the text.
int LineAt(const CString& text, int offset) {
    int line = 1;
    for (int i = 0; i < offset && i < text.GetLength(); ++i)
        if (text[i] == L'\n') ++line;
    return line;
}

// Why the parser refused the text, from the first event of its log: where (the line, 0 when the
// log gives no place) and what.
void DescribeParseFault(const CXmlDocument& doc, int& line, CString& cause) {
    // Both outputs get a usable default first, because a log without any element ends the method
    // early and an unlisted event keeps the general cause.
    line = 0;
    cause = LoadResString(IDS_SETTINGS_CAUSE_NOT_XML);
    // The parser's log is itself XML, so a second document reads it: the element's name is the
    // event and its attributes give the place and the tag.
    CXmlDocument log(doc.GetResult().GetString());
    if (!log.FindElement()) return;
    const CString event = log.GetNodeName();
    const CString offset = log.GetAttribute(L"offset");
    if (!offset.IsEmpty()) line = LineAt(doc.GetDoc(), static_cast<int>(std::wcstol(offset.GetString(), nullptr, 10)));
    const CString tag = log.GetAttribute(L"tagname");
    if (event == L"unended_start_tag")
        cause.Format(IDS_SETTINGS_CAUSE_UNENDED, tag.GetString());
    else if (event == L"lone_end_tag")
        cause.Format(IDS_SETTINGS_CAUSE_LONE_END, tag.GetString());
    else if (event == L"unterminated_tag_syntax")
        cause = LoadResString(IDS_SETTINGS_CAUSE_UNFINISHED_TAG);
    else if (event == L"no_root_element")
        cause = LoadResString(IDS_SETTINGS_CAUSE_NO_ELEMENT);
    else if (event == L"root_has_sibling")
        cause = LoadResString(IDS_SETTINGS_CAUSE_SECOND_ROOT);
    if (line == 0 && (event == L"no_root_element" || event == L"root_has_sibling")) line = 1;
}

CString NotSettings(const CString& path, int line, const CString& cause) {
    CString message;
    if (line > 0)
        message.Format(IDS_SETTINGS_NOT_SETTINGS_AT, path.GetString(), line, cause.GetString());
    else
        message.Format(IDS_SETTINGS_NOT_SETTINGS, path.GetString(), cause.GetString());
    return message;
}

}  // namespace

CString AddIniExtension(const CString& path) {
    // The length test lets a bare ".ini" through unchanged; "a.INI" also stays, while "a.txt"
    // becomes "a.txt.ini".
    if (path.GetLength() >= 4 && path.Right(4).CompareNoCase(L".ini") == 0) return path;
    return path + L".ini";
}

CString BuildSettingsExchangeText(IAppSettings& settings) {
    CXmlDocument doc;
    doc.AddElement(L"DOCUMENT");
    doc.SetAttributeAt(doc.GetMainPos(), L"VERSION", L"1.0");
    doc.EnterElement();
    // The lists must be added between EnterElement and LeaveElement to become children of
    // DOCUMENT, where the import looks for them.
    for (const ExchangeList& list : kLists) doc.AddElement(list.element, JoinList(settings.GetWordList(list.list), L';'));
    doc.LeaveElement();
    return doc.GetDoc();
}

bool ExportSettingsFile(const CString& path, IAppSettings& settings) {
    int flags = CXmlDocument::kUtf16LeFile;
    return CXmlDocument::WriteFileText(path, BuildSettingsExchangeText(settings), nullptr, &flags);
}

CSettingsImportResult ImportSettingsFile(const CString& path, IAppSettings& settings) {
    CSettingsImportResult result;
    CString text;
    if (!CXmlDocument::ReadFileText(nullptr, path, text)) {
        result.m_strMessage.Format(IDS_SETTINGS_UNREADABLE, path.GetString());
        return result;
    }
    // The whole file is checked before any list is taken: a file broken halfway would otherwise
    // replace the lists before the break and empty the one it cuts.
    CXmlDocument doc;
    if (!doc.SetDocumentText(text)) {
        int line = 0;
        CString cause;
        DescribeParseFault(doc, line, cause);
        result.m_strMessage = NotSettings(path, line, cause);
        return result;
    }
    if (!doc.FindElement(L"DOCUMENT")) {
        result.m_strMessage = NotSettings(path, 1, LoadResString(IDS_SETTINGS_CAUSE_NO_DOCUMENT));
        return result;
    }
    // Runs parallel to kLists. It is a flag per list, so an element that occurs twice is still
    // named once in the summary.
    std::vector<bool> taken(std::size(kLists), false);
    doc.EnterElement();
    while (doc.FindElement()) {
        const CString name = doc.GetNodeName();
        for (std::size_t i = 0; i < std::size(kLists); ++i) {
            // An element with an unknown name matches no row and is passed over.
            if (name != kLists[i].element) continue;
            SplitList(doc.GetElementText(), settings.GetWordList(kLists[i].list), L';');
            // Set even when the element's text is empty, so such a list counts as imported.
            taken[i] = true;
        }
    }
    doc.LeaveElement();

    CString names;
    for (std::size_t i = 0; i < std::size(kLists); ++i) {
        if (!taken[i]) continue;
        if (!names.IsEmpty()) names += L", ";
        names += LoadResString(kLists[i].name);
    }
    result.m_bImported = !names.IsEmpty();
    if (result.m_bImported)
        result.m_strMessage.Format(IDS_SETTINGS_IMPORTED, names.GetString());
    else
        result.m_strMessage.Format(IDS_SETTINGS_NO_LISTS, path.GetString());
    return result;
}
