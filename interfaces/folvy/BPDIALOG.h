#pragma once
// TBPFORM (form BPFORM, caption "Folvy"): the customer-payments interface's
// placeholder; OK, Cancel and the close box end the program. No database.
#include "interfaces/common/PlaceholderDialog.h"

namespace folvy {

class TBPFORM : public interfaces::PlaceholderDialog {
    Q_OBJECT
public:
    explicit TBPFORM(forms::Application& app, QWidget* parent = nullptr)
        : PlaceholderDialog(app, QStringLiteral("BPFORM"), QStringLiteral("Folvy"), parent) {}
};

} // namespace folvy
