/*
 * Checks that ShowMessageBox goes to the recorder in force, which stores the box and returns an
 * answer at once instead of waiting for a click. Queued answers are used up first; after that the
 * first button of the set is the answer.
 */
#include "FormsTestSupport.h"

namespace {

using namespace forms;

class MessageBoxTest : public formstest::WidgetTest {};

TEST_F(MessageBoxTest, TheRecorderKeepsEachBoxAndAnswersTheFirstButton)
{
    const struct {
        Buttons buttons;
        int answer;
    } cases[] = {
        {Buttons::Ok, mrOk},         {Buttons::OkCancel, mrOk},     {Buttons::YesNo, mrYes},
        {Buttons::YesNoCancel, mrYes}, {Buttons::RetryCancel, mrRetry}, {Buttons::AbortRetryIgnore, mrAbort},
    };
    // The answer follows the set's first button: YesNoCancel gives mrYes, AbortRetryIgnore gives
    // mrAbort.
    for (const auto& c : cases)
        EXPECT_EQ(ShowMessageBox(nullptr, "Text", "Caption", c.buttons, Icon::Question), c.answer);
    // An ASSERT, because the index below needs the entries to be there.
    ASSERT_EQ(boxes.Count(), 6);
    EXPECT_EQ(boxes.Messages()[2].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes.Last().text, "Text");
    EXPECT_EQ(boxes.Last().caption, "Caption");
    EXPECT_EQ(boxes.Last().icon, Icon::Question);
}

TEST_F(MessageBoxTest, QueuedAnswersComeFirstInOrder)
{
    boxes.QueueAnswer(mrNo);
    boxes.QueueAnswer(mrCancel);
    EXPECT_EQ(ShowMessageBox(nullptr, "1", "", Buttons::YesNo), mrNo);
    EXPECT_EQ(ShowMessageBox(nullptr, "2", "", Buttons::YesNoCancel), mrCancel);
    // Both queued answers are spent, so the default for YesNo returns.
    EXPECT_EQ(ShowMessageBox(nullptr, "3", "", Buttons::YesNo), mrYes);
    EXPECT_EQ(boxes.Texts(), QStringList({"1", "2", "3"}));
}

TEST_F(MessageBoxTest, ShowMessageUsesTheApplicationTitle)
{
    app.ShowMessage("Processing Complete");
    EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
    EXPECT_EQ(boxes.Last().buttons, Buttons::Ok);
}

TEST_F(MessageBoxTest, AnInnerHookLastsForItsScopeOnly)
{
    {
        MessageBoxRecorder inner;
        ShowMessageBox(nullptr, "inner", "");
        EXPECT_EQ(inner.Count(), 1);
    }
    ShowMessageBox(nullptr, "outer", "");
    // The inner box is absent here: the innermost recorder takes it alone.
    EXPECT_EQ(boxes.Texts(), QStringList({"outer"}));
}

} // namespace
