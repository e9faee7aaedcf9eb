#pragma once
// The month-end summary forms: for one month, how each loan's balance moved
// from the month's beginning to its end. The rows are the month's MONTHLY
// rows with their loans; lookup queries over the month's journal give the
// movements per loan, and the calculated field is what is left of the
// change, in money arithmetic (four decimal places), a missing movement
// counting as 0. The principal form (TrfGL04) and the interest form
// (TrfGL045) are this form with their descriptions.
#include "shared/FamilyReport.h"
#include "shared/MainVariables.h"

#include <deque>

class TdmLOANS;

namespace reports {

struct SummaryMovement {
    QString query;      // "quPayments"
    QString field;      // the lookup field and the sum's name: "PAYMENTS"
    QString condition;  // which journal rows it sums: "TRANSACTIONCODE IN ('01', '02')"
    QString amount;     // the journal column summed: "PRINCIPAL$"
};

struct MonthEndSummaryDescription {
    QString name;                       // "GL04"
    QString beginColumn;                // MONTHLY's "BEGINPRINCIPALBAL$"
    QString endColumn;                  // MONTHLY's "ENDPRINCIPALBAL$"
    std::vector<SummaryMovement> movements;
    QString remainder;                  // end - movements - begin: "ADDONS"
    std::vector<Column> columns;        // left to right; every money column is summed
};

// end - the movements - begin, each taken to four decimal places.
double MoneyRemainder(double end, const std::vector<double>& movements, double begin);

} // namespace reports

class TrfMonthEndSummary : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfMonthEndSummary(const reports::MonthEndSummaryDescription& description, const QString& suffix,
                       forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent);
    ~TrfMonthEndSummary() override;

    // MONTHNUMBER: the month's number.
    db::Query& quLoanTrialBalance;
    // The movement queries, in the description's order.
    db::Query& Movement(int index) { return movements_.at(size_t(index)); }

    // The create handler: each movement query closed, given RangeBeginDate
    // and RangeEndDate, and opened (by branch quBranchs first).
    void FormCreate();

private:
    void CalcFields(db::DataSet& DataSet);

    const reports::MonthEndSummaryDescription& description_;
    MainVariables& vars_;
    std::deque<db::Query> movements_;
};
