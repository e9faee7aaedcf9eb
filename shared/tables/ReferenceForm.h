#pragma once
// TfmReferenceForm: what the add form and the maintenance form of a reference
// table share: the table's description, the caption, the print button that
// previews the member's listing, and the rows of labelled boxes on paTop.
#include "shared/tables/ReferenceTable.h"
#include "shared/editform.h"

#include <functional>
#include <memory>

class TfmReferenceListing;
namespace forms { class Button; }
namespace forms { class LabelledRows; }

using ListingFactory = std::function<std::unique_ptr<TfmReferenceListing>(const reference::FormContext&)>;

class TfmReferenceForm : public TfmEditForm {
    Q_OBJECT
public:
    // LISTING makes the member's named listing; empty: the generic one.
    TfmReferenceForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                     const QString& name, ListingFactory listing, QWidget* parent);
    ~TfmReferenceForm() override;

    const reference::ReferenceTable& Table() const { return table_; }
    forms::Button* PrintBtn = nullptr;

    // Creates the listing, shows its report in the modal preview and frees it,
    // also when the preview fails.
    virtual void PrintBtnClick();

protected:
    // Where the rows of boxes go: a scrolling area on paTop.
    QWidget* Entries() const { return entries_; }
    // Places the rows and sizes paTop and the form to them; a form with more
    // rows than a 1024x768 screen holds scrolls them.
    void FitRows(forms::LabelledRows& rows);

    reference::FormContext context_;
    const reference::ReferenceTable& table_;

private:
    ListingFactory listing_;
    QWidget* entries_ = nullptr;
};
