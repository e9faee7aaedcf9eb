#include "shared/dbform.h"

#include "platform/forms/Button.h"

#include <QFrame>
#include <QHBoxLayout>

TfmDatabaseForm::TfmDatabaseForm(forms::Application& app, QWidget* parent, const QString& name)
    : TfmAnyform(app, parent, name) {
    resize(595, height());

    DBNavigator1 = new QWidget(paBottom);
    DBNavigator1->setObjectName("DBNavigator1");
    DBNavigator1->setFixedWidth(240);

    paRight = new QFrame(paBottom);
    paRight->setObjectName("paRight");
    paRight->setFrameShape(QFrame::NoFrame);
    paRight->setFixedWidth(162);
    BitBtn1 = new forms::Button(paRight, "BitBtn1", "OK", forms::mrOk);
    BitBtn1->SetDefault(true);
    BitBtn2 = new forms::Button(paRight, "BitBtn2", "Cancel", forms::mrCancel);
    BitBtn2->SetCancel(true);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->OnClick = [this] { BitBtn2Click(); };

    auto* buttons = new QHBoxLayout(paRight);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* bottom = new QHBoxLayout(paBottom);
    bottom->setContentsMargins(2, 2, 2, 2);
    bottom->addWidget(DBNavigator1);
    bottom->addStretch(1);
    bottom->addWidget(paRight);
}
