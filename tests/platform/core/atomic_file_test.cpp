#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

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
TEST(AtomicFile, CommitRemovesTheLeftoversOfKilledWritesOfItsTarget) {
    TempFolder dir;
    const std::string target = dir / "plan.xml";
    WriteBytes(target, "old content");
    // A process id that is not in use: a child that has ended and been waited for.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string live = std::to_string(::getppid());
    const std::set<std::string> kept = {
        "plan.xml", ".plan.xml." + live + ".0.1a2b.tmp",  // its writer is still running
        ".other.xml." + dead + ".0.1a2b.tmp",             // another document's
        ".plan.xml." + dead + ".x.1a2b.tmp",              // not a name we make
        "plan.xml." + dead + ".0.1a2b.tmp",
    };
    for (const std::string& name : kept)
        if (name != "plan.xml") WriteBytes(dir / name, "part");
    WriteBytes(dir / (".plan.xml." + dead + ".0.1a2b.tmp"), "part of a killed save");
    WriteBytes(dir / (".plan.xml." + dead + ".17.ffff0000.tmp"), "part of another");

    CAtomicFile other(Wide(target));  // a write of this process still under way
    ASSERT_TRUE(other.Open());
    ASSERT_TRUE(WriteFileAtomically(Wide(target), "new content"));
    std::set<std::string> expected = kept;
    expected.insert(CString(other.GetTempPath()).ToUtf8().substr(dir.path().size() + 1));
    EXPECT_EQ(dir.Names(), expected);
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
        for (int wait = 0; wait < 200; ++wait) {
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
        if (file) EXPECT_EQ(file->ReplacedHandle(), -1);
        EXPECT_TRUE(closed(held));
    }
}
