#pragma once
// TrfOPERATIONS09, "Vehicle Database Listing": every vehicle by loan and
// number, in the vehicle view's block.
#include "service/reports/DatabaseListing.h"

class TrfOPERATIONS09 : public TrfDatabaseListing {
    Q_OBJECT
public:
    TrfOPERATIONS09(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    db::Query& dbPROPERTYDBQUERY;
};
