#pragma once
// The balloon payment summaries and letters, TrfCALLLOAN01 to TrfCALLLOAN07:
// one family, a row of the table per member (its query, its window of
// months from today and its kind). Summaries list the balloons falling due
// in the window on qrAnyReport; letters (notification, solicitation) print
// one page per open loan on qrLetter. RunBalloonReport is the whole command
// after the gate and the opened LOANS table.
#include "platform/db/Query.h"
#include "shared/ReportVariables.h"
#include "shared/letterform.h"

class TdmLOANS;

namespace reports {

enum class BalloonKind { Summary, Notification, Solicitation };

struct BalloonReportDescription {
    QString name;          // "CALLLOAN01"
    QString caption;       // the form's caption and the summary's title
    QString queryName;     // "db30DAYBALLOONQUERY"
    int beginMonths = 0;   // the window: today + beginMonths to today + endMonths
    int endMonths = 0;
    BalloonKind kind = BalloonKind::Summary;
    QString customerHead;  // summaries: the upper head of the name column
    QString dear;          // letters: the salutation before the name
};

// The member's row: 1 to 7.
const BalloonReportDescription& DescribeBalloonReport(int number);

// BALLOONPAYMENTAMOUNT: what the balloon settles.
double BalloonPaymentAmount(double principal, double accruedInterest, double lateCharges);

} // namespace reports

class TrfBalloonReport : public TfmLetterForm {
    Q_OBJECT
public:
    TrfBalloonReport(int number, forms::Application& app, TdmLOANS& dm, QWidget* parent);
    ~TrfBalloonReport() override;

    const reports::BalloonReportDescription& Description() const { return description_; }
    bool IsLetter() const { return description_.kind != reports::BalloonKind::Summary; }

    // The member's query (BEGINDATE, ENDDATE).
    db::Query& BalloonQuery() { return query_; }

private:
    reports::BalloonReportDescription description_;
    db::Query query_;
};

// The balloon command after the gate and taLOANS: the query closed, the
// window into RangeBeginDate and RangeEndDate, the query opened with them,
// a letter's date, the preview of the member's report, the query closed.
void RunBalloonReport(TrfBalloonReport& form, ReportVariables& vars);

// clang-format off
class TrfCALLLOAN01 : public TrfBalloonReport {
public:
    TrfCALLLOAN01(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr) : TrfBalloonReport(1, app, dm, parent) {}
    db::Query& db30DAYBALLOONQUERY = BalloonQuery();
};
class TrfCALLLOAN02 : public TrfBalloonReport {
public:
    TrfCALLLOAN02(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr) : TrfBalloonReport(2, app, dm, parent) {}
    db::Query& db90DayBalloonQuery = BalloonQuery();
};
class TrfCALLLOAN03 : public TrfBalloonReport {
public:
    TrfCALLLOAN03(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr) : TrfBalloonReport(3, app, dm, parent) {}
    db::Query& db90DAYSOLICITATIONQUERY = BalloonQuery();
};
class TrfCALLLOAN04 : public TrfBalloonReport {
public:
    TrfCALLLOAN04(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr) : TrfBalloonReport(4, app, dm, parent) {}
    db::Query& db90DAYBALLOONQUERY = BalloonQuery();
};
class TrfCALLLOAN05 : public TrfBalloonReport {
public:
    TrfCALLLOAN05(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr) : TrfBalloonReport(5, app, dm, parent) {}
    db::Query& db120DAYBALLOONQUERY = BalloonQuery();
};
class TrfCALLLOAN06 : public TrfBalloonReport {
public:
    TrfCALLLOAN06(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr) : TrfBalloonReport(6, app, dm, parent) {}
    db::Query& db120DAYSOLICITATIONQUERY = BalloonQuery();
};
class TrfCALLLOAN07 : public TrfBalloonReport {
public:
    TrfCALLLOAN07(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr) : TrfBalloonReport(7, app, dm, parent) {}
    db::Query& db120DAYBALLOONQUERY = BalloonQuery();
};
// clang-format on
