#pragma once
// CAtomicFile replaces a file safely: the new content goes to a temporary file in the same
// folder, which is flushed to the disk and renamed over the target only after the whole
// content was written. Until then the target keeps its old content; a failure at any step
// removes the temporary file, leaves the target untouched and is reported to the caller. A
// write beyond the file-size limit fails (EFBIG) instead of ending the program.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/cstring.h"

class CAtomicFile {
public:
    explicit CAtomicFile(const CString& target);
    ~CAtomicFile();  // discards what was not committed
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file. It takes what the existing target carries besides its text
    // (its owner, group, mode bits, access list and other extended attributes; those of the file
    // named by SetTraitsFrom instead, where set), never a right wider than the file had: what
    // cannot be kept (an owner or group this user may not give) narrows the mode bits, and an
    // access list the folder would hand down is dropped when the file had none. Until it has
    // them it is readable by this user alone, so that no one opens it who could not read the
    // file it takes them from. A new file without either gets 0666 less the umask. A target
    // that exists and is not a regular file (a folder, a device, a pipe) is refused.
    bool Open();
    // The file whose owner, group, mode and extended attributes the new file takes (a copy takes
    // those of its source). Set before Open.
    void SetTraitsFrom(const CString& path) { m_traitsFrom = WideToUtf8(path.str()); }
    // The name itself is replaced, a symbolic link there included: nothing is written through
    // a link (a backup beside a plan in a shared folder). Set before Open.
    void SetReplaceName(bool replaceName) { m_replaceName = replaceName; }
    // Why the target cannot simply be replaced by a new file under its name, known after Open:
    // it has other names (hard links) that would keep the old text, it is a mount point, which
    // a rename cannot replace, or a new file cannot keep its owner, group or access list (the
    // file of another user, or in a group this user is not in).
    enum class Fixed { No, HardLinked, MountPoint, OwnedElsewhere };
    Fixed TargetIsFixed() const { return m_fixed; }
    // Commit writes the new text into the target itself instead of putting a new file in its
    // place, so that every name of it sees the new text. The whole text is written beside first
    // and, flushed, is named as a whole new version (see UnfinishedInPlaceWrites) until the
    // target holds it on the disk; the room the target needs is taken before it is touched.
    // Nothing is held as replaced.
    void SetWriteInPlace(bool inPlace) { m_inPlace = inPlace; }
    // Takes on the disk, ahead of an in-place Commit, the room the target needs for the text
    // written so far, without changing a byte of it: a disk without that room refuses here,
    // before the caller changes anything else. False when it has not the room.
    bool ReserveTargetRoom();
    // After a failed in-place Commit that had begun to change the target: the whole new version
    // kept beside it, else empty.
    CString KeptWholeAt() const { return m_keptWhole.empty() ? CString() : CString(m_keptWhole); }
    // Whether Open failed to create the new file beside the target (the folder takes no new
    // files), as opposed to a later step.
    bool CouldNotCreate() const { return m_createFailed; }
    // Writes all bytes or fails; after a failure every later call fails too. The disk is asked
    // to start taking the bytes as they come, so that the flush at the commit has less to wait for.
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Asks the disk to hold every byte written so far, so that the commit has little left to
    // wait for; a failure marks the content as failed.
    bool Flush();
    // Flushes and closes the temporary file and renames it over the target. False when any
    // step (or an earlier write) failed; the target is then as it was before. After a commit the
    // temporary files that writes of this target left behind when their process was killed are
    // removed (see RemoveStaleTempFiles).
    bool Commit();
    // Commit, after which the file that the rename replaced is still at hand (ReplacedHandle)
    // until KeepReplacedAs or DropReplaced: the file that stood there at the very moment of the
    // rename, whichever program put it there. Where the file system can swap two names in one
    // step it is swapped out whole; elsewhere it is held open from just before the rename.
    bool CommitHoldingReplaced();
    // The replaced file held after CommitHoldingReplaced (open for reading where it may be
    // read), -1 when the target had no file or nothing is held.
    int ReplacedHandle() const { return m_replacedFd; }
    // Puts the held replaced file at path (renamed there, or else copied from its handle), in
    // place of what was there; lets go of it either way. On failure *error gets the errno value.
    bool KeepReplacedAs(const CString& path, int* error = nullptr);
    // Lets go of the held replaced file: it is gone.
    void DropReplaced();
    // Removes the temporary file; the target stays as it was.
    void Discard();

    bool IsOpen() const { return m_fd >= 0; }
    // The descriptor of the temporary file while open (for reading back and seeking), else -1.
    int Handle() const { return m_fd; }
    // errno of the first failure, 0 when there was none.
    int Error() const { return m_error; }
    // Marks the content as failed (for a caller whose own step on the handle failed).
    void SetError(int error);
    const CString& GetTargetPath() const { return m_target; }
    // The temporary file's path while it exists, else empty.
    CString GetTempPath() const;

    // Removes the temporary files beside target that are named as ours for it and whose process
    // is gone; those of a live process, this one's open ones included, stay. A whole new version
    // of an in-place write is never one of them.
    static void RemoveStaleTempFiles(const std::string& target);
    // The whole new versions that in-place writes of target left beside it when their process
    // ended before the target held them: the target may then hold parts of two versions.
    static std::vector<std::string> UnfinishedInPlaceWrites(const std::string& target);

    // Called, while set, at each named step of an in-place write: "kept whole" (the new version
    // is named as whole beside the target), "into target" (after each part written into the
    // target) and "target written" (flushed, before the new version beside it goes); and at the
    // end of every commit that went through, "committed". A test kills the writer there or acts
    // as another program would at that moment. nullptr: none.
    using StepHook = void (*)(const char* step);
    static void SetStepHook(StepHook hook);

    // Called, while set, on the opening thread the moment Open has created a temporary file,
    // with its path: a test runs there what another thread may do at that moment. nullptr: none.
    using CreatedHook = void (*)(const std::string& tempPath);
    static void SetCreatedHook(CreatedHook hook);

private:
    bool Fail(int error);
    void PutInPlace();
    void WriteIntoTarget(int fd);
    bool NameAsWholeVersion();
    void TakeTraits(const std::string& from, const struct stat& st);

    CString m_target;
    std::string m_writePath;  // where the rename goes: the target, or what a symbolic link names
    std::string m_tempPath;
    int m_fd = -1;
    int m_error = 0;
    std::size_t m_written = 0;        // bytes written so far
    std::size_t m_writebackFrom = 0;  // the first byte the disk was not yet asked to take
    std::string m_replacedPath;       // the replaced file's name after a swap, else empty
    int m_replacedFd = -1;            // the replaced file while held
    std::string m_traitsFrom;         // where the new file's owner, mode and attributes come from
    std::string m_keptWhole;          // the whole new version left beside a target it damaged
    Fixed m_fixed = Fixed::No;
    bool m_traitsKept = true;         // the new file has the owner, group and access list it took
    bool m_replaceName = false;
    bool m_inPlace = false;
    bool m_createFailed = false;
};

// Writes a whole file through CAtomicFile. On failure *error gets the errno value.
bool WriteFileAtomically(const CString& path, std::string_view bytes, int* error = nullptr);
