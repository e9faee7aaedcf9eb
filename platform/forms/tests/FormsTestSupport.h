#pragma once
// What the forms tests share: one QApplication (widgets need it, and Qt
// loads its SQL drivers only with one) and a small SQLite database with a
// code table and a table of customers.
#include "platform/db/Db.h"
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "testsupport/TestConnection.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace formstest {

inline void EnsureWidgets()
{
    static int argc = 1;
    static char name[] = "forms_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

class WidgetTest : public ::testing::Test {
protected:
    // First, so fixtures may hold widgets as members.
    struct Widgets {
        Widgets() { EnsureWidgets(); }
    } widgets;
    forms::Application app{QStringLiteral("Loan Servicing")};
    forms::MessageBoxRecorder boxes;
};

// STATES: the code table of the code pickers. CUSTOMERS: rows to bind to.
class DataTest : public WidgetTest {
protected:
    void SetUp() override
    {
        using db::FieldType;
        catalog.tables.push_back({"STATES",
                                  {{"STATE", FieldType::FixedChar, 2, true},
                                   {"STATENAME", FieldType::String, 20, false}},
                                  {"STATE"},
                                  {}});
        catalog.tables.push_back({"CUSTOMERS",
                                  {{"CUSTOMER", FieldType::FixedChar, 6, true},
                                   {"LASTNAME", FieldType::String, 10, false},
                                   {"STATE", FieldType::FixedChar, 2, false},
                                   {"OPENDATE", FieldType::Date, 0, false},
                                   {"ACTIVE", FieldType::FixedChar, 1, false}},
                                  {"CUSTOMER"},
                                  {}});
        // Owned here, so the file goes with the test and not at program exit.
        fresh = testsupport::TestConnection::Fresh(QStringLiteral("sqlite"));
        database = std::make_unique<db::Database>();
        database->SetSettings(fresh->Settings());
        database->Open();
        database->SetCatalog(&catalog);
        for (const auto& t : catalog.tables) database->CreateTable(t);
        for (const auto& [code, name] : {std::pair{"CA", "California"}, {"NV", "Nevada"}, {"OR", "Oregon"}})
            database->ExecSQL("INSERT INTO STATES (STATE, STATENAME) VALUES (?, ?)", {code, name});
        AddCustomer("C1", "Adams", "CA");
        AddCustomer("C2", "Baker", "NV");
        AddCustomer("C3", "Clark", "OR");
        states = std::make_unique<db::Table>(*database, "STATES");
        customers = std::make_unique<db::Table>(*database, "CUSTOMERS");
        dsStates.SetDataSet(states.get());
        dsCustomers.SetDataSet(customers.get());
        states->Open();
        customers->Open();
    }

    void AddCustomer(const QString& id, const QString& name, const QString& state)
    {
        database->ExecSQL("INSERT INTO CUSTOMERS (CUSTOMER, LASTNAME, STATE, ACTIVE) VALUES (?, ?, ?, 'Y')",
                          {id, name, state});
    }
    // A column of a stored row, read past the data sets.
    QVariant Stored(const QString& customer, const QString& column)
    {
        db::Query q(*database);
        q.SetSQL("SELECT * FROM CUSTOMERS WHERE CUSTOMER = :CUSTOMER");
        q.ParamByName("CUSTOMER").SetValue(customer);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.FieldByName(column).Value();
    }
    int StoredCount()
    {
        db::Query q(*database);
        q.SetSQL("SELECT COUNT(*) FROM CUSTOMERS");
        q.Open();
        return q.Fields(0).AsInteger();
    }

    db::Catalog catalog;
    std::unique_ptr<testsupport::TestDatabase> fresh;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Table> states;
    std::unique_ptr<db::Table> customers;
    db::DataSource dsStates;
    db::DataSource dsCustomers;
};

} // namespace formstest
