#pragma once
// A list-only combo box of another data set's rows (ListSource): it shows
// ListField and stands for KeyField. Bound to a data field, it shows the row
// whose key the field holds and a choice writes that key into the field.
// Bound to a lookup field, the list, keys and the field written come from the
// lookup field's definition.
#include "platform/forms/FieldDataLink.h"

#include <QComboBox>
#include <QVariant>
#include <functional>
#include <vector>

namespace forms {

class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    DBLookupComboBox(QWidget* parent, const QString& name);

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    void SetListSource(db::DataSource* source) { list_.SetDataSource(source); }
    void SetListField(const QString& field);
    void SetKeyField(const QString& field);

    // The key of the row shown; null when none.
    QVariant KeyValue() const;
    // Shows the row of KEY without writing anything.
    void SetKeyValue(const QVariant& key);
    QString Text() const { return currentText(); }
    QStringList Items() const;

    // What a user's choice does: shows the row and writes its key.
    void Choose(int index);
    void Choose(const QString& item);

    std::function<void()> OnClick;

    // The data set the list shows (the lookup field's own for a lookup field).
    db::DataSet* ListDataSet() const;
    // Each time its form is shown: the list from its data set's rows as
    // they are now, keeping the row shown (a bound box shows its field's
    // key, an unbound one SHOWN, the key it showed before, or none).
    void ReadAgain(const QVariant& shown);

private:
    void ReloadList();
    QString ListFieldName() const;
    QString KeyFieldName() const;
    db::Field* TargetField() const;  // the field a choice writes
    void DataFollowed();
    void ListFollowed();
    void ShowCurrent();

    FieldDataLink link_;
    FieldDataLink list_;
    QString listField_;
    QString keyField_;
    std::vector<QVariant> keys_;
    bool showing_ = false;
};

// Keys read from fixed-width and text columns match without trailing blanks.
bool SameKey(const QVariant& a, const QVariant& b);

} // namespace forms
