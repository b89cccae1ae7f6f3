/*
 * Builds a scrolling column of blank labels, one per page, and fills them from a zero-interval
 * timer through DrawNextPage. m_drawn is both the number of finished pages and the index of the
 * next label, so labels and pages must keep the same order. m_pages is a reference, so the
 * caller's pages must outlive the dialog. Print runs separately from this drawing and may be used
 * before all the pages are shown.
 */
#include "platform/ui/page_preview_dialog.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSizeF>
#include <QTimer>
#include <QVBoxLayout>


namespace {

QSize PagePixels(const CPreviewPages& pages, int i) {
    const QSizeF points = pages.pointSize(i);
    // A page without a usable size gets A4 proportions, 640 by 905. A page of 595 by 842 points
    // gives 640 * 842 / 595, rounded to 906.
    if (points.width() <= 0 || points.height() <= 0) return {CPagePreviewDialog::kPageWidth, CPagePreviewDialog::kPageWidth * 297 / 210};
    return {CPagePreviewDialog::kPageWidth, qRound(CPagePreviewDialog::kPageWidth * points.height() / points.width())};
}

}  // namespace

CPagePreviewDialog::CPagePreviewDialog(const CPrintQuestion& question, const CPreviewPages& pages, QWidget* parent)
    : QDialog(parent), m_question(question), m_pages(pages) {
    setWindowTitle(QString::fromStdWString(question.documentName.GetString()));
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);
    auto* sheet = new QWidget(scroll);
    auto* column = new QVBoxLayout(sheet);
    column->setSpacing(12);
    // Every page has its place from the start; each is filled when it is drawn.
    for (int i = 0; i < pages.count; ++i) {
        auto* label = new QLabel(sheet);
        label->setFixedSize(PagePixels(pages, i));
        label->setAutoFillBackground(true);
        label->setStyleSheet(QStringLiteral("background:white;"));
        column->addWidget(label, 0, Qt::AlignHCenter);
        m_labels.push_back(label);
    }
    column->addStretch();
    scroll->setWidget(sheet);
    layout->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QDialogButtonBox::Ok);
    print->setText(QObject::tr("&Print..."));
    buttons->addButton(QDialogButtonBox::Close);
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(kPageWidth + 80, 800);
    m_timer = new QTimer(this);
    // An interval of 0 fires once per pass of the event loop, so input is handled between two
    // pages.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] { DrawNextPage(); });
    if (pages.count > 0) m_timer->start();
}

void CPagePreviewDialog::DrawNextPage() {
    // The pass after the last page only stops the timer.
    if (m_drawn >= m_pages.count) {
        m_timer->stop();
        return;
    }
    QLabel* label = m_labels[static_cast<std::size_t>(m_drawn)];
    const qreal ratio = devicePixelRatioF();
    // The page is rendered in device pixels: at ratio 2 a 640 by 906 label asks for 1280 by 1812.
    // Setting the same ratio on the pixmap keeps its shown size at 640 by 906.
    QPixmap page = QPixmap::fromImage(m_pages.render(m_drawn, label->size() * ratio));
    page.setDevicePixelRatio(ratio);
    label->setPixmap(page);
    ++m_drawn;
}

void CPagePreviewDialog::Print() {
    QPrinter printer(QPrinter::HighResolution);
    if (!m_question.documentName.IsEmpty()) printer.setDocName(QString::fromStdWString(m_question.documentName.GetString()));
    // The dialog shows the sheets the pages are laid out on.
    if (m_pages.sheets.isValid()) printer.setPageLayout(m_pages.sheets);
    // The range is changed in a copy, so m_question stays as given for another try.
    CPrintQuestion question = m_question;
    question.minPage = 1;
    question.maxPage = m_pages.count;
    if (GetDialogAnswerer().AskPrint(question, printer) != IDOK) return;
    m_printed = m_pages.print(printer);
    // The preview closes only after a successful print; a cancelled or failed one leaves it open.
    if (m_printed) accept();
}
