/*
 * Exercises the controls that hold a value of their own, with no data set behind them, and the
 * containers that place them. Each test builds its controls afresh, drives them from code and
 * compares the text, index or geometry that results. The geometry tests activate the layouts by
 * hand before they measure, because they never show a window.
 */
#include "FormsTestSupport.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/DateEdit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/LabelledRows.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/RadioGroup.h"
#include "platform/text/Exception.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace {

using namespace forms;

class ControlsTest : public formstest::WidgetTest {
protected:
    // Lives as long as one test, and takes with it the controls created on it with new.
    Form form{app, nullptr, QStringLiteral("fmControls")};
};

TEST_F(ControlsTest, MaskedTextKeepsLiteralsAndIsEmptyWhenNothingWasTyped)
{
    // The middle part of a mask decides whether its literals are part of the text: with 1 the
    // phone number reads "(415)555-1212", with 0 it is "4155551212". Positions not typed come back
    // as blanks, but a box with nothing typed gives an empty text, not blanks between slashes.
    const struct {
        QString mask;
        QString typed;
        QString text;
    } cases[] = {
        {"!99/99/0000;1;_", "01021999", "01/02/1999"},
        {"!99/99/0000;1;_", "", ""},
        {"!99/99/0000;1;_", "1", "1 /  /    "},
        {"00000\\ 9999;1; ", "9410312", "94103 12  "},
        {"!\\(999\\)000-0000;1;_", "4155551212", "(415)555-1212"},
        {"!\\(999\\)000-0000;0;_", "4155551212", "4155551212"},
        {"", "free text", "free text"},
    };
    for (const auto& c : cases) {
        MaskEdit box(&form, "deMasked", c.mask);
        box.setText(c.typed);
        EXPECT_EQ(box.Text(), c.text) << c.mask.toStdString() << " / " << c.typed.toStdString();
    }
}

TEST_F(ControlsTest, MemoTextUsesCrLfAndItsLimitCountsThemAsTwo)
{
    Memo memo(&form, "deComments", 8);
    // The limit of 8 is used up by "ab" (2), its line break (2), "cd" (2) and its line break (2),
    // so "efgh" is dropped. The lone line feed after "ab" counts as two because it is turned into
    // CR LF first.
    memo.SetText("ab\ncd\r\nefgh");
    EXPECT_EQ(memo.Text(), "ab\r\ncd\r\n");  // 8 characters: the text is cut there
    // The text now ends in a line break, so an empty third line follows it.
    EXPECT_EQ(memo.Lines(), QStringList({"ab", "cd", ""}));
    // Zero lifts the limit: the next text comes to 14 characters and is kept whole.
    memo.SetMaxLength(0);
    memo.SetText("line 1\rline 2");
    EXPECT_EQ(memo.Text(), "line 1\r\nline 2");
}

TEST_F(ControlsTest, ComboBoxChoicesRunOnChangeButTheProgramsSettingsDoNot)
{
    ComboBox list(&form, "dcInHouseEvaluation", ComboStyle::DropDownList, {"Y", "N"});
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetText("N");
    EXPECT_EQ(list.ItemIndex(), 1);
    list.SetText("X");  // not an item of a list-only box
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    // SetText has selected an item and then cleared the selection, and neither ran OnChange.
    // Choose, below, acts as the user does and runs it.
    EXPECT_EQ(changes, 0);
    list.Choose("Y");
    EXPECT_EQ(list.Text(), "Y");
    EXPECT_EQ(changes, 1);

    // This style has a text part of its own, so a text outside the items is kept.
    ComboBox editable(&form, "cbFree", ComboStyle::DropDown, {"Y", "N"});
    editable.SetText("maybe");
    EXPECT_EQ(editable.Text(), "maybe");
}

TEST_F(ControlsTest, RadioGroupChoosesOneItem)
{
    RadioGroup group(&form, "rgOrder", "Report Options:", {"Loan Number", "Borrower Name"});
    int clicks = 0;
    group.OnClick = [&] { ++clicks; };
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.SetItemIndex(0);
    EXPECT_EQ(group.ItemIndex(), 0);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    // Three settings give two clicks, so setting the index from code can run OnClick here, unlike
    // SetText on a combo box.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, DateEditReadsMonthFirstAndRaisesOnBadText)
{
    DateEdit box(&form, "deBeginDate");
    box.SetDate(QDate(2024, 2, 29));
    EXPECT_EQ(box.text(), "02/29/2024");
    // Read day first this would be 13 January, so the error proves that the month comes first.
    // Setting the text does not raise; the conversion happens when Date is called.
    box.setText("13/01/2024");
    EXPECT_THROW(box.Date(), text::EConvertError);
    box.setText("1/2/2024");
    EXPECT_EQ(box.Date(), QDate(2024, 1, 2));
}

TEST_F(ControlsTest, PanelsStackAgainstTheirSidesAndTheClientFillsTheRest)
{
    form.resize(435, 300);
    auto* top = new Panel(&form, "paTop", Align::Top, 117);
    auto* bottom = new Panel(&form, "paBottom", Align::Bottom, 39);
    auto* middle = new Panel(&form, "paMiddle", Align::Client);
    auto* right = new Panel(bottom, "paRight", Align::Right, 162);
    // The form's layout goes first, because it gives the bottom panel the size that the panel's
    // own layout then divides.
    form.layout()->activate();
    bottom->layout()->activate();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 435, 117));
    EXPECT_EQ(bottom->geometry(), QRect(0, 261, 435, 39));
    // The client gets what the sides leave: 300 - 117 - 39 = 144 high, starting at 117.
    EXPECT_EQ(middle->geometry(), QRect(0, 117, 435, 144));
    // The bevel takes one pixel on each side: x is 435 - 1 - 162 = 272 and the height is 39 - 2 =
    // 37.
    EXPECT_EQ(right->geometry(), QRect(272, 1, 162, 37));  // inside paBottom's bevel
    // A hidden panel gives its room to the client.
    top->hide();
    // Drops what the layout has cached, so that activating it places the panels again; the client
    // grows to 300 - 39 = 261.
    form.layout()->invalidate();
    form.layout()->activate();
    EXPECT_EQ(middle->geometry(), QRect(0, 0, 435, 261));
}

// Lays the rows of PANEL out as showing it would.
void LayOut(QWidget& panel)
{
    // A widget that is not shown has no useful size yet, so it takes the one its layout asks for;
    // activating then places the children at once instead of on a later event.
    panel.resize(panel.sizeHint());
    panel.layout()->activate();
}

TEST_F(ControlsTest, LabelledRowsLineTheirBoxesUpBehindWholeLabelsAndSizeBoxesToTheirLengths)
{
    QWidget panel;
    LabelledRows rows(&panel);
    auto* date = new Edit(&panel, "deDate", 10);
    auto* code = new Edit(&panel, "deCode", 2);
    auto* extension = new Edit(&panel, "deExtension", 4);
    auto* free = new Edit(&panel, "deFree");
    rows.Add("lbDate", "Date", {date}, "(mm/dd/yyyy)");
    // The longest label sets the width of the label column, so the boxes of the shorter rows have
    // to move right with it.
    rows.Add("lbCode", "A much longer label than the others", {code});
    rows.AddBeside(extension);
    rows.Add({}, "Free", {free});
    rows.Finish();
    LayOut(panel);

    auto* longLabel = Find<Label>(panel, "lbCode");
    EXPECT_GE(longLabel->width(), longLabel->fontMetrics().horizontalAdvance(longLabel->text()));
    EXPECT_EQ(date->x(), code->x());
    EXPECT_EQ(code->x(), free->x());
    EXPECT_LT(date->y(), code->y());
    EXPECT_LT(code->y(), free->y());
    // x + width - 1 is the last pixel column of the code box, so the extension may touch it but
    // not overlap it.
    EXPECT_GT(extension->x(), code->x() + code->width() - 1);
    EXPECT_EQ(date->width(), LabelledRows::BoxWidth(*date, 10));
    EXPECT_EQ(extension->width(), LabelledRows::BoxWidth(*extension, 4));
    EXPECT_LT(code->width(), date->width());
    auto* hint = Find<Label>(panel, "lbDateHint");
    EXPECT_GE(hint->x(), date->x() + date->width());
    EXPECT_EQ(Find<Label>(panel, "lbDate")->buddy(), date);
    EXPECT_EQ(rows.Size(), panel.layout()->sizeHint());
}

TEST_F(ControlsTest, LabelledRowsRunTopToBottomThenColumnByColumnWithLinesOfTheirOwn)
{
    QWidget panel;
    LabelledRows rows(&panel, 2);
    std::vector<Edit*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(new Edit(&panel, QString("deBox%1").arg(i), 5));
        rows.Add(QString("lbBox%1").arg(i), QString("Box %1").arg(i), {boxes.back()});
    }
    rows.Finish();
    LayOut(panel);
    // Four rows in two columns: two in each, the second column level with the first.
    EXPECT_EQ(boxes[0]->x(), boxes[1]->x());
    EXPECT_EQ(boxes[2]->x(), boxes[3]->x());
    EXPECT_GT(boxes[2]->x(), boxes[0]->x() + boxes[0]->width());
    EXPECT_EQ(boxes[0]->y(), boxes[2]->y());
    EXPECT_EQ(boxes[1]->y(), boxes[3]->y());

    QWidget dialog;
    LabelledRows lines(&dialog);
    auto* amount = new Edit(&dialog, "deAmount", 10);
    lines.Add({}, "Amount", {amount});
    auto* check = new QCheckBox("Print", &dialog);
    lines.AddLine(check, true);
    auto* ok = new QPushButton("OK", &dialog);
    auto* cancel = new QPushButton("Cancel", &dialog);
    lines.AddButtons({ok, cancel});
    lines.Finish();
    LayOut(dialog);
    EXPECT_EQ(check->x(), amount->x());       // under the boxes
    EXPECT_GT(check->y(), amount->y());
    EXPECT_GT(ok->y(), check->y());            // the buttons last, at the right, in order
    EXPECT_LT(ok->x(), cancel->x());
    // QRect::right() is x + width - 1; the added 1 makes it comparable with the button's right
    // edge.
    EXPECT_EQ(cancel->x() + cancel->width(), dialog.layout()->contentsRect().right() + 1);
}

} // namespace
