// The View menu's inquiry views: each command's dialog records what to see
// (all, one loan or investor, a number, a last name) and the view shape opens
// the family member of that kind over the family's tables: the report
// families in the modal preview, the notes browse family as a form. No
// transaction: the views only read.
#include "service/MENU.h"

#include "platform/db/Table.h"
#include "service/VIEW01BN.h"
#include "service/VIEW01DIALOG.h"
#include "service/VIEW01LN.h"
#include "service/VIEW01SSN.h"
#include "service/VIEW02BN.h"
#include "service/VIEW02DIALOG.h"
#include "service/VIEW02LN.h"
#include "service/VIEW02SSN.h"
#include "service/VIEW03BN.h"
#include "service/VIEW03DIALOG.h"
#include "service/VIEW03LN.h"
#include "service/VIEW03SSN.h"
#include "service/VIEW04BN.h"
#include "service/VIEW04DIALOG.h"
#include "service/VIEW04LN.h"
#include "service/VIEW04SSN.h"
#include "service/VIEW05BN.h"
#include "service/VIEW05DIALOG.h"
#include "service/VIEW05LN.h"
#include "service/VIEW05SSN.h"
#include "service/VIEW06BN.h"
#include "service/VIEW06DIALOG.h"
#include "service/VIEW06LN.h"
#include "service/VIEW06SSN.h"
#include "service/VIEW045.h"
#include "service/ViewMember.h"
#include "shared/LoanData.h"

#include <initializer_list>

namespace {

using views::ViewMember;
using views::ViewPreview;

// The tables open in the order given. The list is only borrowed for the length of the call, so the
// handlers below build it inside their lambdas instead of storing it for later.
void OpenViewTables(std::initializer_list<db::Table*> tables) {
    for (db::Table* table : tables) table->Open();
}

} // namespace

// Pattern of the view commands: one lambda makes the dialog, the next turns the chosen kind into a
// member of the family, the third opens what that member reads. The four classes given to
// ViewMember are told apart by position, so a new family must list them in the same order as here.
void TfmMENU::BorrowerInformationClick() {
    // The dialog gets vars_ but no data module. Its choice reaches the member through vars_, which
    // both are given, while the kind travels separately as the QChar.
    shapes_.View([this] { return forms::CreateForm<TvfVIEW01DIALOG>(app_, vars_, this); },
                 [this](QChar kind) {
                     return ViewMember<TvfVIEW01, TvfVIEW01LN, TvfVIEW01SSN, TvfVIEW01BN>(kind, app_, dm_, vars_, this);
                 },
                 [this] { OpenViewTables({&dm_.taLOANS}); }, ViewPreview);
}

// COBORROWERS is opened along with LOANS, as the members of this family are created over the same
// data module.
void TfmMENU::CoborrowerInformationClick() {
    shapes_.View([this] { return forms::CreateForm<TvfVIEW02DIALOG>(app_, vars_, this); },
                 [this](QChar kind) {
                     return ViewMember<TvfVIEW02, TvfVIEW02LN, TvfVIEW02SSN, TvfVIEW02BN>(kind, app_, dm_, vars_, this);
                 },
                 [this] { OpenViewTables({&dm_.taLOANS, &dm_.taCOBORROWERS}); }, ViewPreview);
}

void TfmMENU::PropertyInformationClick() {
    shapes_.View([this] { return forms::CreateForm<TvfVIEW03DIALOG>(app_, vars_, this); },
                 [this](QChar kind) {
                     return ViewMember<TvfVIEW03, TvfVIEW03LN, TvfVIEW03SSN, TvfVIEW03BN>(kind, app_, dm_, vars_, this);
                 },
                 [this] { OpenViewTables({&dm_.taLOANS, &dm_.taPROPERTY}); }, ViewPreview);
}

void TfmMENU::PaymentScheduleInformationClick() {
    shapes_.View([this] { return forms::CreateForm<TvfVIEW04DIALOG>(app_, vars_, this); },
                 [this](QChar kind) {
                     return ViewMember<TvfVIEW04, TvfVIEW04LN, TvfVIEW04SSN, TvfVIEW04BN>(kind, app_, dm_, vars_, this);
                 },
                 [this] { OpenViewTables({&dm_.taLOANS, &dm_.taSCHEDULE}); }, ViewPreview);
}

// The family numbers do not follow the handler names or their order: investors use the 06 classes
// and the notes below use 05. This is also the only view here that opens INVESTORS, INVESTORLOANS
// and COMPANYS.
void TfmMENU::InvestorInformation2Click() {
    shapes_.View([this] { return forms::CreateForm<TvfVIEW06DIALOG>(app_, vars_, this); },
                 [this](QChar kind) {
                     return ViewMember<TvfVIEW06, TvfVIEW06LN, TvfVIEW06SSN, TvfVIEW06BN>(kind, app_, dm_, vars_, this);
                 },
                 [this] { OpenViewTables({&dm_.taINVESTORS, &dm_.taLOANS, &dm_.taINVESTORLOANS, &dm_.taCOMPANYS}); },
                 ViewPreview);
}

// ViewPreview is left out here, so the view shape falls back to its default way of showing the
// member. Adding it would send this browse form down the path meant for the report families.
void TfmMENU::LoanNotesComments1Click() {
    shapes_.View([this] { return forms::CreateForm<TvfVIEW05DIALOG>(app_, vars_, this); },
                 [this](QChar kind) {
                     return ViewMember<TvfVIEW05, TvfVIEW05LN, TvfVIEW05SSN, TvfVIEW05BN>(kind, app_, dm_, vars_, this);
                 },
                 [this] { OpenViewTables({&dm_.taLOANS, &dm_.taCOMMENTS, &dm_.taEMPLOYEES}); });
}

// Has no dialog, member or table list of its own: RunLedgerCard receives the shapes and sets up
// the whole run.
void TfmMENU::ViewLedgerCardClick() { RunLedgerCard(shapes_, app_, dm_, vars_, this); }
