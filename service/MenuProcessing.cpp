// The Processing menu: each command shows its form once inside the main
// window's transaction (the edit-once shape), so a run and its log record
// are committed together after OK, and rolled back together after Cancel, a
// refused entry or an error in any of its procedures.
#include "service/MENU.h"

#include "platform/db/Table.h"
#include "platform/forms/Form.h"
#include "service/transactions/DAILY.h"
#include "service/transactions/MONTHLY.h"
#include "service/transactions/REPRO.h"
#include "service/transactions/YEARLY.h"
#include "shared/LoanData.h"

void TfmMENU::Daily1Click() {
    shapes_.EditOnce({.openTables = [this] { dm_.taDAILY.Open(); },
                      .create = [this] { return forms::CreateForm<TfmDAILY>(app_, dm_, vars_, this); }});
}

void TfmMENU::Monthend1Click() {
    shapes_.EditOnce({.openTables = [this] { dm_.taMONTHLY.Open(); },
                      .create = [this] { return forms::CreateForm<TfmMONTHLY>(app_, dm_, vars_, this); }});
}

void TfmMENU::Yearend1Click() {
    shapes_.EditOnce({.openTables = [this] { dm_.taLOANS.Open(); },
                      .create = [this] { return forms::CreateForm<TfmYEARLY>(app_, dm_, vars_, this); }});
}

void TfmMENU::Loanhistory1Click() {
    shapes_.EditOnce({.openTables =
                          [this] {
                              for (db::Table* table :
                                   {&dm_.taLOANS, &dm_.taDAILY, &dm_.taMONTHLY, &dm_.taSCHEDULE, &dm_.taRATES})
                                  table->Open();
                          },
                      .create = [this] {
                          return forms::CreateForm<TfmREPRO>(app_, dm_, vars_, [this] { shapes_.PickerStep(); },
                                                             this);
                      }});
}
