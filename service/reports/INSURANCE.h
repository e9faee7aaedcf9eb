#pragma once
// The insurance reminders of the open loans whose cover ends in a range:
// the vehicle insurance letter (TrfINSURANCE01, a page per vehicle) and
// follow-up listing (TrfINSURANCE02), the credit life letter (TrfINSURANCE03,
// a page per loan) and listing (TrfINSURANCE04), each behind its date dialog
// (TfmINSURANCE01DIALOG to TfmINSURANCE04DIALOG, one dialog class).
#include "shared/FamilyReport.h"
#include "shared/ReportDialog.h"

class TdmLOANS;

// A range report of this group: its rows of BEGINDATE through ENDDATE in the
// modal preview.
class TrfInsuranceReport : public TrfFamilyReport {
    Q_OBJECT
public:
    using TrfFamilyReport::TrfFamilyReport;
    // Letters: the letter date today, as "mmmm d, yyyy"; listings: the criteria line.
    void PreviewRange(const QDate& begin, const QDate& end);

protected:
    // A letter: no page header, one page per row, the letter date at its top.
    void MakeLetter();
    // The letter's text below the date: the name and address, the loan
    // after LOANCAPTION, the salutation, REMINDER with DATEFIELD on its own
    // line, REQUEST and the closing.
    void AddLetterBody(const QString& loanCaption, const QString& reminder, const QString& dateField,
                       const QString& dateMask, const QString& request);

private:
    // A line from TOP (design pixels): a label, a field, or both; the next line's top.
    double AddLetterLine(double top, const QString& name, const QString& caption, const QString& field = {},
                         const QString& mask = {});
    bool letter_ = false;
};

class TrfINSURANCE01 : public TrfInsuranceReport {
    Q_OBJECT
public:
    TrfINSURANCE01(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    db::Query& dbPROPERTYLETTERQUERY;
};

class TrfINSURANCE02 : public TrfInsuranceReport {
    Q_OBJECT
public:
    TrfINSURANCE02(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    db::Query& dbPROPERTYREPORTQUERY;
};

class TrfINSURANCE03 : public TrfInsuranceReport {
    Q_OBJECT
public:
    TrfINSURANCE03(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    db::Query& dbCREDITLIFEQUERY;
};

class TrfINSURANCE04 : public TrfInsuranceReport {
    Q_OBJECT
public:
    TrfINSURANCE04(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    db::Query& dbCREDITINSUREQUERY;
};

// The policy expiration dialog of the group: its heading, "Begin Date:" and
// "End Date:" (begin read first, the order checked) and, after a clean OK,
// the report it names.
class TfmInsuranceDialog : public TfmDateRangeDialog {
    Q_OBJECT
public:
    using Report = std::function<std::unique_ptr<TrfInsuranceReport>(forms::Application&, TdmLOANS&, QWidget*)>;
    TfmInsuranceDialog(forms::Application& app, TdmLOANS& dm, MainVariables& vars, const QString& caption,
                       const QString& kind, const QString& range, const QString& name, Report report,
                       QWidget* parent);

private:
    TdmLOANS& dm_;
    Report report_;
};

// "Vehicle Insurance Letter".
class TfmINSURANCE01DIALOG : public TfmInsuranceDialog {
    Q_OBJECT
public:
    TfmINSURANCE01DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

// "Vehicle Insurance Followup Report Date Range".
class TfmINSURANCE02DIALOG : public TfmInsuranceDialog {
    Q_OBJECT
public:
    TfmINSURANCE02DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

// "Credit Life Insurance Letter".
class TfmINSURANCE03DIALOG : public TfmInsuranceDialog {
    Q_OBJECT
public:
    TfmINSURANCE03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

// "Credit Life Insurance Followup Report Date Range".
class TfmINSURANCE04DIALOG : public TfmInsuranceDialog {
    Q_OBJECT
public:
    TfmINSURANCE04DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};
