// A reference table's listing as laid out on its page: the title in the page
// header, the column captions, and one block per row in key order.
#include "test_tables_fixture.h"

namespace {

class Listing : public TablesTest {};

TEST_F(Listing, AppraiserListingPrintsEveryRowInKeyOrderWithoutTheEntry) {
    const char* insert =
        "insert into APPRAISERS (APPRAISERID, FIRSTNAME, MIDDLEINITL, LASTNAME, ADDRESSLINE1, ADDRESSLINE2, CITY, "
        "STATE, ZIPCODE, HOMEPHONE, WORKPHONE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    Db().ExecSQL(insert, {"B2", "Bea", "Q", "Brown", "2 Elm St", "Suite 5", "Austin", "TX", "78701 1234",
                          "(512)555-0100", "(512)555-0101"});
    Db().ExecSQL(insert, {"A1", "Al", "", "Adams", "1 Oak St", "", "Dallas", "TX", "75201 ", "(214)555-0100", ""});
    CapturePreviews();
    Then([&](forms::Form& f) {
        Type(f, "deAppraiserID", "C3");  // typed, not entered: the listing leaves it out
        Press(f, "PrintBtn");
        Cancel(f);
    });
    EXPECT_TRUE(Run("AddNewAppraisers1"));
    ASSERT_EQ(previews.size(), 1u);
    const report::Document& doc = previews.front();
    ASSERT_EQ(doc.PageCount(), 1);
    const auto bands = doc.BandTexts(0);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands[0].kind, report::BandKind::PageHeader);
    EXPECT_TRUE(bands[0].texts.contains("Appraiser Information Table Listing"));
    EXPECT_EQ(bands[1].kind, report::BandKind::ColumnHeader);
    EXPECT_EQ(bands[1].texts, QStringList({"Appraiser ID", "Name", "Address", "Home Phone", "Work Phone"}));
    EXPECT_EQ(bands[2].kind, report::BandKind::Detail);
    // Items left to right, stacked ones top first; an empty column prints an empty text.
    EXPECT_EQ(bands[2].texts, QStringList({"A1", "Al", "", "Adams", "1 Oak St", "", "Dallas, TX 75201", "(214)555-0100", ""}));
    EXPECT_EQ(bands[3].texts, QStringList({"B2", "Bea", "Q", "Brown", "2 Elm St", "Suite 5", "Austin, TX 78701 1234",
                                           "(512)555-0100", "(512)555-0101"}));
}

TEST_F(Listing, EmployeeListingPrintsNoPasswordAndTheMaintenanceFormKeepsItsRow) {
    CapturePreviews();
    Then([&](forms::Form& f) {
        Press(f, "PrintBtn");
        EXPECT_EQ(fresh.dm->taEMPLOYEES.State(), db::DataSetState::Edit);  // back on its row, editing
        Cancel(f);
    });
    EXPECT_TRUE(Run("ModifyExistingEmployees1"));
    ASSERT_EQ(previews.size(), 1u);
    const QString text = previews.front().Text();
    EXPECT_TRUE(text.contains("Employee Information Table Listing"));
    EXPECT_TRUE(text.contains("ADMIN"));
    const QString hash = Value("select EMPLOYEEPASSWORD from EMPLOYEES where EMPLOYEEID = 'ADMIN'").toString();
    EXPECT_FALSE(text.contains(hash.left(20)));
    EXPECT_FALSE(text.contains("Secret9"));
}

} // namespace
