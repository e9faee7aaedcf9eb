#pragma once
// TrfOPERATIONS06 and TrfOPERATIONS06BB, "Credit Rating Trial Balance By
// CoBorrower": the credit rating lines once per coborrower of every open
// loan (a loan with two coborrowers prints twice).
#include "shared/FamilyReport.h"

class TdmLOANS;

class TrfOPERATIONS06 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfOPERATIONS06(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfOPERATIONS06(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfOPERATIONS06(QString(), app, dm, parent) {}

    db::Query& dbCREDITBYCOBORROWER;
};

using TrfOPERATIONS06BB = reports::ReportMember<TrfOPERATIONS06, "BB">;
