#pragma once
// Where a layout hands its pages: each page as it is finished, in order. The
// layout keeps no page after handing it over, so a printer or a PDF file
// holds one page at a time, not the document.
#include "platform/report/Document.h"

namespace report {

class PageSink {
public:
    virtual ~PageSink() = default;
    // A finished page, numbered from 1 within its layout pass. The sink copies
    // what it keeps; the page is gone once this returns.
    virtual void TakePage(const Page& page, int number) = 0;
};

// Keeps every page: the whole document, for tests, the designer and the
// outputs that are handed a document.
class DocumentSink : public PageSink {
public:
    explicit DocumentSink(Document& document) : document_(document) {}
    void TakePage(const Page& page, int) override { document_.pages.push_back(page); }

private:
    Document& document_;
};

// Keeps no page: counts them (the preview's first pass).
class CountingSink : public PageSink {
public:
    void TakePage(const Page&, int) override { ++pages_; }
    int Pages() const { return pages_; }

private:
    int pages_ = 0;
};

} // namespace report
