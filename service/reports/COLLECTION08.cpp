/*
 * Prints a card per loan, with borrower, terms and payment blocks above and the loan's journal
 * rows below. The constructor first runs the ledger procedure, then builds lookup queries narrowed
 * to the member's loans, adds lookup and calculated fields to the main query, lays out the bands
 * and opens the lookups ahead of the main query. The current card drives the journal: a cursor
 * shares the cards dataset and serves only the rows of its loan. That cursor relies on the journal
 * query being sorted by loan first.
 */
#include "service/reports/COLLECTION08.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Field.h"
#include "platform/db/StoredProc.h"
#include "platform/report/Cursor.h"
#include "platform/text/Strings.h"
#include "service/reports/RecordBlocks.h"
#include "shared/CompanyBlock.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/RecordSheet.h"

#include <QHash>

namespace {

using records::Mask;
using records::Shown;

// The journal rows of the card being printed: the rows of all the member's
// loans, read once in loan order, and the range of each loan found by key,
// so a card reads its own rows without a query or a scan per loan.
class LedgerCardRows : public report::Cursor {
public:
    // Only references are held, so both datasets must outlive the cursor. The journal is read by
    // row index, the cards only for their current LOAN.
    LedgerCardRows(db::DataSet& rows, db::DataSet& cards) : rows_(rows), cards_(cards) {}
    void Open() override {
        // An open journal is not read again, but the ranges are rebuilt on each Open so that no
        // old row index survives.
        if (!rows_.Active()) rows_.Open();
        ranges_.clear();
        for (int i = 0; i < rows_.RowCount(); ++i) {
            // Trimmed here and again in First(); both sides must be treated alike, or a padded
            // loan number would miss its range.
            const QString loan = rows_.RowValue(i, QStringLiteral("LOAN")).toString().trimmed();
            auto it = ranges_.find(loan);
            // The first row of a loan starts its range and later rows push the end out: loans A,
            // A, B give A {0, 2} and B {2, 3}. This holds only while a loan's rows are adjacent;
            // the order A, B, A would give A {0, 3} and put B's row on A's card.
            if (it == ranges_.end())
                ranges_.insert(loan, {i, i + 1});
            else
                it->second = i + 1;
        }
    }
    // The range is picked here and not in Next(), so First() must run after the cards have moved
    // to another loan. A loan without journal rows gets {0, 0} and is at its end at once.
    void First() override {
        const auto range = ranges_.value(cards_.FieldByName(QStringLiteral("LOAN")).AsString().trimmed(), {0, 0});
        at_ = range.first;
        end_ = range.second;
    }
    void Next() override { ++at_; }
    // The end is exclusive: with {2, 3} row 2 is served and index 3 ends the loop.
    bool Eof() const override { return at_ >= end_; }
    // There is no range check here, so Eof() must be tested first; past the end the index can
    // point at the next loan's row.
    QVariant Value(const QString& fieldName) const override { return rows_.RowValue(at_, fieldName); }
    QStringList FieldNames() const override {
        QStringList names;
        for (int i = 0; i < rows_.FieldCount(); ++i) names << rows_.Fields(i).FieldName();
        return names;
    }

private:
    db::DataSet& rows_;
    db::DataSet& cards_;
    // Trimmed loan number to its first row and the row after its last.
    QHash<QString, std::pair<int, int>> ranges_;
    // Both start at 0, so the cursor reads as finished until First() has found a range.
    int at_ = 0;
    int end_ = 0;
};

// Removes padding from a column's text so that joined names and addresses hold no runs of filler
// blanks.
QString LedgerTrimmed(db::DataSet& d, const char* field) { return text::Trim(d.FieldByName(QLatin1String(field)).AsString()); }

// The card's blocks, two columns each.
std::vector<sheet::Line> BorrowerBlock() {
    // Each line pairs a left and a right entry. A null caption prints the value alone, here the
    // city line under the coborrower's street, and {} leaves the right side empty.
    return {
        {Shown("Loan Account:", "LOAN"), Shown("Coborrower SSN:", "COBORROWERSOCIALSECURITY")},
        {Shown("SSN/Tax ID:", "SOCIALSECURITY"), Shown("Coborrower Name:", "COBORROWERNAME")},
        {Shown("Spouse SSN:", "SPOUSESSN"), Shown("Coborrower Street:", "COBORROWERSTREET")},
        {Shown("Borrower Name:", "CUSTOMERNAME"), Shown(nullptr, "COBORROWERCITYSTATEZIP")},
        {Shown("Spouse Name:", "SPOUSENAME"), Shown("Coborrower Business Phone:", "COBORROWERWORKPHONE")},
        {Shown("Address:", "ADDRESS"), Shown("Coborrower Home Phone:", "COBORROWERHOMEPHONE")},
        {Shown("Business Phone:", "WORKPHONE"), Shown("Coborrower Email:", "COBORROWEREMAIL")},
        {Shown("Home Phone:", "HOMEPHONE"), {}},
        {Shown("Email:", "EMAIL"), {}},
    };
}

// Captions do not always follow the column names: "Note Discount:" reads GROSSFEES$ and "GAP
// Coverage:" reads NETFEES$, so trace a figure by its field. The constructor passes these lines
// through records::WithFeeLabels before laying them out. LTV is not a column of LOANS but is
// worked out in quLedgerCardsCalcFields.
std::vector<sheet::Line> TermsAndRates() {
    return {
        {Shown("Company Code:", "COMPANYCODE"), Shown("Interest Rate Type:", "RATETYPECODE")},
        {Shown("Branch Code:", "BRANCHCODE"), Shown("Interest Rate Index:", "RATEINDEXCODE")},
        {Shown("Note Date:", "NOTEDATE", Mask::Date), Shown("Original Prime Rate:", "PRIMERATE", Mask::Rate)},
        {Shown("Note Amount:", "NOTEAMOUNT$", Mask::Money), Shown("Interest Rate Margin:", "RATEMARGIN", Mask::Rate)},
        {Shown("Amount Financed:", "AMOUNTFINANCED$", Mask::Money),
         Shown("Original Interest Rate:", "NOTERATE", Mask::Rate)},
        {Shown("Loan Type:", "LOANTYPECODE"), Shown("Annual Cap Margin:", "ANNUALCAP", Mask::Rate)},
        {Shown("Maturity Term:", "MATURITYTERM", Mask::Term, "months"),
         Shown("Lifetime Cap Margin:", "LIFETIMECAP", Mask::Rate)},
        {Shown("Amortization Term:", "AMORTIZATIONTERM", Mask::Term, "months"),
         {.label = "APR #1:", .field = "APR1", .mask = "##0.0000%"}},
        {Shown("Payment Frequency:", "PAYMENTFREQUENCYCODE"), {.label = "APR #2:", .field = "APR2", .mask = "##0.0000%"}},
        {Shown("Late Charge Rate:", "LATECHARGE", Mask::Rate), Shown("Loan Rep ID:", "LOANREPID")},
        {Shown("Grace Period:", "GRACEDAYS", Mask::Term, "days"), Shown("Broker ID:", "BROKERID")},
        {Shown("Prepayment Penalty:", "PREPAYINDICATOR"), Shown("Amortization Code:", "AMORTIZATIONCODE")},
        {Shown("Prepayment Term:", "PREPAYTERM", Mask::Term, "months"), Shown("Gross Points:", "POINTS", Mask::Fraction)},
        {Shown("Number of Liens:", "NUMBERLIENS", Mask::Count), Shown("Note Discount:", "GROSSFEES$", Mask::Money)},
        {Shown("Amount of Liens:", "LIENSAMOUNT$", Mask::Money), Shown("GAP Coverage:", "NETFEES$", Mask::Money)},
        {Shown("Bank Status Code:", "BANKSTATUSCODE"), Shown("Broker Fees:", "BROKERFEES$", Mask::Money)},
        {Shown("Foreclosure:", "FORECLOSUREINDICATOR"), Shown("Management Fees:", "MANAGEMENTFEES$", Mask::Money)},
        // The caption's spelling is the product's own.
        {Shown("Banckruptcy:", "BANKRUPTCYINDICATOR"), {}},
        {Shown("Receive Statements:", "STATEMENTINDICATOR"), {}},
        {Shown("Loan Refinanced:", "REFINANCEINDICATOR"), {}},
        {Shown("Payment Amount:", "PAYMENTAMOUNT$", Mask::Money), {}},
        {Shown("Payment Day:", "PAYMENTDAY", Mask::Term), {}},
        {Shown("Loan To Value Ratio:", "LTV", Mask::Fraction), {}},
    };
}

// The flag changes one caption only, the insurance payment's. The figures have two origins:
// TOTALPAYMENTS, PRINCIPALPAID and INTERESTPAID are looked up in the journal sums of
// quPaymentTotals, while the other fields are read from the loan row.
std::vector<sheet::Line> PaymentsAndCumulative(bool selected) {
    return {
        {Shown("Total Payment Amount:", "PAYMENTAMOUNT$", Mask::Money),
         Shown("Cumulative Late Charges:", "CUMULATIVELATEASSESSED$", Mask::Money)},
        {Shown("Tax Payment Amount:", "TAXPAYMENTAMOUNT", Mask::Money),
         Shown("Cumulative Late Charges Waived:", "CUMULATIVELATEWAIVED$", Mask::Money)},
        {Shown(selected ? "Insurance Payment Amount:" : "Insurance Payment:", "INSURANCEPAYMENTAMOUNT", Mask::Money),
         Shown("Cumulative NSF Checks:", "CUMULATIVERETURNCHECKS", Mask::Count)},
        {Shown("Other Payment Amount:", "OTHERPAYMENTAMOUNT", Mask::Money),
         Shown("Cumulative Payments:", "TOTALPAYMENTS", Mask::Money)},
        {Shown("Current Principal Balance:", "CURRENTPRINCIPALBALANCE$", Mask::Money),
         Shown("Cumulative Principal Paid:", "PRINCIPALPAID", Mask::Money)},
        {Shown("Current Interest Accrued:", "CURRENTINTERESTACCRUED$", Mask::Money),
         Shown("Cumulative Interest Paid:", "INTERESTPAID", Mask::Money)},
        {Shown("Current Due Date:", "CURRENTDUEDATE", Mask::Date), {}},
        {Shown("Current Payment Due:", "CURRENTPAYMENTDUE$", Mask::Money), {}},
        {Shown("Current Late Charges Due:", "CURRENTLATEDUE$", Mask::Money), {}},
        {Shown("Current Tax Due:", "CURRENTTAXDUE", Mask::Money), {}},
        {Shown("Current Insurance Due:", "CURRENTINSURANCEDUE", Mask::Money), {}},
        {Shown("Current Other Due:", "CURRENTOTHERDUE", Mask::Money), {}},
    };
}

// The transaction list: two-line headings, then one line per row.
struct LedgerColumn {
    // Either heading may be empty, and then no label is made for that line.
    const char* heading1;
    const char* heading2;
    const char* field;
    // In design pixels; the constructor converts them with DesignPixels.
    double left, width;
    const char* mask;
};
// Columns stand two pixels apart: the first ends at 30 and the next starts at 32. A new or wider
// column means moving the left edge of those after it.
const LedgerColumn kLedgerColumns[] = {
    {"Tran", "Code", "TRANSACTIONCODE", 0, 30, ""},
    {"Tran", "Date", "TRANSACTIONDATE", 32, 62, "mm/dd/yyyy"},
    {"", "Tran", "TRANSACTIONNUMBER", 96, 30, ""},
    {"Entry", "Date", "ENTRYDATE", 128, 62, "mm/dd/yyyy"},
    {"Employee", "ID", "EMPLOYEEID", 192, 60, ""},
    {"", "Reference", "REFERENCE", 254, 70, ""},
    {"Total", "Amount", "TOTALAMOUNT$", 326, 70, "$###,###,##0.00"},
    {"Principal", "Amount", "PRINCIPAL$", 398, 70, "$###,###,##0.00"},
    {"Interest", "Amount", "INTEREST$", 470, 70, "$###,###,##0.00"},
    {"", "", "BALANCE", 542, 72, "$###,###,##0.00"},
    {"Transaction", "Description", "TRANSACTIONDESCRIPTION", 616, 110, ""},
};

// "LOAN IN (the member's loans)" for the lookups, or nothing for every loan.
// The condition is the family's own text with its parameters (":LOAN", ...);
// the values are bound to each lookup (sheet::BindSelection), never written in.
QString OfTheCards(const reports::ReportVariant& variant, const char* prefix = " AND ") {
    // The plain member has no selection, and the empty result leaves the statement whole without a
    // condition. For the SSN member and " WHERE " the result is " WHERE LOAN IN (SELECT LOAN FROM
    // LOANS WHERE SOCIALSECURITY = :SOCIALSECURITY)". The prefix must be " AND " where the
    // statement already has a WHERE.
    if (variant.selection.isEmpty()) return {};
    return QLatin1String(prefix) + QStringLiteral("LOAN IN (SELECT LOAN FROM LOANS WHERE ") + variant.selection +
           QLatin1Char(')');
}

} // namespace

const reports::ReportFamily& ledgercards::LedgerCardFamily() {
    using namespace reports::variants;
    // The condition of a selected member serves twice: it filters the cards and, through
    // OfTheCards, the lookups. A last name can match several loans, and each of them gets its
    // card.
    static const reports::ReportFamily family{
        .name = "COLLECTION08",
        .title = "Ledger Cards",
        .queryName = "quLedgerCards",
        .columns = {"*"},
        .from = "LOANS",
        .variants = {Plain(), Selected("LN", "LOAN = :LOAN"), Selected("SSN", "SOCIALSECURITY = :SOCIALSECURITY"),
                     Selected("BN", "LASTNAME = :LASTNAME")}};
    return family;
}

TrfCOLLECTION08::TrfCOLLECTION08(const QString& suffix, forms::Application& app, TdmLOANS& dm,
                                 ReportVariables& vars, QWidget* parent, const records::FeeLabels& feeLabels)
    : TrfFamilyReport(ledgercards::LedgerCardFamily(), suffix, app, dm.dbLOANS, parent),
      quProperty(dm.dbLOANS),
      quCoborrowers(dm.dbLOANS),
      quCompanys(dm.dbLOANS),
      quPaymentTotals(dm.dbLOANS),
      quTransactions(dm.dbLOANS),
      quDaily(dm.dbLOANS) {
    // The running balances first: every figure below is read after LEDGER.
    dm.spLedger.ExecProc();

    // The member chosen by the suffix decides the condition in the queries below and, further
    // down, one caption.
    const reports::ReportVariant& member = Variant();
    // A loan may have several properties while the lookup by LOAN gives one value, so the second
    // sort key keeps their order fixed.
    quProperty.SetSQL("SELECT LOAN, APPRAISEDVALUE$ FROM PROPERTY" + OfTheCards(member, " WHERE ") +
                      " ORDER BY LOAN, PROPERTY");
    // The card has room for one coborrower, so just number 1 is read.
    quCoborrowers.SetSQL("SELECT * FROM COBORROWERS WHERE COBORROWER = 1" + OfTheCards(member));
    quCompanys.SetSQL(names::CompanysSql());
    // Grouped to one row per loan, as the lookup by LOAN needs. Journal rows with codes outside
    // the list still print on the card but do not count in the cumulative figures.
    quPaymentTotals.SetSQL("SELECT LOAN, SUM(TOTALAMOUNT$) AS TOTALPAYMENTS, SUM(PRINCIPAL$) AS PRINCIPALPAID, "
                           "SUM(INTEREST$) AS INTERESTPAID FROM DAILY "
                           "WHERE TRANSACTIONCODE IN ('01', '02', '04', '05', '13', '21', '23')" +
                           OfTheCards(member) + " GROUP BY LOAN");
    quTransactions.SetSQL("SELECT TRANSACTIONCODE, TRANSACTIONDESCRIPTION FROM TRANSACTIONS");
    // By date, code and number, so that BALANCE reads as a running balance.
    quDaily.SetSQL("SELECT LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, MONEYTYPECODE, "
                   "TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE, BALANCE FROM DAILY" +
                   OfTheCards(member, " WHERE ") +
                   " ORDER BY LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER");
    // As a lookup, the description does not decide which rows appear; an inner join would drop a
    // journal row whose code has no entry in TRANSACTIONS.
    quDaily.AddLookupField("TRANSACTIONDESCRIPTION", db::FieldType::String, 35, "TRANSACTIONCODE", &quTransactions,
                           "TRANSACTIONCODE", "TRANSACTIONDESCRIPTION");

    db::Query& cards = quLedgerCards;
    // Feeds the loan to value ratio in quLedgerCardsCalcFields.
    cards.AddLookupField("APPRAISEDVALUE", db::FieldType::Float, 0, "LOAN", &quProperty, "LOAN", "APPRAISEDVALUE$");
    // The card's field name, its size and the source column. The COBORROWER prefix keeps these
    // apart from the borrower's own LASTNAME, CITY and the like, which the main query already
    // brings in with "*".
    struct Coborrower { const char* field; int size; const char* column; };
    const Coborrower coborrower[] = {
        {"COBORROWERSOCIALSECURITY", 12, "SOCIALSECURITY"}, {"COBORROWERLASTNAME", 20, "LASTNAME"},
        {"COBORROWERFIRSTNAME", 15, "FIRSTNAME"},           {"COBORROWERMIDDLEINITL", 2, "MIDDLEINITL"},
        {"COBORROWERSTREET", 35, "STREET"},                 {"COBORROWERCITY", 20, "CITY"},
        {"COBORROWERSTATE", 2, "STATE"},                    {"COBORROWERZIPCODE", 10, "ZIPCODE"},
        {"COBORROWERHOMEPHONE", 13, "HOMEPHONE"},           {"COBORROWERWORKPHONE", 13, "WORKPHONE"},
        {"COBORROWEREMAIL", 40, "EMAIL"}};
    for (const Coborrower& c : coborrower)
        cards.AddLookupField(c.field, db::FieldType::String, c.size, "LOAN", &quCoborrowers, "LOAN", c.column);
    cards.AddLookupField("COMPANYNAME", db::FieldType::String, 35, "COMPANYCODE", &quCompanys, "COMPANYCODE",
                         "COMPANYNAME");
    for (const char* total : {"TOTALPAYMENTS", "PRINCIPALPAID", "INTERESTPAID"})
        cards.AddLookupField(total, db::FieldType::Float, 0, "LOAN", &quPaymentTotals, "LOAN", total);
    // The sizes 39, 110 and 45 are repeated as cut widths in quLedgerCardsCalcFields; change them
    // together.
    cards.AddCalculatedField("CUSTOMERNAME", db::FieldType::String, 39);
    cards.AddCalculatedField("ADDRESS", db::FieldType::String, 110);
    cards.AddCalculatedField("LTV", db::FieldType::Float);
    for (const char* name : {"SPOUSENAME", "COBORROWERNAME", "COBORROWERCITYSTATEZIP"})
        cards.AddCalculatedField(name, db::FieldType::String, 45);
    cards.OnCalcFields = [this](db::DataSet& d) { quLedgerCardsCalcFields(d); };

    // One card per loan, each on a new page: the company and "Ledger Card"
    // above the blocks, the journal rows below.
    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;
    qbDetail.forceNewPage = true;
    report::Font bold;
    bold.bold = true;
    qbDetail.Add(report::Item::DataText("qtCOMPANYNAME", "COMPANYNAME", {0, 0, 0, DesignPixels(18)})).WithFont(bold);
    qbDetail.Add(report::Item::Label("qlLedgerCard", "Ledger Card", {0, DesignPixels(18), 0, DesignPixels(18)}))
        .WithFont(bold);
    // The two title lines are 18 pixels each and end at 36, so the first block starts 8 pixels
    // below them.
    double top = DesignPixels(44);
    const bool selected = !member.selection.isEmpty();
    for (const std::vector<sheet::Line>& block :
         {BorrowerBlock(), records::WithFeeLabels(TermsAndRates(), feeLabels), PaymentsAndCumulative(selected)}) {
        // Each block is laid out from the top of a scratch band of its own, which is why its items
        // must be moved down before they join the detail band.
        report::Band part{report::BandKind::Detail, {}, 0};
        const double height = sheet::AddLines(part, block);
        for (report::Item& item : part.items) {
            item.rect.top += top;
            qbDetail.items.push_back(item);
        }
        // The next block starts 10 pixels under this one; the first begins at 44, the second at 44
        // plus the first one's height plus 10.
        top += height + DesignPixels(10);
    }
    // Must cover all the blocks, since the items were put in the band directly and the journal
    // prints below it.
    qbDetail.height = top;

    // The report gets a bare pointer and rows_ keeps the ownership, so the cursor must stay alive
    // as long as the report can print.
    rows_ = std::make_unique<LedgerCardRows>(quDaily, quLedgerCards);
    report::SubDetail& journal = qrAnyReport.AddSubDetail("qsLedgerRows", rows_.get());
    journal.header.height = DesignPixels(36);
    for (const LedgerColumn& c : kLedgerColumns) {
        // Two heading lines of 17 pixels fill 0 to 34 of the 36 pixel header. A heading with an
        // empty first line, such as "Reference", sits on the lower one, next to the rows.
        const report::MmRect first{DesignPixels(c.left), 0, DesignPixels(c.width), DesignPixels(17)};
        report::MmRect second = first;
        second.top = DesignPixels(17);
        if (*c.heading1)
            journal.header.Add(report::Item::Label(QStringLiteral("qlHead1") + c.field, c.heading1, first))
                .WithFont(bold);
        if (*c.heading2)
            journal.header.Add(report::Item::Label(QStringLiteral("qlHead2") + c.field, c.heading2, second))
                .WithFont(bold);
        journal.detail.Add(report::Item::DataText(QStringLiteral("qt") + c.field, c.field,
                                                  {DesignPixels(c.left), 0, DesignPixels(c.width), DesignPixels(16)},
                                                  c.mask));
    }
    journal.detail.height = DesignPixels(17);

    // These four may contain the member's condition, so its parameters must be bound before Open.
    // The company and transaction code queries take no selection and are opened without binding.
    for (db::Query* lookup : {&quProperty, &quCoborrowers, &quPaymentTotals, &quDaily}) {
        sheet::BindSelection(*lookup, vars);
        lookup->Open();
    }
    quCompanys.Open();
    quTransactions.Open();
    // Opened after the lookups because its rows draw on them, and bound to the same selection, so
    // cards and lookups cover the same loans.
    OpenQuery([&vars](db::Query& q) { sheet::BindSelection(q, vars); });
    // The journal's own table first: the card's fit then finds its headings
    // over their columns and leaves them there.
    for (report::SubDetail& journal : qrAnyReport.subDetails) reports::FitColumns(journal, qrAnyReport.page);
    reports::FitColumns(qrAnyReport);
}

TrfCOLLECTION08::~TrfCOLLECTION08() { CloseQuery(); }

// Runs for a card row once its lookup values can be read: the coborrower parts and the appraised
// value come from other queries, not from LOANS.
void TrfCOLLECTION08::quLedgerCardsCalcFields(db::DataSet& d) {
    // Cuts the text to the size its field was declared with; a 50 character spouse name keeps its
    // first 45.
    const auto set = [&](const char* field, const QString& value, int width) {
        d.FieldByName(QLatin1String(field)).SetAsString(value.left(width));
    };
    set("CUSTOMERNAME",
        names::CustomerName(d.FieldByName("FIRSTNAME").AsString(), d.FieldByName("MIDDLEINITL").AsString(),
                            d.FieldByName("LASTNAME").AsString(), names::NameForm::WithMiddleInitial),
        39);
    set("ADDRESS",
        LedgerTrimmed(d, "ADDRESSLINE1") + ' ' + LedgerTrimmed(d, "ADDRESSLINE2") + ", " + LedgerTrimmed(d, "CITY") +
            ", " + LedgerTrimmed(d, "STATE") + ' ' + LedgerTrimmed(d, "ZIPCODE"),
        110);
    // A note of 80,000 on a property appraised at 100,000 gives 80, a percentage and not a
    // fraction. An appraisal of zero or less gives 0, which avoids the division.
    const double appraised = d.FieldByName("APPRAISEDVALUE").AsFloat();
    d.FieldByName("LTV").SetValue(appraised > 0 ? d.FieldByName("NOTEAMOUNT$").AsFloat() * 100 / appraised : 0.0);
    set("SPOUSENAME",
        LedgerTrimmed(d, "SPOUSEFIRSTNAME") + ' ' + LedgerTrimmed(d, "SPOUSEMI") + ' ' +
            LedgerTrimmed(d, "SPOUSELASTNAME"),
        45);
    set("COBORROWERNAME",
        LedgerTrimmed(d, "COBORROWERFIRSTNAME") + ' ' + LedgerTrimmed(d, "COBORROWERMIDDLEINITL") + ' ' +
            LedgerTrimmed(d, "COBORROWERLASTNAME"),
        45);
    set("COBORROWERCITYSTATEZIP",
        LedgerTrimmed(d, "COBORROWERCITY") + ", " + LedgerTrimmed(d, "COBORROWERSTATE") + ' ' +
            LedgerTrimmed(d, "COBORROWERZIPCODE"),
        45);
}
