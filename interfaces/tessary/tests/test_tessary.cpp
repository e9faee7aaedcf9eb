// Tessary as a user runs it, on both databases: the 37 read-only
// connections it offers (an employee's password hash kept back), writes
// refused by the database, the designer driven on a copy of the shipped
// project with the changes saved and nothing else touched, an unchanged
// project saved to the same bytes, an edited project kept by the install,
// and the failures (no project, a read-only folder) that leave the dialog up.
#include "interfaces/tessary/TessaryProgram.h"
#include "interfaces/tessary/dmReportWriterData.h"
#include "platform/db/DatabaseError.h"
#include "platform/forms/Button.h"
#include "platform/forms/MessageBox.h"
#include "platform/report/Preview.h"
#include "platform/reportproject/ProjectFile.h"
#include "platform/reportproject/ProjectReader.h"
#include "platform/reportproject/designer/PropertyEditor.h"
#include "platform/reportproject/designer/tests/DesignerDriving.h"
#include "server/LoanSchema.h"
#include "testsupport/FreshLoanDatabase.h"
#include "testsupport/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/text/tests/QStringPrinter.h"

namespace {

using designertest::Choose;
using designertest::ClickNode;
using designertest::ClickReport;
using designertest::Type;

// The names are in the order of the module's connections_, because the first test compares the
// lists position by position. A table added to the module belongs here at the same place.
const QStringList kTables{
    "ACCOUNTS",     "AMORTIZE",    "APPRAISERS", "BANKSTATUS", "BORROWERTYPE",  "BRANCHS",          "BROKERS",
    "COBORROWERS",  "COLLATERALTYPE", "COMPANYS", "COUNTYS",   "DAILY",         "EMPLOYEES",        "FREQUENCY",
    "GLJE",         "LICENSETYPE", "LOANREPS",   "LOANS",      "LOANTYPE",      "MONEYTYPE",        "MONTHLY",
    "POSITIONS",    "PROPERTY",    "PROPSTATUS", "RATEINDEX",  "RATES",         "RATETYPE",         "SCHEDULE",
    "STATES",       "TRANSACTIONS", "COMMENTS",  "ACTIVITY",   "COUPONS",       "INVESTORS",        "INVESTORLOANS",
    "INVESTORACTIVITY", "INVESTORBALANCES"};

// A file that cannot be opened gives the text "<missing>", so that it differs from an empty file
// when two results are compared.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What one run of Tessary showed and left.
struct TessaryOutcome {
    // True when StartProgram returned the program's parts rather than null.
    bool started = false;
    bool terminated = false;
    bool designed = false;     // the designer was opened
    bool dialogStayed = false; // the placeholder dialog was shown (after a failure)
    // The text of each message box in the order shown, whether it was an error or a question.
    QStringList boxes;
    QStringList previews;      // the text of each previewed page
};

// Each test gets a new fixture, hence its own database and installation folder. No report project
// is installed by the fixture, so a test that needs one calls InstallProject itself.
class TessaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture's branches are these three alone.
        fresh.dm->dbLOANS.ExecSQL("delete from BRANCHS");
        // Code "01" gets the name "Branch 01", and so on; the preview and the refused writes are
        // checked against these names.
        for (const char* code : {"01", "02", "03"})
            fresh.dm->dbLOANS.ExecSQL("insert into BRANCHS (BRANCHCODE, BRANCHNAME) values (?, ?)",
                                      {QString::fromLatin1(code), QStringLiteral("Branch %1").arg(code)});
    }

    QString Folder() const { return fresh.folder.path(); }
    QString ProjectFile() const { return QDir(Folder()).filePath("ReportWriter.rav"); }

    // Tessary started on the installation; DESIGN drives the designer, which
    // is closed after it as the user closes it.
    TessaryOutcome RunTessary(const std::function<void(rave::ReportDesigner&)>& design = {})
    {
        // The hooks below stand in for the user and write into this local, so they have to be in
        // place before StartProgram, which runs the whole session.
        TessaryOutcome run;
        forms::Application app;
        // Each box is answered with its first button, which is how the question before deleting a
        // report gets its yes.
        forms::MessageBoxHookScope answer([&run](const forms::MessageBoxRequest& r) {
            run.boxes << r.text;
            return forms::FirstButton(r.buttons);
        });
        // The dialog is shown modally only after a failed step, so reaching it here is what marks
        // the failure. Clicking OK then ends the program; a form of another type is cancelled.
        forms::ModalHookScope stay([&run](forms::Form& shown) {
            auto* dialog = dynamic_cast<tessary::TRWFORM*>(&shown);
            if (!dialog) return forms::mrCancel;
            run.dialogStayed = true;
            dialog->OKBtn->Click();
            return forms::mrNone;
        });
        // SetHook hands back the hook it replaces, which is kept so that it can be put back after
        // the run.
        auto previewHook = report::Preview::SetHook([&run](const report::Document& doc) {
            for (int p = 0; p < doc.PageCount(); ++p) run.previews << doc.PageText(p);
        });
        // The close click follows the design steps even if one of their ASSERT checks fails,
        // because such a check returns from the design lambda alone. Without the click the
        // designer would not be closed.
        auto designerHook = rave::ReportDesigner::SetHook([&](rave::ReportDesigner& d) {
            run.designed = true;
            if (design) design(d);
            d.btClose->click();
        });
        // By the time this returns, the designer has been closed and the project saved, or the
        // failure has been shown and answered.
        auto parts = shared::StartProgram(app, Folder(), QStringLiteral("TESSARY.HLP"),
                                          interfaces::Framed(QStringLiteral("Tessary"), clock, tessary::CreateTessary),
                                          {}, tessary::kTessaryNeeds);
        // Both hooks refer to locals of this function, so the earlier ones are put back before it
        // returns.
        rave::ReportDesigner::SetHook(designerHook);
        report::Preview::SetHook(previewHook);
        run.started = parts != nullptr;
        run.terminated = app.Terminated();
        if (parts) {
            // The cast to a reference throws std::bad_cast if the parts are of another type, which
            // fails the test.
            auto& form = *dynamic_cast<tessary::TessaryParts&>(*parts).dialog;
            EXPECT_EQ(form.Caption(), "Tessary");
            EXPECT_EQ(app.Title, "Tessary");
        }
        return run;
    }

    // Carries the installation folder and a writable connection of its own, which tests use to
    // prepare rows and to check what the module left.
    FreshLoanDatabase fresh;
    interfaces::Clock clock;
};

TEST_F(TessaryTest, OffersTheThirtySevenTablesReadOnlyWithoutThePasswordHash)
{
    // Built directly, without the program or its dialog, on the same database the fixture has
    // open.
    tessary::TReportWriterData dm(db::LoadAlias("LOANS", Folder()));
    QStringList names;
    for (const rave::OfferedConnection& c : dm.Offered()) names << c.name;
    QStringList expected;
    for (const QString& t : kTables) expected << "rv" + t;
    EXPECT_EQ(names, expected);
    ASSERT_EQ(dm.Connections().size(), 37u);
    // Two samples, one inside the list and its last entry, show that a connection refers to the
    // module's own table object and not to another with the same name.
    EXPECT_EQ(&dm.rvCOMPANYS.Table(), &dm.taCOMPANYS);
    EXPECT_EQ(&dm.rvINVESTORBALANCES.Table(), &dm.taINVESTORBALANCES);
    for (rave::TRvTableConnection* c : dm.Connections()) {
        SCOPED_TRACE(c->Name().toStdString());
        // For the LOANS table this expects "rvLOANS"; a connection paired with the wrong table
        // fails here.
        EXPECT_EQ(c->Name(), "rv" + c->Table().TableName());
        EXPECT_TRUE(c->Table().Active());
        // Every column of the table is offered, but the employees' password hash.
        QStringList columns;
        // The expected columns come from the schema catalog, so a column added there is expected
        // here without a change to the test.
        for (const db::ColumnDef& col : server::LoanCatalog().Table(c->Table().TableName())->columns)
            if (col.name != "EMPLOYEEPASSWORD") columns << col.name;
        QStringList offered = c->FieldNames();
        // Both lists are put in upper case and sorted, so neither letter case nor column order
        // decides the comparison.
        for (QString& f : offered) f = f.toUpper();
        for (QString& f : columns) f = f.toUpper();
        offered.sort();
        columns.sort();
        EXPECT_EQ(offered, columns);
    }
    // Three checks together place the hold-back in the connection: its field list lacks the
    // column, the table beneath still has it, and asking the connection for the value by name
    // throws.
    EXPECT_FALSE(dm.rvEMPLOYEES.FieldNames().contains("EMPLOYEEPASSWORD", Qt::CaseInsensitive));
    EXPECT_TRUE(report::DataSetCursor(dm.taEMPLOYEES).FieldNames().contains("EMPLOYEEPASSWORD", Qt::CaseInsensitive));
    EXPECT_THROW(dm.rvEMPLOYEES.Value("EMPLOYEEPASSWORD"), std::exception);
    EXPECT_TRUE(dm.rvLOANS.FieldNames().contains("ACCOUNTPASSWORD", Qt::CaseInsensitive));
    EXPECT_TRUE(dm.rvCOBORROWERS.FieldNames().contains("ACCOUNTPASSWORD", Qt::CaseInsensitive));
}

TEST_F(TessaryTest, TheDatabaseRefusesWritesThroughItsConnection)
{
    tessary::TReportWriterData dm(db::LoadAlias("LOANS", Folder()));
    // Counted through the fixture's connection, as is the count after the attempts.
    const int branches = fresh.Count("BRANCHS");
    EXPECT_THROW(dm.dbLOANS.ExecSQL("insert into BRANCHS (BRANCHCODE, BRANCHNAME) values (?, ?)", {"09", "Nine"}),
                 db::DatabaseError);
    EXPECT_THROW(dm.dbLOANS.ExecSQL("update BRANCHS set BRANCHNAME = ? where BRANCHCODE = ?", {"Renamed", "01"}),
                 db::DatabaseError);
    // Through a table of the module too.
    dm.taBRANCHS.First();
    // The refusal may come from Edit, from setting the field or from Post, so a wider exception
    // type is accepted than for the plain statements above.
    EXPECT_THROW(
        {
            dm.taBRANCHS.Edit();
            dm.taBRANCHS.FieldByName("BRANCHNAME").SetAsString("Renamed");
            dm.taBRANCHS.Post();
        },
        std::exception);
    EXPECT_EQ(fresh.Count("BRANCHS"), branches);
    // Read back through the fixture's own connection, so the result does not depend on what the
    // module's table holds in memory after the failed edit.
    db::Query name(fresh.dm->dbLOANS);
    name.SetSQL("select BRANCHNAME from BRANCHS where BRANCHCODE = '01'");
    name.Open();
    EXPECT_EQ(name.FieldByName("BRANCHNAME").AsString(), "Branch 01");
}

TEST_F(TessaryTest, TheDesignersChangesAreSavedAndNothingElse)
{
    // The program's start does not bring the project in, so it is installed first; Installed also
    // proves that the folder had none before.
    ASSERT_EQ(rave::InstallProject(Folder()), rave::ProjectInstall::Installed);
    const QByteArray shipped = ReadBytes(ProjectFile());
    // Opened before the run, so that it keeps the old reports for comparison once the file has
    // been rewritten.
    rave::Project before(ProjectFile());
    before.Open();
    ASSERT_TRUE(before.HasReport("WelcomeLetter"));

    const TessaryOutcome run = RunTessary([&](rave::ReportDesigner& d) {
        rave::PropertyEditor& p = *d.properties;
        // The report is built under a first name, with one detail band and one data item that
        // prints BRANCHNAME, and is previewed before it is renamed.
        Type(d.edReportName, "TestReport");
        d.btAddReport->click();
        Choose(d.cbBandKind, "Detail");
        d.btAddBand->click();
        ASSERT_TRUE(ClickNode(d.tvBands, "Detail"));
        Choose(d.cbItemKind, "Data text");
        d.btAddItem->click();
        Choose(p.cbConnection, "rvBRANCHS");
        Choose(p.cbField, "BRANCHNAME");
        Type(p.seWidth, 50);
        d.btPreview->click();

        // The first rename succeeds. The second asks for a name another report already has and is
        // refused, so the report stays "Branches".
        Type(d.edReportName, "Branches");
        d.btRenameReport->click();
        Type(d.edReportName, "CustomerReceipt");
        d.btRenameReport->click();

        // The item is selected again to be given a mask that the editor refuses with a box.
        ASSERT_TRUE(ClickNode(d.tvBands, "qt1"));
        Type(p.edMask, "'>'##x");

        // Deleting asks first; the box hook agrees, so this report is gone from the saved file.
        ASSERT_TRUE(ClickReport(d.lbReports, "WelcomeLetter"));
        d.btDeleteReport->click();
    });
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.designed);
    EXPECT_TRUE(run.terminated);
    EXPECT_FALSE(run.dialogStayed);
    // The preview listed the fixture's three branches.
    ASSERT_EQ(run.previews.size(), 1);
    // One page with one line for each branch row: the detail band is repeated for 01, 02 and 03.
    EXPECT_EQ(run.previews[0], "Detail Detail: Branch 01\nDetail Detail: Branch 02\nDetail Detail: Branch 03");
    // The refused rename, the refused mask and the question before deleting.
    ASSERT_EQ(run.boxes.size(), 3) << run.boxes.join("; ").toStdString();
    EXPECT_EQ(run.boxes[0], "There is a report \"CustomerReceipt\" already");
    EXPECT_TRUE(run.boxes[1].contains("no place in a number mask")) << run.boxes[1].toStdString();
    EXPECT_EQ(run.boxes[2], "Delete the report \"WelcomeLetter\"?");

    rave::Project after(ProjectFile());
    after.Open();
    // The order counts: the deleted name drops out of its place and the new report stands at the
    // end.
    QStringList expected = before.ReportNames();
    expected.removeAll("WelcomeLetter");
    expected << "Branches";
    EXPECT_EQ(after.ReportNames(), expected);
    const report::Report& branches = after.ReportByName("Branches").layout;
    // The connection chosen in the property editor has become the report's data name.
    EXPECT_EQ(branches.dataName, "rvBRANCHS");
    ASSERT_EQ(branches.detail.items.size(), 1u);
    EXPECT_EQ(branches.detail.items[0].field, "BRANCHNAME");
    EXPECT_EQ(branches.detail.items[0].rect.width, 50);
    EXPECT_TRUE(branches.detail.items[0].mask.isEmpty()); // the refused mask did not stick
    // Every other report's text is as it was.
    for (const QString& name : after.ReportNames())
        if (name != "Branches") {
            // Compares the source text, so a save that merely reformatted an untouched report
            // would fail too.
            EXPECT_EQ(after.ReportByName(name).source, before.ReportByName(name).source) << name.toStdString();
        }

    // The install keeps the edited project.
    const QByteArray edited = ReadBytes(ProjectFile());
    // The edited file must differ from the shipped one, or the Kept result below would not show
    // that edits survive an install.
    EXPECT_NE(edited, shipped);
    EXPECT_EQ(rave::InstallProject(Folder()), rave::ProjectInstall::Kept);
    EXPECT_EQ(ReadBytes(ProjectFile()), edited);
}

TEST_F(TessaryTest, AReportChangedHereIsWhatTheProgramsRead)
{
    rave::InstallProject(Folder());
    const TessaryOutcome run = RunTessary([](rave::ReportDesigner& d) {
        ASSERT_TRUE(ClickReport(d.lbReports, "CustomerReceipt"));
        ASSERT_TRUE(ClickNode(d.tvBands, "qlHeading"));
        Type(d.properties->edCaption, "Payment Received");
    });
    EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join("; ").toStdString();
    // The project every program opens from the installation folder.
    rave::Project programs(QDir(Folder()).filePath("ReportWriter.rav"));
    // A separate project object reads the file again, so the caption can only have come from what
    // was saved.
    programs.Open();
    report::Report layout = programs.ReportByName("CustomerReceipt").layout;
    // Checked with ASSERT because the next line dereferences the pointer.
    ASSERT_NE(layout.FindItem("qlHeading"), nullptr);
    EXPECT_EQ(layout.FindItem("qlHeading")->caption, "Payment Received");
}

TEST_F(TessaryTest, OpenedAndClosedWithoutChangesTheProjectIsTheSameBytes)
{
    rave::InstallProject(Folder());
    const QByteArray before = ReadBytes(ProjectFile());
    const TessaryOutcome run = RunTessary([](rave::ReportDesigner& d) {
        // Looking is not changing: boxes left as they were.
        ASSERT_TRUE(ClickReport(d.lbReports, "CustomerStatements"));
        ASSERT_TRUE(ClickNode(d.tvBands, "Detail"));
        // Emitted by hand without typing, as when the user leaves the box; the designer must not
        // take it for a change.
        emit d.edTitle->editingFinished();
    });
    EXPECT_TRUE(run.designed);
    EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join("; ").toStdString();
    EXPECT_TRUE(run.terminated);
    // FormCreate saves even when nothing was edited, so equal bytes mean that reading and writing
    // the project gives back the same file.
    EXPECT_EQ(ReadBytes(ProjectFile()), before);
}

TEST_F(TessaryTest, AMissingProjectIsNamedNothingIsMadeAndTheDialogStays)
{
    // Guards the premise: with a project present the run would reach the designer.
    ASSERT_FALSE(QFileInfo::exists(ProjectFile()));
    const TessaryOutcome run = RunTessary();
    ASSERT_TRUE(run.started);
    // Opening the project failed, so the later steps, the designer and the save, were skipped.
    EXPECT_FALSE(run.designed);
    ASSERT_EQ(run.boxes.size(), 1);
    EXPECT_TRUE(run.boxes[0].contains(ProjectFile())) << run.boxes[0].toStdString();
    EXPECT_TRUE(run.dialogStayed);
    EXPECT_TRUE(run.terminated); // by OK
    EXPECT_FALSE(QFileInfo::exists(ProjectFile()));
}

TEST_F(TessaryTest, AnUnreadableProjectNamesItsLine)
{
    QFile bad(ProjectFile());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("report A\n  band Detail height five\nend\n");
    bad.close();
    const TessaryOutcome run = RunTessary();
    ASSERT_EQ(run.boxes.size(), 1);
    EXPECT_TRUE(run.boxes[0].contains(ProjectFile() + ", line 2")) << run.boxes[0].toStdString();
    EXPECT_FALSE(run.designed);
    EXPECT_TRUE(run.dialogStayed);
    EXPECT_EQ(ReadBytes(ProjectFile()), "report A\n  band Detail height five\nend\n");
}

TEST_F(TessaryTest, ASaveIntoAReadOnlyFolderIsReportedAndTheOldProjectStays)
{
    rave::InstallProject(Folder());
    const QByteArray before = ReadBytes(ProjectFile());
    // Declared outside the lambda so that the folder stays read-only after the designer closes,
    // which is when the save takes place.
    std::unique_ptr<testsupport::ReadOnlyFolder> readOnly;
    const TessaryOutcome run = RunTessary([&](rave::ReportDesigner& d) {
        // An added report gives the save something to lose: had it gone through, the bytes
        // compared below would differ.
        Type(d.edReportName, "Added");
        d.btAddReport->click();
        readOnly = std::make_unique<testsupport::ReadOnlyFolder>(Folder());
    });
    // Where the folder stays writable, the save succeeds and there is no failure to check, so the
    // test is skipped.
    if (!readOnly->Holds()) GTEST_SKIP() << "the folder cannot be made read-only here";
    readOnly.reset();
    ASSERT_EQ(run.boxes.size(), 1) << run.boxes.join("; ").toStdString();
    EXPECT_TRUE(run.boxes[0].contains(ProjectFile())) << run.boxes[0].toStdString();
    EXPECT_TRUE(run.dialogStayed);
    EXPECT_TRUE(run.terminated);
    EXPECT_EQ(ReadBytes(ProjectFile()), before);
}

} // namespace
