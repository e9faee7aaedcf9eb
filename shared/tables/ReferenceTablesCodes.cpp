// The code and rate tables: chart of accounts, counties, interest rates, loan
// types and transaction codes.
#include "shared/tables/ReferenceDescribe.h"
#include "shared/LoanData.h"

namespace reference {

using namespace describe;

namespace {

// A table of a code and its description, maintained and listed as two columns.
ReferenceTable CodeAndName(QString table, QString caption, QString print, QString listing,
                           Box code, Box name, QString message) {
    // The label and column texts are copied out before the two boxes are moved into t.boxes. The
    // duplicate check and the listing still need them afterwards, and a moved-from box may hold
    // empty strings by then.
    const QString codeLabel = code.label, codeField = code.column;
    const QString nameLabel = name.label, nameField = name.column;
    ReferenceTable t;
    // The name is copied here, not moved, because t.opens reads it again three lines down. The
    // captions are used once and can be moved.
    t.table = table;
    t.caption = std::move(caption);
    t.printCaption = std::move(print);
    t.opens = {table};
    t.boxes = {Key(std::move(code)), std::move(name)};
    // The message is reported against the code column. The name column gets no check, so a table
    // that needs one must add it after this call returns.
    t.checks = {Duplicate(codeField, std::move(message))};
    // Heading and data share their horizontal positions, so moving one means moving the other. The
    // name column starts at 150 and is 300 wide, which puts its right edge at 450.
    t.listing = {std::move(listing),
                 {Caption(0, kLeft, codeLabel), Caption(0, 150, nameLabel)},
                 {Column(0, kLeft, codeField, 140), Column(0, 150, nameField, 300)}};
    return t;
}

} // namespace

// The table is built by the lambda on the first call and kept in a function-local static, so later
// calls return the same object and the reference stays good until the program ends. The language
// makes that first build happen once even if two threads call together. Callers get it const, so
// no screen can alter it for another.
const ReferenceTable& Accounts() {
    static const ReferenceTable t = [] {
        ReferenceTable a = CodeAndName("ACCOUNTS", "Chart of Accounts Code Table ", "Print All Accounts",
                                       "Chart of Accounts Table Listing",
                                       Entry("deAccountCode", "ACCOUNTCODE", "Account Code", 10),
                                       Entry("deAccountDescription", "ACCOUNTDESCRIPTION",
                                             "Account Description", 35),
                                       "Invalid Account Code");
        // CodeAndName leaves these three members unset, and each caller has to fill them in. They
        // are pointers to members of TdmLOANS, so they name which dataset, source and procedure to
        // use without needing a TdmLOANS object. The table can therefore be built before one
        // exists.
        a.maintained = &TdmLOANS::taACCOUNTS;
        a.source = &TdmLOANS::dsACCOUNTS;
        a.procedure = &TdmLOANS::spAccounts;
        return a;
    }();
    return t;
}

const ReferenceTable& Countys() {
    static const ReferenceTable t = [] {
        // The first argument serves twice: CodeAndName stores it as the table's name and also as
        // the single entry of the list of tables to open. A code table that needs a lookup would
        // have to extend opens itself.
        ReferenceTable c = CodeAndName("COUNTYS", "County Code Table", "Print All Counties",
                                       "County Code Table Listing",
                                       Entry("deCountyCode", "COUNTYCODE", "County Code", 3),
                                       Entry("deCountyName", "COUNTYNAME", "County Name", 35),
                                       "Invalid County Code");
        // These three must name the same table as the string passed above. The compiler can't
        // catch a mix-up with another table's members, as long as the member types agree.
        c.maintained = &TdmLOANS::taCOUNTYS;
        c.source = &TdmLOANS::dsCOUNTYS;
        c.procedure = &TdmLOANS::spCountys;
        return c;
    }();
    return t;
}

const ReferenceTable& InterestRates() {
    static const ReferenceTable t = [] {
        ReferenceTable r;
        r.table = "RATES";
        r.caption = "Interest Rate Information Table";
        r.printCaption = "Print All Rates";
        // RATEINDEX is opened beside RATES because the rate index picker below takes its codes and
        // descriptions from it.
        r.opens = {"RATES", "RATEINDEX"};
        r.maintained = &TdmLOANS::taRATES;
        r.source = &TdmLOANS::dsRATES;
        r.procedure = &TdmLOANS::spInterestRates;
        // Two boxes are wrapped in Key, the rate index code and the effective date, because one
        // index has a rate for each date. For example, index 1 can hold one rate from 01/01 and
        // another from 07/01. Where the edit form wants another label, as in "Annual Rate (%)",
        // EditLabel carries it and the plain label stays on the box.
        r.boxes = {
            Key(Picker("deRateIndexCode", "dcRateIndexDescription", "RATEINDEXCODE", "Rate Index Code",
                       "RATEINDEX", "RATEINDEXCODE", "RATEINDEXDESCRIPTION", "1")),
            Key(EditAs(StartToday(Hint(Entry("deBeginDate", "BEGINDATE", "Effective Date", 10), "(mm/dd/yyyy)")),
                       "deBeginDate", 10)),
            EditLabel(StartText(Hint(Entry("deAnnualRate", "ANNUALRATE", "Annual Rate", 10), "( % )"), "0.00"),
                      "Annual Rate (%)"),
            EditLabel(Hint(Choice("dcApplyStatus", "APPLYSTATUS", "Applied Status", {"Y", "N"}, "N"), "( Y/N )"),
                      "Applied Status (y/n)"),
            Choice("dcChangeFrequencyCode", "CHANGEFREQUENCYCODE", "Change Frequency Code", {"M", "Q", "Y"}, "Q"),
            EditAs(StartToday(Hint(Entry("deEndDate", "ENDDATE", "End Date", 10), "(mm/dd/yyyy)")), "deEndDate", 10),
        };
        // No duplicate test: a rate already on file for the index and date is the database's to refuse.
        r.checks = {
            Code("RATEINDEXCODE", "Invalid Rate Index Code"),
            DateRead("BEGINDATE", "Invalid Begin Date", DateInto::Begin),
            NumberRead("ANNUALRATE", "Invalid Annual Rate", Raises::Rate, "0.00", {QString(), Blanks(10)}),
            OneOf("APPLYSTATUS", "Invalid Apply Status", {"Y", "N"}, "N"),
            OneOf("CHANGEFREQUENCYCODE", "Invalid Change Frequency", {"Q", "M", "Y"}, "Q"),
            DateRead("ENDDATE", "Invalid End Date", DateInto::End, {}, {}, true),
        };
        r.listing = {"Interest Rate Information Table Listing",
                     {Caption(0, 0, "Rate Index"), Caption(1, 0, "Code"), Caption(0, 100, "Begin Date"),
                      Caption(0, 220, "Annual Rate"), Caption(1, 220, "(%)"), Caption(0, 330, "Apply Status"),
                      Caption(1, 330, "(y/n)"), Caption(0, 440, "Change Frequency"), Caption(1, 440, "Code"),
                      Caption(0, 590, "End Date")},
                     {Column(0, 0, "RATEINDEXCODE", 90), Column(0, 100, "BEGINDATE", 100),
                      Column(0, 220, "ANNUALRATE", 100), Column(0, 330, "APPLYSTATUS", 100),
                      Column(0, 440, "CHANGEFREQUENCYCODE", 140), Column(0, 590, "ENDDATE", 100)}};
        return r;
    }();
    return t;
}

const ReferenceTable& LoanTypes() {
    static const ReferenceTable t = [] {
        ReferenceTable l;
        l.table = "LOANTYPE";
        l.caption = "Loan Type Information Table";
        l.printCaption = "Print All Loan Types";
        // The last three are the lookup tables of the three pickers below. A new picker needs its
        // table added here as well.
        l.opens = {"LOANTYPE", "AMORTIZE", "FREQUENCY", "RATETYPE"};
        l.maintained = &TdmLOANS::taLOANTYPE;
        l.source = &TdmLOANS::dsLOANTYPE;
        l.procedure = &TdmLOANS::spLoanTypes;
        // Builds a month-count box for the two terms. The label is used twice, so it must not be
        // moved into Entry. Given "Maturity Term", the box keeps that label and the edit form
        // shows "Maturity Term (months)". It starts at "0" and has a length of 3, so the largest
        // whole number that fits is 999.
        auto term = [](QString box, QString field, QString label) {
            return EditLabel(StartText(Hint(Entry(box, field, label, 3), "( months )"), "0"), label + " (months)");
        };
        // The pickers start on S, M and F, and the terms on 0. The checks below repeat these same
        // values, so change a start value in both places.
        l.boxes = {
            Key(Entry("deLoanTypeCode", "LOANTYPECODE", "Loan Type Code", 2)),
            Entry("deLoanTypeDescription", "LOANTYPEDESCRIPTION", "Loan Type Description", 35),
            Picker("deAmortizationCode", "dcAmortizationDescription", "AMORTIZATIONCODE", "Amortization Code",
                   "AMORTIZE", "AMORTIZATIONCODE", "AMORTIZATIONDESCRIPTION", "S"),
            term("deAmortizationTerm", "AMORTIZATIONTERM", "Amortization Term"),
            term("deMaturityTerm", "MATURITYTERM", "Maturity Term"),
            Picker("dePaymentFrequencyCode", "dcPaymentFrequencyDescription", "PAYMENTFREQUENCYCODE",
                   "Payment Frequency Code", "FREQUENCY", "PAYMENTFREQUENCYCODE", "PAYMENTFREQUENCYDESCRIPTION",
                   "M"),
            Picker("deRateTypeCode", "dcRateTypeDescription", "RATETYPECODE", "Rate Type Code", "RATETYPE",
                   "RATETYPECODE", "RATETYPEDESCRIPTION", "F"),
        };
        // Here a box of one blank counts as empty too.
        const QStringList empty = {QString(), Blanks(1)};
        // The checks follow the order of the boxes on the form. The description has no entry, so
        // nothing in this list looks at it.
        l.checks = {
            Duplicate("LOANTYPECODE", "Invalid Loan Type Code"),
            Code("AMORTIZATIONCODE", "Invalid Amortization Code", "S", empty),
            IntegerRead("AMORTIZATIONTERM", "Invalid Amortization Term", "0", empty),
            IntegerRead("MATURITYTERM", "Invalid Maturity Term", "0", empty),
            Code("PAYMENTFREQUENCYCODE", "Invalid Payment Frequency Code", "M", empty),
            Code("RATETYPECODE", "Invalid Rate Type Code", "F", empty),
        };
        // Each record takes three lines. A code is 18 wide with its description 20 to the right of
        // it, so the amortization pair runs from 330 to 348 and from 350 to 520, clear of the next
        // pair at 530. A Caption among the detail items is fixed text printed with each record,
        // here the word "months" after a term that ends at 365. The description columns belong to
        // the lookup tables, so the listed rows must carry them too.
        l.listing = {"Loan Type Information Table Listing",
                     {Caption(0, 0, "Code"), Caption(0, 50, "Loan Type Description"),
                      Caption(0, 330, "Amortization Code"), Caption(1, 330, "Amortization Term"),
                      Caption(2, 330, "Maturity Term"), Caption(0, 530, "Payment Frequency "),
                      Caption(1, 530, "Rate Type Code")},
                     {Column(0, 0, "LOANTYPECODE", 45), Column(0, 50, "LOANTYPEDESCRIPTION", 270),
                      Column(0, 330, "AMORTIZATIONCODE", 18), Column(0, 350, "AMORTIZATIONDESCRIPTION", 170),
                      Column(0, 530, "PAYMENTFREQUENCYCODE", 18), Column(0, 550, "PAYMENTFREQUENCYDESCRIPTION", 170),
                      Column(1, 330, "AMORTIZATIONTERM", 35), Caption(1, 370, "months"),
                      Column(1, 530, "RATETYPECODE", 18), Column(1, 550, "RATETYPEDESCRIPTION", 170),
                      Column(2, 330, "MATURITYTERM", 35), Caption(2, 370, "months")}};
        return l;
    }();
    return t;
}

const ReferenceTable& Transactions() {
    static const ReferenceTable t = [] {
        ReferenceTable x;
        x.table = "TRANSACTIONS";
        x.caption = "Transaction Accounts Table";
        x.printCaption = "Print All Transactions";
        // ACCOUNTS is listed once although four pickers read it.
        x.opens = {"TRANSACTIONS", "ACCOUNTS"};
        x.maintained = &TdmLOANS::taTRANSACTIONS;
        x.source = &TdmLOANS::dsTRANSACTIONS;
        x.procedure = &TdmLOANS::spTransactions;
        // Just the code and description are set here. The loop at the end appends the four account
        // boxes, and with them their checks and listing items, so these assignments have to come
        // first or they would wipe out what it added.
        x.boxes = {Key(Entry("deTransactionCode", "TRANSACTIONCODE", "Transaction Code", 2)),
                   Entry("deTransactionDescription", "TRANSACTIONDESCRIPTION", "Transaction Description", 35)};
        x.checks = {Duplicate("TRANSACTIONCODE", "Invalid Transaction Code")};
        x.listing.title = "Transaction Accounts Table Listing";
        x.listing.header = {Caption(0, 0, "Transaction"), Caption(1, 0, "Code"), Caption(0, 95, "Transaction"),
                            Caption(1, 95, "Description"), Caption(0, 320, "Transaction"),
                            Caption(1, 320, "Accounts")};
        x.listing.detail = {Column(0, 0, "TRANSACTIONCODE", 85), Column(0, 95, "TRANSACTIONDESCRIPTION", 220)};
        // Four pickers on the chart of accounts, each starting as ten blanks.
        struct Account { const char* name; const char* label; const char* field; const char* lookup; };
        // One row drives the box, the check and the printed line of an account, which keeps the
        // three in step. Each row has a description column of its own, such as
        // PRINCIPALDEBITDESCRIPTION, because a record shows four account descriptions at once and
        // a shared ACCOUNTDESCRIPTION could not tell them apart.
        const Account accounts[] = {
            {"PrincipalDebit", "Principal Debit Account", "PRINCIPALDEBITACCOUNT", "PRINCIPALDEBITDESCRIPTION"},
            {"PrincipalCredit", "Principal Credit Account", "PRINCIPALCREDITACCOUNT", "PRINCIPALCREDITDESCRIPTION"},
            {"InterestDebit", "Interest Debit Account", "INTERESTDEBITACCOUNT", "INTERESTDEBITDESCRIPTION"},
            {"InterestCredit", "Interest Credit Account", "INTERESTCREDITACCOUNT", "INTERESTCREDITDESCRIPTION"},
        };
        int line = 0;
        for (const Account& a : accounts) {
            // A QString is needed for the joins below, since two plain C strings can't be added.
            // "PrincipalDebit" becomes "dePrincipalDebitAccount" for the code box and
            // "dcPrincipalDebitDescription" for the description box.
            const QString name = QLatin1String(a.name);
            x.boxes.push_back(Picker("de" + name + "Account", "dc" + name + "Description", a.field, a.label,
                                     "ACCOUNTS", "ACCOUNTCODE", "ACCOUNTDESCRIPTION", Blanks(10)));
            // The ten blanks are the picker's start value and match the length of 10 that account
            // codes have in the chart of accounts. The message is made from the label, for example
            // "Invalid Interest Credit Account".
            x.checks.push_back(Code(a.field, QStringLiteral("Invalid ") + a.label, Blanks(10)));
            // The label goes into the detail rather than the header because each of a record's
            // four lines shows a different account. On its line the label starts at 320, the code
            // runs from 480 to 540 and the description from 545 to 720.
            x.listing.detail.push_back(Caption(line, 320, a.label));
            x.listing.detail.push_back(Column(line, 480, a.field, 60));
            x.listing.detail.push_back(Column(line, 545, a.lookup, 175));
            ++line;
        }
        return x;
    }();
    return t;
}

} // namespace reference
