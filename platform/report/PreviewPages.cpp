#include "platform/report/PreviewPages.h"

#include "platform/report/Layout.h"
#include "platform/report/PrinterOutput.h"
#include "platform/report/Report.h"
#include "platform/text/Exception.h"

#include <QPrinter>

namespace report {

void DocumentPages::Print(QPrinter& printer) { PrintDocument(document_, printer); }

// Keeps the pages of a layout pass after the first SKIP, which are kept already.
class ReportPages::Keeper : public PageSink {
public:
    Keeper(std::deque<Page>& kept, int skip) : kept_(kept), skip_(skip) {}
    void TakePage(const Page& page, int number) override
    {
        if (number > skip_)
            kept_.push_back(page);
    }

private:
    std::deque<Page>& kept_;
    int skip_;
};

ReportPages::ReportPages(Report& report) : report_(report), whenBefore_(report.PrintDateTime())
{
    if (!whenBefore_.isValid())
        report_.SetPrintDateTime(QDateTime::currentDateTime());
    CountingSink counting;
    count_ = report_.Render(counting);
}

ReportPages::~ReportPages()
{
    layout_.reset();
    report_.SetPrintDateTime(whenBefore_);
}

QString ReportPages::Title() const { return report_.title; }

const Page& ReportPages::PageAt(int index)
{
    if (index < 0 || index >= count_)
        throw text::Exception(QStringLiteral("Page %1 does not exist; the report has %2 pages").arg(index + 1).arg(count_));
    if (index < int(kept_.size()))
        return kept_[size_t(index)];
    if (!layout_) {
        // A new pass (the first, or the one after printing moved the data):
        // it passes over the pages kept already.
        keeper_ = std::make_unique<Keeper>(kept_, int(kept_.size()));
        layout_ = std::make_unique<Layout>(report_, *keeper_, std::function<void(int)>{});
    }
    while (index >= int(kept_.size()) && layout_->Step()) {
    }
    if (index >= int(kept_.size())) {
        // The rows changed since they were counted: the pages laid out are all there are.
        count_ = int(kept_.size());
        if (kept_.empty())
            throw text::Exception(QStringLiteral("The report '%1' has no pages any more").arg(report_.title));
        return kept_.back();
    }
    return kept_[size_t(index)];
}

void ReportPages::Print(QPrinter& printer)
{
    // Printing walks the same rows: the paused pass would lose its place.
    layout_.reset();
    keeper_.reset();
    PrintReport(report_, printer);
}

} // namespace report
