#pragma once
// The collection letters: the data each letter receives and the print
// runners TfmCOLLECTION01 to TfmCOLLECTION04, which print it while they are
// created. The data sets serve every program that prints or mails these
// letters (service's runners, the batch hand-offs of types 3 to 5, the
// e-mail program), so they take their variables as ReportVariables.
//
//   dm.taLOANS.Open(); dm.taDAILY.Open();
//   forms::CreateForm<TfmCOLLECTION01>(app, dm, vars, this);   // prints; free it at once
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"
#include "shared/ReportVariables.h"

#include <QString>

class TdmLOANS;
namespace forms { class Clock; }

namespace reports {

enum class CollectionLetter { TenDayNotice, CollectionLetter, DemandLetter, ReturnedCheck };

struct CollectionLetterDescription {
    QString queryName;        // "quDelinquent10DayNotice"; its connection is RvDS + the rest
    QString reportName;       // the report of "ReportWriter.rav"
    QString runnerCaption;
    QString beginParameter;   // the due-date range's parameters; the returned check letter: LOAN
    QString endParameter;
    int nameWidth = 40;       // CUSTOMERNAME
    int lineWidth = 35;       // LINE2 to LINE4
    QChar requestType;        // of the e-mail hand-off
};

const CollectionLetterDescription& Describe(CollectionLetter letter);

// The delinquency selection of the three delinquency letters and their
// batches: the open loans (no PAYOFFDATE) whose CURRENTDUEDATE lies in the
// range, both ends included, by LOAN. BEGIN and END name the parameters.
QString DelinquencySql(const QString& beginParameter, const QString& endParameter);

// Gives LETTER's query its statement and its fields: the name and address
// lines, the company block from COMPANYS (an open query of every company by
// code), the amounts (PRIORAMOUNTDUE, the past due, and CURRENTTOTALDUE,
// owed::AmountOwed's on today's date, in every letter) and LETTERDATE, today as "mmmm d, yyyy" from CLOCK.
// ONELOAN selects SelectedLoan alone in place of the range (the e-mail
// program's letters), with the wider name of those letters.
void DefineLetterDataSet(db::Query& letter, db::Query& companys, CollectionLetter which,
                         const forms::Clock& clock, bool oneLoan = false);
// Closes the query, sets its parameters from VARS (the range, or
// SelectedLoan) and opens it.
void OpenLetterDataSet(db::Query& letter, CollectionLetter which, const ReportVariables& vars,
                       bool oneLoan = false);

} // namespace reports

// A letter's print runner: quCompanys, then the letter query, then the
// report; the caller frees it at once.
class TfmCollectionLetterRunner : public TfmReportRunner {
    Q_OBJECT
public:
    TfmCollectionLetterRunner(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                              reports::CollectionLetter letter, const QString& name, QWidget* parent);

    db::Query quCompanys;

protected:
    db::Query quLetter;

private:
    void OpenQueries();
    void CloseQueries();

    ReportVariables& vars_;
    reports::CollectionLetter letter_;
};

class TfmCOLLECTION01 : public TfmCollectionLetterRunner {
    Q_OBJECT
public:
    TfmCOLLECTION01(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr)
        : TfmCollectionLetterRunner(app, dm, vars, reports::CollectionLetter::TenDayNotice,
                                    QStringLiteral("fmCOLLECTION01"), parent) {}
    db::Query& quDelinquent10DayNotice = quLetter;
};

class TfmCOLLECTION02 : public TfmCollectionLetterRunner {
    Q_OBJECT
public:
    TfmCOLLECTION02(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr)
        : TfmCollectionLetterRunner(app, dm, vars, reports::CollectionLetter::CollectionLetter,
                                    QStringLiteral("fmCOLLECTION02"), parent) {}
    db::Query& quDelinquentCollectionLetter = quLetter;
};

class TfmCOLLECTION03 : public TfmCollectionLetterRunner {
    Q_OBJECT
public:
    TfmCOLLECTION03(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr)
        : TfmCollectionLetterRunner(app, dm, vars, reports::CollectionLetter::DemandLetter,
                                    QStringLiteral("fmCOLLECTION03"), parent) {}
    db::Query& quDelinquentDemandLetter = quLetter;
};

class TfmCOLLECTION04 : public TfmCollectionLetterRunner {
    Q_OBJECT
public:
    TfmCOLLECTION04(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr)
        : TfmCollectionLetterRunner(app, dm, vars, reports::CollectionLetter::ReturnedCheck,
                                    QStringLiteral("fmCOLLECTION04"), parent) {}
    db::Query& quReturnedCheckLetter = quLetter;
};
