#pragma once
// TQRFILEFORM (caption "Quick Report File Form"): the comma-separated
// journal kestrum.txt in the installation folder, one line per journal row
// of the dialog's range whose transaction code is in TRANSACTIONS (the
// query joins them): account, loan, date, code, description, debit and
// credit.
#include "interfaces/common/QueryFileExport.h"

namespace kestrum {

class TGLFORM;

class TQRFILEFORM : public interfaces::DateRangeFileForm {
    Q_OBJECT
public:
    TQRFILEFORM(forms::Application& app, db::Database& database, const TGLFORM& dialog, QWidget* parent = nullptr);

    // Reads the dialog's two dates again and writes kestrum.txt through
    // TQRCommaSeparatedFilter.
    using interfaces::DateRangeFileForm::FormCreate;

    static interfaces::FileExportDescription Description();
};

} // namespace kestrum
