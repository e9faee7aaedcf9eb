/*
 * Builds the amortization schedule report from tables that describe its header lines and columns.
 * The query delivers the payment rows; lookup fields add the loan's data to each row, and a
 * calculated field joins the borrower's name from three of them. The constructor defines these
 * fields before it adds the items that print them. Creation then opens the query, by which time
 * AMORTIZATION must be filled and the loans table open.
 */
#include "service/transactions/VIEW08.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Field.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

constexpr double kScheduleLine = 5.0;  // millimetres a printed line takes
const QString kMoney = QStringLiteral("$###,###,##0.00");

// The loan's columns the report looks up: field, type, width, column of LOANS.
struct LoanLookup {
    // The name the report uses, which can differ from the column in LOANS: MIDDLEINITIL is read
    // from MIDDLEINITL.
    const char* field;
    db::FieldType type;
    // Length for strings; the numeric fields pass 0.
    int size;
    const char* column;
};

// The three name parts are never printed by themselves. They are here because
// quAmortizationCalcFields reads them.
const LoanLookup kLookups[] = {
    {"NOTEAMOUNT", db::FieldType::Float, 0, "NOTEAMOUNT$"},
    {"NOTERATE", db::FieldType::Float, 0, "NOTERATE"},
    {"MATURITYTERM", db::FieldType::Integer, 0, "MATURITYTERM"},
    {"LASTNAME", db::FieldType::String, 25, "LASTNAME"},
    {"FIRSTNAME", db::FieldType::String, 15, "FIRSTNAME"},
    {"MIDDLEINITIL", db::FieldType::String, 2, "MIDDLEINITL"},
};

// The page header's lines below the title: caption, field, mask, words after.
struct HeaderLine {
    const char* caption;
    const char* field;
    // Null prints the value without a mask.
    const char* mask;
    const char* unit;
};

// CUSTOMERNAME is the calculated field and LOAN comes from the query itself; the other three need
// their entry in kLookups.
const HeaderLine kHeader[] = {
    {"loan number:", "LOAN", nullptr, nullptr},
    {"borrower name:", "CUSTOMERNAME", nullptr, nullptr},
    {"loan amount:", "NOTEAMOUNT", "$###,###,##0.00", nullptr},
    {"interest rate:", "NOTERATE", "##0.0000%", nullptr},
    {"loan term:", "MATURITYTERM", "##0", "months "},
};

// The columns left to right: the two heading lines, the field, its mask, and
// whether the summary adds it up.
struct ScheduleColumn {
    const char* top;
    const char* bottom;
    const char* field;
    // False for the payment number and for the two running figures, whose totals would mean
    // nothing.
    bool summed;
};

// The order here is the order on paper. Each field must be a column of AMORTIZATION, and it also
// names the heading, detail and sum items.
const ScheduleColumn kColumns[] = {
    {"payment", "number", "PAYMENTNUMBER", false},
    {"principal", "amount", "PRINCIPALAMOUNT", true},
    {"interest", "amount", "INTERESTAMOUNT", true},
    {"total", "payment", "TOTALPAYMENT", true},
    {"cumulative", "interest", "CUMULATIVEINTEREST", false},
    {"principal", "balance", "PRINCIPALBALANCE", false},
};

constexpr double kColumnWidth = 30.0;
// Leaves 2 mm between columns. The six start at 0, 32, 64, 96, 128 and 160 mm, so the last one
// ends at 190; a seventh would reach 222.
constexpr double kColumnStep = 32.0;

} // namespace

TvfVIEW08::TvfVIEW08(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("vfVIEW08")), quAmortization(dm.dbLOANS)
{
    SetCaption(QStringLiteral("Amortization Schedule"));
    SetReportTitle(QStringLiteral("Amortization Schedule"));
    quAmortization.SetSQL(QStringLiteral("select *\nfrom amortization\norder by paymentnumber"));
    // Each lookup matches the row's LOAN with LOAN in taLOANS and fetches one column of the loan
    // found.
    for (const LoanLookup& l : kLookups)
        quAmortization.AddLookupField(QString::fromLatin1(l.field), l.type, l.size, QStringLiteral("LOAN"),
                                      &dm.taLOANS, QStringLiteral("LOAN"), QString::fromLatin1(l.column));
    // The length of 45 is repeated in quAmortizationCalcFields, which cuts the name to it; change
    // both together.
    quAmortization.AddCalculatedField(QStringLiteral("CUSTOMERNAME"), db::FieldType::String, 45);
    quAmortization.OnCalcFields = [this](db::DataSet& d) { quAmortizationCalcFields(d); };
    SetDataSet(quAmortization);

    // Below the title area: the loan, one line each.
    double top = DesignPixels(80);
    // Captions start at the left edge and values at 30 mm. Five lines of 5 mm add 25 to the
    // starting height, and the band closes 3 mm below them.
    for (const HeaderLine& h : kHeader) {
        const QString field = QString::fromLatin1(h.field);
        qbPageHeader.Add(report::Item::Label(QStringLiteral("ql") + field, QString::fromLatin1(h.caption),
                                             {0, top, 0, kScheduleLine}));
        qbPageHeader.Add(report::Item::DataText(QStringLiteral("qt") + field, field, {30, top, 0, kScheduleLine},
                                                h.mask ? QString::fromLatin1(h.mask) : QString()));
        // The unit stands at a fixed 40 mm, which leaves 10 mm for the value before it. That suits
        // the short term but would not suit a money amount.
        if (h.unit)
            qbPageHeader.Add(report::Item::Label(QStringLiteral("ql") + field + QStringLiteral("Unit"),
                                                 QString::fromLatin1(h.unit), {40, top, 0, kScheduleLine}));
        top += kScheduleLine;
    }
    qbPageHeader.height = top + 3;

    // Two heading lines of 5 mm and 2 mm of space below them.
    qbColumnHeader.height = 2 * kScheduleLine + 2;
    qbDetail.height = kScheduleLine;
    qbSummary.height = kScheduleLine + 3;
    double left = 0;
    for (const ScheduleColumn& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        // Serves both the upper heading line and the detail value, which keeps them aligned.
        const report::MmRect cell{left, 0, kColumnWidth, kScheduleLine};
        qbColumnHeader.Add(report::Item::Label(QStringLiteral("qh") + field + QStringLiteral("1"),
                                               QString::fromLatin1(c.top), cell, report::Alignment::Right));
        qbColumnHeader.Add(report::Item::Label(QStringLiteral("qh") + field + QStringLiteral("2"),
                                               QString::fromLatin1(c.bottom), {left, kScheduleLine, kColumnWidth, kScheduleLine},
                                               report::Alignment::Right));
        // The payment number is a count; every other column is money.
        const bool number = field == QLatin1String("PAYMENTNUMBER");
        qbDetail.Add(report::Item::DataText(QStringLiteral("qt") + field, field, cell,
                                            number ? QStringLiteral("##0") : kMoney, report::Alignment::Right));
        // PRINCIPALAMOUNT gives "SUM(PRINCIPALAMOUNT)", placed under its own column.
        if (c.summed)
            qbSummary.Add(report::Item::Expression(QStringLiteral("qe") + field,
                                                   QStringLiteral("SUM(%1)").arg(field), {left, 2, kColumnWidth, kScheduleLine},
                                                   kMoney, report::Alignment::Right));
        // Advances for unsummed columns too, so the sums stay under their columns.
        left += kColumnStep;
    }
    OnCreate = [this] { FormCreate(); };
    reports::FitColumns(qrAnyReport);
}

TvfVIEW08::~TvfVIEW08() = default;

void TvfVIEW08::FormCreate()
{
    // Reopening runs the query again, so the report shows the rows AMORTIZATION holds now.
    quAmortization.Close();
    quAmortization.Open();
}

// Fills CUSTOMERNAME for the current row from that row's lookup fields. It writes nothing else.
void TvfVIEW08::quAmortizationCalcFields(db::DataSet& DataSet)
{
    auto text = [&](const char* field) { return DataSet.FieldByName(QLatin1String(field)).AsString(); };
    DataSet.FieldByName(QStringLiteral("CUSTOMERNAME"))
        .SetValue(names::CustomerName(text("FIRSTNAME"), text("MIDDLEINITIL"), text("LASTNAME"),
                                      names::NameForm::WithMiddleInitial)
                      .left(45));
}
