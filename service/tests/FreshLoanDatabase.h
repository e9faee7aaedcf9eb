#pragma once
// A new installation in a temporary folder with its loan database (the code
// tables, the "QVX" parameters and the administrator ADMIN / Secret9) and the
// data module connected to it.
#include "platform/db/ConnectionSettings.h"
#include "server/Installation.h"
#include "shared/LoanData.h"

#include <QTemporaryDir>
#include <memory>

struct FreshLoanDatabase {
    FreshLoanDatabase() {
        server::InitialiseDatabase(folder.path(), "ADMIN", "Secret9");
        dm = std::make_unique<TdmLOANS>(db::LoadAlias("LOANS", folder.path()),
                                        [this] { ++terminations; });
    }
    int Count(const QString& table) {
        db::Query count(dm->dbLOANS);
        count.SetSQL("select count(*) as N from " + table);
        count.Open();
        return count.FieldByName("N").AsInteger();
    }

    QTemporaryDir folder;
    std::unique_ptr<TdmLOANS> dm;
    int terminations = 0;  // times the data module ended the program
};
