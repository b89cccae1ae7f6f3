// A copy begun ahead puts in place what a copy made at the commit would, and nothing without one.
#include "platform/core/file_copy_ahead.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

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
};

TEST(FileCopyAhead, PutsInPlaceTheFileAsItIsAtTheCommitAndNothingElse) {
    for (const AheadCase& c : kAheadCases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        WriteBytes(dir / "plan.xml", "document");
        WriteBytes(dir / "plan.bak", "older backup");
        {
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
