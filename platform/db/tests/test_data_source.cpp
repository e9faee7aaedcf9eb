// Data sources tell bound controls what their data set does.
#include "LayerFixture.h"

#include <gmock/gmock.h>

using dbtest::LayerTest;
using testing::Contains;

namespace {

class DataSourceTest : public LayerTest {};

// The subscriber plays a bound control. On UpdateData it writes "TX" into STATE, but only while
// the table is in Edit, and the later check on STATE shows that this write reached the row before
// Post finished.
TEST_P(DataSourceTest, ObserversHearStateRowAndValueChanges)
{
    AddLoan("100", "ADAMS", 100);
    AddLoan("200", "BAKER", 200);
    db::Table t(Db(), "LOANS");
    db::DataSource ds(&t);
    EXPECT_EQ(ds.GetDataSet(), &t);
    std::vector<db::DataEvent::Kind> kinds;
    QStringList changedFields;
    const int id = ds.Subscribe([&](db::DataEvent e) {
        kinds.push_back(e.kind);
        if (e.kind == db::DataEvent::RecordChanged) changedFields << e.fieldName;
        if (e.kind == db::DataEvent::UpdateData && t.State() == db::DataSetState::Edit)
            t.FieldByName("STATE").SetAsString("TX");  // a control writing its pending text
    });
    t.Open();
    EXPECT_THAT(kinds, Contains(db::DataEvent::StateChanged));
    EXPECT_THAT(kinds, Contains(db::DataEvent::DataChanged));
    // Clearing here drops the events of Open, so Scrolled can only come from Next.
    kinds.clear();
    t.Next();
    EXPECT_THAT(kinds, Contains(db::DataEvent::Scrolled));
    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("X");
    t.Post();
    EXPECT_THAT(kinds, Contains(db::DataEvent::UpdateData));
    EXPECT_THAT(changedFields, Contains("LASTNAME"));
    EXPECT_EQ(t.FieldByName("STATE").AsString(), "TX");  // written before the post

    kinds.clear();
    // First moves from loan 200 back to 100, so silence here means the disabled source held the
    // event back. The source is enabled again before Unsubscribe, which leaves the removed
    // subscription as the only reason for the second silence.
    ds.Enabled = false;
    t.First();
    EXPECT_TRUE(kinds.empty());
    ds.Enabled = true;
    ds.Unsubscribe(id);
    t.Next();
    EXPECT_TRUE(kinds.empty());
}

TEST_P(DataSourceTest, SourceAndDataSetMayGoInEitherOrder)
{
    auto t = std::make_unique<db::Table>(Db(), "LOANS");
    db::DataSource ds(t.get());
    t.reset();
    EXPECT_EQ(ds.GetDataSet(), nullptr);

    db::Table master(Db(), "LOANS");
    auto source = std::make_unique<db::DataSource>(&master);
    {
        db::Table detail(Db(), "DAILY");
        detail.SetMasterSource(source.get(), "LOAN");
        detail.Open();
    }
    master.Open();  // the gone detail is not called
    // The source goes while its master is still open, so Close has to run without it.
    source.reset();
    master.Close();
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(DataSourceTest);

} // namespace
