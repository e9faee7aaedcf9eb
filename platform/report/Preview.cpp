/*
 * Runs a dialog that pulls one page at a time from a PageSource and paints it in a child widget.
 * Page and zoom changes end in Update, which fetches the current page and then sets view, label
 * and buttons from what the source reports afterwards. Printing goes through the replaceable
 * OnPrint, which gets the same source. Both ShowModal functions first try a program-wide hook that
 * takes a whole document, and only without one build the dialog.
 */
#include "platform/report/Preview.h"

#include "platform/printing/PrinterSetup.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrinterOutput.h"
#include "platform/report/Report.h"
#include "platform/text/Exception.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace report {

namespace {
std::function<void(const Document&)>& Hook()
{
    static std::function<void(const Document&)> hook;
    return hook;
}

std::function<void(Preview&)>& DialogHook()
{
    static std::function<void(Preview&)> hook;
    return hook;
}
} // namespace

// Paints one page at the zoom; nothing is drawn for pages not shown.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("pvPage")); }
    void Show(const Page* page, int zoom)
    {
        // Only the pointer is kept, so the page must stay in place until the next Show; PageSource
        // promises that while it lives.
        page_ = page;
        zoom_ = zoom;
        const double dpm = DotsPerMm();
        // Fractions of a pixel are cut off: 210 by 297 mm at 96 dots per inch and zoom 100 gives
        // 793 by 1122. Null shrinks the widget to nothing.
        setFixedSize(page ? QSize(int(page->width * dpm), int(page->height * dpm)) : QSize(0, 0));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!page_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(rect(), Qt::white);
        PaintPage(painter, *page_, DotsPerMm());
    }

private:
    // Pixels per millimetre: 96 dots per inch give about 3.78 at zoom 100 and 7.56 at 200. Sizing
    // and painting both use it, so the drawing fits the widget.
    double DotsPerMm() const { return logicalDpiX() / 25.4 * zoom_ / 100.0; }
    const Page* page_ = nullptr;
    int zoom_ = 100;
};

Preview::Preview(const Document& document, QWidget* parent, QPrinter* printer)
    : Preview(*new DocumentPages(document), parent, printer)
{
    // Takes ownership of the DocumentPages made in the initialiser list, once the other
    // constructor has bound pages_. A source passed in by a caller leaves own_ null and stays the
    // caller's. DocumentPages refers to the document without copying it, so the document must
    // outlive the dialog.
    own_.reset(&pages_);
}

Preview::Preview(PageSource& pages, QWidget* parent, QPrinter* printer)
    : QDialog(parent), pages_(pages), printer_(printer)
{
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Report Preview"));
    resize(850, 1000);

    auto* tools = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        tools->addWidget(b);
        return b;
    };
    first_ = button("btFirst", QStringLiteral("|<"));
    prior_ = button("btPrior", QStringLiteral("<"));
    next_ = button("btNext", QStringLiteral(">"));
    last_ = button("btLast", QStringLiteral(">|"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("laPage"));
    tools->addWidget(pageLabel_);
    tools->addSpacing(20);
    tools->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    zoom_ = new QSpinBox(this);
    zoom_->setObjectName(QStringLiteral("seZoom"));
    zoom_->setRange(10, 400);
    zoom_->setSingleStep(10);
    zoom_->setSuffix(QStringLiteral("%"));
    zoom_->setValue(100);
    tools->addWidget(zoom_);
    tools->addStretch();
    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("btPrint"));
    tools->addWidget(print);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btClose"));
    tools->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll_, 1);

    connect(first_, &QToolButton::clicked, this, [this] { ShowPage(0); });
    connect(prior_, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { ShowPage(pages_.PageCount() - 1); });
    // Connected after setValue(100), so no Update runs before the one that ends the constructor,
    // when the widgets all exist.
    connect(zoom_, &QSpinBox::valueChanged, this, [this] { Update(); });
    connect(print, &QPushButton::clicked, this, &Preview::PrintClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    OnPrint = [this](PageSource& pages) {
        // The program's printer was chosen at Printer Setup: no second choice
        // here, unless it is no usable printer yet. Cancel prints nothing.
        std::unique_ptr<QPrinter> own;
        QPrinter* printer = printer_;
        if (!printer) {
            // Lives for this one click; printer_ stays null, so the next click asks again.
            own = printing::NewProgramPrinter();
            if (!printing::ShowSetup(*own, this))
                return;
            printer = own.get();
        }
        if (!printing::EnsureUsable(*printer, this))
            return;
        try {
            // For a report this drops the paused layout pass. Pages already kept stay valid, and
            // the next one not yet kept starts a new pass.
            pages.Print(*printer);
        } catch (const text::Exception& e) {
            // A slot must not let the exception into the event loop.
            QMessageBox::critical(this, windowTitle(), e.Message() + QLatin1Char('.'));
        }
    };
    Update();
}

Preview::~Preview() = default;

int Preview::Zoom() const { return zoom_->value(); }

void Preview::ShowPage(int index)
{
    // With 5 pages, index 7 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0
    // when there are no pages.
    page_ = std::clamp(index, 0, std::max(0, pages_.PageCount() - 1));
    Update();
}

// The spin box holds the value within 10 to 400, and its change signal runs Update; setting the
// same value again repaints nothing.
void Preview::SetZoom(int percent) { zoom_->setValue(percent); }

void Preview::Update()
{
    const Page* page = nullptr;
    try {
        if (pages_.PageCount() > 0)
            page = &pages_.PageAt(page_);
    } catch (const text::Exception& e) {
        // A slot must not let the exception into the event loop.
        QMessageBox::critical(this, windowTitle(), e.Message() + QLatin1Char('.'));
    }
    // Read after PageAt, which may lower the count when the rows have changed. If 5 pages were
    // counted but only 3 now come out, asking for index 4 yields the third page, the count drops
    // to 3, page_ to 2, and the label reads "Page 3 of 3".
    const int count = pages_.PageCount();
    page_ = std::clamp(page_, 0, std::max(0, count - 1));
    view_->Show(page, zoom_->value());
    pageLabel_->setText(count ? QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(count)
                              : QStringLiteral("No pages"));
    first_->setEnabled(page_ > 0);
    prior_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    last_->setEnabled(page_ + 1 < count);
}

void Preview::PrintClicked()
{
    if (OnPrint && pages_.PageCount() > 0)
        OnPrint(pages_);
}

void Preview::ShowModal(const Document& document, QWidget* parent, QPrinter* printer)
{
    if (Hook()) {
        Hook()(document);
        return;
    }
    Preview preview(document, parent, printer);
    if (DialogHook())
        DialogHook()(preview);
    else
        preview.exec();
}

int Preview::ShowModal(Report& report, QWidget* parent, QPrinter* printer)
{
    if (Hook()) {
        const Document document = report.Prepare();
        if (document.PageCount() > 0)
            Hook()(document);
        return document.PageCount();
    }
    // Declared before the dialog so that it outlives it; its destructor gives the report back its
    // earlier print date.
    ReportPages pages(report);
    if (pages.PageCount() == 0)
        return 0;
    Preview preview(pages, parent, printer);
    if (DialogHook())
        DialogHook()(preview);
    else
        preview.exec();
    // Read after the dialog closes, so it can be lower than at opening if paging found fewer rows.
    return pages.PageCount();
}

std::function<void(const Document&)> Preview::SetHook(std::function<void(const Document&)> hook)
{
    return std::exchange(Hook(), std::move(hook));
}

std::function<void(Preview&)> Preview::SetDialogHook(std::function<void(Preview&)> hook)
{
    return std::exchange(DialogHook(), std::move(hook));
}

} // namespace report
