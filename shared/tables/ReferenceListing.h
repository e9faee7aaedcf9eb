#pragma once
// TfmReferenceListing: the listing of a reference table, a report form over
// the data module's table component that prints one block per row in key
// order, below a column header of captions. Title and caption are the
// member's listing title.
#include "shared/tables/ReferenceTable.h"
#include "shared/reportform.h"

class TfmReferenceListing : public TfmReportForm {
    Q_OBJECT
public:
    TfmReferenceListing(const reference::FormContext& context, const reference::ReferenceTable& table,
                        const QString& name, QWidget* parent = nullptr);
};
