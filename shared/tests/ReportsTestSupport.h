#pragma once
// What the report framework tests share: one GUI application for the whole
// test program, the loan fixture with three branches, and a recorder of the
// documents handed to the print preview.
#include "platform/report/Document.h"
#include "platform/report/Preview.h"
#include "platform/report/tests/ReportFixtures.h"
#include "platform/db/Query.h"
#include "testsupport/LoanFixture.h"

#include <QString>
#include <functional>
#include <vector>

namespace reportstest {

using report::testing::PdfText;

// Before any test fixture makes its widgets (listing the tests runs this too).
inline const bool applicationReady = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    report::testing::EnsureApplication();
    return true;
}();

// Keeps every document the preview is asked to show while it lives.
class PreviewRecorder {
public:
    PreviewRecorder()
        : previous_(report::Preview::SetHook(
              [this](const report::Document& doc) { documents.push_back(doc); }))
    {
    }
    ~PreviewRecorder() { report::Preview::SetHook(previous_); }
    std::vector<report::Document> documents;

private:
    std::function<void(const report::Document&)> previous_;
};

// Five loans in three branches (B1 two, B2 one, B3 two), their names out of
// loan order, one borrower without a first name.
inline void AddBranchLoans(testsupport::LoanFixture& f)
{
    for (const auto& [code, name] : {std::pair{"B1", "North"}, {"B2", "South"}, {"B3", "West"}}) {
        db::Query insert(f.Db());
        insert.SetSQL(QStringLiteral("INSERT INTO BRANCHS (BRANCHCODE, BRANCHNAME) VALUES (:CODE, :NAME)"));
        insert.Params(0).SetAsString(QString::fromLatin1(code));
        insert.Params(1).SetAsString(QString::fromLatin1(name));
        insert.ExecSQL();
    }
    struct Row { const char* loan; const char* branch; const char* first; const char* last; double balance; };
    const Row rows[] = {{"1001", "B1", "ANN", "YOUNG", 100.0},
                        {"1002", "B3", "BOB", "ADAMS", 250.5},
                        {"1003", "B1", "", "CARTER", 0.0},
                        {"1004", "B2", "DAN", "BAKER", 1000.0},
                        {"1005", "B3", "EVE", "ADAMS", 2.25}};
    for (const Row& r : rows) {
        testsupport::LoanArgs args;
        args.loan = QString::fromLatin1(r.loan);
        args.branchCode = QString::fromLatin1(r.branch);
        args.firstName = QString::fromLatin1(r.first);
        args.lastName = QString::fromLatin1(r.last);
        args.socialSecurity = QStringLiteral("123-45-%1").arg(args.loan);
        args.columns = {{QStringLiteral("CURRENTPRINCIPALBALANCE$"), r.balance}};
        f.AddLoan(args);
    }
}

} // namespace reportstest
