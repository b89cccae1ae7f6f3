// A copy begun ahead puts in place what a copy made at the commit would, and nothing without one.
#include "platform/core/file_copy_ahead.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

CString WidePath(const std::string& path) { return CString(path); }

void FolderInPlaceOfBackup(const TempFolder& dir) {
    std::filesystem::remove(dir / "plan.bak");
    std::filesystem::create_directory(dir / "plan.bak");
}

// Waits until the copy has opened its file beside the backup's place.
bool CopyUnderWay(const TempFolder& dir) {
    for (int wait = 0; wait < 10000; ++wait) {
        for (const std::string& name : dir.Names())
            if (name.rfind(".plan.bak", 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

struct AheadCase {
    const char* what;
    // Done to the folder between the start of the copy and its commit.
    std::function<void(const TempFolder&)> meanwhile;
    bool commit;
    bool ok;
    int error;
    const char* backup;  // the backup's bytes afterwards, nullptr: not a file
    rlim_t fullAfter = 0;  // a disk that takes only this many bytes of a file from the copy's start on; 0: no limit
};

const AheadCase kAheadCases[] = {
    {"committed", [](const TempFolder&) {}, true, true, 0, "document"},
    {"dropped: the old backup stays", [](const TempFolder&) {}, false, false, 0, "older backup"},
    // Another program wrote the file after the copy began: the backup is of what it wrote.
    {"file written meanwhile", [](const TempFolder& dir) { WriteBytes(dir / "plan.xml", "the other program's plan"); },
     true, true, 0, "the other program's plan"},
    {"file gone", [](const TempFolder& dir) { std::filesystem::remove(dir / "plan.xml"); }, true, false, ENOENT,
     "older backup"},
    {"a folder where the backup goes", [](const TempFolder& dir) { FolderInPlaceOfBackup(dir); }, true, false, EISDIR,
     nullptr},
    // The copy was written beside the backup's place and only putting it there fails.
    {"a folder where the backup goes once the copy is under way",
     [](const TempFolder& dir) {
         ASSERT_TRUE(CopyUnderWay(dir));
         FolderInPlaceOfBackup(dir);
     },
     true, false, EISDIR, nullptr},
    // The disk fills while the copy is written: no part of the file is taken for the backup.
    {"the disk full during the copy", [](const TempFolder&) {}, true, false, EFBIG, "older backup", 4},
};

TEST(FileCopyAhead, PutsInPlaceTheFileAsItIsAtTheCommitAndNothingElse) {
    for (const AheadCase& c : kAheadCases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        WriteBytes(dir / "plan.xml", "document");
        WriteBytes(dir / "plan.bak", "older backup");
        {
            std::optional<FileSizeLimit> full;
            if (c.fullAfter) full.emplace(c.fullAfter);
            CFileCopyAhead copy(WidePath(dir / "plan.xml"), WidePath(dir / "plan.bak"));
            c.meanwhile(dir);
            if (c.commit) {
                int error = -1;
                EXPECT_EQ(copy.Commit(&error), c.ok);
                EXPECT_EQ(error, c.error);
            }
        }
        if (c.backup)
            EXPECT_EQ(ReadBytes(dir / "plan.bak"), c.backup);
        else
            EXPECT_TRUE(std::filesystem::is_directory(dir / "plan.bak"));
        // No temporary file is left beside them.
        for (const std::string& name : dir.Names()) EXPECT_TRUE(name == "plan.xml" || name == "plan.bak") << name;
    }
}

// Holds the thread that creates the next temporary file in that moment, until the test lets it
// go on; meanwhile the test does what another thread may do then.
class CreationGate {
public:
    CreationGate() {
        Current() = this;
        CAtomicFile::SetCreatedHook([](const std::string&) {
            if (CreationGate* gate = std::exchange(Current(), nullptr)) {
                gate->m_created.set_value();
                gate->m_goOn.wait_for(std::chrono::seconds(30));
            }
        });
    }
    ~CreationGate() {
        CAtomicFile::SetCreatedHook(nullptr);
        Current() = nullptr;
    }
    CreationGate(const CreationGate&) = delete;
    CreationGate& operator=(const CreationGate&) = delete;

    bool WaitForCreation() { return m_createdFuture.wait_for(std::chrono::seconds(30)) == std::future_status::ready; }
    void GoOn() { m_goOnPromise.set_value(); }

private:
    static CreationGate*& Current() {
        static CreationGate* gate = nullptr;
        return gate;
    }
    std::promise<void> m_created;
    std::future<void> m_createdFuture = m_created.get_future();
    std::promise<void> m_goOnPromise;
    std::shared_future<void> m_goOn = m_goOnPromise.get_future().share();
};

// A save sweeps the leftovers of killed saves beside the backup while the copy runs on its
// thread: a sweep in the very moment the copy's file is created leaves it, and the backup is made.
TEST(FileCopyAhead, ASweepAsTheCopyCreatesItsFileLeavesTheCopy) {
    TempFolder dir;
    WriteBytes(dir / "plan.xml", "document");
    WriteBytes(dir / "plan.bak", "older backup");
    CreationGate gate;
    CFileCopyAhead copy(WidePath(dir / "plan.xml"), WidePath(dir / "plan.bak"));
    const bool created = gate.WaitForCreation();
    CAtomicFile::RemoveStaleTempFiles(dir / "plan.bak");
    gate.GoOn();
    ASSERT_TRUE(created);
    int error = -1;
    EXPECT_TRUE(copy.Commit(&error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadBytes(dir / "plan.bak"), "document");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"plan.bak", "plan.xml"}));
}

// A backup that did not exist takes the permissions of the file, as a copy does.
TEST(FileCopyAhead, ANewCopyKeepsThePermissionsOfTheFile) {
    TempFolder dir;
    WriteBytes(dir / "plan.xml", "document");
    ::chmod((dir / "plan.xml").c_str(), 0640);
    CFileCopyAhead copy(WidePath(dir / "plan.xml"), WidePath(dir / "plan.bak"));
    ASSERT_TRUE(copy.Commit());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "plan.bak").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(dir / "plan.bak"), "document");
}

}  // namespace
