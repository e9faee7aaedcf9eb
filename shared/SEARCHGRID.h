#pragma once
// TfmSEARCHGRID: the loan picker after a last-name search that matched
// several loans. It lists every loan whose last name begins with
// SelectedLastName, in any case, by last name, first name, middle initial and
// loan number.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "shared/LoanPicker.h"

class TdmLOANS;

class TfmSEARCHGRID : public TfmLoanPicker {
    Q_OBJECT
public:
    TfmSEARCHGRID(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                  QWidget* parent = nullptr);
    ~TfmSEARCHGRID() override;

    db::Query quSearch;
    db::DataSource dsSearch;

    void FormCreate();
};
