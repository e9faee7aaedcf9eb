#pragma once
// What every data-aware control shares: the data source and field it is
// bound to, and the data set's events turned into "show the field again" and
// "write what the user typed now".
#include "platform/db/DataEvent.h"

#include <QString>
#include <functional>

namespace db {
class DataSet;
class DataSource;
class Field;
} // namespace db

namespace forms {

class FieldDataLink {
public:
    // REFRESH shows the field's value; UPDATE writes a pending edit. A link
    // without a field (a grid, a navigator) hears of every change.
    FieldDataLink(std::function<void()> refresh, std::function<void()> update);
    ~FieldDataLink();
    FieldDataLink(const FieldDataLink&) = delete;
    FieldDataLink& operator=(const FieldDataLink&) = delete;

    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return source_; }
    void SetDataField(const QString& field);
    const QString& DataField() const { return field_; }

    db::DataSet* DataSet() const;
    // The bound field of an open data set, or nullptr.
    db::Field* Field() const;
    bool Editing() const;
    // The user may change the field: an open data set and a field that is
    // neither read-only nor calculated.
    bool CanModify() const;
    // Puts the data set into Edit when it browses, as typing in a bound box
    // did; false when the field cannot be changed.
    bool Edit();
    // What the refresh under way answers: DataChanged when the link itself
    // asked (a new source or field).
    db::DataEvent::Kind RefreshReason() const { return reason_; }
    // Writes through WRITE while the link ignores the echo of its own change.
    void Write(const std::function<void()>& write);

private:
    void OnEvent(const db::DataEvent& event);

    std::function<void()> refresh_;
    std::function<void()> update_;
    db::DataSource* source_ = nullptr;
    int subscription_ = 0;
    QString field_;
    bool writing_ = false;
    db::DataEvent::Kind reason_ = db::DataEvent::DataChanged;
};

} // namespace forms
