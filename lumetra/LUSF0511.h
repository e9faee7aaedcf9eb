#pragma once
// The investor information report of Lumetra: the sheet of the investor in
// SelectedLoan with its shares in loans (TvfVIEW06LN of service), under the
// two names Lumetra gives it: TrfLUSF0511, "View Investor Information", and
// TrfINVESTORLOANSLIST, the print of the new investor loan form.
#include "service/VIEW06LN.h"

namespace lumetra {

class TrfLUSF0511 : public TvfVIEW06LN {
    Q_OBJECT
public:
    TrfLUSF0511(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr)
        : TvfVIEW06LN(app, dm, vars, parent) {
        setObjectName(QStringLiteral("rfLUSF0511"));
    }
};

class TrfINVESTORLOANSLIST : public TvfVIEW06LN {
    Q_OBJECT
public:
    TrfINVESTORLOANSLIST(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr)
        : TvfVIEW06LN(app, dm, vars, parent) {
        setObjectName(QStringLiteral("rfINVESTORLOANSLIST"));
    }
};

} // namespace lumetra
