/*
 * Carries out file operations with POSIX calls and turns errno values into CFileException. Open
 * picks one of two routes: a plain descriptor, or a CAtomicFile whose descriptor is borrowed in
 * m_fd while m_replacement owns the write. Reading, seeking and measuring use m_fd on both routes,
 * but Write, Close and Abort must branch on m_replacement. Close commits the new content, Abort
 * discards it, and the destructor chooses between the two. The status functions share FillStatus,
 * which works from a stat record and an optional path.
 */
#include "platform/core/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/atomic_file.h"
#include "platform/core/file_system.h"

namespace {

std::string Narrow(const CString& path) { return WideToUtf8(path.str()); }

void FillStatus(const struct stat& st, const std::string& path, CFileStatus& status) {
    status.m_mtime = st.st_mtim.tv_sec;
    status.m_mtimeNsec = st.st_mtim.tv_nsec;
    status.m_atime = st.st_atim.tv_sec;
    status.m_ctime = st.st_mtim.tv_sec;
    // An empty path skips the birth time lookup, leaving the modification time in m_ctime, and
    // also keeps the hidden bit off.
    struct statx sx {};
    if (!path.empty() && ::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        status.m_ctime = sx.stx_btime.tv_sec;
    status.m_size = static_cast<ULONGLONG>(st.st_size);
    status.m_device = static_cast<std::uint64_t>(st.st_dev);
    status.m_inode = static_cast<std::uint64_t>(st.st_ino);
    BYTE attribute = 0;
    if (S_ISDIR(st.st_mode)) attribute |= CFile::directory;
    // Read-only means that nobody has a write bit, not that this process may not write.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attribute |= CFile::readOnly;
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 1 && name[0] == '.' && name != "..") attribute |= CFile::hidden;
    status.m_attribute = attribute;
}

}  // namespace

// ---- CFileException ----

CFileException::CFileException(int cause, LONG osError, const CString& fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {
    // The text is built here because what() is noexcept and hands out a pointer into m_what. Error
    // ENOENT on /a/b starts with "file error 2", and the default osError of -1 adds no system
    // text.
    m_what = "file error " + std::to_string(cause);
    if (osError > 0) m_what += std::string(" (") + std::strerror(osError) + ")";
    if (!fileName.IsEmpty()) m_what += ": " + Narrow(fileName);
}

// Several errno values share one cause, so the exact number has to be read from m_lOsError.
int CFileException::OsErrorToException(int osError) {
    switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case EBADF: return accessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    case ENOTEMPTY: return removeCurrentDir;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(int osError, const CString& fileName) {
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

// ---- CFile ----

CFile::CFile() = default;

// When this throws, the destructor does not run, so a failed Open must leave no descriptor behind.
CFile::CFile(LPCTSTR fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error)) throw error;
}

CFile::~CFile() {
    if (!IsOpen()) return;
    // A replacing write is completed only when the scope ends normally; an exception on its
    // way through means the content may be incomplete.
    if (m_replacement && std::uncaught_exceptions() > m_uncaughtAtOpen) {
        // The count is compared with the one taken at Open, not with zero, so a file opened and
        // finished while another exception unwinds is still committed.
        Abort();
        return;
    }
    try {
        Close();
    } catch (const CFileException&) {
        // A destructor cannot report; the old file stays when the replacement failed.
    }
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
    auto fail = [&](int osError) {
        if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, CString(fileName));
        return FALSE;
    };
    // A second Open fails with sharingViolation and leaves the file already open untouched.
    if (IsOpen()) return fail(EBUSY);
    CString name(fileName);
    if (name.IsEmpty()) return fail(ENOENT);
    m_strFileName = GetFullPath(name);
    m_openFlags = openFlags;
    m_uncaughtAtOpen = std::uncaught_exceptions();

    // The low two bits hold the access mode: 0x1001 & 3 is 1, modeWrite with modeCreate.
    UINT access = openFlags & 3;
    bool writing = access == modeWrite || access == modeReadWrite;
    struct stat st {};
    std::string path = Narrow(m_strFileName);
    // A path that does not exist is not special, so a new file also goes through the replacement.
    bool special = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate) && writing && !special) {
        m_replacement = std::make_unique<CAtomicFile>(m_strFileName);
        if (!m_replacement->Open()) {
            // The error is taken before reset() destroys the object that holds it.
            int osError = m_replacement->Error();
            m_replacement.reset();
            return fail(osError);
        }
        // Borrowed: this class must not pass this descriptor to close() itself.
        m_fd = m_replacement->Handle();
        return TRUE;
    }

    // Programs started by this process do not inherit the descriptor.
    int flags = O_CLOEXEC;
    flags |= access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    if (openFlags & modeCreate) flags |= O_CREAT;
    // A device or a pipe takes the bytes as they come.
    if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate) && special) flags |= O_TRUNC;
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return fail(errno);
    // POSIX lets a directory be opened for reading, so it has to be refused here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    m_fd = fd;
    return TRUE;
}

void CFile::Close() {
    if (!IsOpen()) return;
    if (m_replacement) {
        // Both members are cleared before Commit, so if this throws the object is already closed
        // and a later Close or the destructor does nothing.
        std::unique_ptr<CAtomicFile> replacement = std::move(m_replacement);
        m_fd = -1;
        if (!replacement->Commit()) ThrowError(replacement->Error());
        return;
    }
    int fd = m_fd;
    m_fd = -1;
    // Linux has released the descriptor even when close() reports EINTR, so this is neither an
    // error nor a reason to try again.
    if (::close(fd) != 0 && errno != EINTR) ThrowError(errno);
}

void CFile::Abort() {
    if (m_replacement) {
        m_replacement->Discard();
        m_replacement.reset();
        m_fd = -1;
        return;
    }
    if (IsOpen()) ::close(m_fd);
    m_fd = -1;
}

void CFile::ThrowError(int osError) const { CFileException::ThrowOsError(osError, m_strFileName); }

UINT CFile::Read(void* buffer, UINT count) {
    if (!IsOpen()) ThrowError(EBADF);
    char* p = static_cast<char*>(buffer);
    UINT total = 0;
    // read() may give less than asked, as pipes often do, so it is repeated until count is reached
    // or the file ends. With 60 bytes left and a count of 100 the result is 60.
    while (total < count) {
        ssize_t n = ::read(m_fd, p + total, count - total);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowError(errno);
        }
        if (n == 0) break;
        total += static_cast<UINT>(n);
    }
    return total;
}

void CFile::Write(const void* buffer, UINT count) {
    if (!IsOpen()) ThrowError(EBADF);
    if (m_replacement) {
        if (!m_replacement->Write(buffer, count)) ThrowError(m_replacement->Error());
        return;
    }
    const char* p = static_cast<const char*>(buffer);
    // write() may take part of the data: if it takes 6 of 10 bytes, the next round sends the
    // remaining 4 from p + 6.
    while (count > 0) {
        ssize_t n = ::write(m_fd, p, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowError(errno);
        }
        // Without this a write that makes no progress would loop forever.
        if (n == 0) ThrowError(EIO);
        p += n;
        count -= static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (!IsOpen()) ThrowError(EBADF);
    // Any value other than current or end counts from the beginning.
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    // lseek() gives EINVAL for a position before the start. It is passed on as ESPIPE so that the
    // cause becomes badSeek and not badPath.
    if (pos < 0) ThrowError(errno == EINVAL ? ESPIPE : errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
    if (!IsOpen()) ThrowError(EBADF);
    off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0) ThrowError(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    if (!IsOpen()) ThrowError(EBADF);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) ThrowError(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
    if (!IsOpen()) ThrowError(EBADF);
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) {
        int osError = errno;
        // The truncation bypasses the CAtomicFile, so the failure has to be handed to it. The same
        // holds for fsync() in Flush.
        if (m_replacement) m_replacement->SetError(osError);
        ThrowError(osError);
    }
}

void CFile::Flush() {
    if (!IsOpen()) return;
    // Pipes and some devices cannot be synced and answer EINVAL, which is not treated as a
    // failure.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        int osError = errno;
        if (m_replacement) m_replacement->SetError(osError);
        ThrowError(osError);
    }
}

CString CFile::GetFileName() const { return GetPathFileName(m_strFileName); }

CString CFile::GetFileTitle() const { return GetPathFileTitle(m_strFileName); }

BOOL CFile::GetStatus(CFileStatus& status) const {
    status = CFileStatus();
    status.m_szFullName = m_strFileName;
    if (!IsOpen()) return FALSE;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) return FALSE;
    // A replacing write reports the file it is about to become.
    FillStatus(st, m_replacement ? std::string() : Narrow(m_strFileName), status);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR fileName, CFileStatus& status) {
    status = CFileStatus();
    CString name(fileName);
    if (name.IsEmpty()) return FALSE;
    status.m_szFullName = GetFullPath(name);
    std::string path = Narrow(status.m_szFullName);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FALSE;
    FillStatus(st, path, status);
    return TRUE;
}

// Everything but the name comes from the descriptor, so the result describes the open file even if
// its path now leads to another one.
bool GetOpenFileStatus(int fd, const CString& fullName, CFileStatus& status) {
    status = CFileStatus();
    status.m_szFullName = fullName;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return false;
    FillStatus(st, std::string(), status);
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        status.m_ctime = sx.stx_btime.tv_sec;
    // FillStatus got no path, so the hidden bit is worked out here from fullName.
    std::string name = Narrow(GetPathFileName(fullName));
    if (name.size() > 1 && name[0] == '.' && name != "..") status.m_attribute |= CFile::hidden;
    return true;
}

void CFile::Remove(LPCTSTR fileName) {
    CString name(fileName);
    int osError = 0;
    if (!DeleteFile(name, &osError)) CFileException::ThrowOsError(osError, name);
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName) {
    // A rename never replaces a file that exists under the new name.
    std::string from = Narrow(CString(oldName));
    std::string to = Narrow(CString(newName));
    // The kernel checks and renames in one step. An existing target gives EEXIST, which is thrown
    // as accessDenied.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    int osError = errno;
    if (osError == EINVAL || osError == ENOSYS) {
        // The file system cannot refuse by itself.
        if (::access(to.c_str(), F_OK) == 0) CFileException::ThrowOsError(EEXIST, CString(oldName));
        if (::rename(from.c_str(), to.c_str()) == 0) return;
        // The second attempt has its own error. Keeping the first would report EINVAL as badPath.
        osError = errno;
    }
    CFileException::ThrowOsError(osError, CString(oldName));
}

// ---- CStdioFile ----

void CStdioFile::WriteString(LPCTSTR text) {
    if (!text) return;
    std::string bytes = WideToUtf8(text);
    // The count is in bytes, not characters: "é" writes two. No line end or NUL is added.
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}
