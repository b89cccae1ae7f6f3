// The print preview draws its pages one at a time while the event loop runs, and prints them
// through the print dialog's answer.
#include "platform/ui/page_preview_dialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QSizeF>

#include "platform/ui/scripted_answerer.h"
#include "platform/ui/test_support.h"

namespace {

// Supplies blank pages and counts how they are used. The callbacks made by Pages capture this
// object, so it must outlive the CPreviewPages and the dialog that holds them.
struct FakePages {
    int drawn = 0;
    std::vector<QString> printedTo;
    CPreviewPages Pages(int count) {
        CPreviewPages pages;
        pages.count = count;
        pages.pointSize = [](int) { return QSizeF(595, 842); };
        pages.render = [this](int, QSize pixels) {
            ++drawn;
            QImage page(pixels, QImage::Format_RGB32);
            page.fill(Qt::white);
            return page;
        };
        pages.print = [this](QPrinter& printer) {
            printedTo.push_back(printer.outputFileName());
            return true;
        };
        return pages;
    }
};

TEST(PagePreviewDialogTest, PagesAreDrawnAsTheLoopTurnsAndPrintGoesThroughThePrintDialog) {
    FakePages fake;
    const CPreviewPages pages = fake.Pages(30);
    CPrintQuestion question;
    question.documentName = L"Pages per person";
    CPagePreviewDialog dialog(question, pages, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pages per person"));
    // Nothing is drawn before the loop runs: the window shows at once.
    EXPECT_EQ(fake.drawn, 0);
    dialog.show();
    vorn_test::ProcessEventsUntil([&dialog] { return dialog.DrawnPages() >= 30; });
    EXPECT_EQ(dialog.DrawnPages(), 30);
    // Checked beside the dialog's own count: a figure above 30 here would mean that some page was
    // rendered more than once.
    EXPECT_EQ(fake.drawn, 30);

    QPushButton* print = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().contains(QStringLiteral("Print"))) print = button;
    ASSERT_NE(print, nullptr);
    CScriptedAnswerer answerer;
    // Answers are used in the order they are queued: the first click is cancelled, the second
    // prints to the file.
    answerer.CancelPrint();
    answerer.AnswerPrintToPdf(L"/tmp/preview.pdf");
    print->click();
    EXPECT_FALSE(dialog.Printed()) << "the print dialog was cancelled";
    print->click();
    EXPECT_TRUE(dialog.Printed());
    // One entry after two clicks shows that the cancelled one never reached the print callback.
    ASSERT_EQ(fake.printedTo.size(), 1u);
    EXPECT_EQ(fake.printedTo[0], QStringLiteral("/tmp/preview.pdf"));
    // The cancelled dialog is recorded too, hence two, and its page limit of 30 comes from the
    // count given to Pages.
    ASSERT_EQ(answerer.m_printDialogs.size(), 2u);
    EXPECT_EQ(answerer.m_printDialogs[0].maxPage, 30);
}

}  // namespace
