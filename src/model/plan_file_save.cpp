#include "model/plan_file_save.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "model/file_error_text.h"
#include "model/model_host.h"
#include "model/schedule_data.h"
#include "platform/core/file_system.h"
#include "platform/core/load_res_string.h"

namespace {

constexpr UINT kPlanFileSaveCaptionId = 60405;
constexpr UINT kPlanFileSaveFileErrorInId = 63219;
constexpr UINT kPlanFileBackupErrorInId = 63220;
constexpr UINT kPlanFileSaveKeptOtherVersionId = 63280;
constexpr UINT kPlanFileSaveKeptOtherAsideId = 63293;
constexpr UINT kPlanFileReasonInPlaceNeedsBackupId = 63296;
constexpr UINT kPlanFileSaveNotYoursId = 63270;
constexpr UINT kPlanFileReasonUnchangeableId = 63271;
constexpr UINT kPlanFileSaveBrokenOffInPlaceId = 63272;
constexpr UINT kPlanFileBrokenOffSaveFoundId = 63273;
constexpr UINT kPlanFileBrokenOffSaveNoBackupId = 63274;
constexpr UINT kPlanFileSaveBrokenOffNoBackupId = 63275;
constexpr UINT kPlanFileLoadFileErrorInId = 63218;
constexpr UINT kPlanFileErrorCaptionId = 60005;

std::string PathBytes(const CString& path) { return path.ToUtf8(); }

// Whether anything stands under the name, a link that leads nowhere included.
bool NameTaken(const CString& path) {
    struct stat st {};
    return ::lstat(PathBytes(path).c_str(), &st) == 0;
}

// The file's bytes; false when it cannot be read whole.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// Whether the file is marked unchangeable or append-only, which no right of the planner's lifts.
bool IsUnchangeable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    int flags = 0;
    const bool marked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
    ::close(fd);
    return marked;
}

CString OwnerName(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return CString(std::string(found->pw_name));
    CString number;
    number.Format(L"%u", static_cast<unsigned>(uid));
    return number;
}

// Writes the file at from into the plan file itself, as an in-place save does.
bool WriteIntoPlan(const CString& path, const CString& from, int& error) {
    CAtomicFile out(path);
    if (!CopyFileInto(from, out, &error)) return false;
    out.SetWriteInPlace(true);
    if (out.Commit()) return true;
    error = out.Error();
    return false;
}

}  // namespace

CString FreeSidePath(const CString& path) {
    const CString first = DocumentSidePath(path);
    if (!NameTaken(first)) return first;
    const CString folder = GetPathFolder(first);
    CString name = GetPathFileName(first);
    const int dot = name.ReverseFind(L'.');
    const CString stem = name.Left(dot), extension = name.Mid(dot);
    for (int n = 2;; ++n) {
        CString candidate;
        candidate.Format(L"%s-%d%s", stem.GetString(), n, extension.GetString());
        if (!NameTaken(folder + candidate)) return folder + candidate;
    }
}

CPlanFileSave::CPlanFileSave(const CString& path) : m_path(path), m_file(path) {}

void CPlanFileSave::Fail(int error, const CString& reason) {
    m_error = error ? error : EIO;
    m_failure.Format(LoadResString(kPlanFileSaveFileErrorInId), m_path.GetString(),
                     reason.IsEmpty() ? SystemErrorText(m_error).GetString() : reason.GetString());
}

CString CPlanFileSave::Refusal() const {
    const std::string path = PathBytes(m_path);
    struct stat st {};
    if (!m_file.IsOpen() || ::stat(path.c_str(), &st) != 0) return CString();
    CString text;
    if (IsUnchangeable(path)) {
        text.Format(LoadResString(kPlanFileSaveFileErrorInId), m_path.GetString(),
                    LoadResString(kPlanFileReasonUnchangeableId).GetString());
        return text;
    }
    // Written in place, the file must take the planner's bytes; a file of another that the
    // planner may not write is not replaced by one of theirs either.
    if (WritesInPlace() && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        if (st.st_uid != ::geteuid())
            text.Format(LoadResString(kPlanFileSaveNotYoursId), m_path.GetString(), OwnerName(st.st_uid).GetString());
        else
            text.Format(LoadResString(kPlanFileSaveFileErrorInId), m_path.GetString(), SystemErrorText(errno).GetString());
    }
    return text;
}

bool CPlanFileSave::MakeBackupBeforeInPlace(const CFileStatus& ownVersion) {
    CFileStatus disk;
    const CString backup = DocumentBackupPath(m_path);
    if (backup == m_path || !CFile::GetStatus(m_path, disk) || disk.m_size == 0) return true;
    const bool plan = IsSameFileVersion(disk, ownVersion) || ReadsAsPlan(m_path);
    const CString place = plan ? backup : FreeSidePath(m_path);
    CAtomicFile out(place);
    out.SetReplaceName(true);
    int error = 0;
    // The copy is whole on the disk, and the plan has the room for its new text, before the copy
    // takes the backup's place: a disk without room for either leaves the backup as it was.
    const bool copied = CopyFileInto(m_path, out, &error) && out.Flush();
    if (copied && !m_file.ReserveTargetRoom()) {
        out.Discard();
        Fail(m_file.Error());
        return false;
    }
    if (copied && out.Commit()) {
        m_backupMade = place == backup;
        return true;
    }
    if (error == 0) error = out.Error();
    CString reason;
    reason.Format(LoadResString(kPlanFileReasonInPlaceNeedsBackupId), place.GetString(), SystemErrorText(error ? error : EIO).GetString());
    Fail(error, reason);
    return false;
}

bool CPlanFileSave::Commit(const CFileStatus* agreed, const CFileStatus& ownVersion, CFileStatus& own, bool keepBackup) {
    // The new text is whole on the disk before anything else changes.
    if (!m_file.Flush()) {
        Fail(m_file.Error());
        m_file.Discard();
        return false;
    }
    const bool inPlace = WritesInPlace();
    if (inPlace && keepBackup && !MakeBackupBeforeInPlace(ownVersion)) {
        m_file.Discard();
        return false;
    }
    m_file.SetWriteInPlace(inPlace);
    // The status of the file this save wrote, whatever stands under its name a moment later.
    if (!GetOpenFileStatus(m_file.Handle(), GetFullPath(m_path), own)) m_file.SetError(errno);
    const bool written = m_file.CommitHoldingReplaced();
    // Written in place, the file is the plan's own under its name.
    if (written && inPlace) CFile::GetStatus(m_path, own);
    if (written && !inPlace) KeepReplaced(agreed, ownVersion, keepBackup);
    if (written) return true;
    m_error = m_file.Error() ? m_file.Error() : EIO;
    if (!m_file.KeptWholeAt().IsEmpty()) {
        // The backup is named only where this save put the version before there.
        m_failure.Format(LoadResString(m_backupMade ? kPlanFileSaveBrokenOffInPlaceId : kPlanFileSaveBrokenOffNoBackupId),
                         m_path.GetString(), SystemErrorText(m_error).GetString(), m_file.KeptWholeAt().GetString(),
                         DocumentBackupPath(m_path).GetString());
    } else {
        Fail(m_error);
    }
    return false;
}

void CPlanFileSave::KeepReplaced(const CFileStatus* agreed, const CFileStatus& ownVersion, bool keepBackup) {
    // The file the save replaced is the one agreed to (or none at all, as checked), kept as the
    // backup where the save keeps one; or another program put its own there in the meantime, or
    // emptied it to write it anew: that one is kept, as the backup when it reads as a plan, else
    // beside it, where the other program's later bytes still reach it.
    CFileStatus replaced;
    const CString backup = DocumentBackupPath(m_path);
    if (!GetOpenFileStatus(m_file.ReplacedHandle(), m_path, replaced) || backup == m_path) {
        m_file.DropReplaced();
        return;
    }
    const bool isAgreed = agreed && IsSameFileVersion(replaced, *agreed);
    if ((isAgreed && !keepBackup) || (isAgreed && replaced.m_size == 0)) {
        m_file.DropReplaced();
        return;
    }
    CString held;
    held.Format(L"/proc/self/fd/%d", m_file.ReplacedHandle());
    const bool plan = replaced.m_size > 0 && (IsSameFileVersion(replaced, ownVersion) || ReadsAsPlan(held));
    const CString place = plan ? backup : FreeSidePath(m_path);
    int error = 0;
    if (m_file.KeepReplacedAs(place, &error)) {
        if (isAgreed) return;
        if (plan)
            m_told.Format(LoadResString(kPlanFileSaveKeptOtherVersionId), m_path.GetString(), backup.GetString());
        else
            m_told.Format(LoadResString(kPlanFileSaveKeptOtherAsideId), m_path.GetString(), place.GetString(), backup.GetString());
        return;
    }
    m_told.Format(LoadResString(kPlanFileBackupErrorInId), place.GetString(), SystemErrorText(error ? error : EEXIST).GetString(),
                  m_path.GetString());
}

bool CPlanFileSave::SettleBrokenOffSave(const CString& path, IMessageAnswerer& answerer) {
    const std::vector<std::string> found = CAtomicFile::UnfinishedInPlaceWrites(PathBytes(path));
    if (found.empty()) return true;
    // The latest broken-off write; any earlier stays for a later open.
    std::string whole;
    std::int64_t latest = -1;
    for (const std::string& candidate : found) {
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && st.st_mtime >= latest) {
            latest = st.st_mtime;
            whole = candidate;
        }
    }
    std::string planBytes, wholeBytes;
    if (!ReadWholeFile(whole, wholeBytes)) return true;
    // The plan holds it whole: only the last step was missing.
    if (ReadWholeFile(PathBytes(path), planBytes) && planBytes == wholeBytes) {
        ::unlink(whole.c_str());
        return true;
    }
    const CString backup = DocumentBackupPath(path);
    CFileStatus backupStatus;
    const bool hasBackup = backup != path && CFile::GetStatus(backup, backupStatus) && backupStatus.m_size > 0;
    CString question;
    question.Format(LoadResString(hasBackup ? kPlanFileBrokenOffSaveFoundId : kPlanFileBrokenOffSaveNoBackupId), path.GetString(),
                    CString(whole).GetString(), backup.GetString());
    const MessageAnswer answer = answerer.Ask(question, LoadResString(kPlanFileSaveCaptionId),
                                              hasBackup ? MessageButtons::YesNoCancel : MessageButtons::YesNo,
                                              MessageIcon::Warning);
    const bool saved = answer == MessageAnswer::Yes;
    if (!saved && !(hasBackup && answer == MessageAnswer::No)) return false;
    int error = 0;
    if (!WriteIntoPlan(path, saved ? CString(whole) : backup, error)) {
        CString text;
        text.Format(LoadResString(kPlanFileLoadFileErrorInId), path.GetString(), SystemErrorText(error ? error : EIO).GetString());
        answerer.Ask(text, LoadResString(kPlanFileErrorCaptionId), MessageButtons::Ok, MessageIcon::Stop);
        return false;
    }
    ::unlink(whole.c_str());
    return true;
}
