/*
 * Lays out caption-and-value lines as items on a report band, and fills a query's parameters from
 * the current selection. AddLines keeps a running top and hands both halves of a line to AddSide,
 * which places the items that have text at fixed offsets from the layout's columns. BindSelection
 * shares nothing with the drawing; it only sets parameter values, so it has to run before the
 * query is opened.
 */
#include "shared/RecordSheet.h"

#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "shared/SelectionVariables.h"

namespace sheet {

namespace {

report::Font SheetFont() {
    report::Font f;
    f.pointSize = 8;
    return f;
}

void AddSide(report::Band& band, const Side& side, double labels, double values, double top, double height) {
    // Tested before the label, so a caption without a field prints nothing either.
    if (side.field.isEmpty()) return;
    if (!side.label.isEmpty())
        band.Add(report::Item::Label("ql" + side.field, side.label, {labels, top, 0, height})).WithFont(SheetFont());
    // With the default layout a left value starts at 0 + 40 = 40 mm, its second field at 50 and
    // its unit at 54; on the right these are 147, 157 and 161.
    band.Add(report::Item::DataText("qt" + side.field, side.field, {labels + values, top, 0, height}, side.mask))
        .WithFont(SheetFont());
    if (!side.second.isEmpty())
        band.Add(report::Item::DataText("qt" + side.second, side.second, {labels + values + 10, top, 0, height}))
            .WithFont(SheetFont());
    if (!side.unit.isEmpty())
        band.Add(report::Item::Label("ql" + side.field + "Unit", side.unit, {labels + values + 14, top, 0, height}))
            .WithFont(SheetFont());
}

} // namespace

double AddLines(report::Band& band, const std::vector<Line>& lines, const Layout& layout) {
    double top = 0;
    for (const Line& line : lines) {
        AddSide(band, line.left, layout.leftLabels, layout.leftValues, top, layout.line);
        AddSide(band, line.right, layout.rightLabels, layout.rightValues, top, layout.line);
        // Advances even when both sides are empty, so an empty Line leaves a blank row. Three
        // default lines return 12.3; no lines return 0.
        top += layout.line;
    }
    return top;
}

void BindSelection(db::Query& query, const SelectionVariables& vars) {
    // Parameters with other names keep what they hold.
    for (int i = 0; i < query.ParamCount(); ++i) {
        db::Param& p = query.Params(i);
        if (p.Name().compare("LOAN", Qt::CaseInsensitive) == 0) p.SetAsString(vars.SelectedLoan);
        if (p.Name().compare("SOCIALSECURITY", Qt::CaseInsensitive) == 0) p.SetAsString(vars.SelectedTaxID);
        if (p.Name().compare("LASTNAME", Qt::CaseInsensitive) == 0) p.SetAsString(vars.SelectedLastName);
        // The investor views: the investor in SelectedLoan, its tax number in SelectedTaxID.
        if (p.Name().compare("INVESTORID", Qt::CaseInsensitive) == 0) p.SetAsString(vars.SelectedLoan);
        if (p.Name().compare("TAXID", Qt::CaseInsensitive) == 0) p.SetAsString(vars.SelectedTaxID);
    }
}

} // namespace sheet
