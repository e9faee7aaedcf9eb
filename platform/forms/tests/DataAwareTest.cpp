/*
 * Drives data-bound controls against small customer and state tables and follows a value on its
 * way: from the box into the field, into the stored row on Post, and back into the boxes when the
 * data set moves. Field values show what is still being edited and Stored shows what was written,
 * so the tests can tell the two steps apart. The customers start on the first of three rows, and
 * many expected values rest on that. Message boxes are recorded by the fixture, which also lets a
 * test queue the answers.
 */
#include "FormsTestSupport.h"

#include "platform/forms/Button.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBCheckBox.h"
#include "platform/forms/DBComboBox.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/DBText.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {

using namespace forms;
using db::DataSetState;

class DataAwareTest : public formstest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        form = std::make_unique<Form>(app, nullptr, QStringLiteral("fmCustomer"));
    }
    // Frees the form and its controls while the base fixture's data sets still exist, so no
    // control outlives the data it is bound to.
    void TearDown() override { form.reset(); }

    std::unique_ptr<Form> form;
};

TEST_F(DataAwareTest, TypingIntoABoundEditPutsTheRowIntoEditAndWritesTheField)
{
    auto* name = new DBEdit(form.get(), "deLastName", &dsCustomers, "LASTNAME");
    EXPECT_EQ(name->text(), "Adams");
    EXPECT_EQ(name->maxLength(), 10);  // the field's size

    // Setting the text counts as typing: the binding puts the data set into Edit and stores the
    // text at once, so no call to Edit is needed and the field is right before the Post.
    name->setText("Atwood");
    EXPECT_EQ(customers->State(), DataSetState::Edit);
    EXPECT_EQ(customers->FieldByName("LASTNAME").AsString(), "Atwood");
    EXPECT_EQ(name->text(), "Atwood");
    customers->Post();
    EXPECT_EQ(Stored("C1", "LASTNAME").toString(), "Atwood");

    // Another row shows its own value; clearing the box clears the field.
    customers->Next();
    EXPECT_EQ(name->text(), "Baker");
    // An empty text makes the binding clear the field, so the column is stored as null and not as
    // an empty string.
    name->clear();
    customers->Post();
    EXPECT_TRUE(Stored("C2", "LASTNAME").isNull());
}

TEST_F(DataAwareTest, AFixedItemsBoxShowsTheFieldAndWritesTheChoice)
{
    auto* active = new DBComboBox(form.get(), "deActive", {"Y", "N"}, &dsCustomers, "ACTIVE");
    EXPECT_EQ(active->Text(), "Y");
    EXPECT_EQ(active->lineEdit()->maxLength(), 1);  // the field's width

    // Counts as the user's choice, so it puts the row into Edit by itself.
    active->Choose("N");
    EXPECT_EQ(customers->State(), DataSetState::Edit);
    customers->Post();
    EXPECT_EQ(Stored("C1", "ACTIVE").toString(), "N");
    customers->Next();
    EXPECT_EQ(active->Text(), "Y");  // the next row shows its own value
}

TEST_F(DataAwareTest, AReadOnlyBoxAndAReadOnlyFieldWriteNothing)
{
    auto* id = new DBEdit(form.get(), "deCustomer", &dsCustomers, "CUSTOMER");
    // Here the box is read-only and not the field: the binding returns before it asks for Edit, so
    // the data set stays in Browse.
    id->SetReadOnly(true);
    id->setText("XX");
    EXPECT_EQ(customers->State(), DataSetState::Browse);

    // Here the box accepts typing but the field cannot change. The request for Edit is refused and
    // the binding shows the field's value again, which brings "Adams" back.
    customers->FieldByName("LASTNAME").ReadOnly = true;
    auto* name = new DBEdit(form.get(), "deLastName", &dsCustomers, "LASTNAME");
    name->setText("Other");
    EXPECT_EQ(customers->State(), DataSetState::Browse);
    EXPECT_EQ(name->text(), "Adams");  // the keystroke was refused
}

TEST_F(DataAwareTest, HalfTypedDatesWaitForThePostAndThenRaise)
{
    auto* opened = new DBEdit(form.get(), "deOpenDate", &dsCustomers, "OPENDATE");
    // Half a date does not convert. The row is in Edit already, the error is held back and the
    // text stays pending, so the field is still null.
    opened->setText("02/3");
    EXPECT_EQ(customers->State(), DataSetState::Edit);
    EXPECT_TRUE(customers->FieldByName("OPENDATE").IsNull());
    opened->setText("02/03/2024");
    EXPECT_EQ(customers->FieldByName("OPENDATE").AsDateTime(), QDate(2024, 2, 3));
    // February has no 30th, so this text is pending too while the field still holds 3 February.
    // Without the write before the post, that earlier date would be saved with no word to the
    // user.
    opened->setText("02/30/2024");
    EXPECT_ANY_THROW(customers->Post());  // written, with its error, before the post
}

TEST_F(DataAwareTest, BoundLabelsAndCheckBoxesFollowTheRow)
{
    auto* label = new DBText(form.get(), "dlLastName", &dsCustomers, "LASTNAME");
    auto* active = new DBCheckBox(form.get(), "cbActive", "Active", &dsCustomers, "ACTIVE");
    // These are the stored values behind the two states, so unchecking the box below has to store
    // "N".
    active->SetValueChecked("Y");
    active->SetValueUnchecked("N");
    customers->First();
    EXPECT_EQ(label->text(), "Adams");
    EXPECT_TRUE(active->Checked());
    active->setChecked(false);
    customers->Post();
    EXPECT_EQ(Stored("C1", "ACTIVE").toString(), "N");
    customers->Last();
    EXPECT_EQ(label->text(), "Clark");
}

TEST_F(DataAwareTest, TheGridFollowsTheDataSetAndMovesIt)
{
    auto* grid = new DBGrid(form.get(), "DBGrid", &dsCustomers);
    grid->AddColumn("CUSTOMER", "Customer");
    // Without a title the column is headed by its field name.
    grid->AddColumn("LASTNAME");
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->ColumnTitle(0), "Customer");
    EXPECT_EQ(grid->ColumnTitle(1), "LASTNAME");
    EXPECT_EQ(grid->CellText(2, 1), "Clark");
    EXPECT_EQ(grid->CellText(0, 0), "C1    ");  // fixed width, read padded
    EXPECT_EQ(grid->SelectedRow(), 0);

    customers->Last();
    EXPECT_EQ(grid->SelectedRow(), 2);
    // The link works both ways: moving the data set moves the selection, and selecting a row moves
    // the data set. Grid rows count from 0 and RecNo from 1, so row 1 is record 2.
    grid->SelectRow(1);
    EXPECT_EQ(customers->RecNo(), 2);
    EXPECT_EQ(customers->FieldByName("LASTNAME").AsString(), "Baker");

    // A posted change and a new row show up.
    customers->Edit();
    customers->FieldByName("LASTNAME").SetAsString("Bell");
    customers->Post();
    EXPECT_EQ(grid->CellText(1, 1), "Bell");
    AddCustomer("C4", "Dunn", "CA");
    // The new row was added by the fixture's helper and not by Insert, so the count is checked
    // after the rows have been read again.
    customers->Refresh();
    EXPECT_EQ(grid->RowCount(), 4);
}

TEST_F(DataAwareTest, WhileARowIsInsertedTheGridShowsTheStoredRows)
{
    auto* grid = new DBGrid(form.get(), "DBGrid", &dsCustomers);
    grid->AddColumn("LASTNAME");
    // The insert starts from Baker's row, so a grid that showed the unposted row there would have
    // it at index 1. That index must still read "Baker", and the count must stay at 3 until the
    // Post.
    customers->Next();
    customers->Insert();
    customers->FieldByName("CUSTOMER").SetAsString("C9");
    customers->FieldByName("LASTNAME").SetAsString("New");
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->CellText(1, 0), "Baker");
    customers->Post();
    EXPECT_EQ(grid->RowCount(), 4);
    // The row is found through the selection, so the test does not depend on where the new row is
    // placed.
    EXPECT_EQ(grid->CellText(grid->SelectedRow(), 0), "New");
}

TEST_F(DataAwareTest, TheGridHandsTitleClicksAndCellDrawingToItsHandlers)
{
    auto* grid = new DBGrid(form.get(), "DBGrid", &dsCustomers);
    grid->AddColumn({.fieldName = "CUSTOMER", .title = "Customer", .width = 60});
    // A hidden column keeps its index, and its field can still be read while another column is
    // drawn.
    grid->AddColumn({.fieldName = "LASTNAME", .title = "Name", .visible = false});
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->columnWidth(0), 60);

    QStringList clicked;
    grid->OnTitleClick = [&](const GridColumn& column) { clicked << column.fieldName; };
    grid->ClickTitle(0);
    grid->ClickTitle(5);  // no such column
    EXPECT_EQ(clicked, QStringList{"CUSTOMER"});

    // The handler sees the row drawn, without the data set moving, and paints with the canvas.
    QStringList drawn;
    // With default drawing off the cell is left to the handler, which sets the brush and then
    // calls the default drawing itself.
    grid->DefaultDrawing = false;
    grid->OnDrawColumnCell = [&](const QRect& rect, int dataColumn, const GridColumn& column, const GridDrawState& state) {
        // The value comes from the row being painted, not from the current one: row 2 gives
        // "Clark" while the data set stays on record 1.
        drawn << grid->DrawingValue("LASTNAME").toString();
        grid->Canvas().BrushColor = QColor(10, 20, 30);
        grid->DefaultDrawColumnCell(rect, dataColumn, column, state);
    };
    QImage image(30, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    grid->PaintCell(painter, QRect(0, 0, 30, 12), 2, 0, {});
    // The painter has to finish before the image's pixels are read.
    painter.end();
    EXPECT_EQ(drawn, QStringList{"Clark"});
    EXPECT_EQ(customers->RecNo(), 1);
    // The last pixel of the 30 by 12 image, away from the start of the text, shows that the brush
    // filled the whole cell.
    EXPECT_EQ(image.pixelColor(29, 11), QColor(10, 20, 30));
    EXPECT_EQ(grid->DrawingRow(), -1);  // outside drawing
}

TEST_F(DataAwareTest, TheGridShowsEveryFieldWhenNoColumnIsListed)
{
    auto* grid = new DBGrid(form.get(), "DBGrid", &dsStates);
    EXPECT_EQ(grid->ColumnCount(), 2);
    EXPECT_EQ(grid->CellText(1, 1), "Nevada");
}

TEST_F(DataAwareTest, NavigatorDeleteAsksFirstAndOnlyOkDeletes)
{
    auto* nav = new DBNavigator(form.get(), "DBNavigator1", &dsCustomers);
    nav->SetVisibleButtons({NavigateBtn::Prior, NavigateBtn::Next, NavigateBtn::Delete, NavigateBtn::Edit,
                            NavigateBtn::Post, NavigateBtn::Cancel, NavigateBtn::Refresh});
    // The answer is queued before the click, because the box is asked and answered inside it.
    boxes.QueueAnswer(mrCancel);
    nav->Click(NavigateBtn::Delete);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Delete record?");
    EXPECT_EQ(boxes.Last().buttons, Buttons::OkCancel);
    EXPECT_EQ(StoredCount(), 3);

    // No is not one of the box's buttons, and still the row stays: only OK deletes.
    boxes.QueueAnswer(mrNo);
    nav->Click(NavigateBtn::Delete);
    EXPECT_EQ(StoredCount(), 3);

    // Nothing is queued for this click, so the fixture's own answer applies.
    nav->Click(NavigateBtn::Delete);  // answered OK
    EXPECT_EQ(StoredCount(), 2);
    // The current row was the first, C1; an invalid value means that no such row is stored any
    // more.
    EXPECT_FALSE(Stored("C1", "CUSTOMER").isValid());
}

TEST_F(DataAwareTest, NavigatorButtonsFollowTheStateAndHiddenOnesDoNothing)
{
    auto* nav = new DBNavigator(form.get(), "DBNavigator1", &dsCustomers);
    // Last and Delete are left out on purpose, to tell a user's press from a call by the form
    // below.
    nav->SetVisibleButtons({NavigateBtn::Next, NavigateBtn::Edit, NavigateBtn::Post, NavigateBtn::Cancel});
    EXPECT_TRUE(nav->IsButtonEnabled(NavigateBtn::Edit));
    EXPECT_FALSE(nav->IsButtonEnabled(NavigateBtn::Post));
    nav->Click(NavigateBtn::Edit);
    EXPECT_EQ(customers->State(), DataSetState::Edit);
    EXPECT_TRUE(nav->IsButtonEnabled(NavigateBtn::Post));
    nav->Click(NavigateBtn::Cancel);
    EXPECT_EQ(customers->State(), DataSetState::Browse);

    nav->Click(NavigateBtn::Last);  // not shown: a user cannot press it
    EXPECT_EQ(customers->RecNo(), 1);
    nav->BtnClick(NavigateBtn::Last);  // the form's own call works on hidden buttons
    EXPECT_EQ(customers->RecNo(), 3);
    nav->BtnClick(NavigateBtn::Delete);  // still asks
    // The first box of this test: calling the action directly skips the visibility check but not
    // the question.
    EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(DataAwareTest, NavigatorHintsNameTheActionAndMovingIsOfferedOnlyWhereARowIsThere)
{
    auto* nav = new DBNavigator(form.get(), "DBNavigator1", &dsCustomers);
    const std::pair<NavigateBtn, const char*> hints[] = {
        {NavigateBtn::First, "First record"}, {NavigateBtn::Prior, "Prior record"},
        {NavigateBtn::Next, "Next record"},   {NavigateBtn::Last, "Last record"},
        {NavigateBtn::Insert, "Insert record"}, {NavigateBtn::Delete, "Delete record"},
        {NavigateBtn::Edit, "Edit record"},   {NavigateBtn::Post, "Post edit"},
        {NavigateBtn::Cancel, "Cancel edit"}, {NavigateBtn::Refresh, "Refresh data"},
    };
    for (const auto& [button, hint] : hints) EXPECT_EQ(nav->Button(button)->toolTip(), hint);

    // One step and the buttons expected to be enabled after it. The steps share one navigator and
    // one data set, each starting where the one before stopped, so their order matters.
    struct Case {
        const char* where;
        std::function<void()> go;
        bool first, prior, next, last;
    };
    const Case cases[] = {
        {"opened, on the first row", [] {}, false, false, true, true},
        {"next, on the middle row", [&] { nav->Click(NavigateBtn::Next); }, true, true, true, true},
        // Reached by Next, not Last: nothing lies beyond it all the same.
        {"next again, on the last row", [&] { nav->Click(NavigateBtn::Next); }, true, true, false, false},
        {"prior, back in the middle", [&] { nav->Click(NavigateBtn::Prior); }, true, true, true, true},
        {"first", [&] { nav->Click(NavigateBtn::First); }, false, false, true, true},
        {"last", [&] { nav->Click(NavigateBtn::Last); }, true, true, false, false},
        {"one row left by a filter", [&] { customers->SetFilter("CUSTOMER", "C2"); }, false, false, false, false},
        {"no row at all", [&] { customers->SetFilter("CUSTOMER", "none"); }, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Names the step in a failure message, since all steps share the same four checks.
        SCOPED_TRACE(c.where);
        c.go();
        EXPECT_EQ(nav->IsButtonEnabled(NavigateBtn::First), c.first);
        EXPECT_EQ(nav->IsButtonEnabled(NavigateBtn::Prior), c.prior);
        EXPECT_EQ(nav->IsButtonEnabled(NavigateBtn::Next), c.next);
        EXPECT_EQ(nav->IsButtonEnabled(NavigateBtn::Last), c.last);
    }
    // The last step left a filter that matches no row.
    EXPECT_FALSE(nav->IsButtonEnabled(NavigateBtn::Delete));  // nothing to delete
    // With all three rows back there is a next row again, and the button follows without the test
    // touching the navigator.
    customers->ClearFilter();
    EXPECT_TRUE(nav->IsButtonEnabled(NavigateBtn::Next));

    nav->SetShowHint(false);
    EXPECT_TRUE(nav->Button(NavigateBtn::Next)->toolTip().isEmpty());
}

TEST_F(DataAwareTest, AFailingNavigatorActionReachesTheDefaultErrorBox)
{
    auto* nav = new DBNavigator(form.get(), "DBNavigator1", &dsCustomers);
    // Raised before the row is written, as a form's own validation would be.
    customers->BeforePost = [](db::DataSet&) { throw text::Exception("Invalid Last Name"); };
    nav->Click(NavigateBtn::Edit);
    nav->Click(NavigateBtn::Post);
    // The error does not leave Click but is shown in a box, which adds the full stop that the
    // thrown message lacks.
    EXPECT_EQ(boxes.Texts(), QStringList({"Invalid Last Name."}));
    // The failed post leaves the row in Edit, so what was typed is not lost.
    EXPECT_EQ(customers->State(), DataSetState::Edit);
}

TEST_F(DataAwareTest, TheCodePickerFillsTheCodeBoxWithTheChosenCode)
{
    auto* deState = new Edit(form.get(), "deState", 2);
    auto* dcStateName = new ComboBox(form.get(), "dcStateName");
    auto* picker = new CodePicker(deState, dcStateName, *states, "STATE", "STATENAME");
    // The picker makes the code box read-only, so a user can change the code only through the
    // list.
    EXPECT_TRUE(deState->ReadOnly());
    EXPECT_EQ(picker->Descriptions(), QStringList({"California", "Nevada", "Oregon"}));
    EXPECT_EQ(dcStateName->ItemIndex(), -1);

    picker->Choose("Nevada");
    EXPECT_EQ(deState->Text(), "NV");
    EXPECT_EQ(picker->Code(), "NV");
    // A code the program puts in shows its description.
    deState->SetText("OR");
    EXPECT_EQ(dcStateName->currentText(), "Oregon");
    // A code without a row in the table clears the selection, so no description of an earlier code
    // is left beside it.
    deState->SetText("ZZ");
    EXPECT_EQ(dcStateName->ItemIndex(), -1);
}

TEST_F(DataAwareTest, ACodePickerOverABoundBoxWritesTheField)
{
    auto* deState = new DBEdit(form.get(), "deState", &dsCustomers, "STATE");
    auto* dcStateName = new ComboBox(form.get(), "dcStateName");
    // The picker takes up the code the bound box already shows, so the description is right before
    // anything is chosen.
    CodePicker picker(deState, dcStateName, *states, "STATE", "STATENAME");
    EXPECT_EQ(dcStateName->currentText(), "California");  // the row's code
    // Chosen by position, counted from 0, so 2 is Oregon. The code goes through the bound box into
    // the field, which puts the row into Edit just as typing would.
    picker.Choose(2);
    EXPECT_EQ(customers->State(), DataSetState::Edit);
    EXPECT_EQ(customers->FieldByName("STATE").AsString(), "OR");
    customers->Post();
    EXPECT_EQ(Stored("C1", "STATE").toString(), "OR");
    customers->Next();
    EXPECT_EQ(dcStateName->currentText(), "Nevada");
}

TEST_F(DataAwareTest, ALookupComboWritesTheKeyOfTheChosenRow)
{
    auto* combo = new DBLookupComboBox(form.get(), "dcState");
    // The list side comes from the states: STATENAME is shown and STATE is the key. The data side
    // names the customer field that receives the key, so choosing "Oregon" writes "OR".
    combo->SetListSource(&dsStates);
    combo->SetListField("STATENAME");
    combo->SetKeyField("STATE");
    combo->SetDataSource(&dsCustomers);
    combo->SetDataField("STATE");
    EXPECT_EQ(combo->Items(), QStringList({"California", "Nevada", "Oregon"}));
    EXPECT_EQ(combo->Text(), "California");
    combo->Choose("Oregon");
    EXPECT_EQ(customers->FieldByName("STATE").AsString(), "OR");
    customers->Post();
    customers->Next();
    EXPECT_EQ(combo->Text(), "Nevada");
}

TEST_F(DataAwareTest, ALookupComboOverALookupFieldTakesItsDefinition)
{
    customers->Close();
    // The lookup field finds the row of states whose STATE equals the customer's STATE and gives
    // its STATENAME. It is added while the data set is closed.
    customers->AddLookupField("STATEDESCRIPTION", db::FieldType::String, 20, "STATE", states.get(), "STATE",
                              "STATENAME");
    customers->Open();
    auto* combo = new DBLookupComboBox(form.get(), "dcStateDescription");
    combo->SetDataSource(&dsCustomers);
    // No list source, list field or key field is set here: the combo box takes all three from the
    // lookup field.
    combo->SetDataField("STATEDESCRIPTION");
    auto* code = new DBEdit(form.get(), "deState", &dsCustomers, "STATE");
    EXPECT_EQ(combo->Text(), "California");
    combo->Choose("Nevada");
    // The choice was written to the key field STATE, as the box bound to it shows, and the lookup
    // field then gives the new description.
    EXPECT_EQ(code->text(), "NV");
    EXPECT_EQ(customers->FieldByName("STATEDESCRIPTION").AsString(), "Nevada");
}

TEST_F(DataAwareTest, ScriptedFormPostsWhatWasTyped)
{
    auto* name = new DBEdit(form.get(), "deLastName", &dsCustomers, "LASTNAME");
    auto* ok = new Button(form.get(), "BitBtn1", "OK", mrOk);
    ok->OnClick = [&] { customers->Post(); };
    (void)name;
    // Plays the user while the form is modal, so it has to be in place before ShowModal is called.
    ModalHookScope script([](Form& f) {
        Find<DBEdit>(f, "deLastName")->setText("Zimmer");
        Find<Button>(f, "BitBtn1")->Click();
        // The script gives no result of its own, so the mrOk expected below must come from the
        // button.
        return mrNone;
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // The typed text was stored by the button's handler before ShowModal returned.
    EXPECT_EQ(Stored("C1", "LASTNAME").toString(), "Zimmer");
}

} // namespace
