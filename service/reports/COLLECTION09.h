#pragma once
// The notes reports, "Loan Notes/Comments": the lines of the notes
// (COMMENTS joined to COMMENTSDETAIL), newest note first, each note under its
// comment date, employee and follow-up date, the borrower's name, address
// and telephones above them. TrfCOLLECTION09 is the family's form; each
// member is one line over it (COLLECTION09LN.h: the notes of one loan).
#include "shared/FamilyReport.h"
#include "shared/MainVariables.h"

class TdmLOANS;

namespace notes {
// The family: its query, and its members by the rows they select.
const reports::ReportFamily& NotesFamily();
} // namespace notes

class TrfCOLLECTION09 : public TrfFamilyReport {
    Q_OBJECT
public:
    // Opens the member's query (the by-loan member: for SelectedLoan).
    TrfCOLLECTION09(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                    QWidget* parent = nullptr);
    ~TrfCOLLECTION09() override;

    db::Query& quComments = MainQuery();
};
