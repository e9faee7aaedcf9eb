#pragma once
// TvfRecordView: the form of a member of a record view family (a loan's
// coborrowers, vehicles or payment schedule on their sheet). The family
// states the query and the members (LN: one loan; all, SSN and BN members
// are further rows of its table); the member's row fixes the query's
// condition and its parameter, which FormCreate binds from the selection
// (shared/RecordSheet.h) before it opens the query. The heir adds its
// lookups, calculated fields and the sheet's lines.
#include "shared/FamilyReport.h"

#include <vector>

class TdmLOANS;
struct SelectionVariables;

// A lookup field of a view's query on one of the data module's tables.
struct ViewLookup {
    QString field;
    int size = 35;
    QString key;       // the query's column
    QString table;     // the data module's table
    QString tableKey;
    QString result;
};

// The lookups declared on QUERY, and their tables opened where closed (the
// views and the database listings).
void AddViewLookups(db::DataSet& query, TdmLOANS& dm, const std::vector<ViewLookup>& lookups);
void OpenViewLookups(TdmLOANS& dm, const std::vector<ViewLookup>& lookups);

class TvfRecordView : public TrfFamilyReport {
    Q_OBJECT
public:
    // The form is "vf" + the family's name + SUFFIX, captioned with its title.
    TvfRecordView(const reports::ReportFamily& family, const QString& suffix, forms::Application& app, TdmLOANS& dm,
                  SelectionVariables& vars, std::vector<ViewLookup> lookups, QWidget* parent);
    ~TvfRecordView() override;

    // Runs the member's query for the selection (closing it first if open);
    // the tables its lookups read are opened when they are closed.
    void FormCreate();

protected:
    TdmLOANS& dm_;
    SelectionVariables& vars_;

private:
    std::vector<ViewLookup> lookups_;
};
