#pragma once
// TfmBROKERCHECK: the check to the broker/dealer of SelectedLoan, the report
// "BrokerCheck" over RvDSBrokerCheck: the loan's row (quBorrowers) with its
// broker's payee and address (quBrokers), the borrower's name, the broker's
// address lines and the pay line of the broker fees. It prints while it is
// created.
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"

class TdmLOANS;
struct SelectionVariables;

namespace ornavel {

class TfmBROKERCHECK : public TfmReportRunner {
    Q_OBJECT
public:
    TfmBROKERCHECK(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr);

    db::Query quBorrowers;
    db::Query quBrokers;

    void quBorrowersCalcFields(db::DataSet& DataSet);
};

} // namespace ornavel
