/*
 * Turns the rows of one query into CSV text in memory and then writes that text in one go.
 * OKBtnClick asks ExcelText for the bytes; ExcelText reopens quExcelData, whose calculated-field
 * handler fills CUSTOMERNAME, and passes each row through Number and the CSV filter. The program
 * ends from OK only after the write has succeeded, while Cancel and closing the window go straight
 * to EndProgram.
 */
#include "interfaces/mirrel/XLDIALOG.h"

#include "interfaces/common/WholeFile.h"
#include "interfaces/mirrel/XLDATA.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Label.h"
#include "platform/report/CommaSeparatedFilter.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "platform/text/Rounding.h"
#include "shared/NameAddress.h"

#include <QDir>

namespace mirrel {

namespace {
// Written as it stands, not through the CSV filter, so the space after each comma is part of the
// file. The titles must stay in the order of the values list in ExcelText.
const char* const kExcelHeader = "Loan Number, Branch, Loan Type, Broker, Customer Name, Principal, Interest, Rate, "
                                 "Payment Due, Due Date, Days Late, Late Charge";
} // namespace

// quExcelData is built from the parameter dm and not from dm_: it is declared before dm_, so dm_
// is not yet bound at that point.
TfmXLDialog::TfmXLDialog(forms::Application& app, TdmXLDataModule& dm, QWidget* parent)
    : interfaces::InterfaceDialog(app, &dm.dbLOANS, QStringLiteral("fmXLDialog"), QStringLiteral("Mirrel"), parent),
      quExcelData(dm.dbLOANS),
      dm_(dm)
{
    // A loan counts as open while its PAYOFFDATE is null. ExcelText and the calculated field look
    // these columns up by name, so a column renamed or dropped here must be changed there too.
    quExcelData.SetSQL(QStringLiteral(
        "SELECT LOAN, BRANCHCODE, LOANTYPECODE, BROKERID, FIRSTNAME, LASTNAME, CURRENTPRINCIPALBALANCE$, "
        "CURRENTINTERESTACCRUED$, NOTERATE, CURRENTPAYMENTDUE$, CURRENTDUEDATE, CURRENTDAYSLATE, CURRENTLATEDUE$ "
        "FROM LOANS WHERE PAYOFFDATE IS NULL ORDER BY LOAN"));
    quExcelData.AddCalculatedField(QStringLiteral("CUSTOMERNAME"), db::FieldType::String, 45);
    quExcelData.OnCalcFields = [this](db::DataSet& dataSet) { quExcelDataCalcFields(dataSet); };

    laPlease = new forms::Label(this, QStringLiteral("laPlease"), QStringLiteral("Please click the OK button "));
    laPlease->setGeometry(16, 16, 480, 18);
    laExport = new forms::Label(this, QStringLiteral("laExport"),
                                QStringLiteral("to export the loan data to the excel file:"));
    laExport->setGeometry(16, 36, 480, 18);
    laFilePath = new forms::Label(this, QStringLiteral("laFilePath"), QDir::toNativeSeparators(FilePath()));
    laFilePath->setGeometry(16, 56, 480, 18);
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    OKBtn->setGeometry(320, 92, 75, 25);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn = new forms::Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"));
    CancelBtn->setGeometry(405, 92, 75, 25);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    OnClose = [this](forms::CloseAction& action) { FormClose(action); };
    setFixedSize(500, 132);
}

// The constructor puts this path in a label and OKBtnClick writes to it, so InstallationFolder
// must be set before the dialog is built for the two to agree.
QString TfmXLDialog::FilePath() const { return QDir(App().InstallationFolder).filePath(QStringLiteral("ExcelData.csv")); }

void TfmXLDialog::FormCreate()
{
    // The module connects when it is created, so this opens dbLOANS only if it has been closed
    // since.
    if (!dm_.dbLOANS.Connected()) dm_.dbLOANS.Open();
}

void TfmXLDialog::CancelBtnClick() { EndProgram(); }

void TfmXLDialog::FormClose(forms::CloseAction&) { EndProgram(); }

void TfmXLDialog::quExcelDataCalcFields(db::DataSet& DataSet)
{
    // Cut to 45 characters, the size CUSTOMERNAME was declared with in the constructor; the two
    // numbers must change together.
    DataSet.FieldByName(QStringLiteral("CUSTOMERNAME"))
        .SetAsString(names::CustomerName(DataSet.FieldByName(QStringLiteral("FIRSTNAME")).AsString(), QString(),
                                         DataSet.FieldByName(QStringLiteral("LASTNAME")).AsString(),
                                         names::NameForm::Plain)
                         .left(45));
}

QString TfmXLDialog::Number(double value)
{
    // Rounding a small negative such as -0.00001 can give a negative zero. It compares equal to 0
    // and is replaced by plain 0.0, so no stray minus sign reaches the text.
    const double rounded = text::RoundHalfEven(value, 4);
    return text::FloatToStr(rounded == 0 ? 0.0 : rounded);
}

QByteArray TfmXLDialog::ExcelText()
{
    QByteArray text = QByteArray(kExcelHeader) + "\r\n";
    // After a failed write the table is still open, so a second press of OK must not open it
    // again.
    if (!dm_.taLOANS.Active()) dm_.taLOANS.Open();
    db::Query& q = quExcelData;
    // Closing first makes Open run the query afresh, even if an earlier export stopped inside the
    // loop and left it open.
    q.Close();
    q.Open();
    // The fields are looked up once, after Open; each reference then gives the value of the row
    // the query stands on.
    auto field = [&q](const char* name) -> db::Field& { return q.FieldByName(QString::fromLatin1(name)); };
    db::Field& loan = field("LOAN");
    db::Field& branch = field("BRANCHCODE");
    db::Field& loanType = field("LOANTYPECODE");
    db::Field& broker = field("BROKERID");
    db::Field& name = field("CUSTOMERNAME");
    db::Field& principal = field("CURRENTPRINCIPALBALANCE$");
    db::Field& interest = field("CURRENTINTERESTACCRUED$");
    db::Field& rate = field("NOTERATE");
    db::Field& due = field("CURRENTPAYMENTDUE$");
    db::Field& dueDate = field("CURRENTDUEDATE");
    db::Field& daysLate = field("CURRENTDAYSLATE");
    db::Field& lateDue = field("CURRENTLATEDUE$");
    // A null due date is passed on as an invalid QDate, which DateToStr writes as 12/30/1899, so
    // the column is not left blank.
    for (q.First(); !q.Eof(); q.Next()) {
        // Quoted where a value holds a comma, a quote or a line break, so
        // every loan keeps its one row; the five texts guarded against a
        // spreadsheet running them as formulas.
        const QStringList values = {loan.AsString().trimmed(),
                                    branch.AsString().trimmed(),
                                    loanType.AsString().trimmed(),
                                    broker.AsString().trimmed(),
                                    name.AsString().trimmed(),
                                    Number(principal.AsFloat()),
                                    Number(interest.AsFloat()),
                                    Number(rate.AsFloat()),
                                    Number(due.AsFloat()),
                                    text::DateToStr(dueDate.IsNull() ? QDate() : dueDate.AsDateTime()),
                                    QString::number(daysLate.AsInteger()),
                                    Number(lateDue.AsFloat())};
        // One flag for each of the first five values, in order: loan, branch, loan type, broker,
        // name. The seven values after them have no flag and stay unguarded, so -3.25 is written
        // as a number without an apostrophe. A text column added or moved needs its flag here.
        static const std::vector<bool> texts = {true, true, true, true, true};
        text += report::CommaSeparatedFilter::Line(values, texts).toUtf8() + "\r\n";
    }
    q.Close();
    return text;
}

void TfmXLDialog::OKBtnClick()
{
    // Built whole first: a failure leaves the last file as it was.
    interfaces::WriteWholeFile(FilePath(), ExcelText());
    // Reached only when the write did not throw; otherwise the window stays open for another try.
    dm_.taLOANS.Close();
    EndProgram();
}

} // namespace mirrel
