#include "platform/core/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A write beyond the process's file-size limit raises SIGXFSZ, which ends the program with the
// open document. Ignored, the write fails with EFBIG instead and is reported as any failed
// write is; the file being replaced stays as it was. Set before every write, so that nothing
// that changed the signal's handling meanwhile can make a save end the program.
void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

// Takes on the disk the room for the first size bytes of the open file out without changing a
// byte of it; a file system that cannot take room ahead leaves that to the writes. The errno
// value when the disk has not the room, else 0.
int TakeRoom(int out, off_t size) {
    if (size > 0 && ::fallocate(out, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    return 0;
}

// The temporary files this process has open, each from just before it is created until its
// name is gone, so that a sweep for leftovers never takes one of them (another writer of the
// same target, in another thread).
std::mutex& LiveTempsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::set<std::string>& LiveTemps() {
    static std::set<std::string> temps;
    return temps;
}
void AddLiveTemp(const std::string& path) {
    std::lock_guard<std::mutex> lock(LiveTempsMutex());
    LiveTemps().insert(path);
}
void RemoveLiveTemp(const std::string& path) {
    std::lock_guard<std::mutex> lock(LiveTempsMutex());
    LiveTemps().erase(path);
}
bool IsLiveTemp(const std::string& path) {
    std::lock_guard<std::mutex> lock(LiveTempsMutex());
    return LiveTemps().count(path) != 0;
}

std::atomic<CAtomicFile::CreatedHook> g_createdHook{nullptr};
std::atomic<CAtomicFile::StepHook> g_stepHook{nullptr};

void AtStep(const char* step) {
    if (const CAtomicFile::StepHook hook = g_stepHook.load()) hook(step);
}

// The tails of our files beside a target: a temporary file being written, and a whole new
// version that an in-place write keeps until the target holds it.
constexpr const char* kTempTail = ".tmp";
constexpr const char* kWholeTail = ".new";

bool AllOf(const std::string& text, std::size_t from, std::size_t to, int (*test)(int)) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
        if (!test(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// The maker of one of our temporary files, as its name gives it.
struct TempMaker {
    long pid = 0;                 // 0: the name is not one of ours
    unsigned long long start = 0;  // the process's start time in clock ticks since boot; 0: not named
};

// The maker in a name of our files for prefix (".NAME."): the rest must read
// "<pid>-<start>.<n>.<hex><tail>", or "<pid>.<n>.<hex>.tmp" as earlier versions named them.
TempMaker TempOwner(const std::string& name, const std::string& prefix, const char* tail = kTempTail) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string kTail = tail;
    if (name.size() < prefix.size() + kTail.size() ||
        name.compare(name.size() - kTail.size(), kTail.size(), kTail) != 0)
        return {};
    const std::size_t end = name.size() - kTail.size();
    const std::size_t dot1 = name.find('.', prefix.size());
    if (dot1 == std::string::npos || dot1 >= end) return {};
    const std::size_t dot2 = name.find('.', dot1 + 1);
    if (dot2 == std::string::npos || dot2 >= end) return {};
    std::size_t pidEnd = name.find('-', prefix.size());
    if (pidEnd == std::string::npos || pidEnd > dot1) pidEnd = dot1;
    if (!AllOf(name, prefix.size(), pidEnd, ::isdigit) || !AllOf(name, dot1 + 1, dot2, ::isdigit) ||
        !AllOf(name, dot2 + 1, end, ::isxdigit) || pidEnd - prefix.size() > 9)
        return {};
    if (pidEnd < dot1 && (!AllOf(name, pidEnd + 1, dot1, ::isdigit) || dot1 - pidEnd > 20)) return {};
    TempMaker maker;
    maker.pid = std::strtol(name.substr(prefix.size(), pidEnd - prefix.size()).c_str(), nullptr, 10);
    if (pidEnd < dot1) maker.start = std::strtoull(name.substr(pidEnd + 1, dot1 - pidEnd - 1).c_str(), nullptr, 10);
    return maker;
}

// When a process started, in clock ticks since the machine started; 0 when that cannot be read.
unsigned long long ProcessStart(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    // The name in parentheses may hold anything; the fields count from its closing one.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    const char* p = line.c_str() + close + 1;
    for (int field = 3; field < 22; ++field) {
        p = std::strchr(p + 1, ' ');
        if (!p) return 0;
    }
    return std::strtoull(p + 1, nullptr, 10);
}

unsigned long long OwnStart() {
    static const unsigned long long start = ProcessStart(static_cast<long>(::getpid()));
    return start;
}

// When the machine started, in seconds since 1970; 0 when unknown.
long long BootTime() {
    std::ifstream in("/proc/stat");
    std::string word;
    while (in >> word)
        if (word == "btime") {
            long long seconds = 0;
            in >> seconds;
            return seconds;
        }
    return 0;
}

std::string ProgramOf(long pid) {
    char buffer[PATH_MAX];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Whether the process that made a temporary file may still be writing it. Process ids come
// round again, so a live process under the id counts only when it is the maker: the start time
// in the name is its own, or (a name without one) it runs this program and had started when the
// file was last written.
bool OwnerMayBeWriting(const TempMaker& maker, const std::string& path) {
    if (maker.pid == static_cast<long>(::getpid()) && (maker.start == 0 || maker.start == OwnStart()))
        return IsLiveTemp(path);
    if (::kill(static_cast<pid_t>(maker.pid), 0) != 0 && errno == ESRCH) return false;
    const unsigned long long start = ProcessStart(maker.pid);
    if (start == 0) return true;  // nothing to tell it by
    if (maker.start != 0) return start == maker.start;
    const std::string program = ProgramOf(maker.pid);
    const std::string own = ProgramOf(static_cast<long>(::getpid()));
    if (!program.empty() && !own.empty() && program != own) return false;
    struct stat st {};
    const long long boot = BootTime();
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (boot == 0 || ticks <= 0 || ::lstat(path.c_str(), &st) != 0) return true;
    // Boot time is whole seconds: a second's grace.
    return boot + static_cast<long long>(start / static_cast<unsigned long long>(ticks)) <= st.st_mtime + 1;
}

// Folder part of a UTF-8 path, "." when it has none.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name that no other writer picks at the same moment: process id and start time (which tell
// this process from a later one under the same id), a counter and the clock.
std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    unsigned long long clock = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char buf[96];
    std::snprintf(buf, sizeof buf, ".%ld-%llu.%u.%llx.tmp", static_cast<long>(getpid()), OwnStart(),
                  counter.fetch_add(1), clock & 0xFFFFFFFFFFull);
    return buf;
}

// Written bytes past which the disk is asked to start taking them.
constexpr std::size_t kWritebackStep = std::size_t{1} << 21;

// Opens a file that is about to be replaced, so that it lives on until let go: readable where
// it may be read, else only held.
int HoldReplaced(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    return fd >= 0 ? fd : ::open(path.c_str(), O_PATH | O_CLOEXEC | O_NOFOLLOW);
}

// Lets the replaced file go. Its blocks are freed when the last reference to it goes, which on a
// disk that discards freed blocks takes milliseconds; the save need not wait for that.
void ReleaseReplaced(int fd) {
    if (fd < 0) return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

void SyncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    // The rename is done; a folder that cannot be flushed (some file systems refuse) does not
    // undo it, so its result is not a failure of the write.
    ::fsync(dir);
    ::close(dir);
}

// Extended attributes and the access list: the access list is the attribute below, a version
// word and then entries of tag, rights and id, little-endian.
constexpr const char* kAccessList = "system.posix_acl_access";
constexpr unsigned kAclUserObj = 0x01, kAclGroupObj = 0x04, kAclOther = 0x20;
constexpr std::size_t kAclHeader = 4, kAclEntry = 8;

unsigned AclTag(const std::string& acl, std::size_t at) {
    return static_cast<unsigned char>(acl[at]) | static_cast<unsigned char>(acl[at + 1]) << 8;
}
unsigned AclRights(const std::string& acl, std::size_t at) { return static_cast<unsigned char>(acl[at + 2]) & 7U; }
void SetAclRights(std::string& acl, std::size_t at, unsigned rights) { acl[at + 2] = static_cast<char>(rights); }

// The rights an access list gives the entry of tag, or -1 where it has none.
int AclRightsOf(const std::string& acl, unsigned tag) {
    for (std::size_t at = kAclHeader; at + kAclEntry <= acl.size(); at += kAclEntry)
        if (AclTag(acl, at) == tag) return static_cast<int>(AclRights(acl, at));
    return -1;
}

// The access list with the owner's rights cut to ownerRights and, when the group is another one
// now, the owning group's cut to what everyone else had.
std::string NarrowAcl(std::string acl, unsigned ownerRights, bool groupKept) {
    const int other = AclRightsOf(acl, kAclOther);
    for (std::size_t at = kAclHeader; at + kAclEntry <= acl.size(); at += kAclEntry) {
        if (AclTag(acl, at) == kAclUserObj) SetAclRights(acl, at, AclRights(acl, at) & ownerRights);
        if (AclTag(acl, at) == kAclGroupObj && !groupKept)
            SetAclRights(acl, at, AclRights(acl, at) & static_cast<unsigned>(other < 0 ? 0 : other));
    }
    return acl;
}

// The names of a file's extended attributes.
std::vector<std::string> AttributeNames(const std::string& path) {
    std::vector<std::string> names;
    std::string list;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size <= 0) return names;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::listxattr(path.c_str(), list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
        if (got < 0) return names;
        list.resize(static_cast<std::size_t>(got));
        break;
    }
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        const std::size_t stop = end == std::string::npos ? list.size() : end;
        if (stop > at) names.push_back(list.substr(at, stop - at));
        at = stop + 1;
    }
    return names;
}

bool AttributeValue(const std::string& path, const std::string& name, std::string& value) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return false;
        value.resize(static_cast<std::size_t>(got));
        return true;
    }
    return false;
}

// Whether a path is the root of a mount (a file mounted over another), which no rename replaces.
bool IsMountRoot(const std::string& path) {
#ifdef STATX_ATTR_MOUNT_ROOT
    struct statx sx {};
    return ::statx(AT_FDCWD, path.c_str(), 0, 0, &sx) == 0 && (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
           (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
#else
    (void)path;
    return false;
#endif
}

}  // namespace

CAtomicFile::CAtomicFile(const CString& target) : m_target(target) {}

CAtomicFile::~CAtomicFile() {
    Discard();
    DropReplaced();
}

bool CAtomicFile::Fail(int error) {
    if (m_error == 0) m_error = error ? error : EIO;
    return false;
}

void CAtomicFile::SetError(int error) { Fail(error); }

CString CAtomicFile::GetTempPath() const { return m_tempPath.empty() ? CString() : CString(m_tempPath); }

bool CAtomicFile::Open() {
    if (m_fd >= 0 || m_error) return Fail(EINVAL);
    IgnoreFileSizeSignal();
    m_writePath = WideToUtf8(m_target.str());
    if (m_writePath.empty()) return Fail(ENOENT);

    // Replacing a symbolic link would cut it; write the file it names instead (unless the name
    // itself is what is replaced).
    struct stat st {};
    const bool link = ::lstat(m_writePath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    if (link && !m_replaceName) {
        if (char* real = ::realpath(m_writePath.c_str(), nullptr)) {
            m_writePath = real;
            std::free(real);
        }
    }
    bool exists = m_replaceName ? ::lstat(m_writePath.c_str(), &st) == 0 : ::stat(m_writePath.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return Fail(EISDIR);
    // A device or a pipe is written in place, never replaced by a file; a link whose name is
    // replaced is no file whose traits are kept.
    if (exists && S_ISLNK(st.st_mode) && m_replaceName) exists = false;
    if (exists && !S_ISREG(st.st_mode)) return Fail(EINVAL);
    m_fixed = !exists ? Fixed::No : st.st_nlink > 1 ? Fixed::HardLinked : IsMountRoot(m_writePath) ? Fixed::MountPoint : Fixed::No;
    // A file that takes traits is readable by this user alone until it has them.
    const bool takesTraits = exists || !m_traitsFrom.empty();

    // Hidden beside the target; the name is cut so that it stays within the name limit.
    std::string name = NameOf(m_writePath);
    if (name.size() > 200) name.resize(200);
    std::string prefix = FolderOf(m_writePath) + "/." + name;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix + UniqueSuffix();
        // Live before it exists: a sweep in another thread never finds it unclaimed.
        AddLiveTemp(candidate);
        int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, takesTraits ? 0600 : 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_tempPath = candidate;
            m_written = m_writebackFrom = 0;
            break;
        }
        const int error = errno;
        RemoveLiveTemp(candidate);
        if (error != EEXIST) {
            m_createFailed = true;
            return Fail(error);
        }
    }
    if (m_fd < 0) return Fail(EEXIST);
    if (const CreatedHook hook = g_createdHook.load()) hook(m_tempPath);

    struct stat like {};
    if (!m_traitsFrom.empty() && ::stat(m_traitsFrom.c_str(), &like) == 0)
        TakeTraits(m_traitsFrom, like);
    else if (m_traitsFrom.empty() && exists)
        TakeTraits(m_writePath, st);
    if (exists && m_traitsFrom.empty() && !m_traitsKept && m_fixed == Fixed::No) m_fixed = Fixed::OwnedElsewhere;
    return true;
}

void CAtomicFile::TakeTraits(const std::string& from, const struct stat& st) {
    // An owner this user may not give leaves the writer as owner; the group is kept where the
    // writer belongs to it.
    if (::fchown(m_fd, st.st_uid, st.st_gid) != 0) {
        if (::fchown(m_fd, static_cast<uid_t>(-1), st.st_gid) != 0) { /* not a group of ours */ }
    }
    struct stat now {};
    if (::fstat(m_fd, &now) != 0) now.st_uid = now.st_gid = static_cast<uid_t>(-1);
    const bool ownerKept = now.st_uid == st.st_uid;
    const bool groupKept = now.st_gid == st.st_gid;
    mode_t mode = st.st_mode & 07777;
    // The new owner (this user) gets no right the owner had that this user did not have.
    unsigned ownerRights = 7;
    if (!ownerKept) {
        ownerRights = (::faccessat(AT_FDCWD, from.c_str(), R_OK, AT_EACCESS) == 0 ? 4U : 0U) |
                      (::faccessat(AT_FDCWD, from.c_str(), W_OK, AT_EACCESS) == 0 ? 2U : 0U) |
                      (::faccessat(AT_FDCWD, from.c_str(), X_OK, AT_EACCESS) == 0 ? 1U : 0U);
        mode = (mode & ~static_cast<mode_t>(S_ISUID | 0700)) | (mode & 0700 & static_cast<mode_t>(ownerRights << 6));
    }
    bool aclKept = false;
    bool hadAcl = false;
    int aclGroupRights = -1;
    for (const std::string& attribute : AttributeNames(from)) {
        std::string value;
        if (!AttributeValue(from, attribute, value)) continue;
        if (attribute == kAccessList) {
            hadAcl = true;
            aclGroupRights = AclRightsOf(value, kAclGroupObj);
            value = NarrowAcl(std::move(value), ownerRights, groupKept);
            aclKept = ::fsetxattr(m_fd, attribute.c_str(), value.data(), value.size(), 0) == 0;
        } else if (::fsetxattr(m_fd, attribute.c_str(), value.data(), value.size(), 0) != 0) {
            // One this file system or user cannot set (a security label): the file goes without.
        }
    }
    // With its access list the group bits are the list's limit, and the list itself was cut for
    // a group that changed. Without one they are the owning group's own rights.
    if (!aclKept) {
        mode_t group = mode & 0070;
        if (aclGroupRights >= 0) group &= static_cast<mode_t>(aclGroupRights << 3);
        if (!groupKept) group &= static_cast<mode_t>((mode & 07) << 3);
        mode = (mode & ~static_cast<mode_t>(0070)) | group;
    }
    if (!groupKept) mode &= ~static_cast<mode_t>(S_ISGID);
    // What a folder's default access list handed down is no right the file had.
    if (!hadAcl) ::fremovexattr(m_fd, kAccessList);
    ::fchmod(m_fd, mode);
    m_traitsKept = ownerKept && groupKept && (!hadAcl || aclKept);
}

bool CAtomicFile::Write(const void* data, std::size_t size) {
    if (m_fd < 0 || m_error) return Fail(EBADF);
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(m_fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        if (n == 0) return Fail(EIO);
        p += n;
        size -= static_cast<std::size_t>(n);
        m_written += static_cast<std::size_t>(n);
    }
    if (m_written - m_writebackFrom >= kWritebackStep) {
        // Only a start: the flush at the commit still waits for every byte and reports errors.
        ::sync_file_range(m_fd, static_cast<off_t>(m_writebackFrom), static_cast<off_t>(m_written - m_writebackFrom),
                          SYNC_FILE_RANGE_WRITE);
        m_writebackFrom = m_written;
    }
    return true;
}

bool CAtomicFile::Flush() {
    if (m_fd < 0 || m_error) return Fail(EBADF);
    if (::fsync(m_fd) != 0) return Fail(errno);
    m_writebackFrom = m_written;
    return true;
}

bool CAtomicFile::Commit() {
    if (!CommitHoldingReplaced()) return false;
    DropReplaced();
    return true;
}

bool CAtomicFile::CommitHoldingReplaced() {
    DropReplaced();
    if (m_fd < 0 || m_error) {
        Fail(EBADF);
        Discard();
        return false;
    }
    int fd = m_fd;
    m_fd = -1;
    if (::fsync(fd) != 0) Fail(errno);
    if (m_inPlace && m_error == 0 && NameAsWholeVersion()) WriteIntoTarget(fd);
    if (::close(fd) != 0 && m_error == 0) Fail(errno);
    if (m_error == 0 && !m_inPlace) PutInPlace();
    // A target the in-place write changed but could not finish keeps its whole new version beside it.
    if (!m_keptWhole.empty()) {
        RemoveLiveTemp(m_tempPath);
        m_tempPath.clear();
    }
    if (m_error || m_inPlace) Discard();
    if (m_error) return false;
    if (m_replacedPath != m_tempPath) RemoveLiveTemp(m_tempPath);
    m_tempPath.clear();
    SyncFolder(FolderOf(m_writePath));
    RemoveStaleTempFiles(m_writePath);
    AtStep("committed");
    return true;
}

void CAtomicFile::PutInPlace() {
    // Swapped, the file that was there stays whole under the temporary name, whatever wrote it
    // last; the temporary name stays this process's own until the file is let go.
    // Only a file is swapped out: whatever else took the name meanwhile refuses the rename below.
    struct stat st {};
    const bool file = ::lstat(m_writePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (file && ::renameat2(AT_FDCWD, m_tempPath.c_str(), AT_FDCWD, m_writePath.c_str(), RENAME_EXCHANGE) == 0) {
        m_replacedPath = m_tempPath;
        m_replacedFd = HoldReplaced(m_replacedPath);
        if (::lstat(m_replacedPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return;
        // Not a file after all: put back as it was.
        ::renameat2(AT_FDCWD, m_tempPath.c_str(), AT_FDCWD, m_writePath.c_str(), RENAME_EXCHANGE);
        if (m_replacedFd >= 0) ::close(m_replacedFd);
        m_replacedFd = -1;
        m_replacedPath.clear();
        Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return;
    }
    // No file there yet, or a file system that cannot swap: the file there is held open while the
    // rename replaces it.
    const int held = HoldReplaced(m_writePath);
    if (::rename(m_tempPath.c_str(), m_writePath.c_str()) != 0) {
        Fail(errno);
        if (held >= 0) ::close(held);
        return;
    }
    m_replacedFd = held;
}

bool CAtomicFile::ReserveTargetRoom() {
    struct stat st {};
    if (m_fd < 0 || m_error) return Fail(EBADF);
    if (::fstat(m_fd, &st) != 0) return Fail(errno);
    const int out = ::open(m_writePath.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (out < 0) return Fail(errno);
    const int error = TakeRoom(out, st.st_size);
    ::close(out);
    return error == 0 || Fail(error);
}

bool CAtomicFile::NameAsWholeVersion() {
    const std::size_t tail = m_tempPath.rfind(kTempTail);
    std::string whole = m_tempPath.substr(0, tail) + kWholeTail;
    AddLiveTemp(whole);
    if (::rename(m_tempPath.c_str(), whole.c_str()) != 0) {
        RemoveLiveTemp(whole);
        return Fail(errno);
    }
    RemoveLiveTemp(m_tempPath);
    m_tempPath = whole;
    SyncFolder(FolderOf(m_writePath));
    AtStep("kept whole");
    return true;
}

void CAtomicFile::WriteIntoTarget(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Fail(errno);
        return;
    }
    const int out = ::open(m_writePath.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (out < 0) {
        Fail(errno);
        return;
    }
    // The room first: a disk without it refuses here, before a byte of the target changed.
    if (const int error = TakeRoom(out, st.st_size)) {
        Fail(error);
        ::close(out);
        return;
    }
    IgnoreFileSizeSignal();
    // From here on the target may no longer be as it was: its whole new version stays beside it
    // until the target holds it.
    m_keptWhole = m_tempPath;
    char buffer[65536];
    off_t at = 0;
    while (at < st.st_size) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : EIO);
            break;
        }
        ssize_t done = 0;
        while (done < n) {
            const ssize_t w = ::pwrite(out, buffer + done, static_cast<std::size_t>(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                Fail(w < 0 ? errno : EIO);
                break;
            }
            done += w;
        }
        if (m_error) break;
        at += n;
        AtStep("into target");
    }
    if (m_error == 0 && ::ftruncate(out, st.st_size) != 0) Fail(errno);
    if (m_error == 0 && ::fsync(out) != 0) Fail(errno);
    if (::close(out) != 0 && m_error == 0) Fail(errno);
    if (m_error == 0) {
        AtStep("target written");
        m_keptWhole.clear();
    }
}

bool CAtomicFile::KeepReplacedAs(const CString& path, int* error) {
    int failure = m_replacedFd < 0 ? ENOENT : 0;
    const std::string keep = WideToUtf8(path.str());
    if (failure == 0 && !m_replacedPath.empty() && ::rename(m_replacedPath.c_str(), keep.c_str()) == 0) {
        RemoveLiveTemp(m_replacedPath);
        m_replacedPath.clear();
        SyncFolder(FolderOf(keep));
    } else if (failure == 0) {
        // Not to be renamed there (another file system): copied from the held file.
        CAtomicFile out(path);
        out.SetTraitsFrom(CString("/proc/self/fd/" + std::to_string(m_replacedFd)));
        char buffer[65536];
        off_t at = 0;
        bool ok = out.Open();
        while (ok) {
            const ssize_t n = ::pread(m_replacedFd, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) out.SetError(errno);
            if (n <= 0) break;
            ok = out.Write(buffer, static_cast<std::size_t>(n));
            at += n;
        }
        if (!out.Commit()) failure = out.Error();
    }
    DropReplaced();
    if (error) *error = failure;
    return failure == 0;
}

void CAtomicFile::DropReplaced() {
    if (!m_replacedPath.empty()) {
        ::unlink(m_replacedPath.c_str());
        RemoveLiveTemp(m_replacedPath);
        m_replacedPath.clear();
    }
    ReleaseReplaced(m_replacedFd);
    m_replacedFd = -1;
}

void CAtomicFile::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        RemoveLiveTemp(m_tempPath);
        m_tempPath.clear();
    }
}

void CAtomicFile::RemoveStaleTempFiles(const std::string& target) {
    std::string name = NameOf(target);
    if (name.size() > 200) name.resize(200);
    const std::string prefix = "." + name + ".";
    const std::string folder = FolderOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        const TempMaker maker = TempOwner(entryName, prefix);
        if (maker.pid <= 0) continue;
        const std::string path = folder + "/" + entryName;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (OwnerMayBeWriting(maker, path)) continue;
        ::unlink(path.c_str());
    }
    ::closedir(dir);
}

std::vector<std::string> CAtomicFile::UnfinishedInPlaceWrites(const std::string& target) {
    std::vector<std::string> found;
    std::string name = NameOf(target);
    if (name.size() > 200) name.resize(200);
    const std::string prefix = "." + name + ".";
    const std::string folder = FolderOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir)) {
        const TempMaker maker = TempOwner(entry->d_name, prefix, kWholeTail);
        if (maker.pid <= 0) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || OwnerMayBeWriting(maker, path)) continue;
        found.push_back(path);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

void CAtomicFile::SetCreatedHook(CreatedHook hook) { g_createdHook = hook; }

void CAtomicFile::SetStepHook(StepHook hook) { g_stepHook = hook; }

bool WriteFileAtomically(const CString& path, std::string_view bytes, int* error) {
    CAtomicFile file(path);
    bool ok = file.Open() && file.Write(bytes) && file.Commit();
    if (error) *error = ok ? 0 : file.Error();
    return ok;
}
