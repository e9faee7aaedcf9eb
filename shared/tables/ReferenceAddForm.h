#pragma once
// TfmReferenceAddForm: the add form of any reference table, built from its
// description. OK runs the member's checks in order (a refused entry leaves
// RetryEntry at 1 and the command shows the same form again), then calls the
// table's record-add procedure once with the boxes as typed and the values
// the checks read. The form never starts or ends a transaction.
#include "shared/tables/ReferenceForm.h"

#include "platform/db/Query.h"

#include <QVariant>
#include <map>
#include <memory>

class TfmReferenceAddForm : public TfmReferenceForm {
    Q_OBJECT
public:
    TfmReferenceAddForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                        const QString& name, ListingFactory listing = {}, QWidget* parent = nullptr);
    ~TfmReferenceAddForm() override;

    // What the boxes of FIELD stand for: the box as typed, a composed ZIP code
    // or telephone number, the code of a picker, the text of a drop-down.
    QString BoxText(const QString& field) const;

    void FormCreate();
    // A query of the description, by component name.
    db::Query& FormQuery(const QString& name) const;

protected:
    void BitBtn1Click() override;
    void BitBtn2Click() override;
    // What the last OK passed to the record-add procedure for PARAMETER.
    QVariant ParameterValue(const QString& name) const;

private:
    void CreateBoxes();
    // False when the check refused the entry (its message shown, RetryEntry 1).
    bool Passes(const reference::Check& check);
    void Refuse(const QString& message);
    void CallProcedure();

    std::map<QString, QVariant> read_;
    std::map<QString, std::unique_ptr<db::Query>> queries_;  // dates and numbers the checks read, by column
};
