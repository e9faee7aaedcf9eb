#pragma once
// The e-mail hand-off forms TfmBVEMAIL1 to TfmBVEMAIL7: forms without
// controls that do their whole work while they are created (the caller
// frees them at once; they are never shown). A batch form selects its loans,
// keeps the first 100, sets SelectedLoan to the first and hands them over one
// request at a time; a single form hands over SelectedLoan and returns.
//
//   forms::CreateForm<TfmBVEMAIL3>(app, dm, vars, launcher, wait, this);
#include "platform/db/Query.h"
#include "platform/forms/Form.h"
#include "service/reports/EmailRequest.h"
#include "shared/ReportVariables.h"

#include <functional>

class TdmLOANS;

// What a hand-off form says of itself.
struct EmailHandOffDescription {
    QString name;       // the form's component name ("fmBVEMAIL3")
    QString caption;
    QChar type;         // the request type digit
    // A batch: the statement of its query and how its parameters are set;
    // without one the form hands over SelectedLoan alone.
    QString batchSql;
    std::function<void(db::Query&, const ReportVariables&)> setParameters;
    // The request's fields from the variables (and today).
    std::function<email::RequestFields(const ReportVariables&, const QDate& today)> fields;
};

class TfmEmailHandOff : public forms::Form {
    Q_OBJECT
public:
    TfmEmailHandOff(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                    email::RequestWait& wait, EmailHandOffDescription description, QWidget* parent);

    // How many requests were handed over.
    int HandedOver() const { return handedOver_; }

    void FormCreate();

protected:
    db::Query quBatch;

private:
    // The batch's loans, at most 100, in query order; SelectedLoan := the first.
    QStringList SelectLoans();

    ReportVariables& vars_;
    shell::Launcher& launcher_;
    email::RequestWait& wait_;
    EmailHandOffDescription description_;
    int handedOver_ = 0;
};

// Customer statements of the open loans that take statements and have an address.
class TfmBVEMAIL1 : public TfmEmailHandOff {
    Q_OBJECT
public:
    TfmBVEMAIL1(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                email::RequestWait& wait, QWidget* parent = nullptr);
    db::Query& quCustomerStatements = quBatch;
};

// The payoff worksheet of SelectedLoan on SelectedPayoffDate.
class TfmBVEMAIL2 : public TfmEmailHandOff {
    Q_OBJECT
public:
    TfmBVEMAIL2(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                email::RequestWait& wait, QWidget* parent = nullptr);
};

// The 10-day notices of the loans due in the range.
class TfmBVEMAIL3 : public TfmEmailHandOff {
    Q_OBJECT
public:
    TfmBVEMAIL3(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                email::RequestWait& wait, QWidget* parent = nullptr);
    db::Query& quDelinquent10DayNotice = quBatch;
};

// The collection letters of the loans due in the range.
class TfmBVEMAIL4 : public TfmEmailHandOff {
    Q_OBJECT
public:
    TfmBVEMAIL4(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                email::RequestWait& wait, QWidget* parent = nullptr);
    db::Query& quDelinquentCollectionLetter = quBatch;
};

// The demand letters of the loans due in the range.
class TfmBVEMAIL5 : public TfmEmailHandOff {
    Q_OBJECT
public:
    TfmBVEMAIL5(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                email::RequestWait& wait, QWidget* parent = nullptr);
    db::Query& quDelinquentDemandLetter = quBatch;
};

// The returned check letter of SelectedLoan, dated today.
class TfmBVEMAIL6 : public TfmEmailHandOff {
    Q_OBJECT
public:
    TfmBVEMAIL6(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                email::RequestWait& wait, QWidget* parent = nullptr);
};

// The rate change letters of the variable-rate loans of SelectedRateIndex.
class TfmBVEMAIL7 : public TfmEmailHandOff {
    Q_OBJECT
public:
    TfmBVEMAIL7(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, shell::Launcher& launcher,
                email::RequestWait& wait, QWidget* parent = nullptr);
    db::Query& quInterestRateLetter = quBatch;
};
