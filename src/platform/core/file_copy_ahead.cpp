#include "platform/core/file_copy_ahead.h"

#include <system_error>

#include "platform/core/file_system.h"

CFileCopyAhead::CFileCopyAhead(const CString& from, const CString& to) : m_from(from), m_to(to), m_out(to) {
    try {
        m_thread = std::thread([this] { Copy(); });
    } catch (const std::system_error&) {
        // No thread to be had: Commit copies the file itself.
    }
}

CFileCopyAhead::~CFileCopyAhead() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void CFileCopyAhead::Copy() {
    m_done = CFile::GetStatus(m_from, m_copied) && CopyFileInto(m_from, m_out, nullptr, &m_stop) && m_out.Flush();
}

bool CFileCopyAhead::Commit(int* error) {
    if (m_thread.joinable()) m_thread.join();
    CFileStatus now;
    if (m_done && CFile::GetStatus(m_from, now) && IsSameFileVersion(now, m_copied)) {
        if (error) *error = 0;
        m_done = false;
        if (m_out.Commit()) return true;
        if (error) *error = m_out.Error();
        return false;
    }
    // Not copied, or no longer the file as it is: copied now, with the reason of a failure.
    m_out.Discard();
    m_done = false;
    return CopyFile(m_from, m_to, false, error);
}
