#pragma once
// The pages a preview shows: a laid-out document, or a report laid out as
// the pages are reached.
#include "platform/report/Document.h"

#include <QDateTime>
#include <deque>
#include <memory>

class QPrinter;

namespace report {

class Layout;
class Report;

class PageSource {
public:
    virtual ~PageSource() = default;
    virtual QString Title() const = 0;
    virtual int PageCount() const = 0;
    // The page at INDEX (from 0, below PageCount()); it stays valid while
    // the source lives.
    virtual const Page& PageAt(int index) = 0;
    // How many pages are laid out and kept.
    virtual int PagesKept() const = 0;
    // Prints every page on the printer as it is set up (PrintDocument, PrintReport).
    virtual void Print(QPrinter& printer) = 0;
};

// Pages of a document laid out already.
class DocumentPages : public PageSource {
public:
    explicit DocumentPages(const Document& document) : document_(document) {}
    QString Title() const override { return document_.title; }
    int PageCount() const override { return document_.PageCount(); }
    const Page& PageAt(int index) override { return document_.GetPage(index); }
    int PagesKept() const override { return document_.PageCount(); }
    void Print(QPrinter& printer) override;

private:
    const Document& document_;
};

// A report's pages: a first pass counts them, keeping none; pages are then
// laid out as they are asked for, and kept. Printing lays the report out
// again straight onto the printer. Every pass prints the same date and time.
// The report and its data must outlive the source and not move meanwhile.
class ReportPages : public PageSource {
public:
    explicit ReportPages(Report& report);
    ~ReportPages() override;
    QString Title() const override;
    int PageCount() const override { return count_; }
    const Page& PageAt(int index) override;
    int PagesKept() const override { return int(kept_.size()); }
    void Print(QPrinter& printer) override;

private:
    class Keeper;

    Report& report_;
    QDateTime whenBefore_;
    int count_ = 0;
    std::deque<Page> kept_; // a deque: the pages shown keep their place
    std::unique_ptr<Keeper> keeper_;
    std::unique_ptr<Layout> layout_;
};

} // namespace report
