/*
 * Builds the descriptions of investor shares, activity and monthly balances that the add forms,
 * editors and listings work from. Each description holds the boxes to show, the checks on what is
 * typed, the tables and procedure used and, for activity and balances, the listing layout. One box
 * list serves both the add form and the editor, with variants and editReadOnly marking where they
 * differ.
 */
#include "service/transactions/InvestorRecords.h"

#include "shared/LoanData.h"
#include "shared/tables/ReferenceDescribe.h"

namespace investor {

using namespace reference;
using namespace reference::describe;
using entry::AtLeast;
using entry::Between;

namespace {

const QString kDateHint = QStringLiteral("(mm/dd/yyyy)");
const QString kMoneyMask = QStringLiteral("$###,###,##0.00");

// The investor typed must be an investor; the procedure receives it as INVESTORS holds it.
Check InvestorCheck() { return entry::ExistsIn("INVESTORID", "Invalid Investor ID", "INVESTORS", "INVESTORID"); }

// The investor's box: the key the editors are opened on (read-only there).
Box Investor() { return Key(Entry("deInvestor", "INVESTORID", "Investor", 10)); }

// The loan's box: read-only on the editors.
Box Loan() {
    Box b = Entry("deLoan", "LOAN", "Loan", 10);
    b.editReadOnly = true;
    return b;
}

// A name the editors show, read-only.
Box EditorName(QString box, QString field, QString label) {
    // Serves the year and month of a balance too, which the editor shows but does not let the user
    // change. The edit variant keeps the box off the add form.
    Box b = Key(Entry(std::move(box), std::move(field), std::move(label), 0));
    b.variants = entry::EditVariant;
    return b;
}

// Starts at 0.00, so an amount left untouched is entered as zero and not as an empty box. The
// percent of a loan uses it as well.
Box Amount(QString box, QString field, QString label) {
    return StartText(Entry(std::move(box), std::move(field), std::move(label), 0), "0.00");
}

// Fills the parts the three descriptions share. BitBtn3 is the usual print button; a form with
// another button name has to replace it afterwards, as the activity description does.
ReferenceTable Record(QString table, QString caption, QString print, QStringList opens) {
    ReferenceTable t;
    t.table = std::move(table);
    t.caption = std::move(caption);
    t.printCaption = std::move(print);
    t.printButton = QStringLiteral("BitBtn3");
    t.opens = std::move(opens);
    return t;
}

// "Investor ID:" with the investor of the row a page begins with.
std::vector<ListingItem> InvestorHeading() {
    // The detail lines carry no investor, so this heading is where the listing names one. The ID
    // takes 90 to 180 and the name starts at 190, which leaves a gap of 10.
    return {Caption(0, kLeft, "Investor ID:"), Column(0, 90, "INVESTORID", 90), Column(0, 190, "INVESTORNAME", 330)};
}

ReferenceTable MakeInvestorLoans() {
    ReferenceTable t = Record("INVESTORLOANS", "Investor Information", "Print Investor Information",
                              {"INVESTORS", "LOANS", "INVESTORLOANS"});
    // These are pointers to members, not to objects, so the description can be built without a
    // data module and applied to the one each form is given.
    t.maintained = &TdmLOANS::taINVESTORLOANS;
    t.source = &TdmLOANS::dsINVESTORLOANS;
    t.procedure = &TdmLOANS::spInvestorLoans;
    t.boxes = {
        Loan(),
        Investor(),
        Amount("deInvestmentAmount", "INVESTMENTAMOUNT", "Investment Amount ($)"),
        Hint(Amount("dePercentOfLoan", "PERCENTOFLOAN", "Percent Of Loan (%)"), "(0.00  -  100.00)"),
        StartText(Hint(Entry("deServicingRate", "SERVICINGRATE", "Annual Loan Servicing Rate", 0),
                       "(0.00 -  1.000   default = .00375) "),
                  "0.00375"),
        EditorName("deBorrower", "BORROWERNAME", "Borrower"),
        EditorName("deInvestorName", "INVESTORNAME", "Investor Name"),
    };
    // The percent and the servicing rate use different scales: a quarter of a loan is typed as 25,
    // but a yearly rate of 0.375 percent as 0.00375. The amount and the percent are checked
    // separately, and nothing here compares them.
    t.checks = {
        entry::ExistsIn("LOAN", "Invalid Loan Number", "LOANS", "LOAN"),
        InvestorCheck(),
        entry::NumberIn("INVESTMENTAMOUNT", "Invalid Investment Amount", Raises::Amount, AtLeast(0)),
        entry::NumberIn("PERCENTOFLOAN", "Invalid Percent Of Loan", Raises::Amount, Between(0, 100)),
        entry::NumberIn("SERVICINGRATE", "Invalid Servicing Rate", Raises::Amount, Between(0, 1)),
    };
    return t;
}

// A loan left empty is ten blanks, activity of no loan; any other loan must
// be a loan, and the procedure receives it as LOANS holds it.
Check ActivityLoanCheck() {
    Check check = entry::ExistsIn("LOAN", "Invalid Loan Number", "LOANS", "LOAN");
    check.emptyForms = {QString()};
    check.fill = Blanks(10);
    // The lookup is moved into the new function before the member is overwritten, so the old test
    // still runs for a real loan number. Ten blanks skip it, and the value is then put in LOAN by
    // hand because no lookup has supplied it. A box left empty gets there through the fill above.
    check.passes = [exists = std::move(check.passes)](entry::CheckInput& in) {
        if (in.value == Blanks(10)) {
            in.read[QStringLiteral("LOAN")] = in.value;
            return true;
        }
        return exists(in);
    };
    return check;
}

ReferenceTable MakeInvestorActivity() {
    ReferenceTable t = Record("INVESTORACTIVITY", "Investor Account Activity", "Print Account Activity",
                              {"INVESTORS", "LOANS", "INVESTORACTIVITY", "ACTIVITY"});
    t.printButton = QStringLiteral("PrintBtn");
    t.maintained = &TdmLOANS::taINVESTORACTIVITY;
    t.source = &TdmLOANS::dsINVESTORACTIVITY;
    t.procedure = &TdmLOANS::spInvestorActivity;
    Box activity = Picker("deActivityCode", "dcActivityDescription", "ACTIVITYCODE", "Activity Code", "ACTIVITY",
                          "ACTIVITYCODE", "ACTIVITYDESCRIPTION", {});
    activity.presetList = false;
    activity.lookupField = QStringLiteral("ACTIVITYDESCRIPTION");
    // The editor shows the activity and its transaction date without letting them change; the
    // amount and the reference stay open to correction.
    activity.editReadOnly = true;
    Box transactionDate = StartToday(Hint(Entry("deTransactionDate", "TRANSACTIONDATE", "Transaction Date", 10), kDateHint));
    transactionDate.editReadOnly = true;
    Box entryDate = StartToday(Hint(Entry("deDataEntryDate", "DATAENTRYDATE", "Data Entry Date", 10), kDateHint));
    t.boxes = {
        Loan(),
        Investor(),
        Amount("deTransactionAmount", "TRANSACTIONAMOUNT", "Transaction Amount ($)"),
        transactionDate,
        activity,
        Entry("deReference", "REFERENCE", "Reference", 20),
        entryDate,
        EditorName("deInvestorName", "INVESTORNAME", "Investor Name"),
        EditorName("deBorrowerName", "BORROWERNAME", "Borrower Name"),
    };
    t.checks = {
        InvestorCheck(),
        DateRead("TRANSACTIONDATE", "Invalid Transaction Date", DateInto::Neither),
        Code("ACTIVITYCODE", "Invalid Activity Code"),
        ActivityLoanCheck(),
        NumberRead("TRANSACTIONAMOUNT", "Invalid Transaction Amount", Raises::Amount),
        // The box shows the day the form opened; the row is entered today.
        entry::Worked("DATAENTRYDATE", [](entry::CheckInput& in) { return QVariant(in.today); }),
    };
    t.listing.title = QStringLiteral("Investor Activity Table Listing");
    t.listing.pageHeader = InvestorHeading();
    t.listing.header = {
        Caption(0, 0, "transaction"),  Caption(1, 0, "date"),     Caption(0, 70, "activity"),
        Caption(1, 70, "code"),        Caption(0, 130, "transaction"), Caption(1, 130, "amount"),
        Caption(0, 240, "reference"),  Caption(0, 390, "data entry"),  Caption(1, 390, "date"),
        Caption(0, 460, "loan"),       Caption(1, 460, "number"),      Caption(0, 540, "borrower"),
        Caption(1, 540, "name"),
    };
    // Each column starts at the same left position as its heading, so the two lists have to be
    // moved together. The amount, for example, starts at 130 and is 100 wide, ending 10 before the
    // reference at 240.
    t.listing.detail = {
        Column(0, 0, "TRANSACTIONDATE", 65, "mm/dd/yy"), Column(0, 70, "ACTIVITYCODE", 55),
        Column(0, 130, "TRANSACTIONAMOUNT", 100, kMoneyMask), Column(0, 240, "REFERENCE", 145),
        Column(0, 390, "DATAENTRYDATE", 65, "mm/dd/yy"), Column(0, 460, "LOAN", 75),
        Column(0, 540, "BORROWERNAME", 180),
    };
    return t;
}

ReferenceTable MakeInvestorBalances() {
    ReferenceTable t = Record("INVESTORBALANCES", "Investor Account Balances", "Print Account Balances",
                              {"INVESTORS", "INVESTORBALANCES"});
    t.maintained = &TdmLOANS::taINVESTORBALANCES;
    t.source = &TdmLOANS::dsINVESTORBALANCES;
    t.procedure = &TdmLOANS::spInvestorBalances;
    const QDate today = QDate::currentDate();
    QStringList years, months;
    // The list and the year check below use the same two functions, so a year that can be picked
    // also passes.
    for (int y = FirstBalanceYear(); y <= LastBalanceYear(); ++y) years << QString::number(y);
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    Box year = Hint(Choice("deYearNumber", "YEARNUMBER", "Year", years, QString::number(today.year())), "(yyyy)");
    year.addLengths = {4};
    // The year appears twice in the box list under one name: this list to pick from on the add
    // form, and a read-only box on the editor. The month is done the same way.
    year.variants = entry::AddVariant;
    Box month = Hint(Choice("deMonthNumber", "MONTHNUMBER", "Month", months, today.toString("MM")), "(mm)");
    month.addLengths = {2};
    month.variants = entry::AddVariant;
    t.boxes = {
        Investor(),
        year,
        EditorName("deYearNumber", "YEARNUMBER", "Year"),
        month,
        EditorName("deMonthNumber", "MONTHNUMBER", "Month"),
        EditorName("deInvestorName", "INVESTORNAME", "Investor Name"),
        Amount("deBeginningCapital", "BEGINNINGCAPITAL", "Beginning Capital Balance ($)"),
        Amount("deInvestments", "INVESTMENTS", "Capital Investments ($)"),
        Amount("deWithdrawals", "WITHDRAWALS", "Capital Withdrawals ($)"),
        Amount("deDistributionPayments", "DISTRIBUTIONPAYMENTS", "Distribution Payments ($)"),
        Amount("deServiceFees", "SERVICEFEES", "Loan Servicing Fees ($)"),
        Amount("deEndingCapital", "ENDINGCAPITAL", "Ending Capital Balance ($)"),
        Amount("dePrincipalReceived", "PRINCIPALRECEIVED", "Principal Received ($)"),
        Amount("deInterestReceived", "INTERESTRECEIVED", "Interest Received ($)"),
        Amount("deOtherReceived", "OTHERRECEIVED", "Other Received ($)"),
    };
    const auto amount = [](const char* column, const char* message) {
        return NumberRead(column, message, Raises::Amount);
    };
    // Year and month have bounds, while the amounts are read as numbers with no range given. No
    // check compares the ending capital with the other figures.
    t.checks = {
        InvestorCheck(),
        amount("BEGINNINGCAPITAL", "Invalid Beginning Capital Amount"),
        entry::IntegerIn("YEARNUMBER", "Invalid Year", Raises::Year, Between(FirstBalanceYear(), LastBalanceYear()),
                         "Invalid Year Number"),
        entry::IntegerIn("MONTHNUMBER", "Invalid Month", Raises::Month, Between(1, 12), "Invalid Month Number"),
        amount("INVESTMENTS", "Invalid Investments Amount"),
        amount("WITHDRAWALS", "Invalid Withdrawals Amount"),
        amount("DISTRIBUTIONPAYMENTS", "Invalid Distribution Payments Amount"),
        amount("SERVICEFEES", "Invalid Service Fees Amount"),
        amount("ENDINGCAPITAL", "Invalid Ending Capital Amount"),
        amount("PRINCIPALRECEIVED", "Invalid Principal Received Amount"),
        amount("INTERESTRECEIVED", "Invalid Interest Received Amount"),
        amount("OTHERRECEIVED", "Invalid Other Received Amount"),
    };
    t.listing.title = QStringLiteral("Investor Balances Table Listing");
    t.listing.pageHeader = InvestorHeading();
    // The heading's spelling is the product's own.
    const char* heads[][2] = {{"beginning", "balance"}, {"investments", ""},   {"withdrawals", ""},
                              {"principal", "received"}, {"interest", "received"}, {"other", "received"},
                              {"service", "fees"},      {"ending", "capital"},  {"distribuiton", "payments"}};
    // The order must match the headings above, since one index picks from both: index 6 gives the
    // service fees heading and SERVICEFEES.
    const char* fields[] = {"BEGINNINGCAPITAL", "INVESTMENTS",   "WITHDRAWALS", "PRINCIPALRECEIVED",
                            "INTERESTRECEIVED", "OTHERRECEIVED", "SERVICEFEES", "ENDINGCAPITAL",
                            "DISTRIBUTIONPAYMENTS"};
    t.listing.header = {Caption(0, 0, "year"), Caption(1, 0, "month")};
    t.listing.detail = {Column(0, 0, "YEARNUMBER", 40), Column(1, 0, "MONTHNUMBER", 40)};
    for (int i = 0; i < 9; ++i) {
        // Columns are 75 apart and 72 wide, so 3 is left between them. The first starts at 45,
        // past the year column that ends at 40, and the last, at index 8, runs from 645 to 717.
        const double left = 45 + i * 75;
        t.listing.header.push_back(Caption(0, left, heads[i][0]));
        if (*heads[i][1]) t.listing.header.push_back(Caption(1, left, heads[i][1]));
        t.listing.detail.push_back(Column(0, left, fields[i], 72, kMoneyMask));
    }
    return t;
}

} // namespace

int FirstBalanceYear() { return 2000; }
int LastBalanceYear() { return QDate::currentDate().year(); }

// The static is filled on the first call and lives until the program ends, so forms can hold the
// reference.
const ReferenceTable& InvestorLoans() {
    static const ReferenceTable table = MakeInvestorLoans();
    return table;
}

const ReferenceTable& InvestorActivity() {
    static const ReferenceTable table = MakeInvestorActivity();
    return table;
}

const ReferenceTable& InvestorBalances() {
    static const ReferenceTable table = MakeInvestorBalances();
    return table;
}

} // namespace investor
