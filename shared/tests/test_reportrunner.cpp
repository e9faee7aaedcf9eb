// The report runner: a form that prints a named report of the installation's
// report project while it is created, over the queries it connects.
#include "shared/ReportRunner.h"

#include "shared/NameAddress.h"
#include "shared/tests/ReportsTestSupport.h"

#include "platform/db/Query.h"
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/reportproject/OutputOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// A runner as the letter and label runs are written.
class TfmLOANADDRESSES : public TfmReportRunner {
public:
    // The defaulted report name is what the failure test overrides: passing another name keeps the
    // same query and connection and changes only the report looked up in the project.
    TfmLOANADDRESSES(forms::Application& app, db::Database& database, QString reportName = "LoanAddresses")
        : TfmReportRunner(app, std::move(reportName), "Print Borrower Addresses"),
          quLoanAddresses(database)
    {
        quLoanAddresses.SetSQL("SELECT LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME, ADDRESSLINE1, ADDRESSLINE2, "
                               "CITY, STATE, ZIPCODE, CURRENTPRINCIPALBALANCE$ FROM LOANS ORDER BY LOAN");
        names::AddNameAndAddressFields(quLoanAddresses,
                                       {.form = names::NameForm::WithMiddleInitial, .nameWidth = 45, .lineWidth = 40});
        // The name given here is the source of the connection's name: "quLoanAddresses" is known
        // to the project as "RvDSLoanAddresses", so renaming it would break the link to the
        // report.
        Connect("quLoanAddresses", quLoanAddresses);
        RvSystem.SetShowStatus(false);
        // The query is opened and closed only through these two callbacks, so the runner decides
        // when that happens. They capture this, which ties them to the object they were set on.
        OnOpenQueries = [this] { quLoanAddresses.Open(); };
        OnCloseQueries = [this] {
            quLoanAddresses.Close();
            ++closings;
        };
    }
    db::Query quLoanAddresses;
    // Counts runs of OnCloseQueries. The tests want exactly 1 after a cancelled, an empty and a
    // failed run, which catches both a forgotten close and a double one.
    int closings = 0;
};

class ReportRunnerTest : public ::testing::Test {
protected:
    // Gives a test five loans, a private copy of the project file and an output dialog that
    // answers itself, so that creating a runner prints without a user.
    void SetUp() override
    {
        reportstest::AddBranchLoans(loans);
        app.InstallationFolder = folder.path();
        ASSERT_TRUE(QFile::copy(REPORTS_TEST_PROJECT, folder.filePath("ReportWriter.rav")));
        // Stands in for the user: it picks one copy to the PDF file and returns true to go on.
        // SetHook hands back the hook it replaces, which TearDown needs.
        previousOptions = rave::OutputOptions::SetHook([this](rave::OutputOptions& dialog) {
            ++asked;
            dialog.SetChoice({rave::Destination::PdfFile, pdf, 1});
            return true;
        });
    }
    void TearDown() override { rave::OutputOptions::SetHook(previousOptions); }

    testsupport::LoanFixture loans;
    forms::Application app{"Test Servicing"};
    QTemporaryDir folder;
    // Built from folder, so it must stay declared after it; members are initialized in the order
    // of declaration.
    QString pdf = folder.filePath("addresses.pdf");
    int asked = 0;
    std::function<bool(rave::OutputOptions&)> previousOptions;
    forms::MessageBoxRecorder boxes;
};

TEST_F(ReportRunnerTest, ConnectionIsNamedAfterTheQuery)
{
    // The leading "qu" gives way to "RvDS" and the rest is kept as it stands.
    EXPECT_EQ(TfmReportRunner::ConnectionName("quDelinquent10DayNotice"), "RvDSDelinquent10DayNotice");
    // Constructed directly instead of through CreateForm, so nothing prints; names, caption and
    // project path are already settled by the constructor.
    TfmLOANADDRESSES runner(app, loans.Db());
    EXPECT_TRUE(runner.RvSystem.ConnectionNames().contains("RvDSLoanAddresses", Qt::CaseInsensitive));
    EXPECT_EQ(runner.Caption(), "Print Borrower Addresses");
    EXPECT_EQ(runner.RvProject.FileName(), folder.filePath("ReportWriter.rav"));
}

TEST_F(ReportRunnerTest, PrintsTheNamedReportWhileCreatedToTheChosenPdfFile)
{
    // CreateForm runs the creation step, and the printing happens inside it. When it returns, the
    // report is written and the project and query are closed again.
    auto runner = forms::CreateForm<TfmLOANADDRESSES>(app, loans.Db());
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(runner->Printed());
    EXPECT_FALSE(runner->RvProject.Active());
    EXPECT_FALSE(runner->quLoanAddresses.Active());
    EXPECT_FALSE(runner->isVisible());

    const QString text = reportstest::PdfText(pdf);
    // The values cover the edges of the data: CARTER has no first name, a zero balance prints as
    // "$.00", and 1005 is the last loan in the query's order.
    for (const char* expected : {"Borrower Addresses", "1001", "ANN YOUNG", "CARTER", "12 MAIN ST",
                                 "SPRINGFIELD, IL 62701 1234", "$1,000.00", "$.00", "1005"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST_F(ReportRunnerTest, PrintsOnTheProgramsPrinterAsPrinterSetupLeftIt)
{
    QPrinter& printer = app.Printer();
    // Printing to a PDF through the program's own printer leaves a file whose text can be read
    // back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = folder.filePath("printer.pdf");
    printer.setOutputFileName(printed);
    printer.setCopyCount(1);
    // Replaces the hook from SetUp. The one returned here is dropped on purpose, since
    // previousOptions still holds the hook that TearDown must put back.
    rave::OutputOptions::SetHook([this](rave::OutputOptions& dialog) {
        ++asked;
        dialog.SetChoice({rave::Destination::Printer, {}, 3});
        return true;
    });

    auto runner = forms::CreateForm<TfmLOANADDRESSES>(app, loans.Db());
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    // Compares addresses: the runner has to print on the application's printer object itself, not
    // on another one set up alike.
    EXPECT_EQ(&runner->RvSystem.Printer(), &printer);
    EXPECT_TRUE(runner->Printed());
    const QString text = reportstest::PdfText(printed);
    EXPECT_TRUE(text.contains("Borrower Addresses")) << text.toStdString();
    EXPECT_TRUE(text.contains("ANN YOUNG"));
    EXPECT_FALSE(QFile::exists(pdf));
    // The dialog asked for 3 while the printer stood at 1, so the printer's own setting must come
    // through the run unchanged.
    EXPECT_EQ(printer.copyCount(), 1);
}

TEST_F(ReportRunnerTest, LeavingOutputOptionsPrintsNothing)
{
    rave::OutputOptions::SetHook([this](rave::OutputOptions&) { ++asked; return false; });
    auto runner = forms::CreateForm<TfmLOANADDRESSES>(app, loans.Db());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(runner->Printed());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(runner->closings, 1);
}

TEST_F(ReportRunnerTest, AnEmptySelectionSaysNothingToPrintAndWritesNoFile)
{
    for (bool say : {true, false}) {
        SCOPED_TRACE(say ? "said" : "left to the caller");
        boxes.Clear();
        // Built by hand because the statement and SayNothingToPrint have to be changed before
        // DoCreate prints; CreateForm would leave no room in between.
        auto runner = std::make_unique<TfmLOANADDRESSES>(app, loans.Db());
        runner->quLoanAddresses.SetSQL("SELECT LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME, ADDRESSLINE1, ADDRESSLINE2, "
                                       "CITY, STATE, ZIPCODE, CURRENTPRINCIPALBALANCE$ FROM LOANS WHERE LOAN = :LOAN");
        runner->quLoanAddresses.ParamByName("LOAN").SetAsString("NONE");
        runner->SayNothingToPrint = say;
        runner->DoCreate();
        EXPECT_FALSE(runner->Printed());
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(runner->closings, 1);
        if (!say) {
            EXPECT_EQ(boxes.Count(), 0);
            continue;
        }
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, "Nothing to print");
        // The box is captioned with "Borrower Addresses", not with the runner's own caption "Print
        // Borrower Addresses".
        EXPECT_EQ(boxes.Last().caption, "Borrower Addresses");
    }
}

struct FailureCase {
    const char* what;
    QString reportName;
    bool removeProject;
    QString mentions;
};

TEST_F(ReportRunnerTest, ProjectErrorsReachTheDefaultErrorBoxAndCloseEverything)
{
    // Order matters: the second case deletes the project file and nothing restores it, so a case
    // that needs the file must stand before it.
    const FailureCase cases[] = {
        {"unknown report", "NoSuchReport", false, "NoSuchReport"},
        {"missing project file", "LoanAddresses", true, "ReportWriter.rav"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        if (c.removeProject) QFile::remove(folder.filePath("ReportWriter.rav"));
        auto runner = forms::CreateForm<TfmLOANADDRESSES>(app, loans.Db(), c.reportName);
        // The error does not leave CreateForm; it ends in one box under the application's title,
        // and the caller still gets a form whose Printed() is false.
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().caption, "Test Servicing");
        EXPECT_EQ(boxes.Last().icon, forms::Icon::Stop);
        EXPECT_TRUE(boxes.Last().text.contains(c.mentions)) << boxes.Last().text.toStdString();
        EXPECT_FALSE(runner->Printed());
        EXPECT_FALSE(runner->RvProject.Active());
        EXPECT_EQ(runner->closings, 1);
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
