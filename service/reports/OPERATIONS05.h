#pragma once
// TrfOPERATIONS05 and TrfOPERATIONS05BB, "Credit Rating Trial Balance By
// Customer": every open loan on two lines, the borrower with the bank status
// above the loan's figures. The coborrower family (OPERATIONS06.h) prints
// the same two lines.
#include "shared/FamilyReport.h"

class TdmLOANS;

class TrfOPERATIONS05 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfOPERATIONS05(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfOPERATIONS05(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfOPERATIONS05(QString(), app, dm, parent) {}

    db::Query& dbCREDITBYCUSTOMER;
};

using TrfOPERATIONS05BB = reports::ReportMember<TrfOPERATIONS05, "BB">;

namespace reports {
// The credit rating columns, totals and the bank status lookup on FORM, the
// name of NAMEFIELD over HEADING on the first line of each loan; the query
// is opened. The bank status table is opened for its lookup.
void LayOutCreditRating(TrfFamilyReport& form, TdmLOANS& dm, const QString& nameField, const QString& heading);
} // namespace reports
