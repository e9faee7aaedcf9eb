#pragma once
// A data module over a fresh loan database (testsupport's LoanFixture, on
// SQLite or PostgreSQL), with its message boxes recorded as "caption: text"
// and its terminate calls counted.
#include "shared/LoanData.h"

#include "testsupport/LoanFixture.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <ostream>

#include "platform/text/tests/QStringPrinter.h"
#include <string>


class DataModuleFixture : public ::testing::Test {
protected:
    // Call from SetUp(); on "postgres" without a server the test is skipped
    // (check IsSkipped() afterwards).
    void Start(const std::string& driver)
    {
        if (driver == "postgres") LOANS_REQUIRE_POSTGRES();
        loans_ = std::make_unique<testsupport::LoanFixture>(QString::fromStdString(driver));
        module_ = std::make_unique<TdmLOANS>(loans_->Settings(), [this] { ++terminations_; });
        module_->ShowMessage = [this](const QString& text, const QString& caption) {
            messages_ << caption + ": " + text;
        };
    }

    void TearDown() override
    {
        module_.reset();
        loans_.reset();
    }

    TdmLOANS& dm() { return *module_; }
    void FreeModule() { module_.reset(); }
    const QStringList& Messages() const { return messages_; }
    int Terminations() const { return terminations_; }

private:
    std::unique_ptr<testsupport::LoanFixture> loans_;
    std::unique_ptr<TdmLOANS> module_;
    QStringList messages_;
    int terminations_ = 0;
};
