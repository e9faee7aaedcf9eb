// Omblet as a user meets it: its title and caption, the one menu item with
// no sub-items that does nothing when clicked, the picture the installation
// names, and closing the window ending the program through dbLOANS's
// after-disconnect event.
#include "interfaces/omblet/OmbletProgram.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMenuBar>
#include <QSettings>

namespace {

class OmbletRun : public ::testing::Test {
protected:
    std::unique_ptr<shared::ProgramParts> Start()
    {
        return shared::StartProgram(app, fresh.folder.path(), QStringLiteral("OMBLET.HLP"),
                                    interfaces::Framed(QStringLiteral("Custom Programs Interface"), clock,
                                                       omblet::CreateOmblet));
    }
    static omblet::OmbletParts& Parts(shared::ProgramParts& parts) { return dynamic_cast<omblet::OmbletParts&>(parts); }

    FreshLoanDatabase fresh;
    forms::Application app;
    interfaces::Clock clock;
};

TEST_F(OmbletRun, OneMenuItemThatDoesNothingAndClosingEndsTheProgram)
{
    QStringList boxes;
    forms::MessageBoxHookScope answer([&](const forms::MessageBoxRequest& r) {
        boxes << r.text;
        return forms::mrOk;
    });
    auto parts = Start();
    ASSERT_NE(parts, nullptr);
    omblet::TCPFORM& form = *Parts(*parts).dialog;
    EXPECT_EQ(app.Title, "Custom Programs Interface");
    EXPECT_EQ(form.Caption(), "Halvorne Custom Programs Menu");
    EXPECT_TRUE(form.isVisible());

    const QList<QAction*> top = form.menuBar()->actions();
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top[0], form.HalvorneCustomProgramsMenu);
    EXPECT_EQ(form.HalvorneCustomProgramsMenu->objectName(), "HalvorneCustomProgramsMenu");
    EXPECT_EQ(form.HalvorneCustomProgramsMenu->Caption(), "Halvorne Custom Programs Menu");
    EXPECT_EQ(form.HalvorneCustomProgramsMenu->SubMenu(), nullptr);
    EXPECT_TRUE(form.HalvorneCustomProgramsMenu->Items().isEmpty());

    // Clicking the item does nothing: no box, the program runs on.
    form.HalvorneCustomProgramsMenu->Click();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(app.Terminated());
    EXPECT_TRUE(Parts(*parts).dm->dbLOANS.Connected());
    // Without the setting there is no picture.
    EXPECT_FALSE(form.imPicture->HasPicture());

    form.Close();
    EXPECT_FALSE(Parts(*parts).dm->dbLOANS.Connected());
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
}

TEST_F(OmbletRun, ThePictureIsTheFileTheInstallationNames)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(QDir(fresh.folder.path()).filePath("custom.png")));
    {
        QSettings ini(QDir(fresh.folder.path()).filePath("loans.ini"), QSettings::IniFormat);
        ini.setValue("Omblet/picture", "custom.png");
    }
    auto parts = Start();
    ASSERT_NE(parts, nullptr);
    omblet::TCPFORM& form = *Parts(*parts).dialog;
    EXPECT_TRUE(form.imPicture->HasPicture());
    // Stretched to fill the window, centred in it.
    EXPECT_TRUE(form.imPicture->hasScaledContents());
    EXPECT_EQ(form.imPicture->alignment(), Qt::AlignCenter);

    // A picture the setting names that is not there shows nothing; the window still opens.
    {
        QSettings ini(QDir(fresh.folder.path()).filePath("loans.ini"), QSettings::IniFormat);
        ini.setValue("Omblet/picture", "missing.png");
    }
    forms::Application second;
    auto again = shared::StartProgram(second, fresh.folder.path(), QStringLiteral("OMBLET.HLP"),
                                      interfaces::Framed(QStringLiteral("Custom Programs Interface"), clock,
                                                         omblet::CreateOmblet));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(Parts(*again).dialog->imPicture->HasPicture());
}

} // namespace
