// The settings of the application object: read at start-up, written back at exit.
#include <algorithm>
#include <cwchar>

#include "app/scheduler_app.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

// Shared by reading and writing, so changing it cuts the application off from what users have
// already stored.
constexpr const wchar_t* kSection = L"Settings";
// Bounds the stored auto-save value, which is an index and not a number of minutes: 0 to 3 are
// accepted.
constexpr int kAutoSaveSettings = 4;  // off, 5, 10 and 15 minutes
constexpr int kFirstWeekDays = 3;     // Saturday, Sunday, Monday

// The decimal value at the start of the text, 0 when there is none.
int ToInt(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

// The text's value when the whole text is a number in [low, high]; otherwise -1.
int BoundedValue(CString text, int low, int high) {
    // Blanks are trimmed first because any character left after the number makes the text invalid:
    // " 2 " gives 2, while "2x" and "abc" give -1. The -1 can stand for failure only as long as
    // callers pass a low bound of 0 or more.
    text.Trim();
    if (text.IsEmpty()) return -1;
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.GetString(), &end, 10);
    if (!end || *end != L'\0' || value < low || value > high) return -1;
    return static_cast<int>(value);
}

// Turns a flag into stored text. LoadSettings tests such a value only for being empty, so off must
// be written as an empty string; a text such as "No" would read back as on.
CString Flag(int on, const wchar_t* text) { return on ? CString(text) : CString(); }

// A lesson text that starts with an exclamation mark marks a break. Emptiness is tested first, so
// the first character is never read from an empty string.
bool AnyBreak(const std::vector<CString>& lessons) {
    return std::any_of(lessons.begin(), lessons.end(), [](const CString& s) { return !s.IsEmpty() && s[0] == L'!'; });
}

}  // namespace

// Appends to the rewards list unless an entry differs at most in case; the spelling already listed
// then stays and the new one is dropped.
void AddUniqueString(const CString& text, CSchedulerApp& app) {
    for (const CString& item : app.m_arrRewards)
        if (item.CompareNoCase(text) == 0) return;
    app.m_arrRewards.push_back(text);
}

// The index is encoded as a date because 1 January 2000 was a Saturday: 0 gives Saturday the 1st,
// 1 Sunday the 2nd, 2 Monday the 3rd. An index outside that range is clamped to the nearer end.
COleDateTime GetFirstWeekDayDate(int index) {
    return COleDateTime(2000, 1, 1 + std::clamp(index, 0, kFirstWeekDays - 1), 0, 0, 0);
}

// Returns the member itself, so a caller's edits go straight into what SaveSettings writes.
// Rewards leaves the switch and shares the final return, which gives every path a valid reference.
std::vector<CString>& CSchedulerApp::GetWordList(WordList list) {
    switch (list) {
    case WordList::Lessons: return m_arrLessons;
    case WordList::Categories: return m_arrCategories;
    case WordList::Activities: return m_arrActivities;
    case WordList::Funders: return m_arrFunders;
    case WordList::Rewards: break;
    }
    return m_arrRewards;
}

// Fetches the language values on their own, without the rest of the settings. LoadSettings reads
// Language again but leaves the language file name alone, so that name is filled here.
void CSchedulerApp::ReadLanguageSetting() {
    m_strLanguage = GetProfileString(kSection, L"Language", L"English");
    m_strLanguageFile = GetProfileString(kSection, L"LanguageFile");
}

// Fills the members from the profile and repairs missing or unusable values on the way. Some
// values are first held in locals, because an unusable one must leave the member's present value
// standing.
void CSchedulerApp::LoadSettings() {
    LoadHolidays();
    m_strLanguage = GetProfileString(kSection, L"Language", L"English");
    // The semicolon must match the separator that SaveSettings passes to JoinList.
    SplitList(GetProfileString(kSection, L"Categories"), m_arrCategories, L';');
    GetProfileString(kSection, L"Reasons");
    SplitList(GetProfileString(kSection, L"Activities"), m_arrActivities, L';');
    SplitList(GetProfileString(kSection, L"Lessons"), m_arrLessons, L';');
    SplitList(GetProfileString(kSection, L"Funders"), m_arrFunders, L';');
    // Kept as text so that a missing value can be told from a stored "0": the first leaves the
    // member untouched, the second sets it to 0.
    const CString autoSave = GetProfileString(kSection, L"AutoSave");
    const int maxTabs = ToInt(GetProfileString(kSection, L"MaxTabs"));
    const int minColumnWidth = ToInt(GetProfileString(kSection, L"MinColumnWidth"));
    const CString filter = GetProfileString(kSection, L"Filter");
    SplitList(GetProfileString(kSection, L"Rewards"), m_arrRewards, L';');
    // The pack's default applies when the stored first weekday is missing or out of range.
    const CString packDefault = LoadResString(IDS_DEFAULT_FIRST_WEEKDAY);
    int weekday = BoundedValue(GetProfileString(kSection, L"FirstWeekDay", packDefault), 0, kFirstWeekDays - 1);
    // With "5" stored and a pack default of "2", the first check gives -1 and this line yields 2,
    // a Monday. If the pack's text is unusable too, max turns its -1 into 0, a Saturday.
    if (weekday < 0) weekday = std::max(0, BoundedValue(packDefault, 0, kFirstWeekDays - 1));
    m_dtFirstWeekDay = GetFirstWeekDayDate(weekday);
    m_bTts = GetProfileString(kSection, L"TTS").IsEmpty() ? 0 : 1;
    m_strRss = GetProfileString(kSection, L"RSS");
    m_bClock = GetProfileString(kSection, L"Clock").IsEmpty() ? 0 : 1;
    m_bContactsTt = GetProfileString(kSection, L"ContactsTT").IsEmpty() ? 0 : 1;
    m_bSeparatePages = GetProfileString(kSection, L"SeperatePages").IsEmpty() ? 0 : 1;
    m_strSite = GetProfileString(kSection, L"Site");
    m_strFontName = GetProfileString(kSection, L"FontName");
    m_nFontSize = ToInt(GetProfileString(kSection, L"FontSize"));
    m_nTabStyle = ToInt(GetProfileString(kSection, L"TabStyle"));
    m_nExplorerBarStyle = ToInt(GetProfileString(kSection, L"DirectUIStyle", L"3"));

    // An index out of range (a hand-edited file) switches the reminder off.
    if (!autoSave.IsEmpty()) m_nAutoSave = std::max(0, BoundedValue(autoSave, 0, kAutoSaveSettings - 1));
    // The numbers the options page's rows take, ends included, come back as they were written.
    if (maxTabs >= 1 && maxTabs <= 99) m_nMaxTabs = maxTabs;
    // A missing value reads as 0 and so fails the range test, which keeps the present width; 50
    // and 500 themselves pass.
    if (minColumnWidth >= 50 && minColumnWidth <= 500) m_nMinColumnWidth = minColumnWidth;
    // Derived from the lessons and not stored, so it has to follow the SplitList call that fills
    // them.
    m_bLessonsHaveBreaks = AnyBreak(m_arrLessons) ? 1 : 0;
    m_nFilter = ToInt(filter);
    // Zero, which is also what missing or non-numeric text gives, is replaced, so a filter of 0
    // does not survive a restart.
    if (m_nFilter == 0) m_nFilter = 15;
    // Name and size fall back together: without a font name, a size that was read is overwritten
    // as well.
    if (m_strFontName.IsEmpty()) {
        m_strFontName = L"Arial";
        m_nFontSize = 32;
    }

    // Cleared first so that loading twice does not list the documents twice.
    m_arrRecentDocuments.clear();
    const CString mru = GetProfileString(kSection, L"MRU");
    if (!mru.IsEmpty()) {
        CXmlDocument doc;
        if (doc.SetDocumentText(mru) && doc.FindElement(L"DOCUMENT") && doc.EnterElement()) {
            // Entries are appended in stored order, which keeps the newest first. Text that cannot
            // be parsed or has no DOCUMENT element leaves the list empty.
            while (doc.FindElement(L"MRU")) {
                CRecentDocument entry;
                entry.m_strPath = doc.GetAttribute(L"PATH");
                entry.m_strName = doc.GetAttribute(L"NAME");
                m_arrRecentDocuments.push_back(entry);
            }
        }
    }
    m_bSettingsLoaded = true;
}

// Writes the members back under the names LoadSettings reads. A failed write does not stop the
// others; it is remembered, reported once at the end and returned.
BOOL CSchedulerApp::SaveSettings() {
    // Kept apart from ok: a holiday failure makes the result false but does not raise the settings
    // message below.
    const BOOL holidaysWritten = SaveHolidays();
    // Recomputed because the lessons can have been edited through GetWordList since loading.
    m_bLessonsHaveBreaks = AnyBreak(m_arrLessons) ? 1 : 0;
    CString number;
    // The returned pointer refers to the shared buffer and holds only until the next call, so each
    // result must be used up before another number is formatted.
    auto numberText = [&number](int value) -> LPCTSTR {
        number.Format(L"%d", value);
        return number.GetString();
    };
    BOOL ok = TRUE;
    // The write stands to the left of &&, so it is attempted even when an earlier one failed. With
    // the operands swapped, the first failure would skip everything after it.
    auto write = [&](LPCTSTR name, const CString& value) { ok = WriteProfileString(kSection, name, value) && ok; };
    // The index is stored instead of the date, matching the 0 to 2 that LoadSettings accepts.
    write(L"FirstWeekDay", numberText(GetFirstWeekDayIndex(m_dtFirstWeekDay)));
    write(L"Categories", JoinList(m_arrCategories, L';'));
    write(L"Activities", JoinList(m_arrActivities, L';'));
    write(L"Lessons", JoinList(m_arrLessons, L';'));
    write(L"Funders", JoinList(m_arrFunders, L';'));
    write(L"Rewards", JoinList(m_arrRewards, L';'));
    write(L"Site", m_strSite);
    write(L"AutoSave", numberText(m_nAutoSave));
    write(L"MinColumnWidth", numberText(m_nMinColumnWidth));
    write(L"Clock", Flag(m_bClock, L"Yes"));
    write(L"SeperatePages", Flag(m_bSeparatePages, L"Yes"));
    write(L"ContactsTT", Flag(m_bContactsTt, L"Yes"));
    write(L"MaxTabs", numberText(m_nMaxTabs));
    write(L"Fontname", m_strFontName);
    write(L"RSS", m_strRss);
    write(L"Language", m_strLanguage);
    write(L"TTS", Flag(m_bTts, L"TRUE"));
    write(L"Filter", numberText(m_nFilter));
    write(L"FontSize", numberText(m_nFontSize));
    write(L"TabStyle", numberText(m_nTabStyle));
    write(L"DirectUIStyle", numberText(m_nExplorerBarStyle));
    // An empty name is skipped, so a value already in the profile stays as it is.
    if (!m_strLanguageFile.IsEmpty()) write(L"LanguageFile", m_strLanguageFile);

    // The recent documents, newest first; an empty list is written empty.
    CString mru;
    if (!m_arrRecentDocuments.empty()) {
        CXmlDocument doc;
        doc.SetDocumentText(L"<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n");
        doc.AddElement(L"DOCUMENT");
        doc.EnterElement();
        // Only the front of the list is stored; since the newest come first, the oldest are the
        // ones cut off.
        const std::size_t count = std::min<std::size_t>(m_arrRecentDocuments.size(), kMaxStoredRecent);
        for (std::size_t i = 0; i < count; ++i) {
            doc.AddElement(L"MRU");
            // The element just added is the main position, so the attributes must be set before
            // the next one is added.
            doc.SetAttributeAt(doc.GetMainPos(), L"NAME", m_arrRecentDocuments[i].m_strName);
            doc.SetAttributeAt(doc.GetMainPos(), L"PATH", m_arrRecentDocuments[i].m_strPath);
        }
        mru = doc.GetDoc();
    }
    // Written even when empty, so that a cleared list replaces the one stored before.
    write(L"MRU", mru);
    if (!ok) ReportWriteFailure(IDS_SETTINGS_WRITE_ERROR);
    return ok && holidaysWritten;
}

// Adds the document's activity names that the list does not yet cover. Names are removed from the
// local copy first and the remainder is appended, so existing entries keep their order and
// spelling.
void CSchedulerApp::MergeActivityNames() {
    std::vector<CString> names;
    m_data.GetActivityNames(names);
    // "Lab group 1" and "Lab group 2" stand for one word of the list: both sides are compared
    // with their trailing numbers cut, or each opening would add the numbered names again.
    auto cut = [](CString name) {
        name.TrimRight(L"- 1234567890");
        return name;
    };
    for (const CString& listed : m_arrActivities) {
        const CString entry = cut(listed);
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const CString& n) { return cut(n).CompareNoCase(entry) == 0; }),
                    names.end());
    }
    m_arrActivities.insert(m_arrActivities.end(), names.begin(), names.end());
}
