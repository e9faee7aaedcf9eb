#include "shared/FamilyReport.h"

#include "platform/db/Field.h"

namespace {

struct GroupNames {
    const char* header;
    const char* footer;
};

GroupNames NamesOf(reports::Key key)
{
    switch (key) {
    case reports::Key::Branch: return {"qbBranchHeader", "qbGroupFooter"};
    case reports::Key::Employee: return {"qbEmployeeHeader", "qbEmployeeFooter"};
    case reports::Key::TransactionCode: return {"qbTransactionHeader", "qbTransactionFooter"};
    case reports::Key::LoanType: return {"qbLoanTypeHeader", "qbLoanTypeFooter"};
    default: return {"qbGroupHeader", "qbGroupFooter"};
    }
}

} // namespace

TrfFamilyReport::TrfFamilyReport(const reports::ReportFamily& family, const QString& suffix,
                                 forms::Application& app, db::Database& database, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("rf") + family.name + suffix),
      quBranchs(database),
      family_(family),
      variant_(family.Variant(suffix)),
      query_(database)
{
    query_.SetSQL(family.Sql(variant_));
    SetDataSet(query_);
    SetReportTitle(family.Title(variant_));
    qbSummary.enabled = variant_.grandTotal;

    for (reports::Key key : variant_.groups) {
        const GroupNames names = NamesOf(key);
        report::Group& group = qrAnyReport.AddGroup(QLatin1String(names.header),
                                                    family.GroupField(key),
                                                    key == reports::Key::Branch);
        group.header.name = QLatin1String(names.header);
        group.footer.name = QLatin1String(names.footer);
    }

    if (variant_.ByBranch()) {
        quBranchs.SetSQL(
            QStringLiteral("SELECT BRANCHCODE, BRANCHNAME FROM BRANCHS ORDER BY BRANCHCODE"));
        const QString branch = family.GroupField(reports::Key::Branch);
        query_.AddLookupField(QStringLiteral("BRANCHNAME"), db::FieldType::String, 35, branch,
                              &quBranchs, QStringLiteral("BRANCHCODE"),
                              QStringLiteral("BRANCHNAME"));
        // The branch of the page's rows, on a line below the title.
        const double top = qbPageHeader.height;
        qbPageHeader.height += DesignPixels(22);
        report::Font font;
        font.bold = true;
        qbPageHeader.Add(report::Item::Label(QStringLiteral("qlForBranch"),
                                             family.branchHeading,
                                             {DesignPixels(200), top, 0, DesignPixels(19)}))
            .WithFont(font);
        qbPageHeader.Add(report::Item::DataText(QStringLiteral("qtBranchCode"), branch,
                                                {DesignPixels(290), top, DesignPixels(70),
                                                 DesignPixels(19)}))
            .WithFont(font);
        qbPageHeader.Add(report::Item::DataText(QStringLiteral("qtBranchName"),
                                                QStringLiteral("BRANCHNAME"),
                                                {DesignPixels(360), top, 0, DesignPixels(19)}))
            .WithFont(font);
    }
}

TrfFamilyReport::~TrfFamilyReport() = default;

report::Group* TrfFamilyReport::GroupOf(reports::Key key)
{
    const QString name = QLatin1String(NamesOf(key).header);
    for (report::Group& g : qrAnyReport.groups)
        if (g.name == name) return &g;
    return nullptr;
}

report::Band* TrfFamilyReport::qbGroupFooter()
{
    report::Group* g = GroupOf(reports::Key::Branch);
    return g ? &g->footer : nullptr;
}

void TrfFamilyReport::AddBranchTotals(const QString& name, const QString& caption, double captionLeft,
                                      const std::vector<reports::Total>& totals)
{
    report::Band* footer = qbGroupFooter();
    if (!footer) return;
    const double top = footer->items.empty() ? DesignPixels(4) : footer->height + DesignPixels(2);
    const QString field = family_.GroupField(reports::Key::Branch);
    footer->Add(report::Item::Label(QStringLiteral("ql") + name, caption,
                                    {DesignPixels(captionLeft), top, 0, DesignPixels(16)}))
        .Bold();
    footer->Add(report::Item::DataText(QStringLiteral("qt") + name + QStringLiteral("Code"), field,
                                       {DesignPixels(captionLeft + 130), top, DesignPixels(60), DesignPixels(16)}))
        .Bold();
    footer->Add(report::Item::DataText(QStringLiteral("qt") + name + QStringLiteral("Name"),
                                       QStringLiteral("BRANCHNAME"),
                                       {DesignPixels(captionLeft + 195), top, 0, DesignPixels(16)}))
        .Bold();
    footer->height = top + DesignPixels(20);
    if (!totals.empty()) AddTotals(*footer, name + QStringLiteral("Sums"), {}, captionLeft, totals);
}

void TrfFamilyReport::OpenQuery(const std::function<void(db::Query&)>& setParameters)
{
    query_.Close();
    if (variant_.ByBranch()) {
        quBranchs.Close();
        quBranchs.Open();
    }
    if (setParameters) setParameters(query_);
    query_.Open();
}

void TrfFamilyReport::CloseQuery()
{
    query_.Close();
    quBranchs.Close();
}

void TrfFamilyReport::PreviewWith(const std::function<void(db::Query&)>& setParameters,
                                  const QString& criteria)
{
    struct Closer {
        TrfFamilyReport& form;
        ~Closer() { form.CloseQuery(); }
    } closer{*this};
    OpenQuery(setParameters);
    SetReportCriteria(criteria);
    Preview();
}
