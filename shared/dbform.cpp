/*
 * Widens the three-panel form and fills its bottom panel with a record navigator and a right-hand
 * panel of OK and Cancel buttons.
 */
#include "shared/dbform.h"

#include "platform/forms/AlignLayout.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBNavigator.h"

TfmDatabaseForm::TfmDatabaseForm(forms::Application& app, QWidget* parent, const QString& name)
    : TfmAnyform(app, parent, name) {
    resize(595, height());

    DBNavigator1 = new forms::DBNavigator(paBottom, "DBNavigator1");
    DBNavigator1->resize(240, 25);
    forms::SetAlign(DBNavigator1, forms::Align::Left);

    paRight = new forms::Panel(paBottom, "paRight", forms::Align::Right, 162);
    paRight->SetBevel(false);
    BitBtn1 = new forms::Button(paRight, "BitBtn1", "OK", forms::mrOk);
    BitBtn1->SetDefault(true);
    // Across the panel, 4 + 75 + 4 + 75 + 4 makes its width of 162.
    BitBtn1->setGeometry(4, 6, 75, 25);
    BitBtn2 = new forms::Button(paRight, "BitBtn2", "Cancel", forms::mrCancel);
    BitBtn2->SetCancel(true);
    BitBtn2->setGeometry(83, 6, 75, 25);
    // The virtual call is made at click time, so an heir's override runs although the base
    // constructor sets the handler.
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
}
