#pragma once
// TvfVIEW05: "Loan Notes/Comments", the notes browse family: one note of the
// member's query at a time in read-only boxes, moved through with the
// navigator (first, prior, next, last, refresh); OK and Cancel close the
// form, "Print Comments" previews the notes report of the same selection
// with the browse form as owner. The family's form is the all member (every
// note, by loan, newest first); TvfVIEW05LN (SelectedLoan), TvfVIEW05SSN
// (the borrower's number SelectedTaxID) and TvfVIEW05BN (the borrower's last
// name SelectedLastName, whole, any case) are rows of its table. The command
// opens taLOANS, taCOMMENTS and taEMPLOYEES.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "shared/MainVariables.h"
#include "shared/FamilyReport.h"
#include "shared/editform.h"

#include <array>
#include <functional>
#include <memory>

class TdmLOANS;
namespace forms { class Button; class DBEdit; }

class TvfVIEW05 : public TfmEditForm {
    Q_OBJECT
public:
    // A member: its suffix, its query, whether the names are the query's own
    // columns (the joins) or looked up in taLOANS, and the notes report of
    // the same selection.
    struct Member {
        QString suffix;
        QString sql;
        bool namesInQuery = false;
        std::function<std::unique_ptr<forms::Form>(forms::Application&, TdmLOANS&, MainVariables&, QWidget*)> report;
    };
    static const std::vector<Member>& Members();

    TvfVIEW05(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
              QWidget* parent = nullptr);
    TvfVIEW05(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TvfVIEW05(QString(), app, dm, vars, parent) {}
    ~TvfVIEW05() override;

    db::Query quComments;
    db::DataSource dsComments;
    forms::DBEdit* deLOAN = nullptr;
    forms::DBEdit* deBORROWER = nullptr;
    forms::DBEdit* deCOMMENTDATE = nullptr;
    forms::DBEdit* deEMPLOYEEID = nullptr;
    forms::DBEdit* deFOLLOWUPDATE = nullptr;
    std::array<forms::DBEdit*, 12> deCOMMENT{};  // COMMENT01 to COMMENT12
    forms::Button* PrintBtn = nullptr;           // "Print Comments"

    // Opens quComments with the member's parameter.
    void FormCreate();
    void quCommentsCalcFields(db::DataSet& DataSet);
    void PrintBtnClick();

private:
    const Member& member_;
    TdmLOANS& dm_;
    MainVariables& vars_;
};
