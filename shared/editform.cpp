#include "shared/editform.h"

#include "platform/forms/DBNavigator.h"

TfmEditForm::TfmEditForm(forms::Application& app, QWidget* parent, const QString& name)
    : TfmDatabaseForm(app, parent, name) {
    // A record editor or add form: Esc and the close box ask before typed entries go.
    SetAskBeforeDiscarding(true);
    SetCaption("EditForm");
    paTop->SetExtent(233);
    paMiddle->SetExtent(0);
    paMiddle->setVisible(false);
    // The navigator keeps its hints: a new clerk learns its buttons from them.
}
