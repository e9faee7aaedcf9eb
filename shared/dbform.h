#pragma once
// TfmDatabaseForm: TfmAnyform with a record navigator and OK and Cancel
// buttons on the bottom panel. Heirs bind the navigator to their table's data
// source and give the buttons their handlers (BitBtn1Click, BitBtn2Click).
#include "shared/anyform.h"

namespace forms { class Button; class DBNavigator; }

class TfmDatabaseForm : public TfmAnyform {
    Q_OBJECT
public:
    explicit TfmDatabaseForm(forms::Application& app, QWidget* parent = nullptr,
                             const QString& name = QStringLiteral("fmDatabaseForm"));

    forms::DBNavigator* DBNavigator1 = nullptr;  // left on paBottom, bound by heirs
    forms::Panel* paRight = nullptr;
    forms::Button* BitBtn1 = nullptr;  // OK: modal result OK, set before its handler runs
    forms::Button* BitBtn2 = nullptr;  // Cancel: modal result Cancel

protected:
    // Save and cancel; the buttons close the form afterwards whatever these do.
    virtual void BitBtn1Click() {}
    virtual void BitBtn2Click() {}
};
