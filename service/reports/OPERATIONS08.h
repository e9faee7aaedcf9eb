#pragma once
// TrfOPERATIONS08, "Coborrower Database Listing": every coborrower in its block.
#include "service/reports/DatabaseListing.h"

class TrfOPERATIONS08 : public TrfDatabaseListing {
    Q_OBJECT
public:
    TrfOPERATIONS08(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    db::Query& dbCOBORROWERDBQUERY;
};
