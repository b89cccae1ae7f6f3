// What a save leaves on the disk for each state of the plan file and its folder: the plan, its
// backup and what is kept beside them, their owner, group, mode and access list, who could open
// a new file while it was written, and what the save said. The cases about rights run as an
// ordinary user (root passes every check of rights), the ones about a small disk on a memory disk
// of their own; each runs in a child process and reports what it found.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "document_test_support.h"
#include "model/file_error_text.h"
#include "model/plan_file_save.h"
#include "platform/core/atomic_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(VORN_SHARED_DIR) / "fixtures/documents/small-dated.xml";
constexpr uid_t kPlanner = 65534;   // the ordinary user who saves in the cases about rights
constexpr uid_t kColleague = 1000;  // another user
constexpr gid_t kOtherGroup = 1234; // a group the planner is not in
constexpr uid_t kUnnamed = 43210;   // a user with no name on the system
const char* const kLastBackup = "the last real backup";

// Runs body in a child process and gives what it returned; "died: n" when it was killed by n.
std::string InChild(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("exception: ") + e.what();
        }
        const char* p = report.data();
        for (std::size_t left = report.size(); left > 0;) {
            const ssize_t n = ::write(pipeEnds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "died: " + std::to_string(WTERMSIG(status));
    return report;
}

// The planner as an ordinary user, in no group but their own.
bool BecomePlanner() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kPlanner, kPlanner, kPlanner) == 0 &&
           ::setresuid(kPlanner, kPlanner, kPlanner) == 0;
}

std::string AttributeOf(const fs::path& path, const char* name) {
    char buffer[512];
    const ssize_t n = ::getxattr(path.c_str(), name, buffer, sizeof buffer);
    return n < 0 ? std::string("none") : std::string(buffer, static_cast<std::size_t>(n));
}

// An access list as the system keeps it: a version word, then tag, rights and id of each entry.
std::string AccessList(std::initializer_list<std::tuple<unsigned, unsigned, unsigned>> entries) {
    std::string acl("\x02\0\0\0", 4);
    for (const auto& [tag, rights, id] : entries) {
        const unsigned char e[8] = {static_cast<unsigned char>(tag), 0, static_cast<unsigned char>(rights), 0,
                                    static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8),
                                    static_cast<unsigned char>(id >> 16), static_cast<unsigned char>(id >> 24)};
        acl.append(reinterpret_cast<const char*>(e), 8);
    }
    return acl;
}
constexpr unsigned kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20, kNoId = 0xFFFFFFFF;

std::string UserName(uid_t uid) {
    const passwd* entry = ::getpwuid(uid);
    return entry ? entry->pw_name : std::to_string(uid);
}

bool SetFlag(const fs::path& path, int flag, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | flag : flags & ~flag;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// Shrinks the memory disk at dir to what it holds now and room for more bytes, less than a page.
bool ShrinkDisk(const fs::path& dir, std::uintmax_t more) {
    struct statvfs disk {};
    ::statvfs(dir.c_str(), &disk);
    const std::uintmax_t used = (disk.f_blocks - disk.f_bfree) * disk.f_frsize;
    const std::string option = "size=" + std::to_string((used + more + 4096) / 4096 * 4096);
    return ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, option.c_str()) == 0;
}

// Whether another user opened a new file of the save while it was being written: at each
// creation a child of that user tries.
std::atomic<int> g_newFilesOpenedByOthers{0};
void TryToReadAsAnotherUser(const std::string& path) {
    const pid_t reader = ::fork();
    if (reader == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kColleague, kColleague, kColleague) != 0 ||
            ::setresuid(kColleague, kColleague, kColleague) != 0)
            ::_exit(2);
        ::_exit(::open(path.c_str(), O_RDONLY) >= 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(reader, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++g_newFilesOpenedByOthers;
}

class PlanFileSave : public DocumentFileTest {
protected:
    void SetUp() override {
        DocumentFileTest::SetUp();
        ::chmod(m_dir.c_str(), 0777);
        m_plan = PathOf("plan.xml");
        m_backup = PathOf("plan.bak");
    }
    // The names the report gives files by: the plan before the save, the plan saved, and others.
    // saved: the bytes of the plan saved, where known.
    std::string Holds(const fs::path& path, const std::string& before, const std::string* saved = nullptr) const {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return "nothing";
        if (S_ISLNK(st.st_mode)) return "a link";
        const std::string bytes = ReadBytes(path);
        if (bytes == before) return "before";
        if (bytes == kLastBackup) return "last backup";
        if (saved ? bytes == *saved : ReadDocumentText(path).find(L"(saved)") != std::wstring::npos) return "saved";
        return "other bytes";
    }
    std::string Plain(const CString& text) const {
        std::string s = text.ToUtf8();
        const std::string folder = m_dir.string() + "/";
        for (std::size_t at; (at = s.find(folder)) != std::string::npos;) s.erase(at, folder.size());
        return s;
    }

    fs::path m_plan;
    fs::path m_backup;
    CTestStrings m_saveStrings{{{63219, L"cannot save|%s|%s"}, {63296, L"needs backup %s: %s"},
                                {63270, L"not yours|%s|%s"}, {63271, L"unchangeable"},
                                {63272, L"broken off|%s|%s|%s|%s"}, {63273, L"broken-off save|%s|%s|%s"},
                                {63274, L"broken-off save, no backup|%s|%s|%s"},
                                {63275, L"broken off, no backup|%s|%s|%s"}, {60406, L"changed on disk|%s|%s|%s"},
                                {63291, L"kept aside as %s, backup %s"}, {63286, L"no reload"},
                                {63280, L"kept other|%s|%s"}, {63220, L"no backup|%s|%s|%s"},
                                {63293, L"kept aside|%s|%s|%s"}, {60405, L"Save"}, {60005, L"Error"},
                                {63218, L"file error|%s|%s"}}};
};

struct PlanFileState {
    const char* name;
    std::uintmax_t room = 0;  // a memory disk with room for the plan, its backup and this many more plans' bytes
    bool asPlanner = false;   // saved by the ordinary user, else by root
    std::function<bool(const fs::path& dir)> make;  // false: cannot be made here
    std::string expected;     // what the save said and what the disk holds afterwards
    // What happens once the new text is written beside the plan: another program's doing (the
    // save then asks, answered Yes), or the disk filling up.
    std::function<void(const fs::path& dir)> meanwhile = nullptr;
    std::size_t grows = 0;  // the saved plan is longer by at least this many bytes
};

// Every state of the plan file and its folder, saved with Save (the backup kept): what the disk
// holds afterwards and what the save said, and who could read the new files meanwhile.
TEST_F(PlanFileSave, EveryStateOfThePlanFileLeavesTheDiskAsSaid) {
    const std::string colleagueShares =
        AccessList({{kUserObj, 6, kNoId}, {kUser, 6, kPlanner}, {kGroupObj, 4, kNoId}, {kMask, 6, kNoId}, {kOther, 0, kNoId}});
    const auto own = [](uid_t owner, gid_t group, mode_t mode) {
        return [=](const fs::path& dir) {
            return ::chown((dir / "plan.xml").c_str(), owner, group) == 0 && ::chmod((dir / "plan.xml").c_str(), mode) == 0;
        };
    };
    const auto hardLink = [](const fs::path& dir) {
        fs::create_hard_link(dir / "plan.xml", dir / "colleague.xml");
        return true;
    };
    const auto both = [](auto a, auto b) { return [=](const fs::path& dir) { return a(dir) && b(dir); }; };
    const auto backupLink = [](const fs::path& dir) {
        std::ofstream(dir / "notes.txt") << "the planner's notes";
        fs::remove(dir / "plan.bak");
        fs::create_symlink("notes.txt", dir / "plan.bak");
        return true;
    };
    const auto readerAtEachNewFile = [](const fs::path& dir) {
        g_newFilesOpenedByOthers = 0;
        CAtomicFile::SetCreatedHook(TryToReadAsAnotherUser);
        return ::chmod((dir / "plan.xml").c_str(), 0600) == 0;
    };
    const auto defaultAccessList = [](const fs::path& dir) {
        const std::string acl = AccessList(
            {{kUserObj, 7, kNoId}, {kUser, 7, kColleague}, {kGroupObj, 5, kNoId}, {kMask, 7, kNoId}, {kOther, 5, kNoId}});
        return ::setxattr(dir.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) == 0;
    };
    const PlanFileState cases[] = {
        {"a plain plan", 0, false, nullptr, "saved; plan saved, backup before; rights kept"},
        // A save needs room for the new plan only: the plan before becomes the backup by its name.
        {"room for one copy", 1, false, nullptr, "saved; plan saved, backup before; rights kept"},
        // Written in place, the backup is a copy made first: without room for it nothing changes.
        {"room for one copy, hard-linked", 1, false, hardLink,
         "said: cannot save|plan.xml|needs backup plan.bak: " + SystemErrorText(ENOSPC).ToUtf8() +
             "; plan before, backup last backup; rights kept; colleague.xml before"},
        // Written in place, with room left for the new text and a copy of the plan but not for the
        // plan to grow: the plan's room is taken before the copy takes the backup's place.
        {"room for the new text and a copy, not to grow, hard-linked", 5, false, hardLink,
         "said: cannot save|plan.xml|" + SystemErrorText(ENOSPC).ToUtf8() +
             "; plan before, backup last backup; rights kept; colleague.xml before",
         [](const fs::path& dir) { ShrinkDisk(dir, fs::file_size(dir / "plan.xml")); }, 64 * 1024},
        // Written in place, nothing is copied to the backup before the new text is whole.
        {"a file-size limit the new plan passes, hard-linked", 0, false,
         both(hardLink,
              [](const fs::path& dir) {
                  const rlim_t size = static_cast<rlim_t>(fs::file_size(dir / "plan.xml")) + 2;
                  const rlimit limit{size, size};
                  ::signal(SIGXFSZ, SIG_IGN);
                  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
              }),
         "said: cannot save|plan.xml|" + SystemErrorText(EFBIG).ToUtf8() +
             "; plan before, backup last backup; rights kept; colleague.xml before"},
        {"an immutable plan", 0, false, [](const fs::path& dir) { return SetFlag(dir / "plan.xml", FS_IMMUTABLE_FL, true); },
         "said: cannot save|plan.xml|unchangeable; plan before, backup last backup; rights kept"},
        {"a hard-linked plan", 0, false, hardLink, "saved; plan saved, backup before; rights kept; colleague.xml saved"},
        {"a default access list on the folder", 0, false, defaultAccessList,
         "saved; plan saved, backup before; rights kept; no access list on plan or backup"},
        {"a 0600 plan with a reader at each new file", 0, false, readerAtEachNewFile,
         "saved; plan saved, backup before; rights kept; no new file opened by another"},
        {"... hard-linked", 0, false, both(readerAtEachNewFile, hardLink),
         "saved; plan saved, backup before; rights kept; colleague.xml saved; no new file opened by another"},
        {"a plan.bak that is a link", 0, false, backupLink,
         "saved; plan saved, backup before; rights kept; notes.txt untouched"},
        {"... hard-linked", 0, false, both(backupLink, hardLink),
         "saved; plan saved, backup before; rights kept; colleague.xml saved; notes.txt untouched"},
        // A second file that reads as no plan is kept beside the first, which stays.
        {"an earlier plan.other", 0, false, [](const fs::path& dir) { std::ofstream(dir / "plan.other") << "kept earlier"; return true; },
         "said: changed on disk|plan.xml|kept aside as plan-2.other, backup plan.bak|no reload; plan saved, backup last backup; "
         "rights kept; plan.other kept earlier, plan-2.other shopping list",
         [](const fs::path& dir) { std::ofstream(dir / "plan.xml", std::ios::trunc) << "shopping list"; }},
        // As the ordinary user.
        {"the planner's own plan", 0, true, own(kPlanner, kPlanner, 0644), "saved; plan saved, backup before; rights kept"},
        {"another user's file the planner may write", 0, true, own(kColleague, kColleague, 0666),
         "saved; plan saved, backup before; rights kept"},
        {"another user's file the planner may only read", 0, true, own(kColleague, kColleague, 0644),
         "said: not yours|plan.xml|" + UserName(kColleague) +
             "; plan before, backup last backup; rights kept"},
        // An owner the system has no name for is named by number.
        {"a file of an unnamed user the planner may only read", 0, true, own(kUnnamed, kUnnamed, 0644),
         "said: not yours|plan.xml|" + std::to_string(kUnnamed) + "; plan before, backup last backup; rights kept"},
        {"the planner's plan in a group not theirs", 0, true, own(kPlanner, kOtherGroup, 0660),
         "saved; plan saved, backup before; rights kept"},
        {"a colleague's plan shared by an access list", 0, true,
         both(own(kColleague, kColleague, 0640),
              [&](const fs::path& dir) {
                  return ::setxattr((dir / "plan.xml").c_str(), "system.posix_acl_access", colleagueShares.data(),
                                    colleagueShares.size(), 0) == 0;
              }),
         "saved; plan saved, backup before; rights kept"},
    };
    const std::string fixture = ReadBytes(kFixture);
    for (const PlanFileState& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ::chmod(m_dir.c_str(), 0777);
        const std::string report = InChild([&]() -> std::string {
            if (c.room) {
                if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    ::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, "size=64m") != 0 || ::chmod(m_dir.c_str(), 0777) != 0)
                    return "skip: no memory disk of its own can be mounted here";
            }
            // The plan, and a backup of its own.
            std::ofstream(m_backup) << kLastBackup;
            std::ofstream(m_plan, std::ios::binary) << fixture;
            ::chmod(m_plan.c_str(), 0644);
            if (c.asPlanner) ::chown(m_backup.c_str(), kPlanner, kPlanner);
            if (c.make && !c.make(m_dir)) return std::string("skip: cannot be made here: ") + c.name;
            if (c.room) {
                // Shrunk to what it holds and room for c.room plans more, less than a page each.
                if (!ShrinkDisk(m_dir, c.room * fs::file_size(m_plan))) return "the disk could not be shrunk";
            }
            const std::string before = ReadBytes(m_plan);
            struct stat planBefore {};
            ::stat(m_plan.c_str(), &planBefore);
            const std::string aclBefore = AttributeOf(m_plan, "system.posix_acl_access");
            if (c.asPlanner && !BecomePlanner()) return "cannot become the planner";
            if (!m_data.Load(Str(m_plan), FALSE)) return "not opened";
            m_data.m_arrEntities.front().m_strName += L" (saved)";
            m_data.m_arrEntities.front().m_strAddress += CString(L'x', static_cast<int>(c.grows));
            CScheduleData::CSaveSteps steps;
            steps.keepBackup = true;
            if (c.meanwhile) steps.beforeCheck = [&] { c.meanwhile(m_dir); };
            m_answerer.m_script = {MessageAnswer::Yes};
            const bool saved = m_data.Save(FALSE, steps) != FALSE;
            CAtomicFile::SetCreatedHook(nullptr);

            std::string found = saved ? "saved" : "not saved";
            for (std::size_t i = 0; i < m_answerer.m_asked.size(); ++i)
                found = (i ? found + " / " : std::string("said: ")) + Plain(m_answerer.m_asked[i]);
            found += "; plan " + Holds(m_plan, before) + ", backup " + Holds(m_backup, before);
            struct stat after {};
            ::stat(m_plan.c_str(), &after);
            const bool kept = after.st_uid == planBefore.st_uid && after.st_gid == planBefore.st_gid &&
                              (after.st_mode & 07777) == (planBefore.st_mode & 07777) &&
                              AttributeOf(m_plan, "system.posix_acl_access") == aclBefore;
            found += kept ? "; rights kept" : "; rights changed";
            if (fs::exists(m_dir / "colleague.xml")) found += "; colleague.xml " + Holds(m_dir / "colleague.xml", before);
            const auto checks = [&](const char* what) { return c.expected.find(what) != std::string::npos; };
            if (checks("access list"))
                found += AttributeOf(m_plan, "system.posix_acl_access") == "none" &&
                                 AttributeOf(m_backup, "system.posix_acl_access") == "none"
                             ? "; no access list on plan or backup"
                             : "; an access list the plan did not have";
            if (checks("opened by another"))
                found += g_newFilesOpenedByOthers == 0 ? "; no new file opened by another"
                                                       : "; " + std::to_string(g_newFilesOpenedByOthers) + " new files opened by another";
            if (checks("plan.other"))
                found += "; plan.other " + ReadBytes(m_dir / "plan.other") + ", plan-2.other " + ReadBytes(m_dir / "plan-2.other");
            if (checks("notes.txt"))
                found += ReadBytes(m_dir / "notes.txt") == "the planner's notes" ? "; notes.txt untouched" : "; notes.txt written through";
            // Nothing of the save is left beside the plan.
            for (const auto& entry : fs::directory_iterator(m_dir))
                if (entry.path().filename().string().front() == '.') found += "; left " + entry.path().filename().string();
            if (c.room) ::umount2(m_dir.c_str(), MNT_DETACH);
            SetFlag(m_plan, FS_IMMUTABLE_FL, false);
            return found;
        });
        SetFlag(m_plan, FS_IMMUTABLE_FL, false);
        if (report.rfind("skip: ", 0) == 0) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << report.substr(6) << "\n";
            continue;
        }
        EXPECT_EQ(report, c.expected);
    }
}

// Where the child that saves is killed: the named step of an in-place write and which time of it.
const char* g_killAt = nullptr;
int g_killAfter = 0;
void KillAtStep(const char* step) {
    if (g_killAt && std::string(step) == g_killAt && --g_killAfter == 0) ::raise(SIGKILL);
}

struct InPlaceKillCase {
    const char* step;
    int time;                 // the how-many-th time the step comes
    MessageAnswer answer;     // to the question at the next open
    bool asked;               // the next open asks which version to open
    bool opened;              // the next open goes on
    const char* planAfter;    // what the plan file holds after the next open
};

// A save that writes the plan into the file itself (a hard-linked plan), killed at each step of
// that write; then the next open. The plan that opens is a whole version, never the mix of the
// two; the whole new version stays on the disk until the planner chose.
TEST_F(PlanFileSave, AKilledInPlaceWriteOpensAsAWholeVersion) {
    const InPlaceKillCase cases[] = {
        {"kept whole", 1, MessageAnswer::Yes, true, true, "saved"},
        {"into target", 1, MessageAnswer::Yes, true, true, "saved"},
        {"into target", 2, MessageAnswer::No, true, true, "before"},
        {"into target", 1, MessageAnswer::Cancel, true, false, "a mix"},
        // Killed once the file held the new version: nothing to ask.
        {"target written", 1, MessageAnswer::Cancel, false, true, "saved"},
    };
    for (const InPlaceKillCase& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.time));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::copy_file(kFixture, m_plan);
        ::chmod(m_plan.c_str(), 0644);
        fs::create_hard_link(m_plan, PathOf("colleague.xml"));
        const std::string before = ReadBytes(m_plan);
        const std::string died = InChild([&] {
            if (!m_data.Load(Str(m_plan), FALSE)) return std::string("not opened");
            m_data.m_arrEntities.front().m_strName += L" (saved)";
            g_killAt = c.step;
            g_killAfter = c.time;
            CAtomicFile::SetStepHook(KillAtStep);
            CScheduleData::CSaveSteps steps;
            steps.keepBackup = true;
            m_data.Save(FALSE, steps);
            return std::string("not killed");
        });
        ASSERT_EQ(died, "died: " + std::to_string(SIGKILL));
        const auto kept = CAtomicFile::UnfinishedInPlaceWrites(m_plan.string());
        ASSERT_EQ(kept.size(), 1u) << "the whole new version is on the disk";
        const std::string saved = ReadBytes(kept[0]);
        EXPECT_NE(ReadDocumentText(kept[0]).find(L"(saved)"), std::wstring::npos);
        EXPECT_EQ(Holds(m_backup, before), "before");
        if (std::string(c.step) == "into target") {
            EXPECT_EQ(Holds(m_plan, before, &saved), "other bytes") << "the plan is a mix of the two versions";
        }
        const std::string atKill = ReadBytes(m_plan);

        m_answerer.m_asked.clear();
        m_answerer.m_script = {c.answer};
        CScheduleData next;
        Install(next);
        EXPECT_EQ(next.Load(Str(m_plan), FALSE) != FALSE, c.opened);
        EXPECT_EQ(m_answerer.m_asked.size(), c.asked ? 1u : 0u);
        if (c.asked && !m_answerer.m_asked.empty()) {
            EXPECT_EQ(Plain(m_answerer.m_asked[0]),
                      "broken-off save|plan.xml|" + fs::path(kept[0]).filename().string() + "|plan.bak");
        }
        const std::string holds = ReadBytes(m_plan) == atKill && c.planAfter == std::string("a mix") ? "a mix" : Holds(m_plan, before, &saved);
        EXPECT_EQ(holds, c.planAfter);
        EXPECT_EQ(ReadBytes(PathOf("colleague.xml")), ReadBytes(m_plan)) << "every name sees the plan";
        if (c.opened) {
            EXPECT_EQ(next.m_arrEntities.front().m_strName.Find(L"(saved)") >= 0, std::string(c.planAfter) == "saved");
        }
        // Gone once chosen; kept while the planner opened neither.
        EXPECT_EQ(CAtomicFile::UnfinishedInPlaceWrites(m_plan.string()).size(), c.opened ? 0u : 1u);
    }
}

// An in-place write that the disk breaks off after its first part (here at a file-size limit)
// says where the whole new version is kept, and names the backup only where this save put the
// version before there (a Save keeps one; Save As onto another file does not).
TEST_F(PlanFileSave, AnInPlaceWriteBrokenOffNamesTheBackupOnlyWhereItWasMade) {
    struct Case {
        bool keepBackup;
        std::string expected;
    };
    const std::string tooLarge = SystemErrorText(EFBIG).ToUtf8();
    const Case cases[] = {
        {true, "said: broken off|plan.xml|" + tooLarge + "|the new version|plan.bak; backup before"},
        {false, "said: broken off, no backup|plan.xml|" + tooLarge + "|the new version; backup nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepBackup ? "a backup kept" : "no backup kept");
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::copy_file(kFixture, m_plan);
        fs::create_hard_link(m_plan, PathOf("colleague.xml"));
        const std::string before = ReadBytes(m_plan);
        const std::string report = InChild([&] {
            if (!m_data.Load(Str(m_plan), FALSE)) return std::string("not opened");
            m_data.m_arrEntities.front().m_strName += L" (saved)";
            CAtomicFile::SetStepHook([](const char* step) {
                if (std::string(step) != "into target") return;
                const rlimit limit{65536, 65536};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
            CScheduleData::CSaveSteps steps;
            steps.keepBackup = c.keepBackup;
            m_answerer.m_asked.clear();
            if (m_data.Save(FALSE, steps)) return std::string("saved");
            std::string said = m_answerer.m_asked.empty() ? std::string("nothing") : Plain(m_answerer.m_asked[0]);
            // The whole new version's name holds the process number: the report names it by what it holds.
            for (const std::string& kept : CAtomicFile::UnfinishedInPlaceWrites(m_plan.string())) {
                const std::string name = fs::path(kept).filename().string();
                const std::size_t at = said.find(name);
                if (at != std::string::npos && ReadDocumentText(kept).find(L"(saved)") != std::wstring::npos)
                    said.replace(at, name.size(), "the new version");
            }
            return "said: " + said + "; backup " + Holds(m_backup, before);
        });
        EXPECT_EQ(report, c.expected);
    }
}

// The status a save keeps is that of the file it wrote: replaced by a new file, the one renamed
// into place, even when another program puts its own there at once; written in place, the plan
// file itself. The modified test and the next save go by it.
TEST_F(PlanFileSave, TheStatusKeptIsThatOfTheFileTheSaveWrote) {
    struct Case {
        const char* name;
        bool hardLinked;
        bool otherWritesAtOnce;
        int modified;
    };
    static fs::path s_plan;
    const Case cases[] = {
        {"replaced", false, false, 0},
        {"replaced, another program at once", false, true, 1},
        {"written in place", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::copy_file(kFixture, m_plan);
        if (c.hardLinked) fs::create_hard_link(m_plan, PathOf("colleague.xml"));
        ASSERT_TRUE(m_data.Load(Str(m_plan), FALSE));
        m_data.m_arrEntities.front().m_strName += L" (saved)";
        s_plan = m_plan;
        if (c.otherWritesAtOnce)
            CAtomicFile::SetStepHook([](const char* step) {
                if (std::string(step) != "committed") return;
                std::ofstream(s_plan.string() + ".theirs", std::ios::binary) << "another program's plan";
                fs::rename(s_plan.string() + ".theirs", s_plan);
            });
        m_answerer.m_asked.clear();
        const bool saved = m_data.Save(FALSE) != FALSE;
        CAtomicFile::SetStepHook(nullptr);
        ASSERT_TRUE(saved);
        EXPECT_EQ(m_data.IsModified(), c.modified);
        if (!c.otherWritesAtOnce) {
            struct stat st {};
            ::stat(m_plan.c_str(), &st);
            EXPECT_EQ(m_data.m_fileStatus.m_inode, static_cast<std::uint64_t>(st.st_ino));
            // The next save takes the file as its own: it asks nothing.
            m_data.m_arrEntities.front().m_strName += L" again";
            EXPECT_TRUE(m_data.Save(FALSE));
            EXPECT_TRUE(m_answerer.m_asked.empty());
        }
    }
}

}  // namespace
