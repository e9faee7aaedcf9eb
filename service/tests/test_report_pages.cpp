// Every report form of the programs (service's, each member of each family,
// its inquiry views and table listings; Brevanta's, Lumetra's and Ornavel's
// own), laid out over rows of the longest values its columns can be given:
// every text, line and box inside the page's 6.35 mm edge, no text over
// another, figures, dates, codes and captions whole in their boxes with the
// font actually used (free text may be cut at its own box). Every page is
// checked. One PDF per family is read back by pdftotext and pdfinfo: its page
// count, and each longest figure whole on its first page. The letters,
// statements, worksheets, checks and forms printed from the report project
// (every program's, Nortavel's mailers too) are the named reports' test's.
#include "shared/tests/LongestValues.h"

#include "brevanta/BVFS0001.h"
#include "brevanta/BVSF0401.h"
#include "brevanta/BVSF0502.h"
#include "brevanta/BVSF0601.h"
#include "brevanta/BVSF0901.h"
#include "brevanta/BrevantaData.h"
#include "lumetra/LUSF0511.h"
#include "ornavel/VIEW03LN.h"
#include "ornavel/VIEW03LNV.h"
#include "platform/forms/Application.h"
#include "platform/report/Document.h"
#include "platform/report/PageRules.h"
#include "platform/report/PdfOutput.h"
#include "service/reports/CALLLOAN.h"
#include "service/reports/COLLECTION05.h"
#include "service/reports/COLLECTION06.h"
#include "service/reports/COLLECTION07.h"
#include "service/reports/COLLECTION08.h"
#include "service/reports/COLLECTION09.h"
#include "service/reports/COLLECTION10.h"
#include "service/reports/COLLECTION11.h"
#include "service/reports/COLLECTION12.h"
#include "service/reports/COLLECTION13.h"
#include "service/reports/COLLECTION14.h"
#include "service/reports/COLLECTION15.h"
#include "service/reports/DIRECTORIES.h"
#include "service/reports/GL01.h"
#include "service/reports/GL02.h"
#include "service/reports/GL025.h"
#include "service/reports/GL03.h"
#include "service/reports/GL04.h"
#include "service/reports/GL045.h"
#include "service/reports/INSURANCE.h"
#include "service/reports/INTERESTRATE.h"
#include "service/reports/INVESTORS.h"
#include "service/reports/OPERATIONS01.h"
#include "service/reports/OPERATIONS02.h"
#include "service/reports/OPERATIONS03.h"
#include "service/reports/OPERATIONS04.h"
#include "service/reports/OPERATIONS05.h"
#include "service/reports/OPERATIONS06.h"
#include "service/reports/OPERATIONS07.h"
#include "service/reports/OPERATIONS08.h"
#include "service/reports/OPERATIONS09.h"
#include "service/reports/OPERATIONS10.h"
#include "service/reports/OPERATIONS11.h"
#include "service/reports/OPERATIONS12.h"
#include "service/reports/OPERATIONS13.h"
#include "service/reports/OPERATIONS14.h"
#include "service/reports/OPERATIONS15.h"
#include "service/reports/OPERATIONS16.h"
#include "service/reports/OPERATIONS17.h"
#include "service/reports/PAYOFF02.h"
#include "service/reports/PAYOFF03.h"
#include "service/reports/PAYOFF04.h"
#include "service/reports/PAYOFF05.h"
#include "service/VIEW01.h"
#include "service/VIEW02.h"
#include "service/VIEW03.h"
#include "service/VIEW04.h"
#include "service/VIEW06.h"
#include "service/transactions/INVESTORACTIVITYLIST.h"
#include "service/transactions/INVESTORBALANCESLIST.h"
#include "service/transactions/VIEW07.h"
#include "service/transactions/VIEW08.h"
#include "shared/tables/TableForms.h"
#include "shared/MainVariables.h"
#include "shared/letterform.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <iostream>
#include <type_traits>

#include "platform/text/tests/QStringPrinter.h"

namespace {

struct Desk {
    forms::Application& app;
    TdmLOANS& dm;
    MainVariables& vars;
    brevanta::TdmLOANSAdditions& additions;  // Brevanta's own data sets
};

using Make = std::function<std::unique_ptr<TfmReportForm>(Desk&, const QString& suffix)>;

// A form of class T as its commands create it; a family's form is made for
// each of its members by suffix.
template <class T>
Make Form()
{
    return [](Desk& d, const QString& suffix) -> std::unique_ptr<TfmReportForm> {
        using A = forms::Application&;
        using M = TdmLOANS&;
        using V = MainVariables&;
        if constexpr (std::is_constructible_v<T, const QString&, A, M, V>)
            return forms::CreateForm<T>(suffix, d.app, d.dm, d.vars);
        else if constexpr (std::is_constructible_v<T, const QString&, A, M>)
            return forms::CreateForm<T>(suffix, d.app, d.dm);
        else if constexpr (std::is_constructible_v<T, A, M, V>)
            return forms::CreateForm<T>(d.app, d.dm, d.vars);
        else if constexpr (std::is_constructible_v<T, const reference::FormContext&>)
            return forms::CreateForm<T>(reference::FormContext(d.app, d.dm, d.vars));
        else
            return forms::CreateForm<T>(d.app, d.dm);
    };
}

template <class T>
constexpr bool kFamily = std::is_constructible_v<T, const QString&, forms::Application&, TdmLOANS&, MainVariables&> ||
                         std::is_constructible_v<T, const QString&, forms::Application&, TdmLOANS&>;

struct FormCase {
    const char* name;
    Make make;
    bool family;    // every member of its family, by suffix
    QString first;  // the member made first, to read the family's members
};

template <class T>
FormCase Case(const char* name, const char* first = "")
{
    return {name, Form<T>(), kFamily<T>, QLatin1String(first)};
}

const std::vector<FormCase>& Forms()
{
    static const std::vector<FormCase> forms{
        Case<TrfOPERATIONS01>("TrfOPERATIONS01"), Case<TrfOPERATIONS02>("TrfOPERATIONS02"),
        Case<TrfOPERATIONS03>("TrfOPERATIONS03", "DLN"), Case<TrfOPERATIONS04>("TrfOPERATIONS04"),
        Case<TrfOPERATIONS05>("TrfOPERATIONS05"), Case<TrfOPERATIONS06>("TrfOPERATIONS06"),
        Case<TrfOPERATIONS07>("TrfOPERATIONS07"), Case<TrfOPERATIONS08>("TrfOPERATIONS08"),
        Case<TrfOPERATIONS09>("TrfOPERATIONS09"), Case<TrfOPERATIONS10>("TrfOPERATIONS10"),
        Case<TrfOPERATIONS11>("TrfOPERATIONS11"), Case<TrfOPERATIONS12>("TrfOPERATIONS12"),
        Case<TrfOPERATIONS13>("TrfOPERATIONS13"), Case<TrfOPERATIONS14>("TrfOPERATIONS14"),
        Case<TrfOPERATIONS15>("TrfOPERATIONS15", "ONE"), Case<TrfOPERATIONS16>("TrfOPERATIONS16"),
        Case<TrfOPERATIONS17>("TrfOPERATIONS17"), Case<TrfGL01>("TrfGL01"), Case<TrfGL02>("TrfGL02"),
        Case<TrfGL025>("TrfGL025"), Case<TrfGL03>("TrfGL03"), Case<TrfGL04>("TrfGL04"), Case<TrfGL045>("TrfGL045"),
        Case<TrfDIRECTORIES01>("TrfDIRECTORIES01"), Case<TrfDIRECTORIES02>("TrfDIRECTORIES02"),
        Case<TrfDIRECTORIES03>("TrfDIRECTORIES03"), Case<TrfDIRECTORIES04>("TrfDIRECTORIES04"),
        Case<TrfDIRECTORIES05>("TrfDIRECTORIES05"), Case<TrfDIRECTORIES06>("TrfDIRECTORIES06"),
        Case<TrfDIRECTORIES07>("TrfDIRECTORIES07"), Case<TrfDIRECTORIES08>("TrfDIRECTORIES08"),
        Case<TrfCOLLECTION05>("TrfCOLLECTION05"), Case<TrfCOLLECTION06>("TrfCOLLECTION06"),
        Case<TrfCOLLECTION07>("TrfCOLLECTION07"), Case<TrfCOLLECTION08>("TrfCOLLECTION08"),
        Case<TrfCOLLECTION09>("TrfCOLLECTION09"), Case<TrfCOLLECTION10>("TrfCOLLECTION10"),
        Case<TrfCOLLECTION11>("TrfCOLLECTION11"), Case<TrfCOLLECTION12>("TrfCOLLECTION12"),
        Case<TrfCOLLECTION13>("TrfCOLLECTION13"), Case<TrfCOLLECTION14>("TrfCOLLECTION14", "00"),
        Case<TrfCOLLECTION15>("TrfCOLLECTION15"), Case<TrfPAYOFF02>("TrfPAYOFF02"),
        Case<TrfPAYOFF03>("TrfPAYOFF03", "DLN"), Case<TrfPAYOFF04>("TrfPAYOFF04"), Case<TrfPAYOFF05>("TrfPAYOFF05"),
        Case<TrfCALLLOAN01>("TrfCALLLOAN01"), Case<TrfCALLLOAN02>("TrfCALLLOAN02"),
        Case<TrfCALLLOAN03>("TrfCALLLOAN03"), Case<TrfCALLLOAN04>("TrfCALLLOAN04"),
        Case<TrfCALLLOAN05>("TrfCALLLOAN05"), Case<TrfCALLLOAN06>("TrfCALLLOAN06"),
        Case<TrfCALLLOAN07>("TrfCALLLOAN07"), Case<TrfINTERESTRATE01>("TrfINTERESTRATE01"),
        Case<TrfINTERESTRATE02>("TrfINTERESTRATE02"), Case<TrfINTERESTRATE04>("TrfINTERESTRATE04"),
        Case<TrfINTERESTRATE06>("TrfINTERESTRATE06"), Case<TrfINTERESTRATE07>("TrfINTERESTRATE07"),
        Case<TrfINSURANCE01>("TrfINSURANCE01"), Case<TrfINSURANCE02>("TrfINSURANCE02"),
        Case<TrfINSURANCE03>("TrfINSURANCE03"), Case<TrfINSURANCE04>("TrfINSURANCE04"),
        Case<TrfINVESTORS01>("TrfINVESTORS01"), Case<TrfINVESTORS02>("TrfINVESTORS02"),
        Case<TrfINVESTORS03>("TrfINVESTORS03"), Case<TrfINVESTORS05>("TrfINVESTORS05"),
        Case<TrfINVESTORS08>("TrfINVESTORS08"), Case<TrfINVESTORS09>("TrfINVESTORS09"),
        // The inquiry views, printed from their windows
        Case<TvfVIEW01>("TvfVIEW01"), Case<TvfVIEW02>("TvfVIEW02"), Case<TvfVIEW03>("TvfVIEW03"),
        Case<TvfVIEW04>("TvfVIEW04"), Case<TvfVIEW06>("TvfVIEW06"),
        Case<TvfVIEW07>("TvfVIEW07"), Case<TvfVIEW08>("TvfVIEW08"),
        // The table listings
        Case<TpfACCOUNTS>("TpfACCOUNTS"), Case<TpfAPPRAISERS>("TpfAPPRAISERS"), Case<TpfBRANCHS>("TpfBRANCHS"),
        Case<TpfBROKERS>("TpfBROKERS"), Case<TpfCOMPANYS>("TpfCOMPANYS"), Case<TpfCOUNTYS>("TpfCOUNTYS"),
        Case<TpfEMPLOYEES>("TpfEMPLOYEES"), Case<TpfRATES>("TpfRATES"), Case<TpfINVESTORS>("TpfINVESTORS"),
        Case<TpfLOANREPS>("TpfLOANREPS"), Case<TpfLOANTYPE>("TpfLOANTYPE"), Case<TpfTRANSACTIONS>("TpfTRANSACTIONS"),
        Case<TpfINVESTORBALANCESLIST>("TpfINVESTORBALANCESLIST"),
        Case<TpfINVESTORACTIVITYLIST>("TpfINVESTORACTIVITYLIST"),
        // Brevanta's loan report, borrower view, notes, ledger card and amortization schedule
        {"TrfBVFS0001", [](Desk& d, const QString&) -> std::unique_ptr<TfmReportForm> {
             return forms::CreateForm<brevanta::TrfBVFS0001>(d.app, d.additions);
         }, false, {}},
        Case<brevanta::TvfBVSF0401>("TvfBVSF0401"), Case<brevanta::TrfBVSF0502>("TrfBVSF0502"),
        Case<brevanta::TrfBVSF0901>("TrfBVSF0901"),
        // Its creation runs AMORTISE for the current loan; the layout is what is checked.
        {"TvfBVSF0601", [](Desk& d, const QString&) -> std::unique_ptr<TfmReportForm> {
             return std::make_unique<brevanta::TvfBVSF0601>(d.app, d.dm, d.vars);
         }, false, {}},
        // Lumetra's two investor loan lists
        Case<lumetra::TrfLUSF0511>("TrfLUSF0511"), Case<lumetra::TrfINVESTORLOANSLIST>("TrfINVESTORLOANSLIST"),
        // Ornavel's property and vehicle reports
        Case<ornavel::TvfVIEW03>("OrnavelTvfVIEW03", "LN"), Case<ornavel::TvfVIEW03LNV>("TvfVIEW03LNV"),
    };
    return forms;
}

// A report laid out over the longest rows: 1,000 records, so the totals add
// up 1,000 of the longest amounts, or 3 where each record is a page (cards,
// letters); each keyed sub-detail with 3 rows under a record, or 60 under
// each of 3 so its rows run over pages.
report::Document LaidOut(report::Report& r)
{
    const QStringList fields = longest::FieldsOf(r);
    const int records = r.detail.forceNewPage ? 3 : 1000;
    auto rows = longest::Cursor::Over(fields, records, r.GetCursor());
    r.SetCursor(rows.get());
    std::vector<std::unique_ptr<longest::Cursor>> subRows;
    for (report::SubDetail& s : r.subDetails) {
        subRows.push_back(longest::Cursor::Over(fields, records <= 3 ? 60 : 3, s.cursor));
        s.cursor = subRows.back().get();
    }
    r.SetPrintDateTime(QDateTime(QDate(2099, 12, 31), QTime(12, 59, 59)));
    report::Document doc = r.Prepare();
    r.SetCursor(nullptr);
    for (report::SubDetail& s : r.subDetails) s.cursor = nullptr;
    return doc;
}

struct Member {
    QString name;    // class and member: "TrfOPERATIONS01BB"
    QString family;  // the family's form
    report::Document document;
};

class ReportPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.InstallationFolder = fresh.folder.path();
        app.Clock.Set(QDate(2099, 12, 31));
        vars.CurrentEmployeeID = "WWWWWWWWWW";
    }

    // Each member of each report form, laid out; a form that cannot be made
    // or laid out is a failure naming it.
    std::vector<Member> EveryMember()
    {
        brevanta::TdmLOANSAdditions additions(*fresh.dm);
        Desk desk{app, *fresh.dm, vars, additions};
        std::vector<Member> members;
        for (const FormCase& c : Forms()) {
            QStringList suffixes{c.first};
            try {
                auto form = c.make(desk, c.first);
                if (c.family)
                    if (auto* f = dynamic_cast<TrfFamilyReport*>(form.get()))
                        for (const reports::ReportVariant& v : f->Family().variants)
                            if (v.suffix != c.first) suffixes << v.suffix;
            } catch (const std::exception& e) {
                ADD_FAILURE() << c.name << ": " << e.what();
                continue;
            }
            for (const QString& suffix : suffixes) {
                const QString name = c.name + suffix;
                try {
                    auto form = c.make(desk, suffix);
                    members.push_back({name, c.name, LaidOut(form->qrAnyReport)});
                    if (auto* letter = dynamic_cast<TfmLetterForm*>(form.get())) {
                        if (!letter->qrLetter.GetCursor()) letter->qrLetter.SetCursor(form->qrAnyReport.GetCursor());
                        members.push_back({name + ".qrLetter", c.name, LaidOut(letter->qrLetter)});
                    }
                } catch (const std::exception& e) {
                    ADD_FAILURE() << name.toStdString() << ": " << e.what();
                }
            }
        }
        return members;
    }

    FreshLoanDatabase fresh;
    forms::Application app;
    MainVariables vars;
};

TEST_F(ReportPages, EveryMemberOfEveryReportFormKeepsItsTextsInsideTheirBoxesAndPageOnEveryPage)
{
    // Each item's broken rule once, with the first page it breaks it on and how often.
    QStringList broken;
    int pages = 0, times = 0;
    static const QRegularExpression page(QStringLiteral("^page (\\d+), "));
    QStringList landscape, smaller;
    for (const Member& m : EveryMember()) {
        pages += m.document.PageCount();
        if (m.document.PageCount() > 0 && m.document.pages.front().width > m.document.pages.front().height)
            landscape << m.name;
        double smallest = 10;
        for (const report::Page& p : m.document.pages)
            for (const report::Primitive& t : p.primitives)
                if (t.kind == report::PrimitiveKind::Text) smallest = std::min(smallest, t.font.pointSize);
        if (smallest < 10) smaller << QStringLiteral("%1 %2").arg(m.name).arg(smallest);
        QStringList order;
        QHash<QString, std::pair<QString, int>> seen;
        for (const QString& b : report::CheckDocument(m.document)) {
            ++times;
            QString rule = b;
            const QString at = page.match(b).captured(1);
            rule.remove(page);
            if (!seen.contains(rule)) order << rule;
            auto& s = seen[rule];
            if (s.first.isEmpty()) s.first = at;
            ++s.second;
        }
        for (const QString& rule : order)
            broken << QStringLiteral("%1: page %2, %3 (%4 times)").arg(m.name, seen[rule].first, rule).arg(seen[rule].second);
    }
    std::cout << "Landscape: " << landscape.join(", ").toStdString() << "\n"
              << "Items below 10 points: " << smaller.join(", ").toStdString() << "\n";
    EXPECT_GT(pages, 0);
    EXPECT_TRUE(broken.isEmpty()) << times << " rules broken, " << broken.size() << " by item:\n"
                                  << broken.mid(0, 1500).join('\n').toStdString();
}

// What pdftotext or pdfinfo prints for FILE.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("(%1 failed)").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The figures of a page as the PDF's text holds them: dates, amounts, rates
// and counts of the longest values, each whole.
TEST_F(ReportPages, EachFamilysPdfHoldsItsLongestFiguresWholeAndEveryPage)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // To look at the pages: LOANS_REPORT_PAGES_PDF names a folder that keeps each family's PDF.
    const QString kept = qEnvironmentVariable("LOANS_REPORT_PAGES_PDF");
    const QDir folder(kept.isEmpty() ? temporary.path() : kept);
    QSet<QString> done;
    static const QRegularExpression figure(QStringLiteral(R"(^[-($]*[\d,]+(\.\d+)?\)?%?$|^\d\d/\d\d/\d{4}$)"));
    for (const Member& m : EveryMember()) {
        if (done.contains(m.family) || m.document.PageCount() == 0) continue;
        done << m.family;
        const QString file = folder.filePath(m.name + ".pdf");
        report::WritePdf(m.document, file);
        const QString info = Output(QStringLiteral("pdfinfo"), {file});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(m.document.PageCount()))))
            << m.name.toStdString() << ": " << m.document.PageCount() << " pages laid out; pdfinfo says\n"
            << info.toStdString();
        const QString text = Output(QStringLiteral("pdftotext"), {"-layout", "-f", "1", "-l", "1", file, "-"});
        for (const report::Primitive& p : m.document.pages.front().primitives) {
            const QString shown = p.text.trimmed();
            if (p.kind != report::PrimitiveKind::Text || !figure.match(shown).hasMatch()) continue;
            EXPECT_TRUE(text.contains(shown)) << m.name.toStdString() << ", page 1, item "
                                              << p.itemName.toStdString() << ": " << shown.toStdString()
                                              << " not whole in the PDF's text";
        }
    }
    EXPECT_GT(done.size(), 30);
}

} // namespace
