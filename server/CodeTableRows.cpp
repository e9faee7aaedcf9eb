/*
 * Fills the code tables and a few setup tables with their starting rows. Seeds builds the whole
 * list in memory, using Codes for tables that hold just a code and a description and writing out
 * columns and rows for the rest. SeedCodeTables then walks that list in order, finds each table in
 * the loan catalog and inserts its rows, all inside one transaction. A table name that is unknown
 * to the code table list or to the catalog stops the seeding with an exception.
 */
#include "server/CodeTableRows.h"

#include "server/LoanSchema.h"
#include "server/RowInsert.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/TransactionGuard.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace server {
namespace {

// The rows to insert into one table. Values match columns by position, so each row needs as many
// values as there are columns, in the same order.
struct SeedRows {
    QString table;
    QStringList columns;
    std::vector<QVariantList> rows;
};

// A code table's rows as (code, description) pairs.
SeedRows Codes(const QString& table, std::vector<std::pair<const char*, const char*>> pairs)
{
    // The column names come from the table's own definition, so a caller gives only the table name
    // and the pairs.
    for (const auto& def : CodeTables()) {
        if (def.table != table) continue;
        // Starts with no rows; the loop below adds one per pair, code first, to match the order of
        // the two columns.
        SeedRows seed{table, {def.codeColumn, def.descriptionColumn}, {}};
        for (const auto& [code, description] : pairs)
            seed.rows.push_back({QString::fromLatin1(code), QString::fromLatin1(description)});
        return seed;
    }
    // Reached when no definition bears the name, so a misspelled table fails loudly instead of
    // being left out.
    throw db::DatabaseError(QStringLiteral("%1 is not a code table").arg(table));
}

// Shared by the representative, broker, company and branch rows at the end of Seeds, so that
// "none" is the same value in each.
const QString kNone = QStringLiteral("      ");  // six blanks: no party chosen

// Builds the list afresh on each call. The order of the entries is the order in which the tables
// are filled.
std::vector<SeedRows> Seeds()
{
    std::vector<SeedRows> s;
    s.push_back(Codes("AMORTIZE", {{"S", "Simple Interest"}, {"R", "Rule of 78s"}}));
    // Codes are text, not numbers, so leading zeros are part of them: "000" is not "0".
    s.push_back(Codes("BANKSTATUS", {{"000", "Normal"}}));
    s.push_back(Codes("BORROWERTYPE", {{"N", "Individual"}, {"B", "Business"}}));
    // The blank after the 8 belongs to the code as it is passed on; Codes does not trim.
    s.push_back(Codes("COLLATERALTYPE", {{"8 ", "Automobile"}}));
    // These letters hold for this table only. S is semimonthly here but semiannual in
    // DISTRIBUTIONTYPE below, and a year is Y here but A there.
    s.push_back(Codes("FREQUENCY", {{"W", "Weekly"}, {"B", "Biweekly"}, {"S", "Semimonthly"},
                                    {"M", "Monthly"}, {"Q", "Quarterly"}, {"Y", "Yearly"}}));
    s.push_back(Codes("LICENSETYPE", {{"B", "Broker"}, {"D", "Dealer"}}));
    s.push_back(Codes("MONEYTYPE", {{"C", "Customer Payment"}, {"J", "Journal Entry"}, {"R", "Reversal"}}));
    s.push_back(Codes("POSITIONS", {{"1", "First Lien"}, {"2", "Second Lien"}}));
    s.push_back(Codes("PROPSTATUS", {{"A", "Active"}, {"R", "Repossessed"}, {"S", "Sold"}}));
    s.push_back(Codes("RATEINDEX", {{"1", "Prime Rate"}}));
    s.push_back(Codes("RATETYPE", {{"F", "Fixed Rate"}, {"V", "Variable Rate"}}));
    // The fifty states and the District of Columbia, followed by five territories.
    s.push_back(Codes("STATES", {
        {"AL", "Alabama"}, {"AK", "Alaska"}, {"AZ", "Arizona"}, {"AR", "Arkansas"},
        {"CA", "California"}, {"CO", "Colorado"}, {"CT", "Connecticut"}, {"DE", "Delaware"},
        {"DC", "District of Columbia"}, {"FL", "Florida"}, {"GA", "Georgia"}, {"HI", "Hawaii"},
        {"ID", "Idaho"}, {"IL", "Illinois"}, {"IN", "Indiana"}, {"IA", "Iowa"}, {"KS", "Kansas"},
        {"KY", "Kentucky"}, {"LA", "Louisiana"}, {"ME", "Maine"}, {"MD", "Maryland"},
        {"MA", "Massachusetts"}, {"MI", "Michigan"}, {"MN", "Minnesota"}, {"MS", "Mississippi"},
        {"MO", "Missouri"}, {"MT", "Montana"}, {"NE", "Nebraska"}, {"NV", "Nevada"},
        {"NH", "New Hampshire"}, {"NJ", "New Jersey"}, {"NM", "New Mexico"}, {"NY", "New York"},
        {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"OH", "Ohio"}, {"OK", "Oklahoma"},
        {"OR", "Oregon"}, {"PA", "Pennsylvania"}, {"RI", "Rhode Island"}, {"SC", "South Carolina"},
        {"SD", "South Dakota"}, {"TN", "Tennessee"}, {"TX", "Texas"}, {"UT", "Utah"},
        {"VT", "Vermont"}, {"VA", "Virginia"}, {"WA", "Washington"}, {"WV", "West Virginia"},
        {"WI", "Wisconsin"}, {"WY", "Wyoming"}, {"AS", "American Samoa"}, {"GU", "Guam"},
        {"MP", "Northern Mariana Islands"}, {"PR", "Puerto Rico"}, {"VI", "Virgin Islands"}}));
    // The TRANSACTIONS rows further down post to these numbers, and each number here is used
    // there. An account renumbered in one place must be renumbered in the other.
    s.push_back(Codes("ACCOUNTS", {
        {"1010", "Cash"}, {"1200", "Loans Receivable"}, {"1210", "Interest Receivable"},
        {"1220", "Late Charges Receivable"}, {"1230", "Fees Receivable"},
        {"4010", "Interest Income"}, {"4020", "Late Charge Income"}, {"4030", "Fee Income"},
        {"5010", "Loan Adjustments"}}));
    // Distribution periods come first: 01 to 12 for the months, Q1 to Q4 for the quarters, SD and
    // AD for the half year and the year. The remaining codes name kinds of money movement instead.
    s.push_back(Codes("ACTIVITY", {
        {"01", "January Distribution"}, {"02", "February Distribution"},
        {"03", "March Distribution"}, {"04", "April Distribution"}, {"05", "May Distribution"},
        {"06", "June Distribution"}, {"07", "July Distribution"}, {"08", "August Distribution"},
        {"09", "September Distribution"}, {"10", "October Distribution"},
        {"11", "November Distribution"}, {"12", "December Distribution"},
        {"Q1", "First Quarter Distribution"}, {"Q2", "Second Quarter Distribution"},
        {"Q3", "Third Quarter Distribution"}, {"Q4", "Fourth Quarter Distribution"},
        {"SD", "Semiannual Distribution"}, {"AD", "Annual Distribution"},
        {"PR", "Principal Received"}, {"IR", "Interest Received"}, {"OR", "Other Received"},
        {"SF", "Service Fees"}, {"IN", "Investment"}, {"WD", "Withdrawal"}}));
    s.push_back(Codes("SECURITYLEVEL", {{"1", "Data Entry"}, {"2", "Loan Servicing"},
                                        {"3", "Supervisor"}, {"4", "Administrator"}}));
    s.push_back(Codes("DISTRIBUTIONTYPE", {{"M", "Monthly"}, {"Q", "Quarterly"},
                                           {"S", "Semiannual"}, {"A", "Annual"}}));
    s.push_back(Codes("PROCESSINGTYPE", {
        {"D", "Daily Processing"}, {"M", "Month End Processing"}, {"Y", "Year End Processing"},
        {"P", "Investor Distributions"}, {"H", "Loan History Reprocessing"},
        {"I", "Investor History Processing"}}));
    // Account status, account type, payment rating, ECOA, consumer information,
    // compliance condition and special comment codes are those of the
    // credit-bureau (Metro 2) format that the credit report file carries.
    s.push_back(Codes("ACCOUNTSTATUS", {
        {"05", "Account transferred"}, {"11", "Current account"},
        {"13", "Paid or closed account/zero balance"},
        {"61", "Account paid in full; was a voluntary surrender"},
        {"62", "Account paid in full; was a collection account"},
        {"63", "Account paid in full; was a repossession"},
        {"64", "Account paid in full; was a charge-off"},
        {"65", "Account paid in full; a foreclosure was started"},
        {"71", "30-59 days past the due date"}, {"78", "60-89 days past the due date"},
        {"80", "90-119 days past the due date"}, {"82", "120-149 days past the due date"},
        {"83", "150-179 days past the due date"}, {"84", "180 days or more past the due date"},
        {"88", "Claim filed with government for insured portion of balance"},
        {"89", "Deed received in lieu of foreclosure"},
        {"93", "Account assigned to internal or external collections"},
        {"94", "Foreclosure completed; there may be a balance due"},
        {"95", "Voluntary surrender; there may be a balance due"},
        {"96", "Merchandise was repossessed; there may be a balance due"},
        {"97", "Unpaid balance reported as a loss (charge-off)"},
        {"DA", "Delete entire account (for reasons other than fraud)"},
        {"DF", "Delete entire account due to confirmed fraud"}}));
    // Numbered separately from ACCOUNTSTATUS: 11 is recreational merchandise here but a current
    // account there.
    s.push_back(Codes("ACCOUNTTYPES", {
        {"00", "Auto"}, {"01", "Unsecured"}, {"02", "Secured"}, {"03", "Partially Secured"},
        {"04", "Home Improvement"}, {"11", "Recreational Merchandise"},
        {"26", "Conventional Real Estate Mortgage"}}));
    // XR states no condition of its own; it takes back the one reported before. Q does the same
    // for the bankruptcy indicator in the next table.
    s.push_back(Codes("COMPLIANCECONDITION", {
        {"XA", "Account closed at consumer's request"},
        {"XB", "Account information disputed by consumer under the FCRA"},
        {"XC", "Completed investigation of FCRA dispute; consumer disagrees"},
        {"XD", "Account closed at consumer's request and in dispute under the FCRA"},
        {"XH", "Account previously in dispute; investigation completed"},
        {"XR", "Removes the most recently reported compliance condition code"}}));
    s.push_back(Codes("CONSUMERINFORMATION", {
        {"A", "Petition for Chapter 7 Bankruptcy"}, {"B", "Petition for Chapter 11 Bankruptcy"},
        {"C", "Petition for Chapter 12 Bankruptcy"}, {"D", "Petition for Chapter 13 Bankruptcy"},
        {"E", "Discharged through Bankruptcy Chapter 7"},
        {"F", "Discharged through Bankruptcy Chapter 11"},
        {"G", "Discharged through Bankruptcy Chapter 12"},
        {"H", "Discharged/Completed through Chapter 13"},
        {"Q", "Removes previous Bankruptcy Indicator"},
        {"R", "Reaffirmation of Debt"}}));
    // A code is unique only within its table: CA is Canada here and California in STATES.
    s.push_back(Codes("COUNTRYS", {{"US", "United States"}, {"CA", "Canada"}, {"MX", "Mexico"}}));
    s.push_back(Codes("ECOA", {
        {"1", "Individual"}, {"2", "Joint Contractual Liability"}, {"3", "Authorized User"},
        {"5", "Co-maker"}, {"7", "Maker"}, {"T", "Association with Account Terminated"},
        {"W", "Business/Commercial"}, {"X", "Deceased"}, {"Z", "Delete Borrower"}}));
    // Ratings 1 to 6 cover the same spans of days past due as account statuses 71, 78, 80, 82, 83
    // and 84. An account 95 days late, for example, falls under rating 3 and status 80.
    s.push_back(Codes("PAYMENTRATING", {
        {"0", "Current"}, {"1", "30-59 days past due date"}, {"2", "60-89 days past due date"},
        {"3", "90-119 days past due date"}, {"4", "120-149 days past due date"},
        {"5", "150-179 days past due date"}, {"6", "180 or more days past due date"},
        {"G", "Collection"}, {"L", "Charge-off"}}));
    s.push_back(Codes("PORTFOLIOTYPES", {{"C", "Line of Credit"}, {"I", "Installment"},
                                         {"M", "Mortgage"}, {"O", "Open"}, {"R", "Revolving"}}));
    s.push_back(Codes("SPECIALCOMMENTS", {
        {"AU", "Account paid in full for less than the full balance"},
        {"B", "Account payments managed by financial counseling program"},
        {"C", "Paid by co-maker"}, {"M", "Account closed at credit grantor's request"},
        {"S", "Special handling"}}));
    s.push_back(Codes("LATECHARGETYPES", {{"P", "Percent of Payment"}, {"F", "Fixed Dollar Amount"}}));

    // Written out in full because a transaction code also carries its accounts, which Codes has no
    // place for. The four numbers are a debit and a credit account for principal, then the same
    // for interest. A regular payment, 01, debits cash 1010 and credits loans receivable 1200 with
    // its principal, and credits interest receivable 1210 with its interest. A waiver swaps the
    // two sides of its charge: 10 debits 1220 and credits 4020, 11 the reverse. Codes 25 and 26
    // name no account at all.
    s.push_back({"TRANSACTIONS",
                 {"TRANSACTIONCODE", "TRANSACTIONDESCRIPTION", "PRINCIPALDEBITACCOUNT",
                  "PRINCIPALCREDITACCOUNT", "INTERESTDEBITACCOUNT", "INTERESTCREDITACCOUNT"},
                 {
                     {"00", "New Loan", "1200", "1010", "", ""},
                     {"01", "Regular Payment", "1010", "1200", "1010", "1210"},
                     {"02", "Principal Reduction Payment", "1010", "1200", "1010", "1210"},
                     {"05", "Interest Only Payment", "1010", "1200", "1010", "1210"},
                     {"10", "Late Charge Assessment", "1220", "4020", "", ""},
                     {"11", "Late Charge Waiver", "4020", "1220", "", ""},
                     {"13", "Late Charge Payment", "1010", "1220", "", ""},
                     {"20", "NSF Fee", "1230", "4030", "", ""},
                     {"21", "Returned Check", "1010", "1200", "1010", "1210"},
                     {"23", "Returned ACH Payment", "1010", "1200", "1010", "1210"},
                     {"25", "Due Date Change", "", "", "", ""},
                     {"26", "Account Status Change", "", "", "", ""},
                     {"90", "Prepayment Penalty", "1230", "4030", "", ""},
                     {"91", "Prepayment Penalty Waiver", "4030", "1230", "", ""},
                     {"92", "Late Charge Waiver", "4020", "1220", "", ""},
                     {"93", "Principal Adjustment", "1200", "5010", "", ""},
                     {"94", "Interest Adjustment", "", "", "1210", "4010"},
                     {"99", "Payoff", "1010", "1200", "1010", "1210"},
                 }});
    // S, M and F are codes seeded above: simple interest, monthly and fixed rate. The vehicle loan
    // has equal amortization and maturity terms, 60 and 60; the interest-only loan has an
    // amortization term of 0 and a maturity term of 12.
    s.push_back({"LOANTYPE",
                 {"LOANTYPECODE", "LOANTYPEDESCRIPTION", "AMORTIZATIONCODE", "AMORTIZATIONTERM",
                  "MATURITYTERM", "PAYMENTFREQUENCYCODE", "RATETYPECODE"},
                 {{"11", "Consumer Vehicle Loan", "S", 60, 60, "M", "F"},
                  {"99", "Interest Only", "S", 0, 12, "M", "F"}}});
    // A new loan with no representative, broker, company or branch chosen
    // passes its checks only when a row of six blanks stands for "none".
    s.push_back({"LOANREPS", {"LOANREPID", "LASTNAME"}, {{kNone, "None"}}});
    s.push_back({"BROKERS", {"BROKERID", "LASTNAME"}, {{kNone, "None"}}});
    s.push_back({"COMPANYS", {"COMPANYCODE", "COMPANYNAME"}, {{kNone, "None"}}});
    // A branch row also names its company, so the "none" branch points to the "none" company
    // seeded just before it.
    s.push_back({"BRANCHS", {"BRANCHCODE", "COMPANYCODE", "BRANCHNAME"}, {{kNone, kNone, "None"}}});
    // One row of settings. 365 and 100000 are passed as numbers, unlike the digit codes above,
    // which are text.
    s.push_back({"SYSTEMPARAMETERS",
                 {"SYSTEMID", "INTERESTDAYS", "AUTOMATICPROCESSING", "AUTOMATICNUMBERS", "NEXTNUMBER"},
                 {{"QVX", 365, "Y", "Y", 100000}}});
    return s;
}

} // namespace

void SeedCodeTables(db::Database& database)
{
    // One transaction spans all the tables. An exception from the catalog check or from an insert
    // leaves before Commit is reached, so a partly filled set is not committed.
    db::TransactionGuard guard(database);
    for (const auto& seed : Seeds()) {
        // The catalog supplies the table's definition, which InsertRow needs besides the columns
        // and values. The null check must come first because the pointer is dereferenced below.
        const db::TableDef* table = LoanCatalog().Table(seed.table);
        if (!table) throw db::DatabaseError(QStringLiteral("Table %1 is not in the catalog").arg(seed.table));
        // Keep is the choice passed for a row whose key is already in the table.
        for (const auto& row : seed.rows) InsertRow(database, *table, seed.columns, row, OnExistingKey::Keep);
    }
    guard.Commit();
}

} // namespace server
