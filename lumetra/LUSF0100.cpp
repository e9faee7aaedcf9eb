/*
 * Runs the small dialog that asks whether to add or modify a record. The texts come from a table
 * looked up by chooser name, and the answer goes back through the shared variables, which the
 * caller reads after the dialog closes.
 */
#include "lumetra/LUSF0100.h"

#include "lumetra/LumetraVariables.h"
#include "platform/forms/Button.h"
#include "platform/forms/RadioGroup.h"

#include <stdexcept>

namespace lumetra {

namespace {

const ChooserTexts kLumetraChoosers[] = {
    {"fmLUSF0100", "Investor Information", "Add New Investor Information", "Modify Existing Investor Information"},
    {"fmLUSF0200", "Investor Account Transactions", "Add New Investor Account Transaction",
     "Modify Existing Account Transactions"},
    {"fmLUSF0300", "Investor Account Balances", "Add New Account Balances", "Modify Existing Account Balances"},
    {"fmLUSF0400", "Investor Loans", "Add New Investor Loan Information", "Modify Existing Investor Loan Information"},
};

} // namespace

// Returns a reference into the static table, so it stays valid for the dialog's lifetime. An
// unknown name is a programming error and throws.
const ChooserTexts& LumetraChooserTexts(const QString& name) {
    for (const ChooserTexts& texts : kLumetraChoosers)
        if (name == QLatin1String(texts.name)) return texts;
    throw std::logic_error("no chooser " + name.toStdString());
}

TfmLumetraChooser::TfmLumetraChooser(forms::Application& app, LumetraVariables& vars, const ChooserTexts& texts,
                                     QWidget* parent)
    : forms::Form(app, parent, QLatin1String(texts.name)), vars_(vars) {
    SetCaption(QLatin1String(texts.caption));
    setFixedSize(360, 150);
    rgChoice = new forms::RadioGroup(this, QStringLiteral("rgChoice"), QString(),
                                     {QLatin1String(texts.addChoice), QLatin1String(texts.modifyChoice)});
    rgChoice->setGeometry(12, 8, 336, 90);
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), forms::mrOk);
    OKBtn->SetDefault(true);
    // The two buttons are centred: 96 pixels are left free on each side of the 360, with 8 between
    // them.
    OKBtn->setGeometry(96, 110, 80, 26);
    CancelBtn = new forms::Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->setGeometry(184, 110, 80, 26);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    OnShow = [this] { FormShow(); };
    rgChoice->SetItemIndex(1);
}

// Selects modify again at each showing, so a choice made earlier does not carry over.
void TfmLumetraChooser::FormShow() { rgChoice->SetItemIndex(1); }

// Item 0 gives "A" and item 1 gives "M"; with neither selected, InvestorAction keeps its old
// value.
void TfmLumetraChooser::OKBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    if (rgChoice->ItemIndex() == 0)
        vars_.InvestorAction = QStringLiteral("A");
    else if (rgChoice->ItemIndex() == 1)
        vars_.InvestorAction = QStringLiteral("M");
}

// InvestorAction is left untouched and may hold an earlier answer, so EntryCancelled has to be
// tested first.
void TfmLumetraChooser::CancelBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

} // namespace lumetra
