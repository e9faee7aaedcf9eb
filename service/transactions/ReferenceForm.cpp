/*
 * Sets up what the reference-table forms share: the caption, the print button, the fit to the
 * laid-out rows, and the listing that the button previews.
 */
#include "service/transactions/ReferenceForm.h"

#include "platform/forms/Button.h"
#include "service/transactions/ReferenceLayout.h"
#include "service/transactions/ReferenceListing.h"

TfmReferenceForm::TfmReferenceForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                                   const QString& name, ListingFactory listing, QWidget* parent)
    : TfmEditForm(context.app, parent, name), context_(context), table_(table), listing_(std::move(listing)) {
    SetCaption(table.caption);
    PrintBtn = new forms::Button(paBottom, "PrintBtn", table.printCaption);
    PrintBtn->setGeometry(250, 6, 160, 25);
    PrintBtn->OnClick = [this] { PrintBtnClick(); };
}

TfmReferenceForm::~TfmReferenceForm() = default;

void TfmReferenceForm::FitRows(const reference::BoxRows& rows) {
    // Needs the final row count, so the rows are added first. Three rows give 16 + 75 = 91 pixels
    // for the top panel and 151 for the form.
    paTop->SetExtent(rows.Height());
    resize(width(), rows.Height() + 60);
}

void TfmReferenceForm::PrintBtnClick() {
    // An empty factory falls back to the generic listing. The pointer owns the listing, which is
    // destroyed when this handler returns.
    std::unique_ptr<TfmReferenceListing> listing =
        listing_ ? listing_(context_)
                 : std::make_unique<TfmReferenceListing>(context_, table_, QStringLiteral("pfReferenceListing"));
    listing->Preview();
}
