#pragma once
// TCRFORM (caption "Drovane"): the company and the activity date, then one
// run: the credit-bureau file "DVNmmddyy_code.TXT" written into the current
// working folder from the company's loans. It reads only: nothing is written
// to the database and no transaction is opened. Shown modally from its own
// create handler; every way out ends the program.
#include "interfaces/common/CompanyPicker.h"
#include "interfaces/common/InterfaceClock.h"
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/drovane/DROVANEDATA.h"

#include <QDate>
#include <QString>
#include <memory>

class TdmLOANS;
namespace forms {
class Button;
class DBEdit;
class DBLookupComboBox;
class Edit;
class Label;
}

namespace drovane {

class TCRFORM : public interfaces::InterfaceDialog {
    Q_OBJECT
public:
    TCRFORM(forms::Application& app, TdmLOANS& dm, const interfaces::Clock& clock, QWidget* parent = nullptr);

    forms::Label* laCompany = nullptr;
    forms::DBEdit* deCompanyCode = nullptr;
    forms::DBLookupComboBox* dcCompanyName = nullptr;
    forms::Label* laActivityDate = nullptr;
    forms::Edit* deActivityDate = nullptr;
    forms::Label* laCreates = nullptr;
    forms::Label* laFilePath = nullptr;
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;

    // Today's date, then the dialog shown modally: the program's work
    // happens while it is open.
    void FormCreate();
    // The run.
    void OKBtnClick();
    void CancelBtnClick();
    void FormClose(forms::CloseAction& action);

    // "DVN" + mmddyy + "_" + the company's code as file names carry it + ".TXT".
    static QString FileName(const QDate& activityDate, const QString& companyCode);

    DrovaneQueries& Queries() { return queries_; }

private:
    void WriteFile(const QString& companyCode, const QDate& activityDate);

    TdmLOANS& dm_;
    const interfaces::Clock& clock_;
    DrovaneQueries queries_;
    std::unique_ptr<interfaces::CompanyPicker> picker_;
};

} // namespace drovane
