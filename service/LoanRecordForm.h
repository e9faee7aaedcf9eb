#pragma once
// What the three forms of a loan's record share (the add form TfmSETUPADD,
// the editor TfmSETUP and the balances editor TfmBALANCES): the edit-form
// template over the data module's loans data source, a third button that
// prints, and the create and button handlers the heirs write.
#include "shared/MainVariables.h"
#include "shared/editform.h"

class TdmLOANS;
namespace forms { class Button; }

class TfmLoanRecordForm : public TfmEditForm {
    Q_OBJECT
public:
    forms::Button* PrintButton = nullptr;  // on paBottom unless the heir moves it

    virtual void FormCreate() = 0;
    // Saves as OK does and asks for the print after the commit; the
    // balances editor previews instead.
    virtual void PrintButtonClick() { Save(true); }

protected:
    // PRINTRESULT is the modal result the print button closes with (mrNone: it keeps the form open).
    TfmLoanRecordForm(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                      const QString& name, const QString& caption, const QString& printCaption, int printResult);

    // OK saves. PRINT: through the print button, which then asks for the
    // borrower record to be printed once the command has committed.
    void BitBtn1Click() override { Save(false); }
    virtual void Save(bool print) = 0;
    // The boxes' area (paTop, which scrolls) fills the window above the
    // buttons, at any size the window is given.
    void FillWindow();
    void resizeEvent(QResizeEvent* event) override;

    TdmLOANS& dm_;
    MainVariables& vars_;

private:
    bool fillsWindow_ = false;
};
