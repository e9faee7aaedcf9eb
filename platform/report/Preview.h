#pragma once
// The modal print preview: "Report Preview", 850 by 1000 at zoom 100, with
// page navigation, zoom and a print button. Pages are painted as they are shown.
// Given the program's printer (the one Printer Setup chose), the print button
// prints there, with that printer's copies and paper.
#include "platform/report/Document.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report {

class PageView;

class Preview : public QDialog {
    Q_OBJECT
public:
    // PRINTER, when given, must outlive the preview.
    explicit Preview(const Document& document, QWidget* parent = nullptr, QPrinter* printer = nullptr);
    ~Preview() override;

    // Shows the document modally: through a hook when one is set (tests),
    // else in a Preview's own modal loop. The print button prints on PRINTER.
    static void ShowModal(const Document& document, QWidget* parent = nullptr, QPrinter* printer = nullptr);
    // Returns the hook it replaces; an empty hook restores the modal loop.
    // This hook receives the document only; no Preview is made.
    static std::function<void(const Document&)> SetHook(std::function<void(const Document&)> hook);
    // Hands the Preview that ShowModal makes to the hook in place of its modal
    // loop, so a test can use it as the user would (page, press "Print").
    static std::function<void(Preview&)> SetDialogHook(std::function<void(Preview&)> hook);

    // What the print button does: on the printer given, straight away, as it
    // is set up (printer, copies, paper); without one, the printer dialog first.
    std::function<void(const Document&)> OnPrint;
    QPrinter* Printer() const { return printer_; }

    int CurrentPage() const { return page_; } // from 0
    int Zoom() const;
    void ShowPage(int index);
    void SetZoom(int percent);

private:
    void Update();
    void PrintClicked();

    const Document& document_;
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
