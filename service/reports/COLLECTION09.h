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
// The lines of the notes (COMMENTS joined to COMMENTSDETAIL): their columns
// and tables, which the follow-up report selects too.
const QStringList& NoteLineColumns();
const QString& NoteLinesFrom();
// A note's line as printed: a line break kept in it prints as a blank.
QString PrintedNoteLine(QString line);
} // namespace notes

class TrfCOLLECTION09 : public TrfFamilyReport {
    Q_OBJECT
public:
    // Opens the member's query (the by-loan member: for SelectedLoan).
    TrfCOLLECTION09(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                    QWidget* parent = nullptr);
    // The all member.
    TrfCOLLECTION09(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TrfCOLLECTION09(QString(), app, dm, vars, parent) {}
    ~TrfCOLLECTION09() override;

    db::Query& quComments = MainQuery();
    // The borrowers of the selection (the members by number and by name).
    db::Query quBorrowers;
};

// The notes of every loan, of the loans of one social security number
// (SelectedTaxID, NNN-NN-NNNN) and of one last name (SelectedLastName, any
// case); the by-loan member is in COLLECTION09LN.h.
using TrfCOLLECTION09SSN = reports::ReportMember<TrfCOLLECTION09, "SSN">;
using TrfCOLLECTION09BN = reports::ReportMember<TrfCOLLECTION09, "BN">;
