/*
 * Prints the processing log for a date range, grouped by processing type code, with each code's
 * description looked up through a second query. The constructor only prepares SQL and layout;
 * OpenFor binds the dates, opens both queries and fills the page header, and CloseQueries ends the
 * run. The type query has to be open before the log query that looks into it. The dialog drives
 * this sequence and closes the queries however the preview ends.
 */
#include "service/reports/OPERATIONS14.h"
#include "service/reports/ColumnFit.h"

#include "platform/forms/Application.h"
#include "platform/text/Dates.h"
#include "shared/LoanData.h"

// The log query is given a pointer to quProcessingType, so the type query must outlive it. The
// header declares quProcessingType first, which makes it the last of the two to be destroyed; keep
// that order.
TrfOPERATIONS14::TrfOPERATIONS14(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("rfOPERATIONS14")),
      quProcessingType(dm.dbLOANS),
      quPROCESSINGLOGQUERY(dm.dbLOANS)
{
    SetReportTitle(QStringLiteral("Processing Log Report"));
    quProcessingType.SetSQL(QStringLiteral("SELECT * FROM PROCESSINGTYPE ORDER BY PROCESSINGTYPECODE"));
    // The type code leads the sort because the group below breaks on it. Unsorted rows with codes
    // A, B, A would print three groups instead of two. Both range ends are included.
    quPROCESSINGLOGQUERY.SetSQL(QStringLiteral(
        "SELECT * FROM PROCESSINGLOG WHERE PROCESSINGDATE >= :BEGINDATE AND PROCESSINGDATE <= :ENDDATE "
        "ORDER BY PROCESSINGTYPECODE, LOAN, PROCESSINGDATE"));
    // A log row carries only the code; the description comes from the type row with the same
    // PROCESSINGTYPECODE.
    quPROCESSINGLOGQUERY.AddLookupField(QStringLiteral("PROCESSINGTYPEDESCRIPTION"), db::FieldType::String, 35,
                                        QStringLiteral("PROCESSINGTYPECODE"), &quProcessingType,
                                        QStringLiteral("PROCESSINGTYPECODE"),
                                        QStringLiteral("PROCESSINGTYPEDESCRIPTION"));
    SetDataSet(quPROCESSINGLOGQUERY);

    // Both labels start empty and share one header line. OpenFor fills them by name, so a renamed
    // label must be renamed there too.
    AddHeaderLabel(QStringLiteral("qlBeginDate"), {}, 200, 48);
    AddHeaderLabel(QStringLiteral("qlEndDate"), {}, 380, 48);
    AddColumns({
        {"PROCESSINGDATE", {"Processing", "Date"}, 40, 75, "mm/dd/yyyy"},
        {"LOAN", {"", "Loan"}, 125, 80},
        {"BEGINDATE", {"Begin", "Date"}, 215, 75, "mm/dd/yyyy"},
        {"ENDDATE", {"End", "Date"}, 300, 75, "mm/dd/yyyy"},
    });
    // A new group starts whenever PROCESSINGTYPECODE changes from one row to the next.
    report::Group& code = qrAnyReport.AddGroup(QStringLiteral("qbGroupHeader"), QStringLiteral("PROCESSINGTYPECODE"));
    code.header.name = QStringLiteral("qbGroupHeader");
    code.footer.name = QStringLiteral("qbGroupFooter");
    code.header.height = DesignPixels(24);
    code.header.Add(report::Item::Label(QStringLiteral("qlProcessingCode"), QStringLiteral("Processing Code:"),
                                        {0, DesignPixels(4), 0, DesignPixels(16)}))
        .Bold();
    code.header.Add(report::Item::DataText(QStringLiteral("qtProcessingTypeCode"), QStringLiteral("PROCESSINGTYPECODE"),
                                           {DesignPixels(110), DesignPixels(4), DesignPixels(20), DesignPixels(16)}))
        .Bold();
    code.header.Add(report::Item::DataText(QStringLiteral("qtProcessingTypeDescription"),
                                           QStringLiteral("PROCESSINGTYPEDESCRIPTION"),
                                           {DesignPixels(135), DesignPixels(4), 0, DesignPixels(16)}))
        .Bold();
    // The report adds no totals, so the summary band is switched off.
    qbSummary.enabled = false;
    reports::FitColumns(qrAnyReport);
}

TrfOPERATIONS14::~TrfOPERATIONS14() = default;

// Each query is closed before it is opened, so the form can be opened again for another range and
// the new parameters take effect. The types come first because the log rows look up their
// descriptions there.
void TrfOPERATIONS14::OpenFor(const QDate& begin, const QDate& end)
{
    quProcessingType.Close();
    quProcessingType.Open();
    quPROCESSINGLOGQUERY.Close();
    quPROCESSINGLOGQUERY.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(begin);
    quPROCESSINGLOGQUERY.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(end);
    quPROCESSINGLOGQUERY.Open();
    qrAnyReport.SetCaption(QStringLiteral("qlBeginDate"), QStringLiteral("For    ") + text::DateToStr(begin));
    qrAnyReport.SetCaption(QStringLiteral("qlEndDate"), QStringLiteral("For    ") + text::DateToStr(end));
}

// Closes in the reverse order of OpenFor, so the lookup source goes only after the query that uses
// it.
void TrfOPERATIONS14::CloseQueries()
{
    quPROCESSINGLOGQUERY.Close();
    quProcessingType.Close();
}

// With checkOrder off, a range from 03/10 to 03/01 is accepted and finds no rows, since no date
// meets both conditions. With storeRange off, the handler takes the dates from the dialog itself.
TfmOPERATIONS14DIALOG::TfmOPERATIONS14DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent)
    : TfmDateRangeDialog(app, vars,
                         {.caption = QStringLiteral("Processing Log Report"),
                          .headings = {QStringLiteral("Processing Date Range")}},
                         {.checkOrder = false, .storeRange = false}, parent, QStringLiteral("fmOPERATIONS14DIALOG")),
      dm_(dm)
{
    OnAccepted = [this] {
        auto report = forms::CreateForm<TrfOPERATIONS14>(App(), dm_, parentWidget());
        // Closes the queries on every way out, including an exception from OpenFor or Preview. It
        // is declared after the report and therefore destroyed before it, while the form still
        // exists.
        struct Closer {
            TrfOPERATIONS14& form;
            ~Closer() { form.CloseQueries(); }
        } closer{*report};
        report->OpenFor(BeginDate(), EndDate());
        report->Preview();
    };
}
