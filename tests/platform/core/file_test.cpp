/*
 * Checks the file classes and path functions against a real file system, mostly inside a fresh
 * temporary folder for each test. The central rule is that a file opened with modeCreate leaves
 * the old content at its path until Close or a normal end of scope, and that a failure before then
 * keeps the old file. Tests read the path back from outside the CFile object and compare the
 * folder's names, which would reveal a leftover temporary file. Others pin down error causes,
 * status fields and how paths are taken apart. Two tests change the working directory or the
 * environment and put them back, as both belong to the whole process.
 */
#include "platform/core/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "platform/core/file_system.h"
#include "temp_folder.h"

namespace {

CString PathText(const std::string& path) { return CString(path); }

}  // namespace

TEST(File, OpenFailureReportsTheCause) {
    TempFolder dir;
    WriteBytes(dir / "plain", "x");
    std::filesystem::create_directory(dir / "folder");
    // The causes differ by what blocks the path. A missing file or a missing parent folder is
    // fileNotFound, a plain file used as a folder is badPath, and a folder opened as a file is
    // accessDenied, for reading as for creating.
    struct Case { std::string path; UINT flags; int cause; };
    const Case cases[] = {
        {dir / "missing.xml", CFile::modeRead, CFileException::fileNotFound},
        {dir / "missing/plan.xml", CFile::modeRead, CFileException::fileNotFound},
        {dir / "missing/plan.xml", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        {dir / "plain/plan.xml", CFile::modeRead, CFileException::badPath},
        {dir / "folder", CFile::modeRead, CFileException::accessDenied},
        {dir / "folder", CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
        {"", CFile::modeRead, CFileException::fileNotFound},
    };
    for (const auto& c : cases) {
        CFile file;
        // Open reports failure by its return value and fills this object; the constructor further
        // down has no return value and throws the same kind of exception instead.
        CFileException error;
        EXPECT_FALSE(file.Open(PathText(c.path), c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_EQ(error.m_strFileName, PathText(c.path)) << c.path;
        EXPECT_FALSE(file.IsOpen());
    }
    try {
        CFile file(PathText(dir / "missing.xml"), CFile::modeRead);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        // The system's own error number is kept next to the translated cause.
        EXPECT_EQ(e.m_lOsError, ENOENT);
    }
}

TEST(File, ReadSeekAndLength) {
    TempFolder dir;
    // The literal is split because a hex escape takes in all hex digits that follow: written as
    // one piece, the escape would swallow "abcdef". The length 2 + 6 = 8 is given explicitly.
    WriteBytes(dir / "data.bin", std::string("\xFF\xFE" "abcdef", 8));
    CFile file(PathText(dir / "data.bin"), CFile::modeRead | CFile::typeBinary);
    EXPECT_EQ(file.GetLength(), 8u);
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, 2), 2u);
    EXPECT_EQ(file.GetPosition(), 2u);
    // Two back from the end of 8 bytes is position 6, and the new position is the result. The next
    // read asks for 16 bytes and gets the 2 that remain; the one after gets 0, which marks the end
    // and is no error.
    EXPECT_EQ(file.Seek(-2, CFile::end), 6u);
    EXPECT_EQ(file.Read(buf, sizeof buf), 2u);  // only what is left
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);
    // A position before the start of the file throws and is not clamped to 0.
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    EXPECT_THROW(file.Write("x", 1), CFileException);  // opened for reading only
    EXPECT_EQ(file.GetFileName(), L"data.bin");
    EXPECT_EQ(file.GetFileTitle(), L"data");
    EXPECT_EQ(file.GetFilePath(), PathText(dir / "data.bin"));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

TEST(File, CreateReplacesTheFileOnlyWhenClosed) {
    TempFolder dir;
    std::string path = dir / "plan.xml";
    WriteBytes(path, "old content");
    // Read access is asked for as well, so that the unfinished content can be read back further
    // down.
    CFile file(PathText(path), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("new", 3);
    // Another reader of the path still sees the whole old file at this point, while GetLength on
    // the open object already counts the 3 new bytes.
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_EQ(file.GetLength(), 3u);
    file.SeekToBegin();
    char buf[3];
    EXPECT_EQ(file.Read(buf, 3), 3u);  // what was written reads back before the close
    file.Close();
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"plan.xml"});
}

// The two halves differ only in how the scope is left. The destructor drops the new content while
// an exception unwinds the stack, and completes the write otherwise, so half a document does not
// replace a good one.
TEST(File, CreateThatEndsInAnExceptionKeepsTheOldFile) {
    TempFolder dir;
    std::string path = dir / "plan.xml";
    WriteBytes(path, "old content");
    try {
        CFile file(PathText(path), CFile::modeCreate | CFile::modeWrite);
        file.Write("half", 4);
        throw std::runtime_error("building the text failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"plan.xml"});

    {
        CFile file(PathText(path), CFile::modeCreate | CFile::modeWrite);
        file.Write("whole", 5);
    }  // leaving the scope normally completes the write
    EXPECT_EQ(ReadBytes(path), "whole");
}

TEST(File, FailedWriteThrowsAndKeepsTheOldFile) {
    TempFolder dir;
    std::string path = dir / "plan.xml";
    WriteBytes(path, "old content");
    // The file is opened before the limit applies, so that the write is what fails and not the
    // opening.
    CFile file(PathText(path), CFile::modeCreate | CFile::modeWrite);
    {
        // With at most 8 bytes allowed per file, writing 64 must fail. The limit covers this block
        // only: Close below runs outside it and must still throw, because the failed write is
        // remembered.
        FileSizeLimit limit(8);
        try {
            file.Write(std::string(64, 'x').data(), 64);
            FAIL() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
        }
    }
    EXPECT_THROW(file.Close(), CFileException);  // never a success after a failed write
    EXPECT_EQ(ReadBytes(path), "old content");
    // The folder is checked while the CFile object still exists, so the failed Close itself must
    // have removed the temporary file.
    EXPECT_EQ(dir.Names(), std::set<std::string>{"plan.xml"});
}

TEST(File, CreateOnADeviceWritesInPlace) {
    {
        CFile file(L"/dev/null", CFile::modeCreate | CFile::modeWrite);
        file.Write("discarded", 9);
    }
    // Replacing the path with a new file, as is done for ordinary files, would leave a plain file
    // where the device was.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(File, NoTruncateWritesInPlace) {
    TempFolder dir;
    std::string path = dir / "log.txt";
    WriteBytes(path, "first\n");
    {
        // With modeNoTruncate the existing content stays, and writing goes straight to the file.
        // SeekToEnd puts the new line after the 6 bytes of "first\n".
        CStdioFile file(PathText(path), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.SeekToEnd();
        file.WriteString(L"zweite Zeile \u00e4\n");
    }
    // The wide text reaches the file as UTF-8: the one character U+00E4 becomes the two bytes C3
    // A4.
    EXPECT_EQ(ReadBytes(path), "first\nzweite Zeile \xC3\xA4\n");
    {
        // The same flags create a file that is missing, even when nothing is written to it.
        CFile file(PathText(dir / "created.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    }
    EXPECT_TRUE(FileExists(PathText(dir / "created.txt")));
}

TEST(FileStatus, ExistingFile) {
    TempFolder dir;
    std::string path = dir / "plan.xml";
    WriteBytes(path, "12345");
    struct stat st {};
    // The system's own stat supplies the expected times, down to the nanoseconds.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(PathText(path), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_mtime, st.st_mtim.tv_sec);
    EXPECT_EQ(status.m_mtimeNsec, st.st_mtim.tv_nsec);
    EXPECT_EQ(status.m_szFullName, PathText(path));
    EXPECT_EQ(status.m_attribute, CFile::normal);

    ::chmod(path.c_str(), 0444);
    ASSERT_TRUE(CFile::GetStatus(PathText(path), status));
    EXPECT_EQ(status.m_attribute, CFile::readOnly);
    CFileStatus folder;
    ASSERT_TRUE(CFile::GetStatus(PathText(dir.path()), folder));
    // The flag is masked out because a folder may carry further attributes, whereas the plain file
    // above is compared exactly.
    EXPECT_EQ(folder.m_attribute & CFile::directory, CFile::directory);

    CFile file(PathText(path), CFile::modeRead);
    CFileStatus open;
    // Asked of an open file, the status must agree with the one found by path, full name included.
    ASSERT_TRUE(file.GetStatus(open));
    EXPECT_EQ(open.m_mtime, status.m_mtime);
    EXPECT_EQ(open.m_mtimeNsec, status.m_mtimeNsec);
    EXPECT_EQ(open.m_size, 5u);
    EXPECT_EQ(open.m_szFullName, PathText(path));
}

TEST(FileStatus, MissingFileHasItsFullNameAndZeroTimes) {
    TempFolder dir;
    char* cwd = ::getcwd(nullptr, 0);
    // A relative name is resolved against the working directory, so the test moves to a folder
    // whose path it knows.
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    CFileStatus status;
    // Stale values are put in first: the zeros expected below then prove that a failed call resets
    // the fields.
    status.m_mtime = 99;
    status.m_size = 7;
    // The folder "sub" does not exist, so "sub/.." has to be resolved in the text alone, without
    // asking the disk.
    EXPECT_FALSE(CFile::GetStatus(L"sub/../Untitled.xml", status));
    EXPECT_EQ(status.m_szFullName, PathText(dir / "Untitled.xml"));
    EXPECT_EQ(status.m_mtime, 0);
    EXPECT_EQ(status.m_mtimeNsec, 0);
    EXPECT_EQ(status.m_size, 0u);
    // The working directory is restored before the temporary folder goes away, since later tests
    // in this process share it.
    EXPECT_EQ(::chdir(cwd), 0);
    std::free(cwd);
}

TEST(FileStatus, RewriteChangesTheModificationTime) {
    TempFolder dir;
    std::string path = dir / "plan.xml";
    WriteBytes(path, "a");
    CFileStatus before, after;
    ASSERT_TRUE(CFile::GetStatus(PathText(path), before));
    // Pin an old time so that the rewrite is later even on a coarse clock.
    struct timespec times[2] = {{1000, 5}, {1000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_TRUE(CFile::GetStatus(PathText(path), before));
    EXPECT_EQ(before.m_mtime, 1000);
    EXPECT_EQ(before.m_mtimeNsec, 5);
    ASSERT_TRUE(WriteFileAtomically(PathText(path), "b"));
    ASSERT_TRUE(CFile::GetStatus(PathText(path), after));
    // Whole seconds are enough here: the old time is pinned at 1000 seconds after the epoch, far
    // before the time of the rewrite.
    EXPECT_GT(after.m_mtime, before.m_mtime);
}

TEST(File, RemoveAndRename) {
    TempFolder dir;
    WriteBytes(dir / "a", "A");
    WriteBytes(dir / "b", "B");
    try {
        // The system's rename would silently replace the target, so Rename has to refuse an
        // existing one itself. The file "a" must survive the refusal, as it is renamed to "c"
        // next.
        CFile::Rename(PathText(dir / "a"), PathText(dir / "b"));
        FAIL() << "rename over an existing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    EXPECT_EQ(ReadBytes(dir / "b"), "B");
    CFile::Rename(PathText(dir / "a"), PathText(dir / "c"));
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"b", "c"}));

    CFile::Remove(PathText(dir / "c"));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"b"});
    try {
        CFile::Remove(PathText(dir / "c"));
        FAIL() << "removing a missing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_strFileName, PathText(dir / "c"));
    }
}

// ---- path helpers ----

TEST(FileSystem, PathParts) {
    // The name starts after the last slash and the title ends at the last dot, so "plan.tar.gz"
    // has the title "plan.tar". A leading dot starts no extension, and a path ending in a slash
    // has an empty name. The folder keeps its slash, so folder and name joined give the path
    // again.
    struct Case { const wchar_t* path; const wchar_t* name; const wchar_t* title; const wchar_t* folder; };
    const Case cases[] = {
        {L"/home/u/plan.xml", L"plan.xml", L"plan", L"/home/u/"},
        {L"plan.tar.gz", L"plan.tar.gz", L"plan.tar", L""},
        {L"/home/u/.hidden", L".hidden", L".hidden", L"/home/u/"},
        {L"/home/u/", L"", L"", L"/home/u/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPathFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetPathFileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
    }
    // Exactly one slash joins the parts, whether both bring one or neither does.
    EXPECT_EQ(CombinePath(L"/a/", L"/b"), L"/a/b");
    EXPECT_EQ(CombinePath(L"/a", L"b"), L"/a/b");
    EXPECT_EQ(GetFullPath(L"/a/./b/../c"), L"/a/c");
}

TEST(FileSystem, ModuleFolderHoldsTheProgram) {
    CString folder = GetModuleFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder.Right(1), L"/");
    EXPECT_TRUE(FileExists(GetModuleFilePath()));
    EXPECT_EQ(GetPathFolder(GetModuleFilePath()), folder);
}

TEST(FileSystem, SettingsFolderFollowsTheEnvironment) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because setenv may invalidate the pointers that getenv returned.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    ::setenv("HOME", "/home/planner", 1);
    ::setenv("XDG_CONFIG_HOME", "/etc/xdg-user", 1);
    EXPECT_EQ(GetSettingsFolder(), L"/etc/xdg-user/VornScheduler");
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(GetSettingsFolder(), L"/home/planner/.config/VornScheduler");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetSettingsFolder(), L"/home/planner/.config/VornScheduler");

    // XDG_CONFIG_HOME is already unset at this point, so it needs setting only if it had a value;
    // HOME still holds the test's value and must be set back or removed.
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    else ::unsetenv("HOME");
}

TEST(FileSystem, CopyFileForTheBackup) {
    TempFolder dir;
    WriteBytes(dir / "plan.xml", "document");
    WriteBytes(dir / "plan.bak", "older backup");
    EXPECT_TRUE(CopyFile(PathText(dir / "plan.xml"), PathText(dir / "plan.bak"), false));
    EXPECT_EQ(ReadBytes(dir / "plan.bak"), "document");

    int error = 0;
    // The third argument forbids overwriting: false replaced the older backup above, true fails
    // with EEXIST.
    EXPECT_FALSE(CopyFile(PathText(dir / "plan.xml"), PathText(dir / "plan.bak"), true, &error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_FALSE(CopyFile(PathText(dir / "missing.xml"), PathText(dir / "x.bak"), false, &error));
    EXPECT_EQ(error, ENOENT);
    // A missing target folder gives the same ENOENT as a missing source. The names compared next
    // show that the failed copies left nothing behind.
    EXPECT_FALSE(CopyFile(PathText(dir / "plan.xml"), PathText(dir / "no/x.bak"), false, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"plan.bak", "plan.xml"}));

    EXPECT_TRUE(DeleteFile(PathText(dir / "plan.bak")));
    EXPECT_FALSE(DeleteFile(PathText(dir / "plan.bak"), &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(DeleteFile(PathText(dir.path()), &error));  // never a folder
}

TEST(FileSystem, CreateFoldersAndFindFiles) {
    TempFolder dir;
    CString locale = PathText(dir / "a/b/Locale");
    ASSERT_TRUE(CreateFolders(locale));
    EXPECT_TRUE(CreateFolders(locale));  // already there
    EXPECT_TRUE(FolderExists(locale));
    WriteBytes(dir / "a/b/Locale/English.rc", "");
    WriteBytes(dir / "a/b/Locale/Deutsch.rc", "");
    WriteBytes(dir / "a/b/Locale/notes.txt", "");
    std::filesystem::create_directory(dir / "a/b/Locale/Folder.rc");
    // Folder.rc fits the pattern but is a folder, so it is left out. The names come back without
    // their path and sorted, Deutsch before English.
    std::vector<CString> found = FindFiles(locale, L"*.rc");
    EXPECT_EQ(found, (std::vector<CString>{L"Deutsch.rc", L"English.rc"}));
    EXPECT_TRUE(FindFiles(PathText(dir / "none"), L"*").empty());

    int error = 0;
    // English.rc is a plain file, so no folder can be made below it. The test asks only for some
    // error number, not for a certain one.
    EXPECT_FALSE(CreateFolders(PathText(dir / "a/b/Locale/English.rc/x"), &error));
    EXPECT_NE(error, 0);
}

TEST(FileSystem, Wildcards) {
    struct Case { const wchar_t* pattern; const wchar_t* name; bool match; };
    // The pattern must cover the whole name, and case counts. In "?n*h.rc" the question mark takes
    // "E" and the star "glis". For "a*b*c" on "abxbc" the first star may be empty and the second
    // takes "xb"; "abxbd" fails for want of a final "c".
    const Case cases[] = {
        {L"*.rc", L"English.rc", true}, {L"*.rc", L"English.rc.bak", false}, {L"*", L"", true},
        {L"?n*h.rc", L"English.rc", true}, {L"*.RC", L"English.rc", false}, {L"a*b*c", L"abxbc", true},
        {L"a*b*c", L"abxbd", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}
