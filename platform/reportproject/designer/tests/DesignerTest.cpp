// The report designer driven as a user drives it over rows in memory: a
// report built through the buttons and the property editor and previewed,
// what the property editor refuses (the report keeping its last good value),
// the canvas selecting what is clicked, bands and groups added and removed,
// a report of a program's own connections previewing without rows, and the
// checks of masks and expressions.
#include "platform/reportproject/designer/tests/DesignerDriving.h"

#include "platform/report/Preview.h"
#include "platform/report/VectorCursor.h"
#include "platform/report/tests/ReportFixtures.h"
#include "platform/reportproject/Project.h"
#include "platform/reportproject/designer/DesignCanvas.h"
#include "platform/reportproject/designer/DesignerChecks.h"
#include "platform/reportproject/designer/PropertyEditor.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rave {
namespace {

using designertest::Choose;
using designertest::ClickNode;
using designertest::ClickReport;
using designertest::Type;

// Drives a real designer through its widgets and checks three things: the in-memory layout, the
// recorded messages and the text handed to the preview. A fixture test opens a designer over a
// copy of the test project, picks or adds a report, selects a tree node so that the editor works
// on it, then types or clicks. The preview hook and the message boxes write into fixture members,
// so nothing waits for a person. The fixture must outlive the designer, which holds pointers to
// the cursors and callbacks into these members. Masks and expressions are also checked directly,
// without a designer.
class DesignerTest : public ::testing::Test {
protected:
    // The order matters: widgets need the application object first, and the project was
    // constructed with a path where no file exists until the copy is made.
    void SetUp() override
    {
        report::testing::EnsureApplication();
        QFile::copy(TEST_PROJECT, file);
        project.Open();
        // Stands in for the modal preview, which would block the test. The page texts are replaced
        // at each preview while the counter adds up, so a preview without pages still shows in the
        // counter.
        previous = report::Preview::SetHook([this](const report::Document& doc) {
            previews.clear();
            for (int p = 0; p < doc.PageCount(); ++p) previews << doc.PageText(p);
            ++previewed;
        });
    }
    // The hook captures this fixture, so it must be gone before the fixture is destroyed; the
    // earlier one is put back.
    void TearDown() override { report::Preview::SetHook(previous); }

    // The designer receives the addresses of the fixture's cursors. Tests keep the result in a
    // local variable, so it is destroyed before the cursors and the recorder it calls.
    std::unique_ptr<ReportDesigner> Open()
    {
        auto d = std::make_unique<ReportDesigner>(
            project, std::vector<OfferedConnection>{{"rvBRANCHS", &branches}, {"rvSTATES", &states}});
        boxes.Attach(*d);
        return d;
    }

    // Declared first because the path below is built from it and the project from that path.
    // Members are destroyed in reverse order, so the folder is removed last.
    QTemporaryDir dir;
    QString file = dir.filePath("ReportWriter.rav");
    Project project{file};
    report::VectorCursor branches{{"BRANCHCODE", "BRANCHNAME"}, {{"01", "North"}, {"02", "South"}, {"03", "West"}}};
    report::VectorCursor states{{"STATE", "STATENAME"}, {{"OH", "Ohio"}}};
    designertest::Boxes boxes;
    QStringList previews;
    int previewed = 0;
    std::function<void(const report::Document&)> previous;
};

// Goes the whole way from a new report to its printed rows. The report gets its data through its
// first data text: picking the item's connection also sets the report's dataName and the page
// setup box.
TEST_F(DesignerTest, AReportBuiltThroughThePropertyEditorPreviewsItsRows)
{
    auto d = Open();
    EXPECT_EQ(d->lbReports->count(), 2);
    Type(d->edReportName, "Branch List");
    d->btAddReport->click();
    EXPECT_EQ(d->CurrentReport(), "Branch List");
    EXPECT_EQ(d->lbReports->currentItem()->text(), "Branch List");

    Choose(d->cbBandKind, "Detail");
    d->btAddBand->click();
    // A new item goes on the selected band, so the node is selected before the button is pressed.
    // The new item is then the selection, which is why the editor calls below reach it.
    ASSERT_TRUE(ClickNode(d->tvBands, "Detail"));
    Choose(d->cbItemKind, "Data text");
    d->btAddItem->click();
    PropertyEditor& p = *d->properties;
    Choose(p.cbConnection, "rvBRANCHS");
    EXPECT_EQ(p.cbField->count(), 2); // the connection's field list
    Choose(p.cbField, "BRANCHNAME");
    Type(p.seWidth, 60);
    Type(p.edFontName, "Courier New");
    p.cbBold->click();
    Choose(p.cbAlignment, "Right");

    ASSERT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("; ").toStdString();
    const report::Report& r = *d->Layout();
    EXPECT_EQ(r.dataName, "rvBRANCHS");
    ASSERT_EQ(r.detail.items.size(), 1u);
    const report::Item& item = r.detail.items[0];
    EXPECT_EQ(item.kind, report::ItemKind::DataText);
    EXPECT_EQ(item.field, "BRANCHNAME");
    EXPECT_EQ(item.rect.width, 60);
    EXPECT_EQ(item.font.family, "Courier New");
    EXPECT_TRUE(item.font.bold);
    EXPECT_EQ(item.alignment, report::Alignment::Right);
    EXPECT_EQ(d->cbData->currentText(), "rvBRANCHS"); // the page setup follows

    d->btPreview->click();
    EXPECT_EQ(previewed, 1);
    ASSERT_EQ(previews.size(), 1);
    // One Detail line for each of the three branch rows, together on a single page. The text shows
    // the field's value, not its name.
    EXPECT_EQ(previews[0], "Detail Detail: North\nDetail Detail: South\nDetail Detail: West");
}

// Builds a summary band with an expression as item 0 and a data text as item 1, then enters one
// bad value per case and compares the item before and after.
TEST_F(DesignerTest, ThePropertyEditorRefusesWhatCannotBeUsedAndKeepsTheLastGoodValue)
{
    auto d = Open();
    Type(d->edReportName, "Checks");
    d->btAddReport->click();
    Choose(d->cbData, "rvBRANCHS");
    Choose(d->cbBandKind, "Summary");
    d->btAddBand->click();
    ASSERT_TRUE(ClickNode(d->tvBands, "Summary"));
    Choose(d->cbItemKind, "Expression");
    d->btAddItem->click();
    PropertyEditor& p = *d->properties;
    Type(p.edMask, "###0.00");
    Type(p.edExpression, "COUNT + 1");
    ASSERT_TRUE(boxes.messages.isEmpty());
    Choose(d->cbItemKind, "Data text");
    // Adding the expression moved the selection to that item; the band is selected again before
    // the second item is added.
    ASSERT_TRUE(ClickNode(d->tvBands, "Summary"));
    d->btAddItem->click();
    Choose(p.cbField, "BRANCHNAME");
    ASSERT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("; ").toStdString();

    struct Case {
        const char* what;
        int item; // of the summary band
        std::function<void(PropertyEditor&)> enter;
        const char* message;
    };
    // Each case names the item it edits and a fragment of the expected message. NOSUCHFIELD is not
    // in the list, so Choose types it into the box, which is how an unknown field can be entered
    // at all.
    const Case cases[] = {
        {"unclosed quote", 0, [](PropertyEditor& e) { Type(e.edMask, "'$###.00"); }, "not closed"},
        {"stray letter", 0, [](PropertyEditor& e) { Type(e.edMask, "##x#.00"); }, "no place in a number mask"},
        {"expression", 0, [](PropertyEditor& e) { Type(e.edExpression, "SUM(("); }, "Invalid expression"},
        {"empty expression", 0, [](PropertyEditor& e) { Type(e.edExpression, ""); }, "An expression is needed"},
        {"empty name", 0, [](PropertyEditor& e) { Type(e.edItemName, " "); }, "An item needs a name"},
        {"field the connection lacks", 1, [](PropertyEditor& e) { Choose(e.cbField, "NOSUCHFIELD"); },
         "The connection rvBRANCHS has no field \"NOSUCHFIELD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->Select({report::BandKind::Summary, 0}, c.item);
        // A copy, not a reference: a reference would follow the edit and the comparisons below
        // would compare the item with itself.
        const report::Item before = d->Layout()->summary.items[c.item];
        // Cleared for each case, so the count of one below proves that this entry was refused, and
        // refused with a single message.
        boxes.messages.clear();
        c.enter(p);
        ASSERT_EQ(boxes.messages.size(), 1);
        EXPECT_TRUE(boxes.messages[0].contains(QString::fromLatin1(c.message))) << boxes.messages[0].toStdString();
        const report::Item& after = d->Layout()->summary.items[c.item];
        EXPECT_EQ(after.mask, before.mask);
        EXPECT_EQ(after.expression, before.expression);
        EXPECT_EQ(after.name, before.name);
        EXPECT_EQ(after.field, before.field);
        // The boxes show the kept values again.
        EXPECT_EQ(p.edMask->text(), before.mask);
        EXPECT_EQ(p.edItemName->text(), before.name);
    }
    // Compares with the literal values typed at the start, so the loop's before-and-after checks
    // cannot pass merely because both sides were blank.
    EXPECT_EQ(d->Layout()->summary.items[0].mask, "###0.00");
    EXPECT_EQ(d->Layout()->summary.items[0].expression, "COUNT + 1");
}

TEST_F(DesignerTest, TheCanvasFollowsTheEditorAndSelectsWhatIsClicked)
{
    auto d = Open();
    ASSERT_TRUE(ClickReport(d->lbReports, "LoanPayments"));
    DesignCanvas& canvas = *d->canvas;
    const BandRef detail{report::BandKind::Detail, 0};
    const QRect name = canvas.ItemRect(detail, 1); // qtName at 35 mm
    ASSERT_FALSE(name.isNull());
    // Measured from the band's left edge, so the band's own position on the canvas drops out.
    // Millimetres times the scale are cut to whole pixels: at a scale of 2.5, 35 mm would be 87.5
    // and give 87.
    EXPECT_EQ(name.left() - canvas.BandRect(detail).left(), int(35 * canvas.Scale()));

    QMouseEvent click(QEvent::MouseButtonPress, QPointF(name.center()), QPointF(canvas.mapToGlobal(name.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Delivered straight to the canvas and handled before the call returns, so the selection can
    // be checked at once without an event loop.
    QCoreApplication::sendEvent(&canvas, &click);
    EXPECT_TRUE(d->HasSelection());
    EXPECT_EQ(d->SelectedBand(), detail);
    EXPECT_EQ(d->SelectedItem(), 1);
    EXPECT_EQ(d->properties->edItemName->text(), "qtName");
    EXPECT_TRUE(d->tvBands->currentItem()->text(0).startsWith("qtName"));

    // Moved in the editor, drawn where it now is.
    Type(d->properties->seLeft, 80);
    // The rectangle is asked for again because the one taken earlier still holds the position at
    // 35 mm.
    EXPECT_EQ(canvas.ItemRect(detail, 1).left() - canvas.BandRect(detail).left(), int(80 * canvas.Scale()));
    // A click on the band's empty part selects the band.
    const QRect band = canvas.BandRect(detail);
    // Two pixels in from the band's top right corner, a spot that no item of this band covers.
    QMouseEvent bandClick(QEvent::MouseButtonPress, QPointF(band.right() - 2, band.top() + 2),
                          QPointF(band.right() - 2, band.top() + 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &bandClick);
    // An item index of -1 means the band itself is selected.
    EXPECT_EQ(d->SelectedItem(), -1);
    EXPECT_EQ(d->properties->edBandName->text(), "qbDetail");
}

TEST_F(DesignerTest, BandsGroupsAndItemsAreAddedAndRemoved)
{
    auto d = Open();
    Type(d->edReportName, "Bands");
    d->btAddReport->click();
    Choose(d->cbData, "rvBRANCHS");
    for (const char* kind : {"Page header", "Column header", "Group header and footer", "Detail", "Sub-detail",
                             "Summary", "Page footer"}) {
        Choose(d->cbBandKind, kind);
        d->btAddBand->click();
    }
    ASSERT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("; ").toStdString();
    QStringList nodes;
    for (int i = 0; i < d->tvBands->topLevelItemCount(); ++i) nodes << d->tvBands->topLevelItem(i)->text(0);
    // The tree follows the order on the page, not the order of adding: the group footer comes
    // after the sub-detail although the group was added first. Seven presses give ten nodes, since
    // a group has two and a sub-detail three.
    EXPECT_EQ(nodes, (QStringList{"PageHeader", "ColumnHeader", "GroupHeader qbGroup1", "Detail",
                                  "SubDetailHeader qbSubDetail1", "SubDetail qbSubDetail1",
                                  "SubDetailFooter qbSubDetail1", "GroupFooter qbGroup1", "Summary", "PageFooter"}));
    // This reference is used to the end of the test, so it also relies on later edits changing the
    // same layout object in place.
    const report::Report& r = *d->Layout();
    ASSERT_EQ(r.groups.size(), 1u);
    EXPECT_EQ(r.groups[0].expression, "BRANCHCODE"); // the first field of the report's data
    EXPECT_EQ(r.subDetails[0].dataName, "rvBRANCHS");

    // A second detail band is refused.
    Choose(d->cbBandKind, "Detail");
    d->btAddBand->click();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], "The report has a Detail band already");

    // The group's expression and new page, through the editor; a bad one refused.
    ASSERT_TRUE(ClickNode(d->tvBands, "GroupFooter"));
    PropertyEditor& p = *d->properties;
    Type(p.edGroupExpression, "BRANCHNAME");
    p.cbNewPage->click();
    EXPECT_EQ(r.groups[0].expression, "BRANCHNAME");
    EXPECT_TRUE(r.groups[0].newPage);
    Type(p.edGroupExpression, "(BRANCHNAME");
    EXPECT_EQ(r.groups[0].expression, "BRANCHNAME");
    // Sub-detail keys pair field for field.
    ASSERT_TRUE(ClickNode(d->tvBands, "SubDetail qbSubDetail1"));
    // Two master fields stand against a detail key that this test never fills, so the counts
    // differ and the master key stays empty.
    Type(p.edMasterKey, "BRANCHCODE;BRANCHNAME");
    EXPECT_TRUE(boxes.messages.last().contains("as many fields")) << boxes.messages.last().toStdString();
    EXPECT_TRUE(r.subDetails[0].masterKey.isEmpty());

    // Items of every kind go on the selected band and come off again.
    ASSERT_TRUE(ClickNode(d->tvBands, "PageHeader"));
    for (const char* kind : {"Label", "Data text", "Expression", "System data", "Line", "Rectangle"}) {
        Choose(d->cbItemKind, kind);
        // Selected again in each round, because the item just added has taken the selection.
        ASSERT_TRUE(ClickNode(d->tvBands, "PageHeader"));
        d->btAddItem->click();
    }
    EXPECT_EQ(r.pageHeader.items.size(), 6u);
    EXPECT_EQ(r.pageHeader.items[0].name, "ql1");
    ASSERT_TRUE(ClickNode(d->tvBands, "ql1"));
    d->btRemove->click();
    EXPECT_EQ(r.pageHeader.items.size(), 5u);

    // Removing bands: the group and the sub-detail go whole, the report's own band says nothing.
    ASSERT_TRUE(ClickNode(d->tvBands, "GroupHeader"));
    // Either node of a pair removes the whole: the group is removed from its header here, the
    // sub-detail from its footer below.
    d->btRemove->click();
    ASSERT_TRUE(ClickNode(d->tvBands, "SubDetailFooter"));
    d->btRemove->click();
    ASSERT_TRUE(ClickNode(d->tvBands, "PageHeader"));
    // The band still holds five items; they go with it and no question is asked.
    d->btRemove->click();
    EXPECT_TRUE(r.groups.empty());
    EXPECT_TRUE(r.subDetails.empty());
    EXPECT_TRUE(r.pageHeader.items.empty());
    EXPECT_FALSE(ClickNode(d->tvBands, "PageHeader"));
}

// Covers a report whose connections are not among the two offered: it keeps its bindings, and its
// field names are accepted without a list to check them against.
TEST_F(DesignerTest, AProgramsOwnConnectionsStayBoundAndPreviewWithoutRows)
{
    auto d = Open();
    ASSERT_TRUE(ClickReport(d->lbReports, "LoanPayments"));
    // RvDSLoans is not offered: it is listed among the choices, its field names typed.
    EXPECT_TRUE(d->ConnectionChoices().contains("RvDSLoans"));
    EXPECT_TRUE(d->ConnectionChoices().contains("RvDSPayments"));
    ASSERT_TRUE(ClickNode(d->tvBands, "qtName"));
    PropertyEditor& p = *d->properties;
    EXPECT_EQ(p.cbConnection->currentText(), "RvDSLoans");
    // No cursor is offered for RvDSLoans, so there are no fields to list and the name chosen next
    // is entered as typed text.
    EXPECT_EQ(p.cbField->count(), 0);
    Choose(p.cbField, "FIRSTNAME");
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("; ").toStdString();
    EXPECT_EQ(d->Layout()->detail.items[1].field, "FIRSTNAME");
    EXPECT_EQ(d->Layout()->dataName, "RvDSLoans");
    EXPECT_EQ(d->Layout()->subDetails[0].dataName, "RvDSPayments");

    d->btPreview->click();
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("; ").toStdString();
    // The preview did run, with a document of zero pages; the counter tells this apart from a
    // preview that was refused.
    EXPECT_EQ(previewed, 1);
    EXPECT_TRUE(previews.isEmpty()); // no rows, no pages
}

// A refused question must leave the project untouched. Closing is refused while a report cannot be
// written, and works once the missing field is given.
TEST_F(DesignerTest, DeletingAsksFirstAndClosingWaitsForAFieldToBeChosen)
{
    auto d = Open();
    ASSERT_TRUE(ClickReport(d->lbReports, "EmptyTitle"));
    boxes.answer = false;
    d->btDeleteReport->click();
    EXPECT_EQ(boxes.questions, QStringList{"Delete the report \"EmptyTitle\"?"});
    EXPECT_TRUE(project.HasReport("EmptyTitle"));
    boxes.answer = true;
    d->btDeleteReport->click();
    EXPECT_FALSE(project.HasReport("EmptyTitle"));
    EXPECT_EQ(d->lbReports->count(), 1);

    // A data text on a program's connection starts without a field: closing waits for one.
    ASSERT_TRUE(ClickReport(d->lbReports, "LoanPayments"));
    ASSERT_TRUE(ClickNode(d->tvBands, "Detail"));
    Choose(d->cbItemKind, "Data text");
    d->btAddItem->click();
    EXPECT_FALSE(d->CloseDesigner());
    // Adding the item without a field said nothing; the one message comes from the attempt to
    // close.
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].contains("no field is chosen")) << boxes.messages[0].toStdString();
    // The new item is still selected after the refused close, so the field goes to it.
    Choose(d->properties->cbField, "LOAN");
    EXPECT_TRUE(d->CloseDesigner());
}

TEST(DesignerChecks, MasksAndExpressions)
{
    struct MaskCase {
        const char* mask;
        bool good;
    };
    // A good mask gives an empty problem text. Up to three sections parted by semicolons pass, so
    // "0;0;0;0" fails with four; "#.#.#" has a second decimal point, and letters outside quotes
    // must belong to a date or time mask.
    const MaskCase masks[] = {
        {"", true}, {"'$'###,###,###.00", true}, {"$###,###,##0.00", true}, {"###.0000", true},
        {"#,##0.00;(#,##0.00);'zero'", true}, {"mm/dd/yyyy", true}, {"hh:nn am/pm", true}, {"MMMM YYYY", true},
        {"'$###.00", false}, {"##x#", false}, {"#.#.#", false}, {"0;0;0;0", false}, {"abc", false}, {"mm/qq", false},
    };
    for (const MaskCase& c : masks)
        EXPECT_EQ(MaskProblem(QString::fromLatin1(c.mask)).isEmpty(), c.good) << c.mask;
    EXPECT_TRUE(ExpressionProblem("SUM(A$) - SUM(B$)").isEmpty());
    EXPECT_TRUE(ExpressionProblem("MAX(COUNT, 1)").isEmpty());
    EXPECT_FALSE(ExpressionProblem("SUM(").isEmpty());
    // Unlike a mask, which may be left empty, an expression must have content.
    EXPECT_FALSE(ExpressionProblem("").isEmpty());
}

} // namespace
} // namespace rave
