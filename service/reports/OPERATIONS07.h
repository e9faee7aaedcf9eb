#pragma once
// TrfOPERATIONS07, "Borrower Database Listing": every loan, open or paid
// off, by loan number, one per page in the borrower's block.
#include "service/reports/DatabaseListing.h"

class TrfOPERATIONS07 : public TrfDatabaseListing {
    Q_OBJECT
public:
    TrfOPERATIONS07(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    db::Query& dbBORROWERDBQUERY;
};
