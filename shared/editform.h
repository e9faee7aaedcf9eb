#pragma once
// TfmEditForm: the base of every record editor, add form and loan picker.
// Fields go on paTop; paMiddle is hidden; the navigator and the OK and Cancel
// buttons stay on paBottom.
#include "shared/dbform.h"

class TfmEditForm : public TfmDatabaseForm {
    Q_OBJECT
public:
    explicit TfmEditForm(forms::Application& app, QWidget* parent = nullptr,
                         const QString& name = QStringLiteral("fmEditForm"));
};
