#pragma once
// TfmINVESTORACTIVITYADD: "Investor Account Activity", a new activity row of
// an investor, added through IACT (the activity description on the
// reference add form). The activity is chosen from the list; the code box
// beside it only shows the code chosen.
#include "service/transactions/INVESTORACTIVITYLIST.h"
#include "shared/MainVariables.h"

class TfmINVESTORACTIVITYADD : public reference::NamedAddForm<TpfINVESTORACTIVITYLIST, "fmINVESTORACTIVITYADD"> {
public:
    TfmINVESTORACTIVITYADD(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    void FormCreate();  // RetryEntry 0, EntryCancelled 1, the start values, no activity chosen
    void BitBtn1Click() override { NamedForm::BitBtn1Click(); }  // OK: checks and adds
    void BitBtn2Click() override { NamedForm::BitBtn2Click(); }  // Cancel
    using NamedForm::PrintBtnClick;                              // the listing of every investor's rows
};
