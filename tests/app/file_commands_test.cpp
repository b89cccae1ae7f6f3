// File New, Open, Save, Save As, Close and Undo with every answer to their questions: what is
// asked, what is on disk afterwards, and that no work is lost.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "app_fixture.h"
#include "controls/main_tab_ctrl.h"
#include "frame/frame_page.h"
#include "frame/wnd_contacts.h"
#include "timetable/wnd_time_table.h"
#include "controls/new_project_wzd.h"
#include "model/file_error_text.h"
#include "model/time_values.h"
#include "platform/core/file_system.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/message_box.h"
#include "resource_ids.h"

namespace {

// A message about a file as the program words it: the file and the system's reason.
CString FileMessage(UINT id, const std::string& path, int error) {
    CString text;
    text.Format(LoadResString(id), CString(path).GetString(), SystemErrorText(error).GetString());
    return text;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The save's changed-file question for the plan at path, whose Yes line says where the file as it
// is now is kept, and whose No line whether it can be loaded: by default a plan, kept as the
// backup; else a file that is none.
CString ChangedFileQuestion(const std::string& plan, CString kept = CString()) {
    const bool isPlan = kept.IsEmpty();
    if (isPlan) kept.Format(LoadResString(IDS_SAVE_KEPT_AS_BACKUP), DocumentBackupPath(CString(plan)).GetString());
    CString text;
    text.Format(LoadResString(IDS_SAVE_FILE_CHANGED), CString(plan).GetString(), kept.GetString(),
                LoadResString(isPlan ? IDS_SAVE_NO_RELOADS : IDS_SAVE_NO_RELOAD_FAILS).GetString());
    return text;
}

class FileCommandTest : public AppTest {
protected:
    // The program with a plan of its own in the test's folder.
    void StartWithPlan(const char* fixture = "small-dated.xml") {
        planPath = files / "plan.xml";
        CopyInto(files, SharedDocumentPath(fixture), "plan.xml");
        ASSERT_TRUE(Start({CString(planPath)}));
        original = ReadBytes(planPath);
    }
    // An edit that makes the document differ from its file.
    void Edit() {
        Data().SaveUndo();
        Data().m_arrEntities[0].m_strName += L" (renamed)";
        ASSERT_TRUE(Data().IsModified());
    }
    CString FirstName() { return Data().m_arrEntities[0].m_strName; }
    void Command(UINT id) {
        Frame().SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        vorn_test::ProcessEvents();
    }
    // The wizard is cancelled as soon as it shows.
    void CancelWizard() {
        WhenModal<CNewProjectWzd>([](CNewProjectWzd& wizard) { wizard.EndDialog(IDCANCEL); });
    }
    std::vector<std::string> AskedUtf8() const {
        std::vector<std::string> texts;
        for (const auto& q : answerer.m_messageBoxes) texts.push_back(q.text.ToUtf8());
        return texts;
    }
    // The wizard makes a new, empty plan as soon as it shows.
    void NewEmptyPlan() {
        WhenModal<CNewProjectWzd>([](CNewProjectWzd& wizard) {
            wizard.choice = 0;
            wizard.EndDialog(ID_WIZFINISH);
        });
    }
    std::vector<CString> AskedTexts() const {
        std::vector<CString> texts;
        for (const auto& q : answerer.m_messageBoxes) texts.push_back(q.text);
        return texts;
    }

    std::string planPath;
    std::string original;
};

// The save question of File New, Open and Close, answered Cancel, No and Yes.
struct QuestionCase {
    const char* name;
    UINT command;  // ID_FILE_NEW, ID_FILE_OPEN, ID_APP_EXIT or 0 for closing the frame
    UINT question;  // 0: the plan is unedited and nothing is asked
    int answer;
    bool saved;     // the plan file holds the edit afterwards
    bool goesOn;    // the command went past the question
};

const QuestionCase kQuestionCases[] = {
    {"new cancel", ID_FILE_NEW, IDS_NEW_SAVE_CHANGES, IDCANCEL, false, false},
    {"new no", ID_FILE_NEW, IDS_NEW_SAVE_CHANGES, IDNO, false, true},
    {"new yes", ID_FILE_NEW, IDS_NEW_SAVE_CHANGES, IDYES, true, true},
    {"open cancel", ID_FILE_OPEN, IDS_OPEN_SAVE_CHANGES, IDCANCEL, false, false},
    {"open no", ID_FILE_OPEN, IDS_OPEN_SAVE_CHANGES, IDNO, false, true},
    {"open yes", ID_FILE_OPEN, IDS_OPEN_SAVE_CHANGES, IDYES, true, true},
    {"close cancel", 0, IDS_CLOSE_SAVE_CHANGES, IDCANCEL, false, false},
    {"close no", 0, IDS_CLOSE_SAVE_CHANGES, IDNO, false, true},
    {"close yes", 0, IDS_CLOSE_SAVE_CHANGES, IDYES, true, true},
    {"exit cancel", ID_APP_EXIT, IDS_CLOSE_SAVE_CHANGES, IDCANCEL, false, false},
    {"exit no", ID_APP_EXIT, IDS_CLOSE_SAVE_CHANGES, IDNO, false, true},
    {"new unedited", ID_FILE_NEW, 0, 0, false, true},
    {"open unedited", ID_FILE_OPEN, 0, 0, false, true},
    {"close unedited", 0, 0, 0, false, true},
    {"exit unedited", ID_APP_EXIT, 0, 0, false, true},
};

TEST_F(FileCommandTest, TheSaveQuestionOfNewOpenAndCloseDecidesWhatHappensToTheEdit) {
    for (const QuestionCase& c : kQuestionCases) {
        SCOPED_TRACE(c.name);
        StartWithPlan();
        if (c.question) Edit();
        const CString edited = FirstName();
        const std::string other = CopyInto(files, SampleDocument(), "other.xml").ToUtf8();
        answerer.m_messageBoxes.clear();
        answerer.m_fileDialogs.clear();
        if (c.question) answerer.AnswerMessageBox(c.answer);
        if (c.command == ID_FILE_OPEN) answerer.AnswerFile(CString(other));
        if (c.command == ID_FILE_NEW) NewEmptyPlan();
        if (c.command)
            Command(c.command);
        else
            Frame().SendMessage(WM_CLOSE);
        vorn_test::ProcessEvents();

        if (c.question) {
            ASSERT_GE(answerer.m_messageBoxes.size(), 1u);
            EXPECT_EQ(answerer.m_messageBoxes[0].text, LoadResString(c.question));
        } else {
            EXPECT_EQ(AskedUtf8(), std::vector<std::string>{}) << "a plan as its file holds it is dropped unasked";
        }
        EXPECT_EQ(ReadBytes(planPath) != original, c.saved);
        EXPECT_EQ(std::filesystem::exists(files / "plan.bak"), c.saved) << "a save in place keeps a backup";
        if (c.saved) {
            EXPECT_EQ(ReadBytes(files / "plan.bak"), original);
        }
        if (!c.goesOn) {
            // Cancel: the edit is still there, nothing else was asked.
            EXPECT_EQ(FirstName(), edited);
            EXPECT_TRUE(answerer.m_fileDialogs.empty());
            EXPECT_TRUE(Frame().GetSafeHwnd() != nullptr);
        } else if (c.command == ID_FILE_NEW) {
            EXPECT_TRUE(Data().m_arrEntities.empty());
            EXPECT_FALSE(Data().HasUndoSnapshot());
        } else if (c.command == ID_FILE_OPEN) {
            EXPECT_EQ(Data().GetFilePath(), CString(other));
            EXPECT_EQ(app->GetRecentDocuments().front().m_strPath, CString(other));
            EXPECT_FALSE(Data().HasUndoSnapshot()) << "the snapshot belonged to the other plan";
        } else {
            EXPECT_EQ(app->GetMainFrame(), nullptr);
        }
        Stop();
        std::filesystem::remove(files / "plan.bak");
    }
}

// Every question that can throw away an unsaved edit, answered each way: whether the edit is
// then lost (neither in a running program nor in the file), and that the answer's own line of
// the question says it discards the unsaved changes exactly when it does.
struct DiscardCase {
    const char* name;
    int way;  // a command, or one of the ways below
    UINT question;
    int answer;
    bool lost;
};
constexpr int kCloseFrame = 0, kSaveOverChangedFile = -1, kActivateAfterChangedFile = -2, kReminder = -3;

const DiscardCase kDiscardCases[] = {
    {"new yes", ID_FILE_NEW, IDS_NEW_SAVE_CHANGES, IDYES, false},
    {"new no", ID_FILE_NEW, IDS_NEW_SAVE_CHANGES, IDNO, true},
    {"new cancel", ID_FILE_NEW, IDS_NEW_SAVE_CHANGES, IDCANCEL, false},
    {"open yes", ID_FILE_OPEN, IDS_OPEN_SAVE_CHANGES, IDYES, false},
    {"open no", ID_FILE_OPEN, IDS_OPEN_SAVE_CHANGES, IDNO, true},
    {"open cancel", ID_FILE_OPEN, IDS_OPEN_SAVE_CHANGES, IDCANCEL, false},
    {"close yes", kCloseFrame, IDS_CLOSE_SAVE_CHANGES, IDYES, false},
    {"close no", kCloseFrame, IDS_CLOSE_SAVE_CHANGES, IDNO, true},
    {"close cancel", kCloseFrame, IDS_CLOSE_SAVE_CHANGES, IDCANCEL, false},
    {"exit no", ID_APP_EXIT, IDS_CLOSE_SAVE_CHANGES, IDNO, true},
    {"save over a changed file yes", kSaveOverChangedFile, IDS_SAVE_FILE_CHANGED, IDYES, false},
    {"save over a changed file no", kSaveOverChangedFile, IDS_SAVE_FILE_CHANGED, IDNO, true},
    {"save over a changed file cancel", kSaveOverChangedFile, IDS_SAVE_FILE_CHANGED, IDCANCEL, false},
    {"reload yes", kActivateAfterChangedFile, IDS_RELOAD_DISCARDS_PROMPT, IDYES, true},
    {"reload no", kActivateAfterChangedFile, IDS_RELOAD_DISCARDS_PROMPT, IDNO, false},
    {"reminder yes", kReminder, IDS_AUTOSAVE_PROMPT, IDYES, false},
    {"reminder no", kReminder, IDS_AUTOSAVE_PROMPT, IDNO, false},
};

// The line of a question that explains an answer ("No: ..."); empty when it has none.
CString AnswerLine(const CString& question, int answer) {
    const CString label = answer == IDYES ? L"\nYes:" : answer == IDNO ? L"\nNo:" : L"\nCancel:";
    const int start = question.Find(label);
    if (start < 0) return CString();
    const int end = question.Find(L'\n', start + 1);
    return question.Mid(start + 1, (end < 0 ? question.GetLength() : end) - start - 1);
}

TEST_F(FileCommandTest, EveryAnswerThatDiscardsUnsavedChangesSaysSo) {
    for (const DiscardCase& c : kDiscardCases) {
        SCOPED_TRACE(c.name);
        StartWithPlan();
        Edit();
        const CString edited = FirstName();
        const std::string other = CopyInto(files, SampleDocument(), "other.xml").ToUtf8();
        if (c.way == kSaveOverChangedFile || c.way == kActivateAfterChangedFile) {
            // Another program saved the plan file meanwhile.
            const auto time = std::filesystem::last_write_time(planPath);
            CopyInto(files, SharedDocumentPath("small-clashes.xml"), "plan.xml");
            std::filesystem::last_write_time(planPath, time + std::chrono::minutes(10));
        }
        answerer.m_messageBoxes.clear();
        answerer.AnswerMessageBox(c.answer);
        if (c.way == ID_FILE_OPEN) answerer.AnswerFile(CString(other));
        if (c.way == ID_FILE_NEW) NewEmptyPlan();
        switch (c.way) {
        case kCloseFrame: Frame().SendMessage(WM_CLOSE); break;
        case kSaveOverChangedFile: Command(ID_FILE_SAVE); break;
        case kActivateAfterChangedFile: Frame().SendMessage(WM_ACTIVATEAPP, TRUE, 0); break;
        case kReminder: Frame().SendMessage(WM_TIMER, CMainFrame::kAutoSaveTimer, 0); break;
        default: Command(static_cast<UINT>(c.way)); break;
        }
        vorn_test::ProcessEvents();

        ASSERT_GE(answerer.m_messageBoxes.size(), 1u);
        const CString& question = answerer.m_messageBoxes[0].text;
        EXPECT_EQ(question, c.question == IDS_SAVE_FILE_CHANGED ? ChangedFileQuestion(planPath) : LoadResString(c.question));
        const bool inProgram = app->GetMainFrame() != nullptr && !Data().m_arrEntities.empty() && FirstName() == edited;
        CScheduleData saved;
        const bool inFile = saved.Load(CString(planPath), FALSE) && !saved.m_arrEntities.empty() &&
                            saved.m_arrEntities[0].m_strName == edited;
        EXPECT_EQ(!inProgram && !inFile, c.lost);
        const CString line = AnswerLine(question, c.answer);
        EXPECT_EQ(line.Find(L"discard your unsaved changes") >= 0, c.lost) << line.ToUtf8();
        Stop();
        std::filesystem::remove(files / "plan.bak");
    }
}

TEST_F(FileCommandTest, YesFollowedByAFailedSaveEndsTheCommandAndKeepsTheWork) {
    struct Case {
        const char* name;
        UINT command;
    };
    for (const Case& c : {Case{"new", ID_FILE_NEW}, Case{"open", ID_FILE_OPEN}, Case{"close", 0}}) {
        SCOPED_TRACE(c.name);
        // The plan's folder goes away, so the save cannot be written.
        TempFolder folder;
        CopyInto(folder, SharedDocumentPath("small-dated.xml"), "plan.xml");
        ASSERT_TRUE(Start({CString(folder / "plan.xml")}));
        Edit();
        const CString edited = FirstName();
        std::filesystem::remove_all(folder.path());
        answerer.m_messageBoxes.clear();
        answerer.AnswerMessageBox(IDYES);
        if (c.command)
            Command(c.command);
        else
            Frame().SendMessage(WM_CLOSE);
        vorn_test::ProcessEvents();
        ASSERT_NE(app->GetMainFrame(), nullptr) << "the program stays open";
        EXPECT_EQ(FirstName(), edited);
        EXPECT_TRUE(answerer.m_fileDialogs.empty()) << "nothing is opened over the unsaved work";
        // The question, then the store's report of the failed write.
        ASSERT_EQ(answerer.m_messageBoxes.size(), 2u);
        EXPECT_EQ(answerer.m_messageBoxes[1].text, FileMessage(IDS_SAVE_FILE_ERROR_IN, folder / "plan.xml", ENOENT));
        Stop();
    }
}

TEST_F(FileCommandTest, YesForAnUntitledPlanFollowedByACancelledSaveDialogEndsTheCommand) {
    StartWithPlan();
    Edit();
    const CString name = FirstName();
    Data().SetUntitled(true);
    for (UINT command : {static_cast<UINT>(ID_FILE_NEW), static_cast<UINT>(ID_FILE_OPEN), 0u}) {
        answerer.AnswerMessageBox(IDYES);
        answerer.CancelFile();
        if (command)
            Command(command);
        else
            Frame().SendMessage(WM_CLOSE);
        ASSERT_NE(app->GetMainFrame(), nullptr);
        EXPECT_EQ(Data().m_arrEntities[0].m_strName, name);
    }
    EXPECT_EQ(answerer.m_fileDialogs.size(), 3u) << "only the save dialogs were shown";
}

TEST_F(FileCommandTest, SaveWritesTheDocumentAfterAnAtomicBackupAndABackupOpenedAsAPlanHasOneOfItsOwn) {
    StartWithPlan();
    std::ofstream(files / "plan.bak") << "an older backup";
    Edit();
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(files / "plan.bak"), original);
    EXPECT_FALSE(Data().IsModified());
    EXPECT_TRUE(answerer.m_messageBoxes.empty());

    // A backup opened as a plan is not replaced by the backup step, and has a backup of its own.
    std::filesystem::rename(files / "plan.xml", files / "copy.bak");
    const std::string opened = ReadBytes(files / "copy.bak");
    Stop();
    ASSERT_TRUE(Start({CString(files / "copy.bak")}));
    Edit();
    Command(ID_FILE_SAVE);
    EXPECT_NE(ReadBytes(files / "copy.bak"), opened);
    EXPECT_EQ(ReadBytes(files / "copy.bak.bak"), opened);
    EXPECT_FALSE(Data().IsModified());
}

TEST_F(FileCommandTest, SaveAsAddsXmlOnlyToANameWithoutExtensionAndRefusesToOverwriteATemplate) {
    StartWithPlan();
    struct Case {
        const char* typed;
        const char* written;
    };
    for (const Case& c : {Case{"noext", "noext.xml"}, Case{"plan.v2", "plan.v2"}, Case{"keep.xml", "keep.xml"}}) {
        answerer.AnswerFile(CString(files / c.typed));
        Command(ID_FILE_SAVE_AS);
        EXPECT_TRUE(std::filesystem::exists(files / c.written)) << c.typed;
        EXPECT_EQ(Data().GetFilePath(), CString(files / c.written)) << c.typed;
        EXPECT_EQ(app->GetRecentDocuments().front().m_strPath, CString(files / c.written)) << c.typed;
    }
    // A dated plan over a week template: refused, and the dialog comes again.
    CopyInto(files, SharedDocumentPath("small-template.xml"), "template.xml");
    const std::string templateBytes = ReadBytes(files / "template.xml");
    answerer.AnswerFile(CString(files / "template.xml"));
    answerer.CancelFile();
    answerer.m_messageBoxes.clear();
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(ReadBytes(files / "template.xml"), templateBytes);
    ASSERT_EQ(answerer.m_messageBoxes.size(), 1u);
    EXPECT_EQ(answerer.m_messageBoxes[0].text, LoadResString(IDS_TEMPLATE_OVERWRITE));
}

// The save dialog proposes a file: Save As the plan's own, the first save of a new plan
// "Untitled.xml" in the home folder. A new plan's title names no folder.
TEST_F(FileCommandTest, TheSaveDialogProposesANameAndANewPlansTitleNamesNoFolder) {
    StartWithPlan();
    answerer.CancelFile();
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(answerer.m_fileDialogs.size(), 1u);
    EXPECT_EQ(answerer.m_fileDialogs[0].fileName, CString(L"plan.xml"));
    EXPECT_EQ(answerer.m_fileDialogs[0].initialDir, GetPathFolder(CString(planPath)));

    NewEmptyPlan();
    Command(ID_FILE_NEW);
    ASSERT_TRUE(Data().IsUntitled());
    CString title;
    Frame().GetWindowText(title);
    EXPECT_EQ(title, L"Untitled - Vorn Scheduler");
    answerer.CancelFile();
    Command(ID_FILE_SAVE);
    ASSERT_EQ(answerer.m_fileDialogs.size(), 2u);
    EXPECT_EQ(answerer.m_fileDialogs[1].fileName, CombinePath(GetHomeFolder(), L"Untitled.xml"));
}

// A cancelled new-plan wizard leaves the plan that was open: its path, its records, its edits and
// its undo step, whether the plan had unsaved changes (kept with No) or not.
TEST_F(FileCommandTest, ACancelledNewPlanWizardLeavesTheOpenPlan) {
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "with unsaved changes, No" : "saved");
        StartWithPlan();
        if (edited) Edit();
        const CString path = Data().GetFilePath();
        const CString name = FirstName();
        const std::size_t entities = Data().m_arrEntities.size();
        const bool undo = Data().HasUndoSnapshot();
        answerer.m_messageBoxes.clear();
        answerer.AnswerMessageBox(IDNO);
        CancelWizard();
        Command(ID_FILE_NEW);
        EXPECT_EQ(answerer.m_messageBoxes.size(), edited ? 1u : 0u);
        EXPECT_EQ(Data().GetFilePath(), path);
        EXPECT_FALSE(Data().IsUntitled());
        EXPECT_EQ(Data().m_arrEntities.size(), entities);
        EXPECT_EQ(FirstName(), name);
        EXPECT_EQ(Data().IsModified(), edited);
        EXPECT_EQ(Data().HasUndoSnapshot(), undo);
        CString title;
        Frame().GetWindowText(title);
        EXPECT_GE(title.Find(L"plan.xml"), 0) << title.ToUtf8();
        Stop();
    }
}

// File > Open of a file that cannot be read: the message, and the open plan with its path, its
// edits and its undo level exactly as they were.
TEST_F(FileCommandTest, AFailedOpenKeepsTheOpenPlanAndItsEdits) {
    StartWithPlan();
    Edit();
    const CString edited = FirstName();
    const std::size_t entities = Data().m_arrEntities.size();
    const auto recent = app->GetRecentDocuments();
    for (const char* damaged : {"truncated.xml", "binary_garbage.xml"}) {
        SCOPED_TRACE(damaged);
        answerer.m_messageBoxes.clear();
        answerer.AnswerMessageBox(IDNO);  // the edits are not saved first
        answerer.AnswerFile(CString(std::string(VORN_SHARED_DIR) + "/fixtures/hostile/" + damaged));
        Command(ID_FILE_OPEN);
        ASSERT_EQ(answerer.m_messageBoxes.size(), 2u);
        EXPECT_EQ(answerer.m_messageBoxes[0].text, LoadResString(IDS_OPEN_SAVE_CHANGES));
        // The message names the file and where its text went wrong.
        const CString& text = answerer.m_messageBoxes[1].text;
        EXPECT_NE(text.Find(CString(std::string(VORN_SHARED_DIR) + "/fixtures/hostile/" + damaged)), -1) << text.ToUtf8();
        EXPECT_NE(text.Find(L"line"), -1) << text.ToUtf8();
        EXPECT_EQ(Data().GetFilePath(), CString(planPath));
        EXPECT_FALSE(Data().IsUntitled());
        EXPECT_EQ(FirstName(), edited);
        EXPECT_EQ(Data().m_arrEntities.size(), entities);
        EXPECT_TRUE(Data().IsModified());
        EXPECT_TRUE(Data().HasUndoSnapshot());
        EXPECT_EQ(app->GetRecentDocuments().size(), recent.size());
    }
    EXPECT_EQ(ReadBytes(planPath), original);
}

// A save that meets the process's file-size limit fails as on a full disk: reported, the file
// and the edits kept, and the program still running.
TEST_F(FileCommandTest, ASaveBeyondTheFileSizeLimitIsReportedAndKeepsTheWork) {
    StartWithPlan();
    Edit();
    const CString edited = FirstName();
    ASSERT_GT(original.size(), 4096u);
    {
        FileSizeLimit limit(4096, SIG_DFL);
        Command(ID_FILE_SAVE);
    }
    std::vector<CString> asked = AskedTexts();
    EXPECT_NE(std::find(asked.begin(), asked.end(), FileMessage(IDS_SAVE_FILE_ERROR_IN, planPath, EFBIG)), asked.end());
    EXPECT_EQ(ReadBytes(planPath), original);
    EXPECT_EQ(FirstName(), edited);
    EXPECT_TRUE(Data().IsModified());
    EXPECT_EQ(files.Names(), (std::set<std::string>{"plan.xml"})) << "no temporary file, no partial backup";
}

// What a save that was killed left beside the plan goes with the next save of the plan.
TEST_F(FileCommandTest, TheNextSaveRemovesWhatAKilledSaveLeftBehind) {
    StartWithPlan();
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string leftover = ".plan.xml." + std::to_string(gone) + ".0.5f3e2a1b.tmp";
    std::ofstream(files / leftover) << original.substr(0, original.size() / 2);
    Edit();
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(Data().IsModified());
    EXPECT_EQ(files.Names(), (std::set<std::string>{"plan.bak", "plan.xml"}));
}

// A file another program replaced and gave back its old time is told apart by its size: Save
// asks first, and only a save that goes ahead makes the backup.
TEST_F(FileCommandTest, SaveAsksAboutAFileReplacedWithItsOldTimeAndBacksUpOnlyWhenItWrites) {
    StartWithPlan();
    const std::string other = ReadBytes(SampleDocument());
    ASSERT_NE(other.size(), original.size());
    const auto time = std::filesystem::last_write_time(planPath);
    std::ofstream(planPath, std::ios::binary | std::ios::trunc) << other;
    std::filesystem::last_write_time(planPath, time);
    Edit();
    const CString edited = FirstName();

    answerer.AnswerMessageBox(IDCANCEL);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(AskedTexts(), std::vector<CString>{ChangedFileQuestion(planPath)});
    EXPECT_EQ(ReadBytes(planPath), other);
    EXPECT_FALSE(std::filesystem::exists(files / "plan.bak")) << "no backup for a save that did not happen";
    EXPECT_EQ(FirstName(), edited);

    answerer.AnswerMessageBox(IDYES);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(answerer.m_messageBoxes.size(), 2u);
    EXPECT_EQ(ReadBytes(files / "plan.bak"), other) << "the file that was replaced";
    EXPECT_FALSE(Data().IsModified());
}

TEST_F(FileCommandTest, ACancelledFileDialogLeavesDocumentAndRecentListAlone) {
    StartWithPlan();
    const auto recent = app->GetRecentDocuments().size();
    answerer.CancelFile();
    Command(ID_FILE_OPEN);
    answerer.CancelFile();
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(Data().GetFilePath(), CString(planPath));
    EXPECT_EQ(app->GetRecentDocuments().size(), recent);
    EXPECT_EQ(ReadBytes(planPath), original);
    // Both dialogs opened in the plan's folder, not in the working folder.
    ASSERT_EQ(answerer.m_fileDialogs.size(), 2u);
    for (const auto& q : answerer.m_fileDialogs) EXPECT_EQ(q.initialDir, GetPathFolder(CString(planPath)));
}

TEST_F(FileCommandTest, UndoIsOfferedWhileASnapshotExistsAndSwapsTheEditBackAndForth) {
    StartWithPlan();
    auto undoEnabled = [this] {
        bool enabled = false;
        struct Probe : CCmdUI {
            bool* out;
            void Enable(BOOL on) override { *out = on != FALSE; }
        } probe;
        probe.m_nID = ID_EDIT_UNDO;
        probe.out = &enabled;
        app->OnCmdMsg(ID_EDIT_UNDO, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return enabled;
    };
    EXPECT_FALSE(undoEnabled()) << "a document just read has nothing to undo";
    const CString before = FirstName();
    Edit();
    const CString after = FirstName();
    EXPECT_TRUE(undoEnabled());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(FirstName(), before);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(FirstName(), after);
}

TEST_F(FileCommandTest, TheWizardsExistingPlanIsOpenedAndJoinsTheRecentList) {
    const CString other = CopyInto(files, SharedDocumentPath("small-dated.xml"), "chosen.xml");
    WhenModal<CNewProjectWzd>([other](CNewProjectWzd& wizard) {
        wizard.choice = 1;
        wizard.SetFilePath(L"  " + other + L" ");
        wizard.EndDialog(ID_WIZFINISH);
    });
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(Data().GetFilePath(), other);
    EXPECT_FALSE(Data().m_arrEntities.empty());
    ASSERT_FALSE(app->GetRecentDocuments().empty());
    EXPECT_EQ(app->GetRecentDocuments().front().m_strPath, other);
}

TEST_F(FileCommandTest, ATemplateStartedAWeekLaterMovesEveryEntryAWeekAndIsUntitled) {
    const CString path = CopyInto(files, SharedDocumentPath("small-template.xml"), "week.xml");
    CScheduleData probe;
    ASSERT_TRUE(probe.Load(path, FALSE));
    const COleDateTime start = probe.GetStartDate();
    const COleDateTime firstEntry = probe.m_arrEntries.begin()->m_dtStart;
    WhenModal<CNewProjectWzd>([path, start](CNewProjectWzd& wizard) {
        wizard.choice = 2;
        wizard.SetFilePath(path);
        wizard.startDate = start + COleDateTimeSpan(7.0);
        wizard.EndDialog(ID_WIZFINISH);
    });
    ASSERT_TRUE(Start({}));
    EXPECT_TRUE(Data().IsUntitled());
    EXPECT_EQ(Data().m_nTitleFormat, 2);
    EXPECT_TRUE(IsSameDay(Data().GetStartDate(), start + COleDateTimeSpan(7.0)));
    const CTimetableEntry& moved = *Data().m_arrEntries.begin();
    EXPECT_TRUE(IsSameDay(moved.m_dtStart, firstEntry + COleDateTimeSpan(7.0)));
    EXPECT_TRUE(IsSameDay(moved.m_dtUnmovedStart, firstEntry + COleDateTimeSpan(7.0)));
}

// Every way of opening a plan file reads it as File > Open does: what the file leaves out (here the
// calendar) is as a new plan has it, and nothing of the plan that was open stays (the calendar,
// the placement wizard's choice of what to place).
TEST_F(FileCommandTest, EveryWayOfOpeningAPlanLeavesNothingOfThePlanBefore) {
    const CString without = CopyInto(files, std::string(VORN_TEST_DIR) + "/plan_without_general.xml", "without.xml");
    struct State {
        int days, titleFormat, solverSelection;
        std::string start, firstWeekday;
        bool operator==(const State&) const = default;
    };
    const auto state = [this] {
        return State{Data().m_nDays, Data().m_nTitleFormat, Data().m_nSolverSelection,
                     Data().m_dtStartDate.Format(L"%d/%m/%Y").ToUtf8(), Data().m_dtFirstWeekday.Format(L"%d/%m/%Y").ToUtf8()};
    };
    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {
        {"File > Open", [&] {
             answerer.AnswerFile(without);
             Command(ID_FILE_OPEN);
         }},
        {"the new-plan wizard's existing plan", [&] {
             WhenModal<CNewProjectWzd>([without](CNewProjectWzd& wizard) {
                 wizard.choice = 1;
                 wizard.SetFilePath(without);
                 wizard.EndDialog(ID_WIZFINISH);
             });
             Command(ID_FILE_NEW);
         }},
    };
    // What the file gives a program that opens it on a new, empty plan.
    NewEmptyPlan();
    ASSERT_TRUE(Start({}));
    answerer.AnswerFile(without);
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Data().GetFilePath(), without);
    const State expected = state();
    Stop();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        StartWithPlan("small-dated.xml");
        // The plan before has a calendar of its own and a choice of what to place.
        Data().m_nSolverSelection = 2;
        ASSERT_NE(state(), expected);
        way.open();
        EXPECT_EQ(Data().m_arrEntities.size(), 1u);
        EXPECT_TRUE(state() == expected) << "days " << Data().m_nDays << ", start " << state().start << ", first weekday "
                                         << state().firstWeekday << ", what to place " << Data().m_nSolverSelection;
        Stop();
    }
}

}  // namespace

namespace {

// The entity whose lessons the timetable's first pane shows: 0 when it shows none, -1 when its
// lessons are of no single entity of the document.
int TimeTableShows(CMainFrame& frame, CScheduleData& data) {
    auto* page = dynamic_cast<CWndTimeTable*>(frame.FindPage(kPageTimeTable));
    if (!page) return -1;
    std::vector<int> common;
    bool first = true;
    for (const CTimeTableItem& item : page->GetControl().GetPane(0).m_arrItems) {
        if (item.m_bGroupItem) continue;
        const auto entry = data.FindEntryBySerial(item.m_nSource);
        if (entry == data.m_arrEntries.end()) return -1;
        std::vector<int> ids;
        entry->GetParticipantsByType(data, ids, kParticipantsAll);
        std::sort(ids.begin(), ids.end());
        if (first) common = ids;
        std::vector<int> both;
        std::set_intersection(common.begin(), common.end(), ids.begin(), ids.end(), std::back_inserter(both));
        common = both;
        first = false;
    }
    if (first) return 0;
    return std::find(common.begin(), common.end(), data.m_nCurrentEntity) != common.end() ? data.m_nCurrentEntity : -1;
}

}  // namespace

// Open after Open: the timetable and the entity chooser show the current entity of the plan
// just opened, whichever tab is on show.
TEST_F(FileCommandTest, EveryOpenedPlanIsWhatThePagesShow) {
    RegisterFramePage(kPageTimeTable, [] { return std::make_unique<CWndTimeTable>(); });
    RegisterFramePage(kPageContacts, [] { return std::make_unique<CWndContacts>(); });
    StartWithPlan("small-dated.xml");
    RegisterFramePage(kPageTimeTable, {});
    RegisterFramePage(kPageContacts, {});
    const char* const plans[] = {"school-dated.xml", "small-clashes.xml", "school-template.xml", "small-dated.xml"};
    int round = 0;
    for (const char* plan : plans) {
        // Every second plan is opened while the timetable tab is on show.
        for (TabCtrlItem* item : Frame().GetTabCtrl().GetItems())
            if (item->pageWnd == Frame().FindPage(round % 2 ? kPageContacts : kPageTimeTable)->GetSafeHwnd())
                Frame().GetTabCtrl().SelectTab(item);
        vorn_test::ProcessEvents();
        answerer.AnswerFile(CopyInto(files, SharedDocumentPath(plan), "open" + std::to_string(round++) + ".xml"));
        Command(ID_FILE_OPEN);
        ASSERT_NE(Data().m_nCurrentEntity, 0) << plan;
        for (TabCtrlItem* item : Frame().GetTabCtrl().GetItems())
            if (item->pageWnd == Frame().FindPage(kPageTimeTable)->GetSafeHwnd()) Frame().GetTabCtrl().SelectTab(item);
        vorn_test::ProcessEvents();
        const int shown = TimeTableShows(Frame(), Data());
        EXPECT_TRUE(shown == Data().m_nCurrentEntity || shown == 0) << plan << ": shows " << shown;
        const auto current = Data().FindCurrentEntity();
        CString chosen;
        Frame().GetEntityCombo().GetWindowText(chosen);
        EXPECT_EQ(chosen, current->m_strName) << plan;
    }
}

namespace {

std::vector<std::pair<CString, CString>> RecentList(CSchedulerApp& app) {
    std::vector<std::pair<CString, CString>> list;
    for (const CRecentDocument& d : app.GetRecentDocuments()) list.emplace_back(d.m_strPath, d.m_strName);
    return list;
}

// A backup that cannot be made (here a folder stands where it goes) is named with the reason, and
// the box says that the save goes on without it; the plan is then saved.
TEST_F(FileCommandTest, ABackupThatCannotBeMadeSaysThatTheOldVersionIsNotKept) {
    StartWithPlan();
    std::filesystem::create_directory(files / "plan.bak");
    Edit();
    answerer.m_messageBoxes.clear();
    Command(ID_FILE_SAVE);
    ASSERT_EQ(answerer.m_messageBoxes.size(), 1u);
    const CMessageBoxQuestion& box = answerer.m_messageBoxes[0];
    CString expected;
    expected.Format(LoadResString(IDS_BACKUP_ERROR_IN), CString(files / "plan.bak").GetString(),
                    SystemErrorText(EISDIR).GetString(), CString(planPath).GetString());
    EXPECT_EQ(box.text, expected);
    EXPECT_EQ(box.caption, LoadResString(IDS_SAVE_CAPTION));
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_NE(ReadBytes(planPath), original) << "the save went on";
    EXPECT_FALSE(Data().IsModified());
}

// A Save As that cannot write (the folder is missing, or a file stands where a folder should):
// reported, and the plan keeps its path, its name, its title, its recent list and its undo level.
TEST_F(FileCommandTest, AFailedSaveAsChangesNothing) {
    for (const char* target : {"no-such-folder/copy.xml", "plan.xml/copy.xml"}) {
        SCOPED_TRACE(target);
        StartWithPlan();
        Edit();
        const CString edited = FirstName();
        CString title;
        Frame().GetWindowText(title);
        const auto recent = RecentList(*app);
        answerer.m_messageBoxes.clear();
        answerer.AnswerFile(CString(files / target));
        Command(ID_FILE_SAVE_AS);

        EXPECT_EQ(AskedTexts(), std::vector<CString>{FileMessage(IDS_SAVE_FILE_ERROR_IN, files / target, ENOENT)});
        EXPECT_EQ(Data().GetFilePath(), CString(planPath));
        EXPECT_FALSE(Data().IsUntitled());
        CString after;
        Frame().GetWindowText(after);
        EXPECT_EQ(after, title);
        EXPECT_EQ(RecentList(*app), recent);
        EXPECT_EQ(FirstName(), edited);
        ASSERT_TRUE(Data().HasUndoSnapshot()) << "the edit before the save can still be undone";
        Command(ID_EDIT_UNDO);
        EXPECT_NE(FirstName(), edited);
        EXPECT_EQ(ReadBytes(planPath), original);
        Stop();
    }
}

// A failed Open leaves the recent list entry for entry: the damaged file does not join it and the
// open plan's entry keeps its name.
TEST_F(FileCommandTest, AFailedOpenLeavesTheRecentListAsItWas) {
    StartWithPlan();
    const auto recent = RecentList(*app);
    ASSERT_FALSE(recent.empty());
    const CString damaged = CopyInto(files, std::string(VORN_SHARED_DIR) + "/fixtures/hostile/truncated.xml", "plan2.xml");
    answerer.AnswerFile(damaged);
    Command(ID_FILE_OPEN);
    EXPECT_EQ(RecentList(*app), recent);
    EXPECT_EQ(Data().GetFilePath(), CString(planPath));
}

// A plan file that nobody may write is never replaced: Save As onto it asks for another name, and
// Save of an open read-only plan is refused; both say why. The mode bits decide, so that this
// holds for root too.
TEST_F(FileCommandTest, AReadOnlyFileIsNeverSavedOver) {
    StartWithPlan();
    const std::string other = CopyInto(files, SharedDocumentPath("school-dated.xml"), "other.xml").ToUtf8();
    const std::string otherBytes = ReadBytes(other);
    std::filesystem::permissions(other, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    Edit();
    CString refusal;
    refusal.Format(IDS_FILE_READ_ONLY, CString(other).GetString());

    answerer.AnswerFile(CString(other));
    answerer.CancelFile();
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(AskedTexts(), std::vector<CString>{refusal});
    EXPECT_EQ(answerer.m_fileDialogs.size(), 2u) << "the dialog comes again for another name";
    EXPECT_EQ(ReadBytes(other), otherBytes);
    EXPECT_EQ(Data().GetFilePath(), CString(planPath));

    // The open plan itself made read-only.
    std::filesystem::permissions(planPath, std::filesystem::perms::owner_read);
    answerer.m_messageBoxes.clear();
    Command(ID_FILE_SAVE);
    refusal.Format(IDS_FILE_READ_ONLY, CString(planPath).GetString());
    EXPECT_EQ(AskedTexts(), std::vector<CString>{refusal});
    EXPECT_EQ(ReadBytes(planPath), original);
    EXPECT_FALSE(std::filesystem::exists(files / "plan.bak"));
    EXPECT_TRUE(Data().HasUndoSnapshot());
    std::filesystem::permissions(planPath, std::filesystem::perms::owner_all);
}

// After a save numbers the records afresh, the pages name the records they named before: the
// contacts page's current card is the class just added, not the record that took its old id, and
// the timetable's second pane and its folder tab show the entity they showed.
TEST_F(FileCommandTest, APageNamesTheSameRecordsAfterASave) {
    RegisterFramePage(kPageTimeTable, [] { return std::make_unique<CWndTimeTable>(); });
    RegisterFramePage(kPageContacts, [] { return std::make_unique<CWndContacts>(); });
    StartWithPlan("small-dated.xml");
    RegisterFramePage(kPageTimeTable, {});
    RegisterFramePage(kPageContacts, {});
    auto* contacts = dynamic_cast<CWndContacts*>(Frame().FindPage(kPageContacts));
    ASSERT_NE(contacts, nullptr);
    CEntity added;
    added.m_strName = L"1 new class";  // sorts first: every id moves
    added.m_nType = kEntityClass;
    const int oldId = Data().AddEntity(added);
    vorn_test::ProcessEvents();
    ASSERT_EQ(contacts->SelectedIds(), std::vector<int>{oldId});
    // The timetable's second pane shows the last entity, with its folder tab.
    auto* timetable = dynamic_cast<CWndTimeTable*>(Frame().FindPage(kPageTimeTable));
    ASSERT_NE(timetable, nullptr);
    const CEntity& last = Data().m_arrEntities.back();
    const CString lastName = last.m_strName;
    timetable->GetControl().m_nSecondPaneEntity = last.m_nId;
    timetable->GetControl().AddEntityTab(lastName, last.m_nId, 0);

    Command(ID_FILE_SAVE);
    const int newId = Data().m_nCurrentEntity;
    ASSERT_NE(newId, oldId) << "the fixture must move the ids";
    EXPECT_EQ(Data().FindEntity(newId)->m_strName, added.m_strName);
    EXPECT_EQ(contacts->SelectedIds(), std::vector<int>{newId});
    const int second = timetable->GetControl().m_nSecondPaneEntity;
    EXPECT_EQ(Data().FindEntity(second)->m_strName, lastName);
    const auto& tabs = timetable->GetControl().GetFolderTabs().GetTabs();
    EXPECT_TRUE(std::any_of(tabs.begin(), tabs.end(), [second](const auto& tab) { return tab.data == second; }));
    CString chosen;
    Frame().GetEntityCombo().GetWindowText(chosen);
    EXPECT_EQ(chosen, added.m_strName);
}

}  // namespace

namespace {

// The ways the window's plan comes to be kept nowhere but in the window, without an edit.
enum class LeftTheProgram { DeclinedReload, ReplacedAfterASave, Deleted, RenamedAway };
// The ways that drop the window's plan.
constexpr int kEndOfSession = -1;

struct KeptNowhereCase {
    const char* name;
    LeftTheProgram how;
};
const KeptNowhereCase kKeptNowhereCases[] = {
    {"declined reload", LeftTheProgram::DeclinedReload},
    {"replaced after a save", LeftTheProgram::ReplacedAfterASave},
    {"deleted", LeftTheProgram::Deleted},
    {"renamed away", LeftTheProgram::RenamedAway},
};
struct DropCase {
    const char* name;
    int way;  // a command, kCloseFrame, kEndOfSession or kReminder
    UINT question;  // the question's text after what happened to the file
};
const DropCase kDropCases[] = {
    {"close", 0, IDS_KEEP_PLAN_SHOWN_CLOSE},
    {"exit", ID_APP_EXIT, IDS_KEEP_PLAN_SHOWN_CLOSE},
    {"new", ID_FILE_NEW, IDS_KEEP_PLAN_SHOWN_NEW},
    {"open", ID_FILE_OPEN, IDS_KEEP_PLAN_SHOWN_OPEN},
    {"end of session", kEndOfSession, IDS_KEEP_PLAN_SHOWN_CLOSE},
    {"reminder", kReminder, IDS_KEEP_PLAN_SHOWN_REMINDER},
};

// A plan that the file no longer holds (another program saved over it, and loading that was
// declined or never offered; the file was deleted or renamed away) is asked about on every way
// that drops it, and by the reminder, in words that say what happened to the file (not as
// unsaved changes, where the planner changed nothing); Cancel keeps the window's plan and the
// disk as it is.
TEST_F(FileCommandTest, APlanKeptNowhereElseIsAskedAboutOnEveryWayThatDropsIt) {
    for (const KeptNowhereCase& k : kKeptNowhereCases) {
        for (const DropCase& d : kDropCases) {
            SCOPED_TRACE(std::string(k.name) + ", " + d.name);
            StartWithPlan();
            const CString name = FirstName();
            if (k.how == LeftTheProgram::ReplacedAfterASave) {
                Edit();
                Command(ID_FILE_SAVE);
                ASSERT_FALSE(Data().IsModified());
            }
            switch (k.how) {
            case LeftTheProgram::DeclinedReload:
            case LeftTheProgram::ReplacedAfterASave: {
                // Another program saves its own plan by renaming it over the file.
                CopyInto(files, SharedDocumentPath("school-dated.xml"), "incoming.xml");
                std::filesystem::rename(files / "incoming.xml", planPath);
                break;
            }
            case LeftTheProgram::Deleted: std::filesystem::remove(planPath); break;
            case LeftTheProgram::RenamedAway: std::filesystem::rename(planPath, files / "elsewhere.xml"); break;
            }
            if (k.how == LeftTheProgram::DeclinedReload) {
                answerer.m_messageBoxes.clear();
                answerer.AnswerMessageBox(IDNO);
                Frame().SendMessage(WM_ACTIVATEAPP, TRUE, 0);
                vorn_test::ProcessEvents();
                ASSERT_EQ(answerer.m_messageBoxes.size(), 1u);
                EXPECT_EQ(answerer.m_messageBoxes[0].text, LoadResString(IDS_RELOAD_PROMPT));
            }
            const bool onDisk = std::filesystem::exists(planPath);
            const std::string disk = onDisk ? ReadBytes(planPath) : std::string();
            answerer.m_messageBoxes.clear();
            answerer.AnswerMessageBox(d.way == kReminder ? IDNO : IDCANCEL);
            bool ends = true;
            switch (d.way) {
            case 0: Frame().SendMessage(WM_CLOSE); break;
            case kEndOfSession: ends = app->OnQueryEndSession() != FALSE; break;
            case kReminder: Frame().SendMessage(WM_TIMER, CMainFrame::kAutoSaveTimer, 0); break;
            default: Command(static_cast<UINT>(d.way)); break;
            }
            vorn_test::ProcessEvents();

            CString question;
            question.Format(onDisk ? IDS_PLAN_FILE_REPLACED_LEAD : IDS_PLAN_FILE_GONE_LEAD, CString(planPath).GetString());
            question += L" " + LoadResString(d.question);
            ASSERT_EQ(AskedUtf8(), std::vector<std::string>{question.ToUtf8()});
            if (d.way == kEndOfSession) EXPECT_FALSE(ends);
            ASSERT_NE(app->GetMainFrame(), nullptr);
            EXPECT_TRUE(answerer.m_fileDialogs.empty());
            EXPECT_FALSE(Data().m_arrEntities.empty());
            EXPECT_EQ(FirstName(), k.how == LeftTheProgram::ReplacedAfterASave ? name + L" (renamed)" : name);
            EXPECT_EQ(std::filesystem::exists(planPath), onDisk);
            if (onDisk) EXPECT_TRUE(ReadBytes(planPath) == disk);
            Stop();
            std::filesystem::remove(files / "plan.bak");
            std::filesystem::remove(files / "elsewhere.xml");
        }
    }
}

// After a declined reload, the save asks before it writes over the other program's plan, and
// keeps that one as the backup: Save, and Save As onto the plan's own file alike, by its name or
// through a link to it from another folder.
TEST_F(FileCommandTest, SavingOverADeclinedReloadAsksAndKeepsTheOtherVersionAsTheBackup) {
    struct Case {
        const char* name;
        UINT command;
        bool throughLink;
    };
    for (const Case& c : {Case{"save", ID_FILE_SAVE, false}, Case{"save as", ID_FILE_SAVE_AS, false},
                          Case{"save as through a link", ID_FILE_SAVE_AS, true}}) {
        SCOPED_TRACE(c.name);
        const UINT command = c.command;
        StartWithPlan();
        const std::filesystem::path link = std::filesystem::path(files / "links") / "linked.xml";
        std::filesystem::create_directories(link.parent_path());
        if (c.throughLink) std::filesystem::create_symlink(planPath, link);
        const CString name = FirstName();
        CopyInto(files, SharedDocumentPath("school-dated.xml"), "incoming.xml");
        std::filesystem::rename(files / "incoming.xml", planPath);
        const std::string other = ReadBytes(planPath);
        answerer.AnswerMessageBox(IDNO);
        Frame().SendMessage(WM_ACTIVATEAPP, TRUE, 0);
        answerer.m_messageBoxes.clear();
        answerer.AnswerMessageBox(IDYES);
        if (command == ID_FILE_SAVE_AS) answerer.AnswerFile(CString(c.throughLink ? link.string() : planPath));
        Command(command);

        EXPECT_EQ(AskedUtf8(), std::vector<std::string>{ChangedFileQuestion(planPath).ToUtf8()});
        EXPECT_TRUE(ReadBytes(files / "plan.bak") == other) << "the other program's version is the backup";
        CScheduleData saved;
        ASSERT_TRUE(saved.Load(CString(planPath), FALSE));
        EXPECT_EQ(saved.m_arrEntities[0].m_strName, name);
        EXPECT_FALSE(Data().IsModified());
        EXPECT_EQ(Data().GetFilePath(), CString(planPath));
        Stop();
        std::filesystem::remove(files / "plan.bak");
        std::filesystem::remove_all(link.parent_path());
    }
}

// A plan file deleted or renamed away outside is mentioned when the program is activated again,
// once while it stays away; the next plan opened is mentioned in its turn when its file goes, and
// a file that comes back changed is offered for loading and mentioned again when it goes again.
TEST_F(FileCommandTest, APlanFileGoneIsMentionedOnceWhenTheProgramIsActivated) {
    StartWithPlan();
    const CString next = CopyInto(files, SharedDocumentPath("small-dated.xml"), "next.xml");
    auto activate = [&] {
        for (int i = 0; i < 2; ++i) Frame().SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    };
    std::filesystem::rename(planPath, files / "elsewhere.xml");
    activate();
    // Opening the next plan asks first about the one kept nowhere else.
    answerer.AnswerMessageBox(IDNO);
    answerer.AnswerFile(next);
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Data().GetFilePath(), next);
    std::filesystem::rename(files / "next.xml", files / "next-away.xml");
    activate();
    // Another program writes its own plan there, and then that goes too.
    CopyInto(files, SharedDocumentPath("school-dated.xml"), "next.xml");
    answerer.AnswerMessageBox(IDNO);
    activate();
    std::filesystem::remove(files / "next.xml");
    activate();
    CString gone, nextGone;
    gone.Format(LoadResString(IDS_PLAN_FILE_GONE), CString(planPath).GetString());
    nextGone.Format(LoadResString(IDS_PLAN_FILE_GONE), next.GetString());
    CString keep;
    keep.Format(LoadResString(IDS_PLAN_FILE_GONE_LEAD), CString(planPath).GetString());
    keep += L" " + LoadResString(IDS_KEEP_PLAN_SHOWN_OPEN);
    EXPECT_EQ(AskedUtf8(), (std::vector<std::string>{gone.ToUtf8(), keep.ToUtf8(),
                                                     nextGone.ToUtf8(), LoadResString(IDS_RELOAD_PROMPT).ToUtf8(),
                                                     nextGone.ToUtf8()}));
}

// A save that fails writes one box, which says that the file is as it was, even when the backup
// could not be made either; a backup that could not be made is said after a save that went ahead.
// An empty plan file is no backup: the one before stays.
TEST_F(FileCommandTest, TheBackupIsWarnedOfOnlyWhenTheSaveReplacedTheFile) {
    struct Case {
        const char* name;
        bool backupFails;
        bool saveFails;
        bool emptied;
    };
    for (const Case& c : {Case{"both fail", true, true, false}, Case{"backup fails", true, false, false},
                          Case{"emptied file", false, false, true}}) {
        SCOPED_TRACE(c.name);
        StartWithPlan();
        const std::filesystem::path backup = files / "plan.bak";
        if (c.backupFails) std::filesystem::create_directory(backup);
        if (!c.backupFails) std::ofstream(backup) << "the last real backup";
        if (c.emptied) {
            std::ofstream(planPath, std::ios::trunc).close();
            answerer.AnswerMessageBox(IDYES);  // save over the changed file
        }
        Edit();
        answerer.m_messageBoxes.clear();
        {
            // Nothing can be written, as on a full disk.
            std::optional<FileSizeLimit> full;
            if (c.saveFails) full.emplace(0);
            Command(ID_FILE_SAVE);
        }

        std::vector<CString> expected;
        if (c.emptied) expected.push_back(ChangedFileQuestion(planPath, LoadResString(IDS_SAVE_KEPT_NOWHERE)));
        if (c.saveFails)
            expected.push_back(FileMessage(IDS_SAVE_FILE_ERROR_IN, planPath, EFBIG));
        else if (c.backupFails) {
            CString warning;
            warning.Format(LoadResString(IDS_BACKUP_ERROR_IN), CString(backup).GetString(),
                           SystemErrorText(EISDIR).GetString(), CString(planPath).GetString());
            expected.push_back(warning);
        }
        EXPECT_EQ(AskedTexts(), expected);
        EXPECT_EQ(Data().IsModified() != 0, c.saveFails);
        if (!c.backupFails) EXPECT_EQ(ReadBytes(backup), "the last real backup");
        Stop();
        std::filesystem::remove_all(backup);
    }
}

// Sets or clears a folder's immutable flag, which closes it to new files even for root; false
// where the file system has no such flag.
bool SetImmutable(const std::string& folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

std::string Attribute(const std::string& path, const char* name) {
    char buffer[512];
    const ssize_t n = ::getxattr(path.c_str(), name, buffer, sizeof buffer);
    return n < 0 ? std::string("(none)") : std::string(buffer, static_cast<std::size_t>(n));
}

// A colleague (user 1000) who may read and write the plan, by its access list.
const std::string kColleagueAcl = std::string("\x02\0\0\0"
                                              "\x01\0\x06\0\xff\xff\xff\xff"
                                              "\x02\0\x06\0\xe8\x03\0\0"
                                              "\x04\0\x04\0\xff\xff\xff\xff"
                                              "\x10\0\x06\0\xff\xff\xff\xff"
                                              "\x20\0\0\0\xff\xff\xff\xff",
                                              44);

// What the plan file is besides its text, and what another program left in its place, against
// each way a save goes: Save, Save As onto the plan's own name, and Yes to the close's question.
// Checked on the disk: the plan file with its rights and attributes, the backup (the last plan
// there was, readable by no one who could not read the plan) and what is kept beside them.
TEST_F(FileCommandTest, EveryStateOfThePlanFileComesThroughEveryWayOfSaving) {
    struct State {
        const char* name;
        std::function<bool(const std::string& plan, const std::string& original)> make;  // false: cannot be made here
        bool changed;        // another program's file: the save asks first
        bool keptAside;      // that file is kept beside the backup, which keeps the plan before
        bool refused;        // the save is refused, and says what it needs
    };
    const auto replaceWith = [](const std::string& bytes) {
        return [bytes](const std::string& plan, const std::string& original) {
            std::ofstream(plan, std::ios::binary | std::ios::trunc) << (bytes.empty() ? bytes : bytes == "half" ? original.substr(0, original.size() / 2) : bytes);
            return true;
        };
    };
    const State states[] = {
        {"another writer's half plan", replaceWith("half"), true, true, false},
        {"a text that is no plan", replaceWith("shopping list\n"), true, true, false},
        {"emptied", replaceWith(""), true, false, false},
        {"access list, tag and group",
         [](const std::string& plan, const std::string&) {
             return ::chown(plan.c_str(), 0, 1234) == 0 &&
                    ::setxattr(plan.c_str(), "user.xdg.tags", "timetable", 9, 0) == 0 &&
                    ::setxattr(plan.c_str(), "system.posix_acl_access", kColleagueAcl.data(), kColleagueAcl.size(), 0) == 0;
         },
         false, false, false},
        {"hard link",
         [this](const std::string& plan, const std::string&) {
             std::filesystem::create_hard_link(plan, files / "colleague.xml");
             return true;
         },
         false, false, false},
        {"folder closed to new files", [this](const std::string&, const std::string&) { return SetImmutable(files.path(), true); },
         false, false, true},
    };
    enum Way { kSave, kSaveAs, kClose };
    for (const State& state : states) {
        for (const Way way : {kSave, kSaveAs, kClose}) {
            SCOPED_TRACE(std::string(state.name) + (way == kSave ? ", save" : way == kSaveAs ? ", save as" : ", close"));
            StartWithPlan();
            const std::string backup = files / "plan.bak";
            const std::string aside = files / "plan.other";
            std::ofstream(backup) << "the last real backup";
            Edit();
            const CString edited = FirstName();
            if (!state.make(planPath, original)) {
                Stop();
                GTEST_SKIP() << "the file system under " << files.path() << " cannot hold: " << state.name;
            }
            const std::string before = ReadBytes(planPath);
            struct stat planBefore {};
            ::stat(planPath.c_str(), &planBefore);
            answerer.m_messageBoxes.clear();
            if (way == kClose) answerer.AnswerMessageBox(IDYES);
            if (state.changed) answerer.AnswerMessageBox(IDYES);
            if (way == kSaveAs) answerer.AnswerFile(CString(planPath));
            if (way == kClose)
                Frame().SendMessage(WM_CLOSE);
            else
                Command(way == kSave ? ID_FILE_SAVE : ID_FILE_SAVE_AS);
            vorn_test::ProcessEvents();
            if (state.refused) SetImmutable(files.path(), false);

            std::vector<CString> expected;
            if (way == kClose) expected.push_back(LoadResString(IDS_CLOSE_SAVE_CHANGES));
            if (state.changed) {
                CString kept = LoadResString(IDS_SAVE_KEPT_NOWHERE);
                if (state.keptAside)
                    kept.Format(LoadResString(IDS_SAVE_KEPT_ASIDE), CString(aside).GetString(), CString(backup).GetString());
                expected.push_back(ChangedFileQuestion(planPath, kept));
            }
            if (state.refused) {
                CString reason, refusal;
                reason.Format(LoadResString(IDS_REASON_NEEDS_NEW_FILE), SystemErrorText(EPERM).GetString());
                refusal.Format(LoadResString(IDS_SAVE_FILE_ERROR_IN), CString(planPath).GetString(), reason.GetString());
                expected.push_back(refusal);
            }
            EXPECT_EQ(AskedTexts(), expected);

            std::set<std::string> names = {"plan.bak", "plan.xml"};
            if (state.keptAside) names.insert("plan.other");
            if (std::filesystem::exists(files / "colleague.xml")) names.insert("colleague.xml");
            EXPECT_EQ(files.Names(), names) << "nothing left behind";
            if (state.refused) {
                EXPECT_EQ(ReadBytes(planPath), before);
                EXPECT_EQ(ReadBytes(backup), "the last real backup");
                EXPECT_EQ(app->GetMainFrame() != nullptr, true) << "the close waits for the work to be kept";
            } else {
                CScheduleData saved;
                ASSERT_TRUE(saved.Load(CString(planPath), FALSE));
                EXPECT_EQ(saved.m_arrEntities[0].m_strName, edited);
                EXPECT_EQ(ReadBytes(backup), state.changed ? "the last real backup" : before);
                if (state.keptAside) {
                    EXPECT_EQ(ReadBytes(aside), before);
                }
                if (std::filesystem::exists(files / "colleague.xml")) {
                    EXPECT_EQ(ReadBytes(files / "colleague.xml"), ReadBytes(planPath)) << "every name sees the plan";
                    EXPECT_EQ(std::filesystem::hard_link_count(planPath), 2u);
                }
                // The plan keeps what it carries; the backup carries the same, so that no one reads it
                // who could not read the plan.
                for (const std::string& path : {planPath, state.changed ? std::string() : backup}) {
                    if (path.empty()) continue;
                    SCOPED_TRACE(path);
                    struct stat after {};
                    ASSERT_EQ(::stat(path.c_str(), &after), 0);
                    EXPECT_EQ(after.st_uid, planBefore.st_uid);
                    EXPECT_EQ(after.st_gid, planBefore.st_gid);
                    EXPECT_EQ(after.st_mode & 07777, planBefore.st_mode & 07777);
                    EXPECT_EQ(Attribute(path, "user.xdg.tags"), Attribute(planPath, "user.xdg.tags"));
                    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), Attribute(planPath, "system.posix_acl_access"));
                }
                if (std::string(state.name) == "access list, tag and group") {
                    EXPECT_EQ(Attribute(planPath, "user.xdg.tags"), "timetable");
                    EXPECT_EQ(Attribute(planPath, "system.posix_acl_access"), kColleagueAcl);
                }
            }
            Stop();
            for (const char* name : {"plan.bak", "plan.other", "colleague.xml"}) std::filesystem::remove(files / name);
        }
    }
}

// The plan file gone again after the planner saved it back is told again when the program is
// activated, and a reload that fails on a damaged file is not offered again until the file
// changes once more.
TEST_F(FileCommandTest, AFileGoneAgainIsToldAgainAndAFailedReloadIsNotOfferedAtOnce) {
    StartWithPlan();
    auto activate = [&] {
        for (int i = 0; i < 2; ++i) Frame().SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    };
    CString gone;
    gone.Format(LoadResString(IDS_PLAN_FILE_GONE), CString(planPath).GetString());
    for (int time = 0; time < 2; ++time) {
        std::filesystem::remove(planPath);
        activate();
        Command(ID_FILE_SAVE);
        ASSERT_TRUE(std::filesystem::exists(planPath));
    }
    EXPECT_EQ(AskedTexts(), (std::vector<CString>{gone, gone}));

    answerer.m_messageBoxes.clear();
    std::ofstream(planPath, std::ios::binary | std::ios::trunc) << original.substr(0, original.size() / 2);
    answerer.AnswerMessageBox(IDYES);
    activate();
    activate();
    ASSERT_EQ(answerer.m_messageBoxes.size(), 2u) << "asked once, and told once why it could not be loaded";
    EXPECT_EQ(answerer.m_messageBoxes[0].text, LoadResString(IDS_RELOAD_PROMPT));
    // Changed once more, it is offered again.
    std::ofstream(planPath, std::ios::binary | std::ios::app) << "more";
    answerer.AnswerMessageBox(IDNO);
    activate();
    ASSERT_EQ(answerer.m_messageBoxes.size(), 3u);
    EXPECT_EQ(answerer.m_messageBoxes[2].text, LoadResString(IDS_RELOAD_PROMPT));
}

}  // namespace
