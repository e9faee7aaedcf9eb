#pragma once
// An edit box with an edit mask in the class library's notation.
#include "platform/forms/Edit.h"
#include "platform/forms/EditMask.h"

namespace forms {

class MaskEdit : public Edit {
    Q_OBJECT
public:
    MaskEdit(QWidget* parent, const QString& name, const QString& editMask = {});

    void SetEditMask(const QString& editMask);
    const EditMask& Mask() const { return mask_; }
    // The text with its literals (when the mask saves them), blanks as
    // spaces; empty when nothing was entered.
    QString Text() const { return mask_.TextOf(*this); }

private:
    EditMask mask_;
};

} // namespace forms
