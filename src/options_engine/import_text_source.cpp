/*
 * Supplies the text of an import from the clipboard or from a file, behind one interface, and
 * words the reason when a file gives none.
 */
#include "options_engine/import_text_source.h"

#include "model/clipboard_fragments.h"
#include "model/xml_document.h"
#include "options_engine/import_options.h"
#include "platform/core/file_system.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

bool CClipboardTextSource::ReadText(CString& text) { return GetClipboardText(m_clipboard, text) != 0; }

bool CFileTextSource::ReadText(CString& text) { return CXmlDocument::ReadFileText(nullptr, m_strPath, text); }

// The caller owns the source; the path is used only when the options ask for a file.
std::unique_ptr<IImportTextSource> MakeImportTextSource(const CImportOptions& options, IClipboard& clipboard) {
    if (options.m_bFromFile) return std::make_unique<CFileTextSource>(options.m_strPath);
    return std::make_unique<CClipboardTextSource>(clipboard);
}

CString DescribeUnreadableImportSource(const CImportOptions& options) {
    if (options.m_strPath.IsEmpty()) return LoadResString(IDS_IMPORT_NO_FILE_CHOSEN);
    CString text;
    // A folder counts as there, so its path is reported as unreadable rather than missing.
    const bool there = FileExists(options.m_strPath) || FolderExists(options.m_strPath);
    text.Format(there ? IDS_IMPORT_FILE_UNREADABLE : IDS_IMPORT_FILE_MISSING,
                options.m_strPath.GetString());
    return text;
}
