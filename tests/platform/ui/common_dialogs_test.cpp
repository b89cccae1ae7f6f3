// Message boxes and the file, folder and colour dialogs, answered by a script (and once by
// the real Qt box, clicked by a timer, to check the button mapping).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "platform/core/string_source.h"
#include "platform/ui/color_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/folder_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_dialog_answerer.h"
#include "platform/ui/scripted_answerer.h"
#include "platform/ui/test_support.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_class.h"
#include "platform/ui/wnd.h"

namespace {

// Puts questions to the message box, file, folder and colour dialogs, and checks both the result
// and the question as it reached the answerer. Most tests create a scripted answerer, queue its
// answers or cancellations, then run the dialogs in the same order and read the recorded
// questions. A message box with no queued answer gets its default button and is counted as
// unanswered. The tests with the real Qt box must start their timers before asking, because that
// call does not return until the box has closed.
class TableStrings : public IStringSource {
public:
    bool FindString(UINT id, std::wstring& text) const override {
        // One known id is enough: every other id, such as 60006 below, plays the missing string.
        if (id != 60005) return false;
        text = L"Vorn Scheduler";
        return true;
    }
};

// The type combines button set, icon and default button. The answer is the scripted reply in one
// table and the expected default in the other.
struct BoxCase {
    UINT type;
    int answer;
};

TEST(MessageBoxTest, ScriptedAnswerComesBackAtOnceAndTheQuestionIsRecorded) {
    static const BoxCase kCases[] = {
        {MB_OK | MB_ICONHAND, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, IDCANCEL},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const auto& c : kCases) {
        // A new answerer for each case, so that the record holds exactly one question and nothing
        // stays queued.
        CScriptedAnswerer answerer;
        answerer.AnswerMessageBox(c.answer);
        // The script wins over the default: the Yes/No/Cancel case has No as its default button
        // but must return the scripted Cancel.
        EXPECT_EQ(MessageBox(nullptr, L"The name is missing.", L"Check", c.type), c.answer) << c.type;
        ASSERT_EQ(answerer.m_messageBoxes.size(), 1u);
        EXPECT_EQ(answerer.m_messageBoxes[0].text, L"The name is missing.");
        EXPECT_EQ(answerer.m_messageBoxes[0].caption, L"Check");
        EXPECT_EQ(answerer.m_messageBoxes[0].type, c.type);
        EXPECT_EQ(answerer.m_unanswered, 0);
    }
}

// The default is counted along the buttons of the set: with Yes, No, Cancel, MB_DEFBUTTON2 gives
// No and MB_DEFBUTTON3 gives Cancel. A position past the last button falls back to the first.
TEST(MessageBoxTest, UnscriptedBoxGivesItsDefaultButtonAndIsCounted) {
    static const BoxCase kCases[] = {
        {MB_OK, IDOK},
        {MB_YESNO, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON4, IDOK},  // no fourth button: the first
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
    };
    for (const auto& c : kCases) {
        CScriptedAnswerer answerer;
        EXPECT_EQ(AfxMessageBox(L"text", c.type), c.answer) << c.type;
        EXPECT_EQ(answerer.m_unanswered, 1);
    }
}

TEST(MessageBoxTest, AfxMessageBoxTakesPackTextAppNameAndMainWindowAsOwner) {
    TableStrings strings;
    IStringSource* previous = GetStringSource();
    // The string source is shared by the whole program and this one is a local object, so the
    // former source is put back at the end of the test.
    SetStringSource(&strings);
    CWinApp app(L"Planner");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // AfxMessageBox has no owner parameter; it takes the application's main window, which the
    // owner check below relies on.
    app.m_pMainWnd = &main;
    CScriptedAnswerer answerer;
    // Only the first of the four boxes is scripted. The others return their defaults, which do not
    // matter here, since only the recorded questions are checked.
    answerer.AnswerMessageBox(IDOK);
    AfxMessageBox(60005, MB_ICONHAND);
    AfxMessageBox(60006);  // a missing id shows an empty text
    // A null caption here and an empty one in the next call must both end up as the application's
    // name.
    main.MessageBox(L"own", nullptr, MB_YESNO);
    MessageBox(nullptr, L"empty caption", L"", MB_OK);
    ASSERT_EQ(answerer.m_messageBoxes.size(), 4u);
    EXPECT_EQ(answerer.m_messageBoxes[0].text, L"Vorn Scheduler");
    EXPECT_EQ(answerer.m_messageBoxes[0].caption, L"Planner");
    EXPECT_EQ(answerer.m_messageBoxes[0].owner, main.m_hWnd);
    EXPECT_EQ(answerer.m_messageBoxes[1].text, L"");
    EXPECT_EQ(answerer.m_messageBoxes[2].caption, L"Planner");
    EXPECT_EQ(answerer.m_messageBoxes[2].owner, main.m_hWnd);
    EXPECT_EQ(answerer.m_messageBoxes[3].caption, L"Planner");
    main.DestroyWindow();
    SetStringSource(previous);
}

// The real box: a timer clicks the button with the given text; a second timer closes any box
// left open so that the test never waits long.
int ClickRealBox(UINT type, const QString& buttonText) {
    CQtDialogAnswerer qt;
    CMessageBoxQuestion q;
    q.text = L"Save the changes?";
    q.caption = L"Plan";
    q.type = type;
    // A timer with no delay fires only once an event loop runs, which is the box's own loop inside
    // AskMessageBox; by then the box is the active modal widget.
    QTimer::singleShot(0, [buttonText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Button texts may carry an ampersand for the shortcut key, so it is removed first: "&No"
        // matches "No".
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == buttonText) b->click();
    });
    QObject guard;  // the watchdog goes with the question
    // With guard as its context the timer is dropped when this function returns; otherwise it
    // could close the box of a later call.
    QTimer::singleShot(vorn_test::kPatienceMs, &guard, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    return qt.AskMessageBox(q);
}

TEST(MessageBoxTest, RealBoxMapsItsButtonsToIds) {
    EXPECT_EQ(ClickRealBox(MB_YESNOCANCEL | MB_ICONQUESTION, QStringLiteral("No")), IDNO);
    EXPECT_EQ(ClickRealBox(MB_OKCANCEL, QStringLiteral("Cancel")), IDCANCEL);
    EXPECT_EQ(ClickRealBox(MB_ABORTRETRYIGNORE, QStringLiteral("Retry")), IDRETRY);
}

// However the activation went while a box was open (the window manager may hand it to another
// window, or to none), the window that asked has it back when the box closes, with the keyboard
// focus where it was: over a dialog and over the main window alike.
TEST(MessageBoxTest, TheWindowThatAskedHasTheKeyboardAgainAfterTheBox) {
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("main"));
    auto* mainEdit = new QLineEdit(&mainWindow);
    QDialog dialog(&mainWindow);
    dialog.setWindowTitle(QStringLiteral("task"));
    auto* dialogEdit = new QLineEdit(&dialog);
    auto* dialogOther = new QLineEdit(&dialog);
    dialogOther->move(0, 40);
    QWidget elsewhere;  // a window the activation may wander to
    elsewhere.setWindowTitle(QStringLiteral("elsewhere"));
    mainWindow.show();
    elsewhere.show();
    struct Case {
        const char* name;
        QWidget* asker;
        QWidget* focus;
    };
    // The main window comes first, while the dialog is still hidden; the dialog is shown only for
    // its own case.
    const Case cases[] = {{"over the main window", &mainWindow, mainEdit}, {"over a dialog", &dialog, dialogEdit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asker == &dialog) dialog.show();
        c.asker->activateWindow();
        // activateWindow only asks the window manager, which may answer late or not at all. This
        // call sets Qt's own idea of the active window, which focusWidget depends on.
        QApplication::setActiveWindow(c.asker);
        c.focus->setFocus();
        vorn_test::ProcessEvents();
        // The starting point must be certain: if the focus were not here before the box, finding
        // it here afterwards would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), c.focus);

        CQtDialogAnswerer qt;
        CMessageBoxQuestion q;
        q.text = L"Take the room as the location?";
        q.caption = L"Task";
        q.type = MB_YESNO;
        QTimer::singleShot(0, [&elsewhere] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The mouse answers; meanwhile the activation has gone to another window.
            elsewhere.activateWindow();
            QApplication::setActiveWindow(&elsewhere);
            // Any button will do, because the answer is ignored and only activation and focus are
            // checked.
            box->buttons().front()->click();
        });
        QObject guard;
        QTimer::singleShot(vorn_test::kPatienceMs, &guard, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        qt.AskMessageBox(q);
        // Lets activation and focus changes still in the queue take effect before they are
        // checked.
        vorn_test::ProcessEvents();
        EXPECT_EQ(QApplication::activeWindow(), c.asker);
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
    }
    dialog.hide();
}

struct FilterCase {
    const wchar_t* filter;
    std::vector<CFileFilter> entries;
};

// The string alternates names and masks, separated by bars. Several masks for one name stay
// together as "*.htm;*.html", a closing bar is optional, and a name without a mask yields no
// entry.
TEST(FileDialogTest, FilterStringSplitsIntoNamesAndMasks) {
    const FilterCase kCases[] = {
        {L"XML file (*.xml)|*.xml|", {{L"XML file (*.xml)", L"*.xml"}}},
        {L"XML Files (*.xml)|*.xml|All Files (*.*)|*.*||",
         {{L"XML Files (*.xml)", L"*.xml"}, {L"All Files (*.*)", L"*.*"}}},
        {L"Web page|*.htm;*.html", {{L"Web page", L"*.htm;*.html"}}},  // no closing bar
        {L"", {}},
        {L"Name only|", {}},
    };
    for (const auto& c : kCases) {
        const auto entries = ParseFileFilter(c.filter);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(entries.size(), c.entries.size()) << CString(c.filter).ToUtf8();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].name, c.entries[i].name);
            EXPECT_EQ(entries[i].masks, c.entries[i].masks);
        }
    }
}

TEST(FileDialogTest, SaveDialogAsksWithFilterAndFlagsAndAddsDefaultExtension) {
    CScriptedAnswerer answerer;
    // The chosen path has no extension, so the default "xml" is added: "week" becomes "week.xml",
    // and name, title and extension are all taken from the completed path.
    answerer.AnswerFile(L"/home/user/plans/week");
    CFileDialog dlg(FALSE, L"xml", L"Untitled", OFN_OVERWRITEPROMPT | OFN_ENABLESIZING, L"XML file (*.xml)|*.xml|");
    // Set after construction and before DoModal; the recorded title shows that it still reaches
    // the question.
    dlg.m_ofn.lpstrTitle = L"Save plan";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), L"/home/user/plans/week.xml");
    EXPECT_EQ(dlg.GetFileName(), L"week.xml");
    EXPECT_EQ(dlg.GetFileTitle(), L"week");
    EXPECT_EQ(dlg.GetFileExt(), L"xml");
    EXPECT_EQ(dlg.GetFolderPath(), L"/home/user/plans");
    ASSERT_EQ(answerer.m_fileDialogs.size(), 1u);
    const CFileDialogQuestion& q = answerer.m_fileDialogs[0];
    EXPECT_FALSE(q.open);
    EXPECT_EQ(q.filter, L"XML file (*.xml)|*.xml|");
    EXPECT_EQ(q.defaultExt, L"xml");
    EXPECT_EQ(q.fileName, L"Untitled");
    EXPECT_EQ(q.title, L"Save plan");
    // Flags are tested bit by bit, which leaves room for others that the dialog may set itself.
    EXPECT_TRUE(q.flags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(q.flags & OFN_ENABLESIZING);
}

TEST(FileDialogTest, ChosenExtensionStaysAndCancelChoosesNothing) {
    CScriptedAnswerer answerer;
    answerer.AnswerFile(L"/data/report.html");
    // Answers are used in the order queued: the save dialog takes the path, the open dialog the
    // cancellation.
    answerer.CancelFile();
    CFileDialog save(FALSE, L"xml", nullptr, OFN_OVERWRITEPROMPT, L"HTML file (*.html)|*.html|");
    ASSERT_EQ(save.DoModal(), IDOK);
    // The default extension is "xml", but a path that already ends in one is left alone.
    EXPECT_EQ(save.GetPathName(), L"/data/report.html");
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, L"XML file (*.xml)|*.xml|");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(open.GetPathName(), L"");
    EXPECT_TRUE(answerer.m_fileDialogs[1].open);
    EXPECT_EQ(answerer.m_unanswered, 0);
}

// Both dialogs get the same two paths. Without OFN_ALLOWMULTISELECT only the first is kept.
TEST(FileDialogTest, MultipleSelectionOnlyWhenAllowed) {
    CScriptedAnswerer answerer;
    answerer.AnswerFiles({L"/a/one.xml", L"/a/two.xml"});
    answerer.AnswerFiles({L"/a/one.xml", L"/a/two.xml"});
    CFileDialog many(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, L"XML Files (*.xml)|*.xml|All Files (*.*)|*.*||");
    ASSERT_EQ(many.DoModal(), IDOK);
    EXPECT_EQ(many.GetPathNames(), (std::vector<CString>{L"/a/one.xml", L"/a/two.xml"}));
    CFileDialog one(TRUE, nullptr, nullptr, 0, L"XML file (*.xml)|*.xml|");
    ASSERT_EQ(one.DoModal(), IDOK);
    EXPECT_EQ(one.GetPathNames(), (std::vector<CString>{L"/a/one.xml"}));
}

// Each kind of dialog runs twice from the same starting value: once answered, to show that the
// value is replaced, and once cancelled, to show that it stays.
TEST(FolderAndColorDialogTest, AnswersAndCancelKeepTheStartingValue) {
    CScriptedAnswerer answerer;
    answerer.AnswerFolder(L"/srv/plans");
    answerer.CancelFolder();
    answerer.AnswerColor(RGB(10, 20, 30));
    answerer.CancelColor();

    CFolderDialog chosen(L"Select Folder", L"/home/user");
    ASSERT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetFolderPath(), L"/srv/plans");
    CFolderDialog cancelled(L"Select Folder", L"/home/user");
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetFolderPath(), L"/home/user");
    EXPECT_EQ(answerer.m_folderDialogs[0].title, L"Select Folder");
    EXPECT_EQ(answerer.m_folderDialogs[0].initialFolder, L"/home/user");

    CColorDialog colour(RGB(255, 0, 0), CC_FULLOPEN | CC_ANYCOLOR);
    ASSERT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(10, 20, 30));
    CColorDialog kept(RGB(255, 0, 0), CC_FULLOPEN);
    EXPECT_EQ(kept.DoModal(), IDCANCEL);
    EXPECT_EQ(kept.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(answerer.m_colorDialogs[0].initial, RGB(255, 0, 0));
    EXPECT_TRUE(answerer.m_colorDialogs[0].flags & CC_FULLOPEN);
    EXPECT_EQ(answerer.m_unanswered, 0);
}

}  // namespace
