#pragma once
// TrfOPERATIONS11, "Investor Information": every investor on a page of its
// own, its block, then the headings of its loans (printed also when it has
// none) and a line per investor-loan row.
#include "platform/db/Table.h"
#include "shared/reportform.h"

#include <memory>

class TdmLOANS;
namespace report { class DataSetCursor; }

class TrfOPERATIONS11 : public TfmReportForm {
    Q_OBJECT
public:
    TrfOPERATIONS11(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    ~TrfOPERATIONS11() override;

    db::Table dbInvestors;       // INVESTORS in key order
    db::Table dbInvestorLoans;   // INVESTORLOANS, the rows of each investor

private:
    std::unique_ptr<report::DataSetCursor> loans_;
};
