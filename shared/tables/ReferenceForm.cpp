/*
 * Supplies the shell both entry forms are built on: a caption, a print button and a scrolling area
 * for the rows. A derived constructor adds its rows to that area and then calls FitRows, which
 * sizes the form.
 */
#include "shared/tables/ReferenceForm.h"

#include "platform/forms/Button.h"
#include "platform/forms/LabelledRows.h"
#include "platform/forms/ScrollPanel.h"
#include "shared/tables/ReferenceListing.h"

#include <QSize>
#include <algorithm>

// The description is held by reference and must outlive the form. The context is copied, but its
// members still refer to the program's own variables.
TfmReferenceForm::TfmReferenceForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                                   const QString& name, ListingFactory listing, QWidget* parent)
    : TfmEditForm(context.app, parent, name), context_(context), table_(table), listing_(std::move(listing)) {
    SetCaption(table.caption);
    PrintBtn = new forms::Button(paBottom, table.printButton, table.printCaption);
    PrintBtn->setGeometry(250, 6, 160, 25);
    // The call is virtual, so the maintenance form's override runs from this same button.
    PrintBtn->OnClick = [this] { PrintBtnClick(); };
    entries_ = forms::ScrollingClient(paTop);
}

TfmReferenceForm::~TfmReferenceForm() = default;

void TfmReferenceForm::FitRows(forms::LabelledRows& rows) {
    // The screen's height less the title bar and paBottom.
    constexpr int kMostRows = 768 - 30 - 60;
    constexpr int kScrollBar = 20;
    rows.Finish();
    const QSize size = rows.Size();
    const bool scrolls = size.height() > kMostRows;
    paTop->SetExtent(std::min(size.height(), kMostRows));
    // Rows 800 high exceed the limit of 678: paTop gets 678, the form 738, and 20 is added to the
    // rows' width for the scroll bar. The form never gets narrower than it is, except to stay
    // within 1024.
    resize(std::min(1024, std::max(width(), size.width() + (scrolls ? kScrollBar : 0))),
           std::min(size.height(), kMostRows) + 60);
}

void TfmReferenceForm::PrintBtnClick() {
    std::unique_ptr<TfmReferenceListing> listing =
        listing_ ? listing_(context_)
                 : std::make_unique<TfmReferenceListing>(context_, table_, QStringLiteral("pfReferenceListing"));
    listing->Preview();
}
