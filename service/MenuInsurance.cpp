// The Reports menu's insurance commands: each opens LOANS (and PROPERTY for
// the vehicle items), then shows its policy expiration dialog once; its OK
// previews the letters or the follow-up listing.
#include "service/MENU.h"

#include "service/reports/INSURANCE.h"
#include "shared/LoanData.h"

// clang-format off
void TfmMENU::PropertyInsuranceLetter1Click() {
    shapes_.DialogRun([this] { dm_.taLOANS.Open(); dm_.taPROPERTY.Open(); },
                      [this] { return forms::CreateForm<TfmINSURANCE01DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::PropertyInsuranceFollowupReport1Click() {
    shapes_.DialogRun([this] { dm_.taLOANS.Open(); dm_.taPROPERTY.Open(); },
                      [this] { return forms::CreateForm<TfmINSURANCE02DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::CreditLifeInsuranceLetter1Click() {
    shapes_.DialogRun([this] { dm_.taLOANS.Open(); },
                      [this] { return forms::CreateForm<TfmINSURANCE03DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::CreditLifeInsuranceFollowupReport1Click() {
    shapes_.DialogRun([this] { dm_.taLOANS.Open(); },
                      [this] { return forms::CreateForm<TfmINSURANCE04DIALOG>(app_, dm_, vars_, this); });
}
