/*
 * Sends one loan and its statement period to the e-mail program from the form's creation event.
 * SelectedLoan and both range dates must be set before the form is created, since FormCreate reads
 * them at once.
 */
#include "brevanta/BVEMAIL.h"

#include "platform/forms/Application.h"
#include "service/reports/EmailRequest.h"
#include "shared/MainVariables.h"

namespace brevanta {

TfmBVEMAIL1::TfmBVEMAIL1(forms::Application& app, MainVariables& vars, shell::Launcher& launcher, QWidget* parent)
    : forms::Form(app, parent, QStringLiteral("fmBVEMAIL1")), vars_(vars), launcher_(launcher) {
    SetCaption(QStringLiteral("Email Customer Statement"));
    // The work hangs on the creation event, so the constructor itself writes and starts nothing.
    OnCreate = [this] { FormCreate(); };
}

void TfmBVEMAIL1::FormCreate() {
    // A single request never waits, so the wait box is never shown.
    email::WaitBox wait(App(), this);
    email::HandOff handOff(App(), launcher_, wait, this, Caption());
    handOff.Single(vars_.SelectedLoan.Value(), QLatin1Char('1'),
                   email::RequestFields::Dates(vars_.RangeBeginDate, vars_.RangeEndDate));
}

} // namespace brevanta
