#include "service/transactions/INVESTORACTIVITYADD.h"

#include "platform/forms/Edit.h"

TfmINVESTORACTIVITYADD::TfmINVESTORACTIVITYADD(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                               QWidget* parent)
    : NamedForm(reference::FormContext(app, dm, vars), parent) {
    // The code comes from the list; the boxes of the code and the entry day only show.
    forms::Find<forms::Edit>(*this, QStringLiteral("deActivityCode"))->SetReadOnly(true);
    forms::Find<forms::Edit>(*this, QStringLiteral("deDataEntryDate"))->SetReadOnly(true);
    OnCreate = [this] { FormCreate(); };
}

void TfmINVESTORACTIVITYADD::FormCreate() {
    NamedForm::FormCreate();
    forms::Find<forms::Edit>(*this, QStringLiteral("deActivityCode"))->SetText(QString());
}
