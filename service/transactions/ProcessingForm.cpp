#include "service/transactions/ProcessingForm.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Numbers.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

TfmProcessingForm::TfmProcessingForm(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                     QWidget* parent, const QString& name, const QString& caption,
                                     Clock today)
    : forms::Form(app, parent, name), vars_(vars), runs_(dm, vars, today ? std::move(today) : app.Clock.Source()) {
    SetCaption(caption);
    grid_ = new QGridLayout(this);
}

forms::Edit* TfmProcessingForm::AddEntry(const QString& caption, const QString& name, int maxLength,
                                         const QString& hint) {
    auto* box = new forms::Edit(this, name, maxLength);
    grid_->addWidget(new QLabel(caption, this), rows_, 0);
    grid_->addWidget(box, rows_, 1);
    grid_->addWidget(new QLabel(hint, this), rows_, 2);
    ++rows_;
    return box;
}

forms::Label* TfmProcessingForm::AddLastProcessed(const QString& caption, const QString& name) {
    auto* label = new forms::Label(this, name);
    grid_->addWidget(new QLabel(caption, this), rows_, 0);
    grid_->addWidget(label, rows_, 1, 1, 2);
    ++rows_;
    return label;
}

void TfmProcessingForm::AddButtons() {
    OKBtn = new forms::Button(this, "OKBtn", "OK", forms::mrOk);
    OKBtn->SetDefault(true);
    CancelBtn = new forms::Button(this, "CancelBtn", "Cancel", forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid_->addLayout(buttons, rows_, 0, 1, 3);
    ++rows_;
}

void TfmProcessingForm::CancelBtnClick() {
    vars_.EntryCancelled = 1;
    vars_.RetryEntry = 0;
}

QDate TfmProcessingForm::LastRun(const QString& typeCode) {
    return LastProcessingDate(runs_.DataModule().dbLOANS, typeCode);
}

void TfmProcessingForm::Proposed() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

void TfmProcessingForm::Confirming() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
}

void TfmProcessingForm::Refuse(const QString& message) {
    forms::ShowMessageBox(this, message, "Invalid", forms::Buttons::Ok);
    vars_.RetryEntry = 1;
}

int TfmProcessingForm::TypedInteger(const forms::Edit& box, const QString& message) const {
    return ConvertOrRaise<EInvalidDate>(message, [&] { return text::StrToInt(box.Text()); });
}
