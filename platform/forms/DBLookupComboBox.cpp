/*
 * Fills a combo box from the rows of a list data set and keeps it in step with a key field of the
 * current record. ReloadList builds the items and keys_ in parallel, so item i has its key in
 * keys_[i], and then ShowCurrent selects the row whose key the target field holds. The two links
 * drive this: DataFollowed reacts to the bound record and ListFollowed to the list's data set. A
 * user's choice runs the other way through Choose, which writes the key into the target field.
 * While showing_ is set the box is being filled or positioned by code, and Choose ignores calls.
 */
#include "platform/forms/DBLookupComboBox.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Values.h"
#include "platform/forms/DataSetRows.h"
#include "platform/forms/EventHost.h"

namespace forms {

// Null is settled before any text is compared, so a null key matches only another null.
bool SameKey(const QVariant& a, const QVariant& b)
{
    if (db::IsNullValue(a) || db::IsNullValue(b)) return db::IsNullValue(a) && db::IsNullValue(b);
    return db::TrimFixed(db::ValueAsString(a)) == db::TrimFixed(db::ValueAsString(b));
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent, const QString& name)
    : QComboBox(parent), link_([this] { DataFollowed(); }, {}), list_([this] { ListFollowed(); }, {})
{
    setObjectName(name);
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int index) { Choose(index); });
}

// A box with its own list source only needs to find its row again, since the list does not depend
// on the bound record.
void DBLookupComboBox::DataFollowed()
{
    // A lookup field brings its own list, which may only now be open.
    if (!list_.DataSet() && link_.RefreshReason() == db::DataEvent::DataChanged)
        ReloadList();
    else
        ShowCurrent();
}

void DBLookupComboBox::ListFollowed()
{
    // Moving the list's cursor leaves its rows as they are, so a reload here would rebuild the
    // items on every step.
    if (list_.RefreshReason() != db::DataEvent::Scrolled) ReloadList();
}

void DBLookupComboBox::SetListField(const QString& field)
{
    listField_ = field;
    ReloadList();
}

void DBLookupComboBox::SetKeyField(const QString& field)
{
    keyField_ = field;
    ReloadList();
}

// An explicit list source wins over the lookup field's definition; the result is null when neither
// gives a data set.
db::DataSet* DBLookupComboBox::ListDataSet() const
{
    if (db::DataSet* set = list_.DataSet()) return set;
    const db::Field* field = link_.Field();
    return field && field->Kind() == db::FieldKind::Lookup ? field->lookup.lookupDataSet : nullptr;
}

QString DBLookupComboBox::ListFieldName() const
{
    if (!listField_.isEmpty()) return listField_;
    const db::Field* field = link_.Field();
    return field && field->Kind() == db::FieldKind::Lookup ? field->lookup.resultField : QString();
}

QString DBLookupComboBox::KeyFieldName() const
{
    if (!keyField_.isEmpty()) return keyField_;
    const db::Field* field = link_.Field();
    return field && field->Kind() == db::FieldKind::Lookup ? field->lookup.lookupKeyFields : QString();
}

// A choice on a lookup field is stored in the key field of the same data set, not in the lookup
// field itself. The result is null when the box is unbound or that key field is not found.
db::Field* DBLookupComboBox::TargetField() const
{
    db::Field* field = link_.Field();
    if (field && field->Kind() == db::FieldKind::Lookup)
        return field->GetDataSet().FindField(field->lookup.keyFields);
    return field;
}

void DBLookupComboBox::ReadAgain(const QVariant& shown)
{
    const bool unbound = !link_.DataSource();
    ReloadList();
    // A bound box shows its field's key again; an unbound one what it showed.
    if (unbound) SetKeyValue(shown);
}

void DBLookupComboBox::ReloadList()
{
    // Set before clear(), because items and keys_ are out of step until the loop ends.
    showing_ = true;
    clear();
    keys_.clear();
    db::DataSet* set = ListDataSet();
    if (set && set->Active()) {
        const db::Field* shown = set->FindField(ListFieldName());
        const db::Field* key = set->FindField(KeyFieldName());
        // Without both fields the list stays empty, so no item can exist without a key.
        if (shown && key)
            for (int row = 0; row < DataSetRows::Count(*set); ++row) {
                addItem(DataSetRows::Text(*set, row, *shown));
                keys_.push_back(DataSetRows::Value(*set, row, *key));
            }
    }
    showing_ = false;
    ShowCurrent();
}

void DBLookupComboBox::ShowCurrent()
{
    // An unbound box is left alone here. Qt makes the first item added to an empty combo box
    // current, which is why ReadAgain sets the unbound key afterwards.
    if (const db::Field* target = TargetField()) SetKeyValue(target->Value());
    else if (link_.DataSource()) SetKeyValue({});
}

QVariant DBLookupComboBox::KeyValue() const
{
    const int index = currentIndex();
    return index >= 0 && index < static_cast<int>(keys_.size()) ? keys_[index] : QVariant();
}

void DBLookupComboBox::SetKeyValue(const QVariant& key)
{
    // The first of several equal keys wins. With no match the index stays -1 and the box shows no
    // row.
    int found = -1;
    for (int i = 0; i < static_cast<int>(keys_.size()) && found < 0; ++i)
        if (SameKey(keys_[i], key)) found = i;
    showing_ = true;
    setCurrentIndex(found);
    showing_ = false;
}

QStringList DBLookupComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

void DBLookupComboBox::Choose(int index)
{
    // The upper bound guards keys_[index] below.
    if (showing_ || index < 0 || index >= static_cast<int>(keys_.size())) return;
    Dispatch(this, [&] {
        // A call from code has not moved the box yet, unlike a choice made by the user.
        setCurrentIndex(index);
        if (db::Field* target = TargetField()) {
            if (target->ReadOnly || !link_.Edit()) {
                ShowCurrent();  // the field cannot change: the choice is refused
                return;
            }
            // The key is copied, so that a reload clearing keys_ during the write cannot take it
            // away.
            const QVariant key = keys_[index];
            link_.Write([&] { target->SetValue(key); });
        }
        // Reached after a write or when there is no target field, but not after a refused choice.
        if (OnClick) OnClick();
    });
}

// A text not in the list gives -1, which the other Choose ignores; of equal texts the first is
// taken.
void DBLookupComboBox::Choose(const QString& item) { Choose(findText(item)); }

} // namespace forms
