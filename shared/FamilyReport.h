#pragma once
// TrfFamilyReport: the report form of one member of a report family. It
// builds the member's main query from the family's table of variants, adds
// the member's groups (a by-branch member: quBranchs with BRANCHNAME, a new
// page per branch, the branch in the page header, its subtotals in
// qbGroupFooter and no grand total) and leaves the columns to the family's
// form. The named classes are thin declarations over that form:
//
//   class TrfLOANLIST : public TrfFamilyReport { ... columns ... };
//   using TrfLOANLISTBB = reports::ReportMember<TrfLOANLIST, "BB">;
#include "platform/db/Query.h"
#include "shared/ReportVariants.h"
#include "shared/reportform.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace db { class Database; }

class TrfFamilyReport : public TfmReportForm {
    Q_OBJECT
public:
    TrfFamilyReport(const reports::ReportFamily& family, const QString& suffix,
                    forms::Application& app, db::Database& database, QWidget* parent = nullptr);
    ~TrfFamilyReport() override;

    const reports::ReportFamily& Family() const { return family_; }
    const reports::ReportVariant& Variant() const { return variant_; }

    // The member's main query (the family's queryName); its
    // statement is set, it is not open.
    db::Query& MainQuery() { return query_; }
    // BRANCHS codes and names, the lookup of BRANCHNAME in by-branch members.
    db::Query quBranchs;

    // The group of a key of this member, or nullptr when it does not group by it.
    report::Group* GroupOf(reports::Key key);
    // The branch group's footer (qbGroupFooter), or nullptr outside by-branch members.
    report::Band* qbGroupFooter();

    // The branch footer of a by-branch member: CAPTION with the branch code
    // and name on one line (items qlNAME, qtNAMECode, qtNAMEName), the
    // figures (when any) on the line below. Nothing outside by-branch members.
    void AddBranchTotals(const QString& name, const QString& caption, double captionLeft,
                         const std::vector<reports::Total>& totals);

    // Closes the main query, lets SETPARAMETERS set its parameters, and opens
    // it (quBranchs first in a by-branch member).
    void OpenQuery(const std::function<void(db::Query&)>& setParameters = {});
    // Closes what OpenQuery opened.
    void CloseQuery();
    // A dialog's report step: the query opened with its parameters, the
    // criteria line set, the modal preview, the query closed (also after an error).
    void PreviewWith(const std::function<void(db::Query&)>& setParameters, const QString& criteria);

private:
    const reports::ReportFamily& family_;
    reports::ReportVariant variant_;
    db::Query query_;
};

namespace reports {

// A class-name suffix as a template argument: ReportMember<TrfX, "BBBN">.
template <std::size_t N>
struct Suffix {
    char text[N];
    constexpr Suffix(const char (&s)[N]) { std::copy_n(s, N, text); }
};

// A named member of a family: the family's form constructed with the suffix
// first, then the form's own arguments. Never a copy: a member as the one
// argument is not the form's arguments, so type traits asking whether a
// member copies (Qt's meta types do) get a plain no.
template <class FamilyForm, Suffix S>
class ReportMember : public FamilyForm {
public:
    template <class... Args>
        requires(!(sizeof...(Args) == 1 && (std::is_same_v<ReportMember, std::remove_cvref_t<Args>> && ...)))
    explicit ReportMember(Args&&... args)
        : FamilyForm(QString::fromLatin1(S.text), std::forward<Args>(args)...) {}
};

} // namespace reports
