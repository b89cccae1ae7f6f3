#pragma once
// CFileCopyAhead: a copy of a file made on a thread of its own while the caller goes on with
// other work, and put in place only when the caller asks for it. The copy goes to a temporary
// file beside its place and is flushed to the disk there, so that Commit has only the rename
// left; until then a file already in that place stays as it is, and a copy never committed is
// dropped. A save starts the backup of the old file this way while it writes the new one, so
// that both wait for the disk at once.
//
// What Commit puts in place is the file as it is at the commit: when the file changed after the
// copy began (another program wrote it meanwhile), it is copied again then.
#include <atomic>
#include <thread>

#include "platform/core/atomic_file.h"
#include "platform/core/cstring.h"
#include "platform/core/file.h"

class CFileCopyAhead {
public:
    // Starts copying from into to's place.
    CFileCopyAhead(const CString& from, const CString& to);
    ~CFileCopyAhead();  // stops the copy and drops what was not committed
    CFileCopyAhead(const CFileCopyAhead&) = delete;
    CFileCopyAhead& operator=(const CFileCopyAhead&) = delete;

    // Waits for the copy and puts it in place: what CopyFile(from, to, false, error) does at this
    // moment, in less time. At most once.
    bool Commit(int* error = nullptr);

private:
    void Copy();

    CString m_from;
    CString m_to;
    CAtomicFile m_out;
    CFileStatus m_copied;  // the file as the copy began
    bool m_done = false;  // the copy is complete and flushed
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
