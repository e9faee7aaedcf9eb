#pragma once
// TfmReferenceEditForm: the maintenance form of any reference table, built
// from its description: data-aware boxes over the table's data source (keys
// read-only), the navigator without Insert, OK writing the current row back.
// A write that fails is reported in the default error box and the form stays
// open with its edits, so nothing typed is lost; the command's transaction
// holds every row written or deleted until the command ends it.
#include "shared/tables/ReferenceForm.h"

#include <functional>
#include <memory>

class TfmReferenceEditForm : public TfmReferenceForm {
    Q_OBJECT
public:
    TfmReferenceEditForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                         const QString& name, ListingFactory listing = {}, QWidget* parent = nullptr);
    ~TfmReferenceEditForm() override;

    void FormCreate();
    // The listing, then back to the row being edited (the report walks the table).
    void PrintBtnClick() override;

protected:
    // Runs WRITE; a write that fails is reported in the default error box and
    // the form stays open with the edits (false).
    bool WriteKeepingEntries(const std::function<void()>& write);
    void BitBtn1Click() override;
    void BitBtn2Click() override;

private:
    class NewPassword;
    void CreateBoxes();
    db::Table& Maintained() const;
    // Puts the current row into editing; an empty table is left as it is.
    void BeginEditing();

    std::vector<std::unique_ptr<NewPassword>> passwords_;
};
