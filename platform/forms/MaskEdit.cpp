/*
 * Keeps the parsed edit mask for reading the text back and gives Qt its input-mask form.
 */
#include "platform/forms/MaskEdit.h"

namespace forms {

MaskEdit::MaskEdit(QWidget* parent, const QString& name, const QString& editMask) : Edit(parent, name)
{
    SetEditMask(editMask);
}

void MaskEdit::SetEditMask(const QString& editMask)
{
    mask_ = EditMask(editMask);
    setInputMask(mask_.InputMask());
}

} // namespace forms
