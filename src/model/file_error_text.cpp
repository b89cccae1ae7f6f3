/*
 * Turns system error numbers and the XML parser's result log into messages for the user. The log
 * is itself XML, so it is parsed with a second CXmlDocument and searched for its elements.
 */
#include "model/file_error_text.h"

#include <cerrno>
#include <cstring>

#include "model/xml_document.h"
#include "platform/core/load_res_string.h"
#include "platform/core/text_scan.h"

namespace {

constexpr UINT kNoSpaceId = 63210, kPermissionDeniedId = 63211, kFileTooLargeId = 63212, kReadOnlyDiskId = 63213,
               kNoSuchFileId = 63214, kXmlFaultAtLineId = 63215, kNoXmlElementId = 63216;

// The 1-based line of a character offset in a text.
int LineOf(const CString& text, int offset) {
    int line = 1;
    for (int i = 0; i < offset && i < text.GetLength(); ++i)
        if (text[i] == L'\n') ++line;
    return line;
}

}  // namespace

CString SystemErrorText(int error) {
    UINT id = 0;
    switch (error) {
    case ENOSPC:
    case EDQUOT: id = kNoSpaceId; break;
    case EACCES:
    case EPERM: id = kPermissionDeniedId; break;
    case EFBIG: id = kFileTooLargeId; break;
    case EROFS: id = kReadOnlyDiskId; break;
    case ENOENT:
    case ENOTDIR: id = kNoSuchFileId; break;
    default: break;
    }
    CString text = id ? LoadResString(id) : CString();
    // Reached for an error without a text of its own and also when the resource is missing or
    // empty. The returned pointer is used because the GNU strerror_r may leave buffer untouched.
    if (text.IsEmpty()) {
        char buffer[256];
        text = CString(std::string(strerror_r(error, buffer, sizeof buffer)));
    }
    return text;
}

// Returns 0 when the log records no file error.
int FileErrorOfResult(const CString& result) {
    CXmlDocument log(result.GetString());
    if (!log.FindElement(L"file_error")) return 0;
    return _wtoi(log.GetAttribute(L"n").GetString());
}

CString XmlErrorText(const CXmlDocument& doc) {
    // The log lists the faults in the order the parse met them; the first one with a place says
    // where the text went wrong.
    CXmlDocument log(doc.GetResult().GetString());
    while (log.FindElement()) {
        const CString offset = log.GetAttribute(L"offset");
        if (offset.IsEmpty()) continue;
        CString text;
        text.Format(LoadResString(kXmlFaultAtLineId), LineOf(doc.GetDoc(), _wtoi(offset.GetString())));
        return text;
    }
    return LoadResString(kNoXmlElementId);
}
