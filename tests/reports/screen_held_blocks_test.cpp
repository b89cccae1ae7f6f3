// The blocks of a long report past its first screens as the browser gets them: held back as text
// at first, put in place in their order once the page has drawn, and in place at once for what
// needs the whole report (print, select all and copy) even while the page is still putting them.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <optional>

#include "model/entities_as_read.h"
#include "platform/core/load_res_string.h"
#include "report_page_fixture.h"
#include "resource_ids.h"

namespace {

constexpr const wchar_t* kHeldLeft = L"String(document.querySelectorAll('.screen-held').length)";

// The page with every held block's markup written in its placeholder's place.
CString WithBlocksInPlace(const CString& page) {
    std::wstring text = page.str();
    const std::wstring open = L"<div class=\"screen-held\"", script = L"<script type=\"text/html\">",
                       close = L"</script></div>";
    for (std::size_t at = text.find(open); at != std::wstring::npos; at = text.find(open, at)) {
        const std::size_t markup = text.find(script, at) + script.size();
        const std::size_t end = text.find(close, markup);
        text = text.substr(0, at) + text.substr(markup, end - markup) + text.substr(end + close.size());
    }
    return CString(text);
}

// The page as it stands before the page's script has put any held block in place: the script's
// turns of placing do nothing (a later declaration of a function replaces the earlier one).
CString WithPlacingStopped(const CString& page) {
    CString stopped = page;
    const int body = stopped.Find(L'>', stopped.Find(L"<body")) + 1;
    stopped.Insert(body, L"<script>function vornPlaceHeldInTurns() {}</script>");
    return stopped;
}

class ScreenHeldBlocksTest : public ReportPageTest {
protected:
    // The report of every class and every day, whose later blocks the page holds back.
    void ShowLongReport(UINT command) {
        Page().m_entityIds = FirstOfType(0, 100);
        Page().m_dayIndexes.clear();
        for (int d = 0; d < Data().m_nDays; ++d) {
            Page().m_dayIndexes.push_back(d);
            Data().m_bReportSwitches[d] = 1;
        }
        Command(command);
        ASSERT_NE(Page().m_html.Find(L"class=\"screen-held\""), -1) << "the report holds no block back";
    }
    CHtmlCtrl& Browser() { return Page().GetBrowser(); }
    // Writes the page into the browser, as the report page does, and waits for it to draw.
    void Write(const CString& page) {
        ASSERT_EQ(Browser().WriteHtml(page, vorn_test::kPatienceMs), S_OK);
        WaitForFrames();
    }
    // The matches of the text that the browser's find in page counts.
    int Found(const QString& text) {
        std::optional<int> matches;
        Browser().GetBrowser()->page()->findText(text, {}, [&matches](const QWebEngineFindTextResult& result) {
            matches = result.numberOfMatches();
        });
        EXPECT_TRUE(vorn_test::ProcessEventsUntil([&matches] { return matches.has_value(); }));
        Browser().GetBrowser()->page()->findText(QString());
        return matches.value_or(-1);
    }
    // Each entity page's title, in the order the lists show the chosen classes.
    QStringList EntityPageTitles() {
        QStringList titles;
        const QString plan = QString::fromStdWString(LoadResString(IDS_REPORT_PLAN).GetString()) + QStringLiteral(" - ");
        const std::vector<int>& chosen = Page().m_entityIds;
        for (const CEntity& entity : EntitiesAsRead(Data()))
            if (std::find(chosen.begin(), chosen.end(), entity.m_nId) != chosen.end())
                titles.push_back(plan + QString::fromStdWString(entity.m_strName.GetString()));
        return titles;
    }
};

bool InOrder(const QString& text, const QStringList& parts) {
    qsizetype from = 0;
    for (const QString& part : parts) {
        from = text.indexOf(part, from);
        if (from < 0) return false;
        from += part.size();
    }
    return true;
}

// Once the page has drawn, every held block comes into its place: the page reads as the same
// page with every block written in place, and the browser's find in page finds the last of them.
TEST_F(ScreenHeldBlocksTest, EveryHeldBlockComesInPlaceInItsOrderOnceThePageHasDrawn) {
    for (const UINT command : {ID_REPORT_ENTITY_PAGES, ID_REPORT_DAY_PAGES, ID_REPORT_GRID_ROWS, ID_REPORT_GRID_COLUMNS}) {
        SCOPED_TRACE(LoadCommandName(command).ToUtf8());
        ShowLongReport(command);
        const CString report = Page().m_html;
        const CString placed = ShownText();
        EXPECT_EQ(Eval(kHeldLeft), L"0");
        if (command == ID_REPORT_ENTITY_PAGES) {
            const QStringList titles = EntityPageTitles();
            EXPECT_TRUE(InOrder(QString::fromStdWString(placed.GetString()), titles));
            EXPECT_EQ(Found(titles.back()), 1);
        }
        Write(WithBlocksInPlace(report));
        ASSERT_EQ(Eval(kHeldLeft), L"0");
        EXPECT_TRUE(placed == ShownText()) << "the page with its blocks put in place reads otherwise than written so";
    }
}

// Print and copy take the whole report while the page has not put its held blocks in place yet:
// every entity page prints and is copied, in its order.
TEST_F(ScreenHeldBlocksTest, PrintAndCopyTakeTheBlocksNotYetInPlace) {
    ShowLongReport(ID_REPORT_ENTITY_PAGES);
    const QStringList titles = EntityPageTitles();
    Write(WithPlacingStopped(Page().m_html));
    ASSERT_NE(Eval(kHeldLeft), L"0") << "the blocks were put in place before the print";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("held.pdf"));
    ASSERT_TRUE(Browser().PrintToPdf(CString(pdf.toStdWString()), vorn_test::kPatienceMs));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(InOrder(printed, titles)) << "printed:\n" << printed.right(400).toStdString();

    Write(WithPlacingStopped(Page().m_html));
    ASSERT_NE(Eval(kHeldLeft), L"0");
    QGuiApplication::clipboard()->clear();
    frame->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    const auto copied = [] { return QGuiApplication::clipboard()->mimeData(); };
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([&copied] { return copied() && copied()->hasText(); }));
    EXPECT_TRUE(InOrder(copied()->text().simplified(), titles));
}

}  // namespace
