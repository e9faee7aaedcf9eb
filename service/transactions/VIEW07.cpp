/*
 * Lays out the calculator report from a small table of lines and binds it to a query over
 * CALCULATOR. The constructor only describes the bands and the SQL; the data is read when the
 * creation handler runs. Whatever row is to be printed must therefore be stored before the form is
 * created.
 */
#include "service/transactions/VIEW07.h"
#include "service/reports/ColumnFit.h"

#include "shared/LoanData.h"

#include <iterator>

namespace {

constexpr double kCalculatorLine = 6.0;  // millimetres a printed line takes

struct PrintedLine {
    const char* caption;
    // Also the stem of the item names: TERM gives "qlTERM", "qtTERM" and "qlTERMUnit", so a field
    // may appear only once.
    const char* field;
    const char* mask;
    const char* unit;  // printed after the value
};

const PrintedLine kLines[] = {
    {"Payment Amount:", "PAYMENTAMOUNT", "$###,###,##0.00", nullptr},
    {"Loan Amount:", "LOANAMOUNT", "$###,###,##0.00", nullptr},
    {"Payment Term:", "TERM", "##0", "months"},
    {"Annual Interest Rate:", "ANNUALRATE", "##0.0000%", nullptr},
};

} // namespace

TvfVIEW07::TvfVIEW07(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("vfVIEW07")), quCalculator(dm.dbLOANS)
{
    SetCaption(QStringLiteral("Payment Calculator Information"));
    SetReportTitle(QStringLiteral("Loan Payment Calculation"));
    quCalculator.SetSQL(QStringLiteral("select *\nfrom calculator\norder by calculatorid"));
    SetDataSet(quCalculator);

    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;
    // Follows the number of entries: four lines of 6 mm plus 4 make 28. With top starting at 2,
    // the last line ends at 26, inside the band.
    qbDetail.height = kCalculatorLine * double(std::size(kLines)) + 4;
    double top = 2;
    for (const PrintedLine& line : kLines) {
        const QString field = QString::fromLatin1(line.field);
        qbDetail.Add(report::Item::Label(QStringLiteral("ql") + field, QString::fromLatin1(line.caption),
                                         {DesignPixels(60), top, 0, kCalculatorLine}));
        qbDetail.Add(report::Item::DataText(QStringLiteral("qt") + field, field, {DesignPixels(240), top, 40, kCalculatorLine},
                                            QString::fromLatin1(line.mask), report::Alignment::Right));
        if (line.unit)
            qbDetail.Add(report::Item::Label(QStringLiteral("ql") + field + QStringLiteral("Unit"),
                                             QString::fromLatin1(line.unit),
                                             {DesignPixels(240) + 42, top, 0, kCalculatorLine}));
        top += kCalculatorLine;
    }
    OnCreate = [this] { FormCreate(); };
    // Comes after the items have been added, since it works on the finished report.
    reports::FitColumns(qrAnyReport);
}

TvfVIEW07::~TvfVIEW07() = default;

void TvfVIEW07::FormCreate()
{
    // Closing first makes the open run the query again instead of keeping rows read earlier.
    quCalculator.Close();
    quCalculator.Open();
}
