// The base templates and the About box: their named parts, and the buttons
// that close a form whatever their handlers do.
#include "shared/ABOUTBOXFORM.h"
#include "shared/editform.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Image.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Exception.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QToolButton>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// The program's QApplication is testsupport/TestApplication.cpp's.

TEST(Templates, AnyformStacksItsThreePanels) {
    forms::Application app("Loan Servicing");
    TfmAnyform form(app);
    EXPECT_EQ(form.width(), 435);
    EXPECT_EQ(form.paTop->objectName(), "paTop");
    EXPECT_EQ(form.paMiddle->objectName(), "paMiddle");
    EXPECT_EQ(form.paBottom->objectName(), "paBottom");
    EXPECT_EQ(form.paTop->height(), 117);
    EXPECT_EQ(form.paBottom->height(), 39);
}

TEST(Templates, EditFormHidesTheMiddlePanelAndKeepsItsButtons) {
    forms::Application app("Loan Servicing");
    TfmEditForm form(app);
    EXPECT_EQ(form.Caption(), "EditForm");
    EXPECT_EQ(form.width(), 595);
    EXPECT_EQ(form.paTop->height(), 233);
    EXPECT_TRUE(form.paMiddle->isHidden());
    // The lookup by name must give the very object the public member points to, since the tests
    // below press buttons by name while code may use the member.
    EXPECT_EQ(form.FindChild<forms::Button>("BitBtn1"), form.BitBtn1);
    EXPECT_EQ(form.FindChild<forms::Button>("BitBtn2"), form.BitBtn2);
    EXPECT_EQ(form.FindChild<forms::DBNavigator>("DBNavigator1"), form.DBNavigator1);
    EXPECT_TRUE(form.BitBtn1->Default());
    EXPECT_TRUE(form.BitBtn2->Cancel());
    EXPECT_EQ(form.DBNavigator1->Button(forms::NavigateBtn::First)->toolTip(), "First record");
}

// An editor whose save handler raises: the form still closes with OK.
class FailingEditor : public TfmEditForm {
public:
    using TfmEditForm::TfmEditForm;
    int saves = 0;
    int cancels = 0;

protected:
    // Counts before it throws, so the test can tell that the handler ran even though it never
    // returns normally.
    void BitBtn1Click() override {
        ++saves;
        throw text::Exception("Invalid Note Date");
    }
    void BitBtn2Click() override { ++cancels; }
};

TEST(Templates, ButtonsCarryTheirResultsAndCloseEvenWhenTheHandlerRaises) {
    forms::Application app("Loan Servicing");
    forms::MessageBoxRecorder boxes;
    FailingEditor editor(app);
    struct Case { const char* button; int result; };
    // One editor is shown twice, so the counters add up over both passes: BitBtn1 gives one save
    // that raises, BitBtn2 one cancel that does not.
    for (const Case& c : {Case{"BitBtn1", forms::mrOk}, Case{"BitBtn2", forms::mrCancel}}) {
        // The hook lives for one pass only and holds c by reference, so it must not outlive the
        // loop body.
        forms::ModalHookScope press([&](forms::Form& f) {
            f.FindChild<forms::Button>(c.button)->Click();
            // The hook itself gives no result, so what ShowModal returns has to come from the
            // button pressed.
            return forms::mrNone;
        });
        EXPECT_EQ(editor.ShowModal(), c.result) << c.button;
    }
    EXPECT_EQ(editor.saves, 1);
    EXPECT_EQ(editor.cancels, 1);
    // Stops the test here if no box was recorded, before Last() is asked for one. Two passes give
    // one box because only the save raises.
    ASSERT_EQ(boxes.Count(), 1);
    // The handler's text has no full stop; the box shows it with one added.
    EXPECT_EQ(boxes.Last().text, "Invalid Note Date.");
}

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        app.InstallationFolder = folder.path();
    }
    // Call this before making the box under test. The file is closed when ini goes out of scope,
    // so the text is on disk on return. A failed ASSERT leaves only this helper, and the calling
    // test runs on.
    void WriteIni(const QByteArray& text) {
        QFile ini(folder.filePath("loans.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text);
    }
    // Declared before app, so the folder is removed only after app is destroyed.
    QTemporaryDir folder;
    forms::Application app{"Loan Servicing"};
};

TEST_F(AboutBox, ShowsTheProductVersionAndTheInstallationsTexts) {
    // Keys count from 1 and the array from 0: notice1 lands in Notice[0] and notice5 in Notice[4].
    // The absent notice2 leaves Notice[1] empty.
    WriteIni("[Product]\nnotice1=Made by the lender\nnotice5=support@example.invalid\n");
    TAboutBox box(app);
    EXPECT_EQ(box.Caption(), "About Loan Servicing");
    EXPECT_EQ(box.ProductName->text(), "Loan Servicing");
    EXPECT_EQ(box.Version->text(), "Version 2.9.0.0");
    EXPECT_EQ(box.Notice[0]->text(), "Made by the lender");
    EXPECT_EQ(box.Notice[1]->text(), "");
    EXPECT_EQ(box.Notice[4]->text(), "support@example.invalid");
    EXPECT_TRUE(box.OKButton->Default());
    forms::ModalHookScope press([](forms::Form& f) {
        f.FindChild<forms::Button>("OKButton")->Click();
        return forms::mrNone;
    });
    EXPECT_EQ(box.ShowModal(), forms::mrOk);
}

TEST_F(AboutBox, ShowsTheLogoOnlyWhenTheInstallationHasOne) {
    {
        // No loans.ini exists yet, so this also covers a box opened without one. The inner block
        // ends this box before the logo is written.
        TAboutBox box(app);
        EXPECT_FALSE(box.ProgramIcon->HasPicture());
    }
    QImage logo(500, 417, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(folder.filePath("brand.png")));
    // The logo is named relative to the installation folder, where brand.png was just saved.
    WriteIni("[Product]\nlogo=brand.png\n");
    TAboutBox box(app);
    EXPECT_TRUE(box.ProgramIcon->HasPicture());
    // The size does not follow the picture's shape: 500 by 417 scaled to a width of 65 would be
    // about 54 high, not 57.
    EXPECT_EQ(box.ProgramIcon->size(), QSize(65, 57));
}

} // namespace
