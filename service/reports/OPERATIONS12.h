#pragma once
// The family of TrfOPERATIONS12: the journal rows of one day grouped by
// transaction code, "Daily Transactions Batch Report" (by entry date, or by
// transaction date in the LEVEL1 members) and "Daily Transactions By
// Employee" (E members: grouped by the employee who entered them; LEVEL1:
// only CurrentEmployeeID's rows). BB members join the loans for the branch.
// Their dialogs are TfmOPERATIONS12DIALOG and TfmOPERATIONS12EDIALOG with
// their BB twins.
#include "shared/FamilyReport.h"
#include "shared/ReportDialog.h"

class TdmLOANS;

class TrfOPERATIONS12 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "", "LEVEL1", "BB", "BBLEVEL1", "E", "ELEVEL1", "EBB", "EBBLEVEL1".
    TrfOPERATIONS12(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfOPERATIONS12(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfOPERATIONS12(QString(), app, dm, parent) {}

    // Parameters ENTRYDATE (the report date) and, in the by-employee LEVEL1
    // members, EMPLOYEEID.
    db::Query& quDAILYBATCHQUERY;
};

using TrfOPERATIONS12LEVEL1 = reports::ReportMember<TrfOPERATIONS12, "LEVEL1">;
using TrfOPERATIONS12BB = reports::ReportMember<TrfOPERATIONS12, "BB">;
using TrfOPERATIONS12BBLEVEL1 = reports::ReportMember<TrfOPERATIONS12, "BBLEVEL1">;
using TrfOPERATIONS12E = reports::ReportMember<TrfOPERATIONS12, "E">;
using TrfOPERATIONS12ELEVEL1 = reports::ReportMember<TrfOPERATIONS12, "ELEVEL1">;
using TrfOPERATIONS12EBB = reports::ReportMember<TrfOPERATIONS12, "EBB">;
using TrfOPERATIONS12EBBLEVEL1 = reports::ReportMember<TrfOPERATIONS12, "EBBLEVEL1">;

// The one-date dialogs of the family: "Report Date:" or "Data Entry Date:"
// deEntryDate preset to today; the date stays in the dialog.
class TfmOperations12Dialog : public TfmReportDialog {
    Q_OBJECT
public:
    forms::Edit* deEntryDate = nullptr;
    void OKBtnClick();

protected:
    TfmOperations12Dialog(forms::Application& app, TdmLOANS& dm, MainVariables& vars, const QString& caption,
                          const QString& dateCaption, QWidget* parent, const QString& name);
    // The member and criteria for DATE, the parameters beyond ENTRYDATE.
    virtual QString Member() const = 0;
    virtual QString Criteria(const QDate& date) const = 0;
    virtual void SetMoreParameters(db::Query&) const {}

    TdmLOANS& dm_;
};

// "Daily Transactions Batch Report": "Report Date Options" chooses the entry
// date (the plain member) or the transaction date (LEVEL1).
class TfmOPERATIONS12DIALOG : public TfmOperations12Dialog {
    Q_OBJECT
public:
    TfmOPERATIONS12DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::RadioGroup* rgReportDateOptions = nullptr;

protected:
    TfmOPERATIONS12DIALOG(const QString& caption, const QString& branchSuffix, const QString& transactionText,
                          forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                          const QString& name);
    QString Member() const override;
    QString Criteria(const QDate& date) const override;

private:
    QString branchSuffix_;
    QString transactionText_;
};

// "Daily Transactions Batch Report By Branch".
class TfmOPERATIONS12DIALOGBB : public TfmOPERATIONS12DIALOG {
    Q_OBJECT
public:
    TfmOPERATIONS12DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmOPERATIONS12DIALOG(QStringLiteral("Daily Transactions Batch Report By Branch"), QStringLiteral("BB"),
                                QStringLiteral("on transaction date "), app, dm, vars, parent,
                                QStringLiteral("fmOPERATIONS12DIALOGBB")) {}
};

// "Daily Transactions By Employee": level "1" sees its own rows only.
class TfmOPERATIONS12EDIALOG : public TfmOperations12Dialog {
    Q_OBJECT
public:
    TfmOPERATIONS12EDIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    TfmOPERATIONS12EDIALOG(const QString& caption, const QString& branchSuffix, forms::Application& app,
                           TdmLOANS& dm, MainVariables& vars, QWidget* parent, const QString& name);
    QString Member() const override;
    QString Criteria(const QDate& date) const override;
    void SetMoreParameters(db::Query& query) const override;

private:
    bool LevelOne() const;
    QString branchSuffix_;
};

// "Daily Transactions By Employee By Branch".
class TfmOPERATIONS12EDIALOGBB : public TfmOPERATIONS12EDIALOG {
    Q_OBJECT
public:
    TfmOPERATIONS12EDIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmOPERATIONS12EDIALOG(QStringLiteral("Daily Transactions By Employee By Branch"), QStringLiteral("BB"),
                                 app, dm, vars, parent, QStringLiteral("fmOPERATIONS12EDIALOGBB")) {}
};
