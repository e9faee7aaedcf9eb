#pragma once
// TfmSELECTGRID ("Select Loans"): the marking grid of the multiple
// statements. Every loan of the data module's loan table, in key order;
// only "Selected" can be changed, to "Y" or "N", and each change is posted
// at once inside the grid's transaction. OK and Cancel both commit the marks
// made; Cancel leaves EntryCancelled at 1, so nothing prints.
#include "shared/editform.h"

class TdmLOANS;
struct MainVariables;
namespace forms { class DBGrid; class Label; }

namespace brevanta {

class TfmSELECTGRID : public TfmEditForm {
    Q_OBJECT
public:
    TfmSELECTGRID(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
    ~TfmSELECTGRID() override;

    forms::Label* Label1 = nullptr;  // "Set Selected to Y to Print Customer Statement"
    forms::DBGrid* DBGrid1 = nullptr;

    void FormCreate();

protected:
    void BitBtn1Click() override;
    void BitBtn2Click() override;

private:
    void CommitMarks();

    TdmLOANS& dm_;
    MainVariables& vars_;
};

} // namespace brevanta
