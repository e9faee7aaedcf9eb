#pragma once
// TQRFILEFORM (caption "Pellune"): pellune.txt in the installation folder,
// one line per loan noted in the dialog's range: loan, last name, note
// date, principal balance, interest accrued, days late, maturity date.
#include "interfaces/common/QueryFileExport.h"

namespace pellune {

class TPMFORM;

class TQRFILEFORM : public interfaces::DateRangeFileForm {
    Q_OBJECT
public:
    TQRFILEFORM(forms::Application& app, db::Database& database, const TPMFORM& dialog, QWidget* parent = nullptr);

    // Reads the dialog's two dates again and writes pellune.txt through
    // TQRCommaSeparatedFilter.
    using interfaces::DateRangeFileForm::FormCreate;

    static interfaces::FileExportDescription Description();
};

} // namespace pellune
