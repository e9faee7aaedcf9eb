#pragma once
// Links a data set to data-aware controls (and to detail tables): observers
// subscribe and hear of every change of state, row and value.
#include "platform/db/DataEvent.h"

#include <functional>
#include <map>

namespace db {

class DataSet;

class DataSource {
public:
    explicit DataSource(DataSet* dataSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    void SetDataSet(DataSet* dataSet);
    DataSet* GetDataSet() const { return dataSet_; }
    // While false, observers hear nothing.
    bool Enabled = true;

    int Subscribe(std::function<void(DataEvent)> observer);
    void Unsubscribe(int id);

    // Called by the data set.
    void Notify(const DataEvent& event);
    void DataSetDestroyed() { dataSet_ = nullptr; }

private:
    DataSet* dataSet_ = nullptr;
    std::map<int, std::function<void(DataEvent)>> observers_;
    int nextId_ = 1;
};

} // namespace db
