#pragma once
// A record printed as a sheet: lines of a caption and a value (a code and its
// description beside it, a unit after it), in one or two columns, one line
// below the other on a band. The record views of a loan (borrower,
// coborrowers, vehicles, payment schedule) are laid out with it.
#include <QString>
#include <vector>

namespace db { class Query; }
namespace report { class Band; }
struct SelectionVariables;

namespace sheet {

// One side of a line. Without a field the side prints nothing.
struct Side {
    QString label;   // empty: the value alone
    QString field;
    QString mask;    // the print format ("$###,###,##0.00"); empty: the field's own
    QString second;  // a field printed beside the value (a code's description)
    QString unit;    // text after the value ("months")
};

struct Line {
    Side left;
    Side right;
};

// Where the sides stand, in millimetres: each side's labels and how far to
// the right of them its values start; the height of a line.
struct Layout {
    double leftLabels = 0;
    double leftValues = 40;
    double rightLabels = 95;
    double rightValues = 52;
    double line = 4.1;
};

// Puts LINES on BAND from its top ("ql" + field for a label, "qt" + field for
// a value) and returns the height they take.
double AddLines(report::Band& band, const std::vector<Line>& lines, const Layout& layout = {});

// The parameters of a view member's query from the selection: LOAN the
// selected loan, SOCIALSECURITY the tax number, LASTNAME the last name;
// INVESTORID the investor (in SelectedLoan) and TAXID its tax number.
void BindSelection(db::Query& query, const SelectionVariables& vars);

} // namespace sheet
