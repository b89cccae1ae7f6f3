#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/file_system.h"
#include "temp_folder.h"

namespace {

CString Wide(const std::string& path) { return CString(path); }

// Runs a step once, the moment the next temporary file is created; gone with the test's scope.
class AtCreation {
public:
    explicit AtCreation(std::function<void()> step) {
        Step() = std::move(step);
        CAtomicFile::SetCreatedHook([](const std::string&) {
            // Taken first: a write that the step makes creates a file of its own.
            const std::function<void()> step = std::exchange(Step(), nullptr);
            if (step) step();
        });
    }
    ~AtCreation() {
        CAtomicFile::SetCreatedHook(nullptr);
        Step() = nullptr;
    }
    AtCreation(const AtCreation&) = delete;
    AtCreation& operator=(const AtCreation&) = delete;

private:
    static std::function<void()>& Step() {
        static std::function<void()> step;
        return step;
    }
};

}  // namespace

TEST(AtomicFile, CommitReplacesTheFileAndLeavesNoTemporaryFile) {
    TempFolder dir;
    std::string target = dir / "plan.xml";
    WriteBytes(target, "old content");
    ::chmod(target.c_str(), 0640);

    CAtomicFile file(Wide(target));
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("new "));
    ASSERT_TRUE(file.Write("content"));
    // Until the commit the old file is what everybody reads.
    EXPECT_EQ(ReadBytes(target), "old content");
    EXPECT_EQ(dir.Names().size(), 2u);
    ASSERT_TRUE(file.Commit());

    EXPECT_EQ(ReadBytes(target), "new content");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"plan.xml"});
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the replaced file's permissions stay
}

TEST(AtomicFile, NewFileIsCreated) {
    TempFolder dir;
    int error = -1;
    ASSERT_TRUE(WriteFileAtomically(Wide(dir / "new.txt"), "text", &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadBytes(dir / "new.txt"), "text");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"new.txt"});
}

TEST(AtomicFile, FailedOpenReportsAndCreatesNothing) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case { std::string target; int error; };
    const Case cases[] = {
        {dir / "missing/plan.xml", ENOENT},  // the folder does not exist
        {dir / "folder", EISDIR},            // a folder is never replaced by a file
        {dir / "pipe", EINVAL},              // nor is a pipe or a device
        {"", ENOENT},
    };
    for (const auto& c : cases) {
        int error = 0;
        EXPECT_FALSE(WriteFileAtomically(Wide(c.target), "text", &error)) << c.target;
        EXPECT_EQ(error, c.error) << c.target;
    }
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"folder", "pipe"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    TempFolder dir;
    std::string target = dir / "plan.xml";
    WriteBytes(target, "old content");
    CAtomicFile file(Wide(target));
    ASSERT_TRUE(file.Open());
    {
        FileSizeLimit limit(16);  // the disk is "full" after 16 bytes
        EXPECT_FALSE(file.Write(std::string(100, 'x')));
    }
    EXPECT_EQ(file.Error(), EFBIG);
    EXPECT_FALSE(file.Write("more"));  // a failed file stays failed
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadBytes(target), "old content");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"plan.xml"});
}

// The process's file-size limit with the signal at its default, which would end the program:
// the write fails like any other and the old file stays.
TEST(AtomicFile, FileSizeLimitFailsTheWriteWithoutEndingTheProgram) {
    TempFolder dir;
    std::string target = dir / "plan.xml";
    WriteBytes(target, "old content");
    int error = 0;
    {
        FileSizeLimit limit(16, SIG_DFL);
        EXPECT_FALSE(WriteFileAtomically(Wide(target), std::string(100, 'x'), &error));
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadBytes(target), "old content");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"plan.xml"});
}

// Temporary files of writes that were killed are removed by the next commit of the same target;
// those of a live process, other targets' and names not quite ours stay.
// The start of a process in clock ticks since boot, as the system gives it.
std::string StartOf(pid_t pid) {
    std::string stat = ReadBytes("/proc/" + std::to_string(pid) + "/stat");
    std::size_t at = stat.rfind(')');
    for (int field = 2; field < 22 && at != std::string::npos; ++field) at = stat.find(' ', at + 1);
    return at == std::string::npos ? std::string() : stat.substr(at + 1, stat.find(' ', at + 1) - at - 1);
}

// A commit removes what killed writes of its target left behind and nothing that a running
// writer may still be writing. Process ids come round again: a live process under a leftover's
// id is its writer only when its start time is the one in the name, or (a name without one) it
// runs this program and had started when the file was last written.
TEST(AtomicFile, CommitRemovesTheLeftoversOfKilledWritesOfItsTarget) {
    TempFolder dir;
    const std::string target = dir / "plan.xml";
    WriteBytes(target, "old content");
    // A process id that is not in use: a child that has ended and been waited for.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // A writer of this program still running, and a running process of another program.
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(writer, 0);
    const std::string dead = std::to_string(gone);
    const std::string live = std::to_string(writer);
    const std::string start = StartOf(writer);
    ASSERT_FALSE(start.empty());
    const std::string laterStart = std::to_string(std::stoull(start) + 1);
    const std::string other = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    const std::string ownStart = StartOf(::getpid());
    ASSERT_FALSE(ownStart.empty());
    struct Leftover {
        std::string name;
        bool kept;
        bool writtenBeforeItsWriterStarted = false;
    };
    const std::vector<Leftover> leftovers = {
        {".plan.xml." + live + "-" + start + ".0.1a2b.tmp", true},           // its writer is still running
        {".plan.xml." + live + ".0.1a2b.tmp", true},                         // named as earlier versions did
        {".other.xml." + dead + ".0.1a2b.tmp", true},                        // another document's
        {".plan.xml." + dead + ".x.1a2b.tmp", true},                         // not a name we make
        {"plan.xml." + dead + ".0.1a2b.tmp", true},
        {".plan.xml." + dead + ".0.1a2g.tmp", true},
        {".plan.xml.1234567890.0.1a2b.tmp", true},
        {".plan.xml." + dead + ".0.1a2b.tmp", false},                        // its writer was killed
        {".plan.xml." + dead + "-" + start + ".17.ffff0000.tmp", false},
        {".plan.xml." + live + "-" + laterStart + ".0.1a2b.tmp", false},     // the id is another process's now
        {".plan.xml." + other + ".0.1a2b.tmp", false},                       // ... that runs another program
        {".plan.xml." + live + ".1.1a2b.tmp", false, true},                  // ... that started after the write
        {".plan.xml." + own + "-" + ownStart + ".5.1a2b.tmp", false},        // this process's, written no more
        {".plan.xml." + own + ".5.1a2b.tmp", false},
    };
    for (const Leftover& leftover : leftovers) {
        WriteBytes(dir / leftover.name, "part of a save");
        if (leftover.writtenBeforeItsWriterStarted)
            std::filesystem::last_write_time(dir / leftover.name,
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    }

    CAtomicFile running(Wide(target));  // a write of this process still under way
    ASSERT_TRUE(running.Open());
    ASSERT_TRUE(WriteFileAtomically(Wide(target), "new content"));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    const std::set<std::string> names = dir.Names();
    for (const Leftover& leftover : leftovers) {
        EXPECT_EQ(names.count(leftover.name), leftover.kept ? 1u : 0u) << leftover.name;
    }
    EXPECT_EQ(names.count(CString(running.GetTempPath()).ToUtf8().substr(dir.path().size() + 1)), 1u);
    EXPECT_EQ(ReadBytes(target), "new content");
}

// A temporary file that this process is writing is no leftover from the moment it exists: a
// sweep in that very moment (another thread's save of the same target) leaves it, and the commit
// puts it in place.
TEST(AtomicFile, ATemporaryFileIsNoLeftoverFromTheMomentItExists) {
    struct Sweep {
        const char* name;
        void (*run)(const std::string& target);
    };
    const Sweep sweeps[] = {
        {"a sweep of the target's leftovers", [](const std::string& target) { CAtomicFile::RemoveStaleTempFiles(target); }},
        {"another write of the target committed",
         [](const std::string& target) { EXPECT_TRUE(WriteFileAtomically(Wide(target), "other content")); }},
    };
    for (const bool atCreation : {true, false}) {
        for (const Sweep& sweep : sweeps) {
            SCOPED_TRACE(std::string(sweep.name) + (atCreation ? " as the file is created" : " while it is written"));
            TempFolder dir;
            const std::string target = dir / "plan.xml";
            WriteBytes(target, "old content");
            CAtomicFile file(Wide(target));
            {
                AtCreation hook(atCreation ? std::function<void()>([&] { sweep.run(target); }) : nullptr);
                ASSERT_TRUE(file.Open());
            }
            ASSERT_TRUE(file.Write("new content"));
            if (!atCreation) sweep.run(target);
            EXPECT_TRUE(file.Commit());
            EXPECT_EQ(file.Error(), 0);
            EXPECT_EQ(ReadBytes(target), "new content");
            EXPECT_EQ(dir.Names(), std::set<std::string>{"plan.xml"});
        }
    }
}

TEST(AtomicFile, FailedRenameKeepsTheTargetAndRemovesTheTemporaryFile) {
    TempFolder dir;
    std::string target = dir / "plan.xml";
    CAtomicFile file(Wide(target));
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("complete content"));
    // Something else takes the name meanwhile: a folder with a file in it cannot be replaced.
    std::filesystem::create_directory(target);
    WriteBytes(target + "/inside", "keep");
    EXPECT_FALSE(file.Commit());
    EXPECT_NE(file.Error(), 0);
    EXPECT_EQ(ReadBytes(target + "/inside"), "keep");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"plan.xml"});
}

TEST(AtomicFile, DestroyedWithoutCommitLeavesTheOldFile) {
    TempFolder dir;
    std::string target = dir / "plan.xml";
    WriteBytes(target, "old content");
    {
        CAtomicFile file(Wide(target));
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half"));
        EXPECT_FALSE(file.GetTempPath().IsEmpty());
    }
    EXPECT_EQ(ReadBytes(target), "old content");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"plan.xml"});
}

TEST(AtomicFile, SymbolicLinkStaysAndItsFileIsReplaced) {
    TempFolder dir;
    WriteBytes(dir / "real.ini", "old");
    std::filesystem::create_symlink("real.ini", dir / "link.ini");
    ASSERT_TRUE(WriteFileAtomically(Wide(dir / "link.ini"), "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadBytes(dir / "real.ini"), "new");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"link.ini", "real.ini"}));
}

// However a commit lets the replaced file go, its handle is closed (soon after: the closing does
// not hold up the save), so that repeated saves hold no old versions open and run out of nothing.
TEST(AtomicFile, TheReplacedFileIsLetGoOnEveryWay) {
    const auto closed = [](int fd) {
        // Up to half a minute: a busy machine may run the closing thread late.
        for (int wait = 0; wait < 3000; ++wait) {
            if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) return true;
            ::usleep(10000);
        }
        return false;
    };
    struct Way {
        const char* name;
        void (*letGo)(std::optional<CAtomicFile>&, const std::string& backup);
    };
    const Way ways[] = {
        {"dropped", [](std::optional<CAtomicFile>& file, const std::string&) { file->DropReplaced(); }},
        {"kept as the backup",
         [](std::optional<CAtomicFile>& file, const std::string& backup) {
             EXPECT_TRUE(file->KeepReplacedAs(Wide(backup)));
             EXPECT_EQ(ReadBytes(backup), "old content");
         }},
        {"the next commit",
         [](std::optional<CAtomicFile>& file, const std::string&) {
             ASSERT_TRUE(file->Open());
             ASSERT_TRUE(file->Write("third"));
             ASSERT_TRUE(file->Commit());
         }},
        {"the end of the writer", [](std::optional<CAtomicFile>& file, const std::string&) { file.reset(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TempFolder dir;
        const std::string target = dir / "plan.xml";
        WriteBytes(target, "old content");
        std::optional<CAtomicFile> file(std::in_place, Wide(target));
        ASSERT_TRUE(file->Open());
        ASSERT_TRUE(file->Write("new content"));
        ASSERT_TRUE(file->CommitHoldingReplaced());
        const int held = file->ReplacedHandle();
        ASSERT_GE(held, 0);
        way.letGo(file, dir / "plan.bak");
        if (file) {
            EXPECT_EQ(file->ReplacedHandle(), -1);
        }
        EXPECT_TRUE(closed(held));
    }
}

namespace {

// An access list as the system stores it: a version word, then tag, rights and id per entry.
std::string AccessList(std::initializer_list<std::tuple<unsigned, unsigned, unsigned>> entries) {
    std::string acl = std::string("\x02\x00\x00\x00", 4);
    for (const auto& [tag, rights, id] : entries) {
        const unsigned char bytes[8] = {static_cast<unsigned char>(tag), static_cast<unsigned char>(tag >> 8),
                                        static_cast<unsigned char>(rights), 0,
                                        static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8),
                                        static_cast<unsigned char>(id >> 16), static_cast<unsigned char>(id >> 24)};
        acl.append(reinterpret_cast<const char*>(bytes), 8);
    }
    return acl;
}
constexpr unsigned kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20, kNoId = 0xFFFFFFFF;
constexpr const char* kAcl = "system.posix_acl_access";

std::string Attribute(const std::string& path, const char* name) {
    char buffer[512];
    const ssize_t n = ::getxattr(path.c_str(), name, buffer, sizeof buffer);
    return n < 0 ? std::string("(none)") : std::string(buffer, static_cast<std::size_t>(n));
}
bool SetAttribute(const std::string& path, const char* name, const std::string& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// Runs a step in a child as user and group 65534 with no other groups; true when it returned true.
bool AsAnotherUser(const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 && step();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The new file keeps what the file it replaces carries besides its text: owner, group, mode,
// access list and the other extended attributes (a file manager's tag), and a copy takes its
// source's. A writer who may not give the file its group (or owner) gets no right wider than
// before: the group's rights narrow to everyone else's, the owner's to the writer's own.
TEST(AtomicFile, TheNewFileKeepsWhatTheOldOneCarries) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files another owner and group takes root";
    {
        TempFolder probe;
        WriteBytes(probe / "f", "x");
        if (!SetAttribute(probe / "f", "user.probe", "1") ||
            !SetAttribute(probe / "f", kAcl, AccessList({{kUserObj, 6, kNoId}, {kGroupObj, 4, kNoId}, {kOther, 0, kNoId}})))
            GTEST_SKIP() << "the file system under " << probe.path() << " holds no user attributes or access lists";
    }
    const std::string colleagueAcl =
        AccessList({{kUserObj, 6, kNoId}, {kUser, 6, 1000}, {kGroupObj, 6, kNoId}, {kMask, 6, kNoId}, {kOther, 4, kNoId}});
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        std::string acl;       // empty: none
        bool byAnotherUser;    // written by user 65534, who is not in the group
        bool copy;             // a copy of the file over an older one (the backup)
        uid_t ownerAfter;
        gid_t groupAfter;
        mode_t modeAfter;
        std::string aclAfter;
    };
    const Case cases[] = {
        {"mode and group", 0, 1234, 0640, "", false, false, 0, 1234, 0640, ""},
        {"access list and tag", 0, 1234, 0660, colleagueAcl, false, false, 0, 1234, 0664, colleagueAcl},
        {"copied with them", 0, 1234, 0660, colleagueAcl, false, true, 0, 1234, 0664, colleagueAcl},
        {"a group the writer is not in", 65534, 1234, 0664, "", true, false, 65534, 65534, 0644, ""},
        {"... with an access list", 65534, 1234, 0660, colleagueAcl, true, false, 65534, 65534, 0664,
         AccessList({{kUserObj, 6, kNoId}, {kUser, 6, 1000}, {kGroupObj, 4, kNoId}, {kMask, 6, kNoId}, {kOther, 4, kNoId}})},
        {"an owner the writer is not", 1234, 1234, 0766, "", true, false, 65534, 65534, 0666, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ::chmod(dir.path().c_str(), 0777);
        const std::string target = dir / "plan.xml";
        const std::string source = dir / "source.xml";
        WriteBytes(target, "old content");
        const std::string& carrier = c.copy ? source : target;
        if (c.copy) WriteBytes(source, "new content");
        ASSERT_EQ(::chown(carrier.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(carrier.c_str(), c.mode), 0);
        ASSERT_TRUE(SetAttribute(carrier, "user.xdg.tags", "timetable"));
        if (!c.acl.empty()) {
            ASSERT_TRUE(SetAttribute(carrier, kAcl, c.acl));
        }
        if (c.copy) ::chmod(target.c_str(), 0644);  // the older copy's own rights go with it

        const auto write = [&] {
            return c.copy ? CopyFile(Wide(source), Wide(target), false) : WriteFileAtomically(Wide(target), "new content");
        };
        ASSERT_TRUE(c.byAnotherUser ? AsAnotherUser(write) : write());
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(ReadBytes(target), "new content");
        EXPECT_EQ(st.st_uid, c.ownerAfter);
        EXPECT_EQ(st.st_gid, c.groupAfter);
        EXPECT_EQ(st.st_mode & 07777, c.modeAfter) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(Attribute(target, "user.xdg.tags"), "timetable");
        EXPECT_EQ(Attribute(target, kAcl), c.aclAfter.empty() ? std::string("(none)") : c.aclAfter);
    }
}

// A target with other names, or one that is a mount point, is told after Open; written in place
// it keeps its names, and every one of them reads the new text.
TEST(AtomicFile, ATargetThatCannotBeReplacedIsToldAndWrittenInPlace) {
    TempFolder dir;
    const std::string target = dir / "plan.xml";
    WriteBytes(target, "old content, longer than the new");
    std::filesystem::create_hard_link(target, dir / "colleague.xml");
    CAtomicFile file(Wide(target));
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.TargetIsFixed(), CAtomicFile::Fixed::HardLinked);
    file.SetWriteInPlace(true);
    ASSERT_TRUE(file.Write("new content"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadBytes(target), "new content");
    EXPECT_EQ(ReadBytes(dir / "colleague.xml"), "new content");
    EXPECT_EQ(std::filesystem::hard_link_count(target), 2u);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"colleague.xml", "plan.xml"}));

    // A file mounted over the target, in a mount space of a child's own.
    WriteBytes(dir / "mounted.xml", "mounted content");
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount((dir / "mounted.xml").c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(2);
        CAtomicFile over(Wide(target));
        bool ok = over.Open() && over.TargetIsFixed() == CAtomicFile::Fixed::MountPoint && over.Write("x") &&
                  !over.Commit() && over.Error() == EBUSY;
        CAtomicFile inPlace(Wide(target));
        ok = ok && inPlace.Open();
        inPlace.SetWriteInPlace(true);
        ok = ok && inPlace.Write("written in place") && inPlace.Commit();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "no mount space of its own to be had here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(dir / "mounted.xml"), "written in place");
}
