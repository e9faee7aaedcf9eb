/*
 * Prepares a seeded SQLite file in a temporary folder and opens the module under test on it. SetUp
 * builds the database through a connection of its own before the module exists. The module's two
 * callbacks write into members that the tests read back.
 */
#pragma once
// A data module over a fresh loan database, with its message boxes recorded
// ("caption: text") and its terminate calls counted.
#include "shared/LoanData.h"

#include "server/CodeTableRows.h"
#include "server/LoanSchema.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class DataModuleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        db::ConnectionSettings settings;
        settings.driver = "sqlite";
        settings.file = folder_.filePath("LOANS.db");
        {
            // The inner scope closes and destroys this connection before the module opens the same
            // file.
            db::Database database;
            database.SetSettings(settings);
            database.SetCatalog(&server::LoanCatalog());
            database.Open();
            server::CreateSchema(database);
            server::SeedCodeTables(database);
            database.Close();
        }
        module_ = std::make_unique<TdmLOANS>(settings, [this] { ++terminations_; });
        module_->ShowMessage = [this](const QString& text, const QString& caption) {
            messages_ << caption + ": " + text;
        };
    }

    TdmLOANS& dm() { return *module_; }
    // Lets a test observe destruction itself; dm() dereferences the pointer and must not be called
    // afterwards.
    void FreeModule() { module_.reset(); }
    const QStringList& Messages() const { return messages_; }
    int Terminations() const { return terminations_; }

private:
    QTemporaryDir folder_;
    std::unique_ptr<TdmLOANS> module_;
    QStringList messages_;
    int terminations_ = 0;
};
