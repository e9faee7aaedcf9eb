#pragma once
// TLOFORM (form LOFORM, caption "Zantor"): the loan-origination interface's
// placeholder; OK, Cancel and the close box end the program. No database.
#include "interfaces/common/PlaceholderDialog.h"

namespace zantor {

class TLOFORM : public interfaces::PlaceholderDialog {
    Q_OBJECT
public:
    explicit TLOFORM(forms::Application& app, QWidget* parent = nullptr)
        : PlaceholderDialog(app, QStringLiteral("LOFORM"), QStringLiteral("Zantor"), parent) {}
};

} // namespace zantor
