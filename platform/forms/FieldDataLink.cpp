/*
 * Binds a control to one field of a data source. Events of the source reach OnEvent, which calls
 * one of the two callbacks; Edit and Write raise writing_ around the link's own changes so that
 * OnEvent drops them. The source is held by plain pointer, so it must outlive the link or be
 * replaced through SetDataSource first.
 */
#include "platform/forms/FieldDataLink.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace forms {

FieldDataLink::FieldDataLink(std::function<void()> refresh, std::function<void()> update)
    : refresh_(std::move(refresh)), update_(std::move(update))
{
}

FieldDataLink::~FieldDataLink()
{
    // The control is going: nothing to show any more.
    if (source_) source_->Unsubscribe(subscription_);
}

void FieldDataLink::SetDataSource(db::DataSource* source)
{
    // The old subscription goes first, since its callback holds this link; a null source leaves
    // the link unbound with id 0.
    if (source_) source_->Unsubscribe(subscription_);
    source_ = source;
    subscription_ = source_ ? source_->Subscribe([this](db::DataEvent e) { OnEvent(e); }) : 0;
    if (refresh_) refresh_();
}

void FieldDataLink::SetDataField(const QString& field)
{
    field_ = field;
    if (refresh_) refresh_();
}

db::DataSet* FieldDataLink::DataSet() const { return source_ ? source_->GetDataSet() : nullptr; }

db::Field* FieldDataLink::Field() const
{
    db::DataSet* set = DataSet();
    if (!set || !set->Active() || field_.isEmpty()) return nullptr;
    return set->FindField(field_);
}

bool FieldDataLink::Editing() const
{
    const db::DataSet* set = DataSet();
    return set && (set->State() == db::DataSetState::Edit || set->State() == db::DataSetState::Insert);
}

bool FieldDataLink::CanModify() const
{
    // source_ cannot be null past this test, because Field() found the data set through it.
    const db::Field* field = Field();
    return field && source_->Enabled && !field->ReadOnly && field->Kind() != db::FieldKind::Calculated;
}

bool FieldDataLink::Edit()
{
    if (!CanModify()) return false;
    if (!Editing()) {
        writing_ = true;
        try {
            DataSet()->Edit();
        } catch (...) {
            // Left up, the flag would make the link ignore all later events.
            writing_ = false;
            throw;
        }
        writing_ = false;
    }
    return Editing();
}

void FieldDataLink::Write(const std::function<void()>& write)
{
    writing_ = true;
    try {
        write();
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
}

void FieldDataLink::OnEvent(const db::DataEvent& event)
{
    if (event.kind == db::DataEvent::UpdateData) {
        if (update_ && !writing_) update_();
        return;
    }
    // What our own change echoes back must not retype the control.
    if (writing_) return;
    reason_ = event.kind;
    // Puts reason_ back even when refresh_ throws, so that a refresh asked for by a setter reports
    // DataChanged.
    struct Reset {
        db::DataEvent::Kind& reason;
        ~Reset() { reason = db::DataEvent::DataChanged; }
    } reset{reason_};
    switch (event.kind) {
    case db::DataEvent::RecordChanged:
        // A change to another field is passed over only for a plain Data field; others may depend
        // on it. With field_ "Total" and an event for "Rate", a calculated Total is shown again
        // and a Data one is not.
        if (field_.isEmpty() || event.fieldName.isEmpty() || event.fieldName.compare(field_, Qt::CaseInsensitive) == 0 ||
            (Field() && Field()->Kind() != db::FieldKind::Data))
            if (refresh_) refresh_();
        break;
    default:
        if (refresh_) refresh_();
        break;
    }
}

} // namespace forms
