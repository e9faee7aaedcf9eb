// The Collection menu's letters: each refuses level "1", opens LOANS and
// DAILY, shows its dialog while it leaves RetryEntry at 1, then prints the
// letter when "Print" was ticked and hands it to the e-mail program when
// "Email" was ticked, in that order.
#include "service/MENU.h"

#include "service/reports/BVEMAIL.h"
#include "service/reports/COLLECTION.h"
#include "service/reports/COLLECTIONDIALOG.h"
#include "shared/LoanData.h"

void TfmMENU::SetRequestWait(email::RequestWait& wait) { requestWait_ = &wait; }

email::RequestWait& TfmMENU::HandOffWait() {
    if (!requestWait_) {
        ownRequestWait_ = std::make_unique<email::WaitBox>(app_, this);
        requestWait_ = ownRequestWait_.get();
    }
    return *requestWait_;
}

namespace {

// A letter command: its dialog (made by DIALOG), its print runner and its hand-off form.
template <class Runner, class HandOff>
void Letter(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
            QWidget* window, const shared::FormFactory& dialog, shell::Launcher& launcher,
            email::RequestWait& wait) {
    shapes.LetterRun(
        [&dm] {
            dm.taLOANS.Open();
            dm.taDAILY.Open();
        },
        dialog, [&] { forms::CreateForm<Runner>(app, dm, vars, window); },
        [&] { forms::CreateForm<HandOff>(app, dm, vars, launcher, wait, window); });
}

} // namespace

void TfmMENU::DelinquentPayment10DayNotice1Click() {
    Letter<TfmCOLLECTION01, TfmBVEMAIL3>(
        shapes_, app_, dm_, vars_, this, [this] { return forms::CreateForm<TfmCOLLECTION01DIALOG>(app_, vars_, this); },
        ProgramLauncher(), HandOffWait());
}

void TfmMENU::DelinquentPaymentCollectionLetter1Click() {
    Letter<TfmCOLLECTION02, TfmBVEMAIL4>(
        shapes_, app_, dm_, vars_, this, [this] { return forms::CreateForm<TfmCOLLECTION02DIALOG>(app_, vars_, this); },
        ProgramLauncher(), HandOffWait());
}

void TfmMENU::DelinquentPaymentDemandLetter1Click() {
    Letter<TfmCOLLECTION03, TfmBVEMAIL5>(
        shapes_, app_, dm_, vars_, this, [this] { return forms::CreateForm<TfmCOLLECTION03DIALOG>(app_, vars_, this); },
        ProgramLauncher(), HandOffWait());
}

void TfmMENU::ReturnedCheckNotificationLetter1Click() {
    Letter<TfmCOLLECTION04, TfmBVEMAIL6>(
        shapes_, app_, dm_, vars_, this,
        [this] { return forms::CreateForm<TfmCOLLECTION04DIALOG>(app_, dm_, vars_, this); }, ProgramLauncher(),
        HandOffWait());
}
