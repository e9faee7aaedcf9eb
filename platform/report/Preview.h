#pragma once
// The modal print preview: "Report Preview", 850 by 1000 at zoom 100, with
// page navigation, zoom and a print button. Pages are painted as they are shown.
#include "platform/report/Document.h"

#include <QDialog>
#include <functional>

class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report {

class PageView;

class Preview : public QDialog {
    Q_OBJECT
public:
    explicit Preview(const Document& document, QWidget* parent = nullptr);
    ~Preview() override;

    // Shows the document modally: through the hook when one is set (tests),
    // else in a Preview's own modal loop.
    static void ShowModal(const Document& document, QWidget* parent = nullptr);
    // Returns the hook it replaces; an empty hook restores the modal loop.
    static std::function<void(const Document&)> SetHook(std::function<void(const Document&)> hook);

    // What the print button does; by default the printer dialog, then printing.
    std::function<void(const Document&)> OnPrint;

    int CurrentPage() const { return page_; } // from 0
    int Zoom() const;
    void ShowPage(int index);
    void SetZoom(int percent);

private:
    void Update();
    void PrintClicked();

    const Document& document_;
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
