#pragma once
// TrfOPERATIONS10, "Payment Schedule Database Listing": every schedule
// phase in the payment schedule view's block.
#include "service/reports/DatabaseListing.h"

class TrfOPERATIONS10 : public TrfDatabaseListing {
    Q_OBJECT
public:
    TrfOPERATIONS10(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    db::Query& dbSCHEDULEDBQUERY;
};
