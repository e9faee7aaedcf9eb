#include "shared/editform.h"

#include <QFrame>

TfmEditForm::TfmEditForm(forms::Application& app, QWidget* parent, const QString& name)
    : TfmDatabaseForm(app, parent, name) {
    SetCaption("EditForm");
    paTop->setMinimumHeight(233);
    paTop->setFixedHeight(233);
    paMiddle->setMinimumHeight(0);
    paMiddle->setFixedHeight(0);
    paMiddle->setVisible(false);
    DBNavigator1->setToolTip(QString());
    resize(width(), 233 + 39);
}
