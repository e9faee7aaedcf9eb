#pragma once
// A memo bound to a field; its text joins lines with CR LF.
#include "platform/forms/Memo.h"
#include "platform/forms/TextFieldBinding.h"

namespace forms {

class DBMemo : public Memo {
    Q_OBJECT
public:
    DBMemo(QWidget* parent, const QString& name, db::DataSource* source = nullptr, const QString& field = {});

    void SetDataSource(db::DataSource* source) { binding_.Link().SetDataSource(source); }
    void SetDataField(const QString& field) { binding_.Link().SetDataField(field); }
    db::Field* Field() const { return binding_.Link().Field(); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    mutable TextFieldBinding binding_;
};

} // namespace forms
