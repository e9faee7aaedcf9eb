#pragma once
// TACHFORM (form ACHFORM, caption "Sorbec"): the company and the ACH date,
// then one run for that company: ACHPAY for the day, the day's ACH payment
// rows of the company's loans read and written as the NACHA file, the file
// copied into "ACH Files" of the installation folder. Shown modally from its own create handler; every way
// out ends the program.
#include "interfaces/common/CompanyPicker.h"
#include "interfaces/common/InterfaceClock.h"
#include "interfaces/common/InterfaceProgram.h"

#include <QDate>
#include <QString>
#include <memory>

namespace forms {
class Button;
class DBEdit;
class DBLookupComboBox;
class Edit;
class Label;
}

namespace sorbec {

class AchFile;
struct AchCompany;
class TdmLOANS;

class TACHFORM : public interfaces::InterfaceDialog {
    Q_OBJECT
public:
    TACHFORM(forms::Application& app, TdmLOANS& dm, const interfaces::Clock& clock, QWidget* parent = nullptr);

    forms::Label* laCompany = nullptr;
    forms::DBEdit* deCompanyCode = nullptr;
    forms::DBLookupComboBox* dcCompanyName = nullptr;
    forms::Label* laTransactionDate = nullptr;
    forms::Edit* deTransactionDate = nullptr;
    forms::Label* laCreates = nullptr;
    forms::Label* laFilePath = nullptr;
    forms::Label* laCredits = nullptr;
    forms::Label* laDebits = nullptr;
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;

    // Today's date and the company "MMM" preselected, then the dialog shown
    // modally: the program's work happens while it is open.
    void FormCreate();
    // The run.
    void OKBtnClick();
    void CancelBtnClick();
    void FormClose(forms::CloseAction& action);

    // "ACH" + mmddyy + "_" + the company's code as file names carry it + ".TXT".
    static QString FileName(const QDate& achDate, const QString& companyCode);

private:
    // Each returns false after its stop message.
    bool CheckCompany(const QString& code, const AchCompany& company);
    // The code of another company whose file name is CODE's; null when none.
    QString CompanyOfTheSameFileName(const QString& code);
    void RunAchPay(const QDate& achDate, const QString& code);
    // The stop's message, empty when every row is in FILE; the reading
    // transaction has ended either way.
    QString ReadPayments(const QDate& achDate, const QString& code, AchFile& file);
    // Writes TEXT as the working file PATH; false after a message.
    bool WriteWorkingFile(const QString& path, const QByteArray& text);
    void Deliver(const QString& workingPath, const QString& fileName);

    TdmLOANS& dm_;
    const interfaces::Clock& clock_;
    std::unique_ptr<interfaces::CompanyPicker> picker_;
};

} // namespace sorbec
