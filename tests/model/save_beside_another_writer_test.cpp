// A save while another program writes the same plan file: whatever that program saves at any
// step of the save is asked about, kept as the backup, or noticed afterwards; and what killed
// saves left behind beside the plan is cleared before it can take a save's room.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "document_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPlan = fs::path(VORN_SHARED_DIR) / "fixtures/documents/small-dated.xml";

enum class Step { BeforeCheck, BeforeWrite, AfterWrite };
enum class Writer { RenamesOver, WritesInPlace, Removes, EmptiesThenWrites };

// What the other program does to the plan file. One that empties it and writes a moment later
// holds it open meanwhile, and writes there whatever file it has become.
void WriteAsOther(const fs::path& path, Writer writer, const std::string& bytes) {
    static std::ofstream emptied;
    if (emptied.is_open()) {
        emptied << bytes;
        emptied.close();
        return;
    }
    switch (writer) {
    case Writer::EmptiesThenWrites: emptied.open(path, std::ios::binary | std::ios::trunc); break;
    case Writer::RenamesOver: {
        const fs::path temp = path.string() + ".other";
        std::ofstream(temp, std::ios::binary) << bytes;
        fs::rename(temp, path);
        break;
    }
    case Writer::WritesInPlace: std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; break;
    case Writer::Removes: fs::remove(path); break;
    }
}

ino_t InodeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

enum class Holds { Ours, Other, Nothing };

struct AnotherWriterCase {
    const char* name;
    Step step;
    Writer writer;
    bool asked;           // the changed-file question came (answered Cancel)
    Holds file;           // what the plan file holds afterwards
    Holds backup;         // what the backup holds afterwards
    bool toldKept;        // the save said that the other version is kept as the backup
    int modified;         // IsModified afterwards: the plan is on the disk nowhere
    bool otherIsPlan = true;  // the other program writes a plan, or a text that is none
    Holds aside = Holds::Nothing;  // what is kept beside the backup
    bool toldAside = false;   // the save said that the other file is kept beside it
};

using SaveBesideAnotherWriter = DocumentFileTest;

TEST_F(SaveBesideAnotherWriter, WhatTheOtherProgramSavesIsAskedAboutKeptOrNoticed) {
    static const AnotherWriterCase kCases[] = {
        {"renamed over before the check", Step::BeforeCheck, Writer::RenamesOver, true, Holds::Other, Holds::Nothing, false, 1},
        {"written in place before the check", Step::BeforeCheck, Writer::WritesInPlace, true, Holds::Other, Holds::Nothing, false, 1},
        {"renamed over after the check", Step::BeforeWrite, Writer::RenamesOver, false, Holds::Ours, Holds::Other, true, 0},
        {"written in place after the check", Step::BeforeWrite, Writer::WritesInPlace, false, Holds::Ours, Holds::Other, true, 0},
        {"removed after the check", Step::BeforeWrite, Writer::Removes, false, Holds::Ours, Holds::Nothing, false, 0},
        {"renamed over after the rename", Step::AfterWrite, Writer::RenamesOver, false, Holds::Other, Holds::Nothing, false, 1},
        {"written in place after the rename", Step::AfterWrite, Writer::WritesInPlace, false, Holds::Other, Holds::Nothing, false, 1},
        {"removed after the rename", Step::AfterWrite, Writer::Removes, false, Holds::Nothing, Holds::Nothing, false, 1},
        // What is no plan never takes the backup's place; a file emptied to be written anew is
        // judged by what it becomes, not by its size at the rename.
        {"a text renamed over after the check", Step::BeforeWrite, Writer::RenamesOver, false, Holds::Ours,
         Holds::Nothing, false, 0, false, Holds::Other, true},
        {"emptied before the rename and written after it", Step::BeforeWrite, Writer::EmptiesThenWrites, false,
         Holds::Ours, Holds::Nothing, false, 0, true, Holds::Other, true},
    };
    const fs::path path = PathOf("plan.xml");
    const fs::path backup = PathOf("plan.bak");
    const fs::path aside = PathOf("plan.other");
    const std::string plan = ReadBytes(fs::path(VORN_SHARED_DIR) / "fixtures/documents/small-clashes.xml");
    for (const AnotherWriterCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string other = c.otherIsPlan ? plan : "the other program's notes";
        fs::remove(path);
        fs::remove(backup);
        fs::remove(aside);
        fs::copy_file(kPlan, path);
        ASSERT_TRUE(m_data.Load(Str(path), FALSE));
        m_data.m_arrEntities.front().m_strName += L" (edited)";
        m_answerer.m_asked.clear();
        m_answerer.m_script = {MessageAnswer::Cancel};

        ino_t written = 0;
        auto otherWrites = [&](Step step) {
            return [&, step] {
                if (step == Step::AfterWrite) written = InodeOf(path);
                if (step == c.step || (step == Step::AfterWrite && c.writer == Writer::EmptiesThenWrites))
                    WriteAsOther(path, c.writer, other);
            };
        };
        CScheduleData::CSaveSteps steps{otherWrites(Step::BeforeCheck), otherWrites(Step::BeforeWrite),
                                        otherWrites(Step::AfterWrite), {}};
        const BOOL saved = m_data.Save(FALSE, steps);

        EXPECT_EQ(saved != FALSE, !c.asked);
        const bool asked = !m_answerer.m_asked.empty() && m_answerer.m_asked.front() == L"changed on disk";
        EXPECT_EQ(asked, c.asked);
        const bool told = !m_answerer.m_asked.empty() &&
                          MessageParts(m_answerer.m_asked.back()).front() == L"kept other";
        EXPECT_EQ(told, c.toldKept);
        const bool toldAside = !m_answerer.m_asked.empty() &&
                               MessageParts(m_answerer.m_asked.back()).front() == L"kept aside";
        EXPECT_EQ(toldAside, c.toldAside);
        EXPECT_EQ(m_answerer.m_asked.size(), (c.asked || c.toldKept || c.toldAside) ? 1u : 0u);
        auto holds = [&](const fs::path& file) {
            if (!fs::exists(file)) return Holds::Nothing;
            return ReadBytes(file) == other ? Holds::Other : Holds::Ours;
        };
        EXPECT_EQ(holds(path), c.file);
        EXPECT_EQ(holds(backup), c.backup);
        EXPECT_EQ(holds(aside), c.aside);
        if (c.file == Holds::Ours) EXPECT_NE(ReadDocumentText(path).find(L"(edited)"), std::wstring::npos);
        // The status kept is that of the file this save wrote, whatever stands there now.
        if (saved) EXPECT_EQ(m_data.m_fileStatus.m_inode, static_cast<std::uint64_t>(written));
        EXPECT_EQ(m_data.IsModified(), c.modified);
        // Nothing of the save is left beside the plan.
        for (const auto& entry : fs::directory_iterator(m_dir))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

// Temporary files as a killed save leaves them: hidden, named after the plan (or its backup)
// and the process that wrote them, which is gone.
void LeaveKilledSaveTemporaries(const fs::path& folder, std::size_t bytes) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    for (const char* name : {".plan.xml", ".plan.bak"}) {
        const fs::path temp = folder / (std::string(name) + "." + std::to_string(gone) + ".0.1f2e.tmp");
        std::ofstream(temp, std::ios::binary) << std::string(bytes, 'x');
    }
}

std::size_t HiddenFiles(const fs::path& folder) {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) n += entry.path().filename().string().front() == '.' ? 1 : 0;
    return n;
}

TEST_F(SaveBesideAnotherWriter, OpeningAndSavingClearTheLeftoversOfKilledSaves) {
    const fs::path path = PathOf("plan.xml");
    fs::copy_file(kPlan, path);
    LeaveKilledSaveTemporaries(m_dir, 100);
    ASSERT_EQ(HiddenFiles(m_dir), 2u);
    ASSERT_TRUE(m_data.Load(Str(path), FALSE));
    EXPECT_EQ(HiddenFiles(m_dir), 0u) << "opening the plan";

    LeaveKilledSaveTemporaries(m_dir, 100);
    m_data.RemoveSaveLeftovers(Str(path));
    EXPECT_EQ(HiddenFiles(m_dir), 0u) << "before a save";
}

// On a disk with room for one save beside the plan, the leftovers of killed saves that fill the
// rest would refuse every save for room: the save clears them before it writes. The disk is a
// small memory disk of its own, mounted where this process alone sees it.
TEST_F(SaveBesideAnotherWriter, LeftoversOnASmallDiskTakeNoRoomFromTheSave) {
    const std::uintmax_t planBytes = fs::file_size(kPlan);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        const std::string size = "size=" + std::to_string((planBytes * 3 + 65535) / 4096 * 4096);
        if (::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, size.c_str()) != 0) ::_exit(77);
        fs::copy_file(kPlan, (m_dir / "plan.xml"));
        // The save is refused for room while the leftovers are there...
        m_data.Load(Str((m_dir / "plan.xml")), FALSE);
        LeaveKilledSaveTemporaries(m_dir, static_cast<std::size_t>(planBytes * 3 / 4));
        std::error_code error;
        {
            std::ofstream probe(m_dir / "probe", std::ios::binary);
            probe << std::string(static_cast<std::size_t>(planBytes), 'x');
            probe.flush();
            if (probe) ::_exit(3);  // the leftovers do not fill the disk: the case shows nothing
        }
        fs::remove(m_dir / "probe", error);
        // ... and goes through once they are cleared.
        m_data.m_arrEntities.front().m_strName += L" (edited)";
        const bool saved = m_data.Save(FALSE) != FALSE;
        const bool whole = ReadDocumentText((m_dir / "plan.xml")).find(L"(edited)") != std::wstring::npos;
        ::umount(m_dir.c_str());
        ::_exit(saved && whole && m_answerer.m_asked.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no memory disk can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save failed, 3: the leftovers left room";
}

}  // namespace
