#include "FormsTestSupport.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/DateEdit.h"
#include "platform/forms/Form.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/RadioGroup.h"
#include "platform/text/Exception.h"

namespace {

using namespace forms;

class ControlsTest : public formstest::WidgetTest {
protected:
    Form form{app, nullptr, QStringLiteral("fmControls")};
};

TEST_F(ControlsTest, MaskedTextKeepsLiteralsAndIsEmptyWhenNothingWasTyped)
{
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
    memo.SetText("ab\ncd\r\nefgh");
    EXPECT_EQ(memo.Text(), "ab\r\ncd\r\n");  // 8 characters: the text is cut there
    EXPECT_EQ(memo.Lines(), QStringList({"ab", "cd", ""}));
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
    EXPECT_EQ(changes, 0);
    list.Choose("Y");
    EXPECT_EQ(list.Text(), "Y");
    EXPECT_EQ(changes, 1);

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
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, DateEditReadsMonthFirstAndRaisesOnBadText)
{
    DateEdit box(&form, "deBeginDate");
    box.SetDate(QDate(2024, 2, 29));
    EXPECT_EQ(box.text(), "02/29/2024");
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
    form.layout()->activate();
    bottom->layout()->activate();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 435, 117));
    EXPECT_EQ(bottom->geometry(), QRect(0, 261, 435, 39));
    EXPECT_EQ(middle->geometry(), QRect(0, 117, 435, 144));
    EXPECT_EQ(right->geometry(), QRect(272, 1, 162, 37));  // inside paBottom's bevel
    // A hidden panel gives its room to the client.
    top->hide();
    form.layout()->invalidate();
    form.layout()->activate();
    EXPECT_EQ(middle->geometry(), QRect(0, 0, 435, 261));
}

} // namespace
