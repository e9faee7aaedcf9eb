#pragma once
// The modal print preview: "Report Preview", 850 by 1000 at zoom 100, with
// page navigation, zoom and a print button. Pages are painted as they are
// shown. A report's pages are counted first, so "Page 1 of M" shows at once,
// then laid out as the user reaches them. Given the program's printer (the
// one Printer Setup chose), the print button prints there, with that
// printer's copies and paper, by laying the report out again.
#include "platform/report/Document.h"
#include "platform/report/PreviewPages.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report {

class PageView;
class Report;

class Preview : public QDialog {
    Q_OBJECT
public:
    // PRINTER, when given, must outlive the preview.
    explicit Preview(const Document& document, QWidget* parent = nullptr, QPrinter* printer = nullptr);
    // PAGES must outlive the preview.
    explicit Preview(PageSource& pages, QWidget* parent = nullptr, QPrinter* printer = nullptr);
    ~Preview() override;

    // Shows the document modally: through a hook when one is set (tests),
    // else in a Preview's own modal loop. The print button prints on PRINTER.
    static void ShowModal(const Document& document, QWidget* parent = nullptr, QPrinter* printer = nullptr);
    // Shows the report modally, its pages laid out as they are reached (the
    // hook, when set, is handed the whole document). Shows nothing and
    // returns 0 when the report has no pages; else returns its page count.
    static int ShowModal(Report& report, QWidget* parent = nullptr, QPrinter* printer = nullptr);
    // Returns the hook it replaces; an empty hook restores the modal loop.
    // This hook receives the document only; no Preview is made.
    static std::function<void(const Document&)> SetHook(std::function<void(const Document&)> hook);
    // Hands the Preview that ShowModal makes to the hook in place of its modal
    // loop, so a test can use it as the user would (page, press "Print").
    static std::function<void(Preview&)> SetDialogHook(std::function<void(Preview&)> hook);

    // What the print button does: on the printer given, straight away, as it
    // is set up (printer, copies, paper); without one, the printer dialog first.
    std::function<void(PageSource&)> OnPrint;
    QPrinter* Printer() const { return printer_; }
    PageSource& Pages() const { return pages_; }

    int CurrentPage() const { return page_; } // from 0
    int Zoom() const;
    void ShowPage(int index);
    void SetZoom(int percent);

private:
    void Update();
    void PrintClicked();

    std::unique_ptr<PageSource> own_;
    PageSource& pages_;
    QPrinter* printer_ = nullptr;
    int page_ = 0;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QSpinBox* zoom_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* prior_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
};

} // namespace report
