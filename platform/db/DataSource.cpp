/*
 * Passes a data set's events on to observers in order of subscription, and detaches from the old
 * data set before attaching to another.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"

namespace db {

DataSource::DataSource(DataSet* dataSet) { SetDataSet(dataSet); }

DataSource::~DataSource()
{
    if (dataSet_) dataSet_->DetachSource(this);
}

void DataSource::SetDataSet(DataSet* dataSet)
{
    if (dataSet_ == dataSet) return;
    if (dataSet_) dataSet_->DetachSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->AttachSource(this);
    // Sent for a null data set too, so observers learn that the old one is gone.
    Notify({DataEvent::DataChanged, {}});
}

int DataSource::Subscribe(std::function<void(DataEvent)> observer)
{
    const int id = nextId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void DataSource::Unsubscribe(int id) { observers_.erase(id); }

void DataSource::Notify(const DataEvent& event)
{
    if (!Enabled) return;
    // An observer may unsubscribe itself (or another) while being told.
    std::vector<int> ids;
    for (const auto& [id, observer] : observers_) ids.push_back(id);
    for (int id : ids) {
        auto it = observers_.find(id);
        if (it != observers_.end() && it->second) {
            // Called through a copy: an observer that unsubscribes itself would otherwise destroy
            // the function while it runs.
            auto observer = it->second;
            observer(event);
        }
    }
}

} // namespace db
