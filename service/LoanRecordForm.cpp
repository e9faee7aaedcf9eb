/*
 * Binds the navigator of a loan record form to the loans data source, adds its print button and,
 * once FillWindow has been called, refits the box area above the buttons at each resize.
 */
#include "service/LoanRecordForm.h"

#include "platform/forms/Button.h"
#include "platform/forms/DBNavigator.h"
#include "shared/LoanData.h"

#include <QResizeEvent>

TfmLoanRecordForm::TfmLoanRecordForm(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                                     const QString& name, const QString& caption, const QString& printCaption,
                                     int printResult)
    : TfmEditForm(app, parent, name), dm_(dm), vars_(vars) {
    SetCaption(caption);
    DBNavigator1->SetDataSource(&dm.dsLOANS);
    PrintButton = new forms::Button(paBottom, QStringLiteral("PrintButton"), printCaption, printResult);
    PrintButton->setGeometry(250, 6, 190, 25);
    PrintButton->OnClick = [this] { PrintButtonClick(); };
    // Stored rather than called: FormCreate is pure virtual here, and the heir's version cannot be
    // reached until this constructor has finished.
    OnCreate = [this] { FormCreate(); };
}

void TfmLoanRecordForm::FillWindow() {
    fillsWindow_ = true;
    paTop->SetExtent(std::max(0, height() - paBottom->height()));
}

void TfmLoanRecordForm::resizeEvent(QResizeEvent* event) {
    TfmEditForm::resizeEvent(event);
    if (fillsWindow_) FillWindow();
}
