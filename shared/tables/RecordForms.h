#pragma once
// The add form and the editor of the records a loan has several of
// (coborrowers, vehicles, payment schedule phases), on the reference-table
// forms: the same descriptions, with what a record of one loan adds. The
// print button previews the record view of SelectedLoan instead of a
// listing. The editor shows the rows of SelectedLoan alone and starts,
// posts, cancels and ends through the record editing routines
// (shared/RecordEditing.h); a post that fails is reported, undoes only
// itself, and leaves the editor open with its entries, so rows posted before
// it in the same editor stay in the command's transaction.
#include "platform/forms/DBNavigator.h"
#include "shared/tables/ReferenceAddForm.h"
#include "shared/tables/ReferenceEditForm.h"

#include <functional>
#include <memory>
#include <vector>

class TfmReportForm;

// Makes the record view of SelectedLoan (created, its query open).
using RecordViewFactory = std::function<std::unique_ptr<TfmReportForm>(const reference::FormContext&)>;

// How the print button prints. AtOnce: the view of what is stored, the form
// stays open (service). AfterSave: the button, named PrintButton, runs OK's
// checks and save with PrintAfterSave 1 and closes the form with OK; the
// command prints once it has committed, and nothing prints from the form
// (Ornavel). OK and Cancel then clear PrintAfterSave.
enum class RecordPrint { AtOnce, AfterSave };

class TfmRecordAddForm : public TfmReferenceAddForm {
    Q_OBJECT
public:
    TfmRecordAddForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                     const QString& name, RecordViewFactory view, QWidget* parent = nullptr,
                     RecordPrint print = RecordPrint::AtOnce);

    // SelectedLoan := the first 10 characters of the loan box; the view of
    // the records already stored for it in the modal preview (AtOnce), or
    // the save with PrintAfterSave 1 (AfterSave).
    void PrintBtnClick() override;

protected:
    void BitBtn1Click() override;
    void BitBtn2Click() override;

private:
    RecordViewFactory view_;
    RecordPrint print_;
};

// What an editor of one loan's records is besides its description.
struct RecordEditing {
    QString keyField = QStringLiteral("LOAN");   // the filter and the key sought
    std::vector<forms::NavigateBtn> buttons;     // the navigator's buttons shown
    // OK posts nothing while the key box is empty or blank (the new empty row
    // of a loan without records).
    bool okSkipsBlankKey = false;
    // An editor without a record view prints this listing of the rows it
    // shows, and comes back to the row being edited.
    ListingFactory listing;
};

class TfmRecordEditForm : public TfmReferenceEditForm {
    Q_OBJECT
public:
    TfmRecordEditForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                      const QString& name, RecordEditing editing, RecordViewFactory view,
                      QWidget* parent = nullptr, RecordPrint print = RecordPrint::AtOnce);

    void FormCreate();
    // The view of SelectedLoan (else the listing), with what the open transaction holds.
    void PrintBtnClick() override;

protected:
    void BitBtn1Click() override;
    void BitBtn2Click() override;

private:
    db::Table& Edited() const;
    void Post();

    RecordEditing editing_;
    RecordViewFactory view_;
    RecordPrint print_;
};
