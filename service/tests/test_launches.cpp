// The Interfaces commands start their programs; Printer Setup, About, Help
// Topics and Exit work for every level; F1 on a highlighted item opens its
// topic of the help book, which the build writes and the program installs.
#include "service/MENU.h"

#include "testsupport/FreshLoanDatabase.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/DesktopHelpViewer.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/shell/ProcessLauncher.h"
#include "platform/shell/RecordingLauncher.h"
#include "shared/help/HelpBook.h"
#include "testsupport/PrivateModes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct Program {
    const char* item;
    const char* file;
};
const Program kInterfaces[] = {
    {"ACH", "SORBEC.EXE"},
    {"Tavrin", "TAVRIN.EXE"},
    {"CreditReport", "DROVANE.EXE"},
    {"CustomerPayments", "FOLVY.EXE"},
    {"CustomPrograms", "OMBLET.EXE"},
    {"ExcelSpreadsheet", "MIRREL.EXE"},
    {"GeneralLedger", "KESTRUM.EXE"},
    {"LoanOrigination", "ZANTOR.EXE"},
    {"PortfolioManagement", "PELLUNE.EXE"},
    {"ReportWriter1", "TESSARY.EXE"},
};

QString ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A main window over a new installation. HELP is the viewer it opens topics with.
class Window {
public:
    explicit Window(help::HelpViewer& help) {
        app.InstallationFolder = fresh.folder.path();
        app.HelpFile = fresh.folder.filePath("SERVICE.HLP");
        menu = std::make_unique<TfmMENU>(app, *fresh.dm, vars, help);
    }
    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    MainVariables vars;
    std::unique_ptr<TfmMENU> menu;
};

class Launches : public ::testing::Test {
protected:
    void SetUp() override { w.menu->SetLauncher(launcher); }

    int Refusals() const {
        int n = 0;
        for (const auto& box : boxes.Messages())
            n += box.text == "Access Denied" && box.caption == "Invalid Security Level";
        return n;
    }
    void Choose(const char* item) { w.menu->MenuItem(item)->Click(); }

    forms::MessageBoxRecorder boxes;
    QStringList shown;  // captions of the forms shown, in order
    forms::ModalHookScope forms{[this](forms::Form& f) {
        shown << (f.objectName() == "PrinterSetupDialog" ? f.objectName() : f.Caption());
        return forms::mrOk;
    }};
    help::RecordingHelpViewer help;
    shell::RecordingLauncher launcher;
    Window w{help};
};

TEST_F(Launches, EachInterfacesItemStartsExactlyItsProgramInTheInstallationFolder) {
    w.vars.CurrentSecurityCode = "2";
    for (const Program& p : kInterfaces) {
        const qsizetype before = launcher.Calls().size();
        EXPECT_TRUE(w.menu->MenuItem(p.item)->isEnabled()) << p.item;
        Choose(p.item);
        ASSERT_EQ(launcher.Calls().size(), before + 1) << p.item;
        EXPECT_EQ(launcher.Calls().back(), (shell::RecordingLauncher::Call{p.file, w.app.InstallationFolder}))
            << p.item;
    }
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Launches, ChoosingAnItemTwiceStartsItTwice) {
    w.vars.CurrentSecurityCode = "4";
    Choose("GeneralLedger");
    Choose("GeneralLedger");
    const shell::RecordingLauncher::Call kestrum{"KESTRUM.EXE", w.app.InstallationFolder};
    EXPECT_EQ(launcher.Calls(), (QList<shell::RecordingLauncher::Call>{kestrum, kestrum}));
}

TEST_F(Launches, LevelOneIsRefusedOnEveryInterfacesItem) {
    w.vars.CurrentSecurityCode = "1";
    for (const Program& p : kInterfaces) {
        boxes.Clear();
        EXPECT_FALSE(w.menu->RunCommand(p.item)) << p.item;
        EXPECT_EQ(Refusals(), 1) << p.item;
        EXPECT_EQ(boxes.Count(), 1) << p.item;
    }
    EXPECT_TRUE(launcher.Calls().isEmpty());
}

TEST_F(Launches, PrinterSetupAboutAndHelpTopicsWorkForEveryLevel) {
    for (const char* level : {"1", "2", "3", "4", ""}) {
        w.vars.CurrentSecurityCode = level;
        shown.clear();
        const qsizetype helpBefore = help.Calls().size();
        Choose("Printersetup1");
        Choose("About1");
        Choose("Contents1");
        EXPECT_EQ(shown, (QStringList{"PrinterSetupDialog", "About Loan Servicing"})) << "level " << level;
        ASSERT_EQ(help.Calls().size(), helpBefore + 1) << "level " << level;
        EXPECT_EQ(help.Calls().back().helpFile, w.app.HelpFile);
        EXPECT_EQ(help.Calls().back().context, 0);
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST(LaunchesExit, ExitClosesTheConnectionAndEndsTheProgramForEveryLevel) {
    forms::MessageBoxRecorder boxes;
    help::RecordingHelpViewer help;
    for (const char* level : {"1", "2", "4", ""}) {
        Window w(help);
        w.vars.CurrentSecurityCode = level;
        w.fresh.Count("EMPLOYEES");  // the first data access connects
        ASSERT_TRUE(w.fresh.dm->dbLOANS.Connected());
        w.menu->MenuItem("Exitsystem1")->Click();
        EXPECT_FALSE(w.fresh.dm->dbLOANS.Connected()) << "level " << level;
        EXPECT_EQ(w.fresh.terminations, 1) << "level " << level;
        w.menu->MenuItem("Exitsystem1")->Click();  // already closed: no second ending
        EXPECT_EQ(w.fresh.terminations, 1) << "level " << level;
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(Launches, AProgramThatCannotStartIsReportedByName) {
    w.vars.CurrentSecurityCode = "2";
    // The real launcher over a program folder without the programs.
    QTemporaryDir emptyBin;
    shell::ProcessLauncher real(emptyBin.path());
    w.menu->SetLauncher(real);
    Choose("ACH");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains("SORBEC.EXE")) << boxes.Last().text.toStdString();
    EXPECT_TRUE(boxes.Last().text.contains(QDir(emptyBin.path()).filePath("sorbec")));
    EXPECT_EQ(boxes.Last().caption, "Loan Servicing");

    // A launcher whose reason leaves the program out still gets it named.
    w.menu->SetLauncher(launcher);
    struct Case { const char* reason; const char* shownText; };
    const Case cases[] = {
        {"Cannot start TESSARY.EXE: it crashed", "Cannot start TESSARY.EXE: it crashed"},
        {"permission denied", "Cannot start TESSARY.EXE: permission denied"},
        {"", "Cannot start TESSARY.EXE."},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        launcher.SetResult(false, c.reason);
        Choose("ReportWriter1");
        ASSERT_EQ(boxes.Count(), 1) << c.reason;
        EXPECT_EQ(boxes.Last().text, c.shownText);
        EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
    }
}

TEST_F(Launches, TheRealLauncherStartsTheProgramFileDetachedInTheInstallationFolder) {
    w.vars.CurrentSecurityCode = "2";
    QTemporaryDir bin;
    const QString program = QDir(bin.path()).filePath("pellune");
    WriteText(program, "#!/bin/sh\npwd > started.txt\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    shell::ProcessLauncher real(bin.path());
    w.menu->SetLauncher(real);

    Choose("PortfolioManagement");
    EXPECT_EQ(boxes.Count(), 0) << boxes.Last().text.toStdString();
    const QString started = QDir(w.app.InstallationFolder).filePath("started.txt");
    for (int i = 0; i < 200 && ReadAll(started).isEmpty(); ++i) QThread::msleep(50);
    EXPECT_EQ(QDir(ReadAll(started).trimmed()).canonicalPath(), QDir(w.app.InstallationFolder).canonicalPath());
}

// A window whose help viewer is the real one over the book of topics.txt in
// the installation, with the pages it opens recorded instead of shown.
class MenuHelp : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList errors =
            shared::WriteHelpBook(service::MenuTree(), LOANS_HELP_TOPICS, QDir(w.app.InstallationFolder).filePath("SERVICE.help"));
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
    // F1 pressed while ITEM is highlighted in its menu (or on the menu bar).
    void PressF1On(const char* name) {
        forms::MenuItem* item = w.menu->MenuItem(name);
        ASSERT_NE(item, nullptr) << name;
        // Menus highlight enabled items only; commands not built yet are disabled.
        item->setEnabled(true);
        QWidget* target = nullptr;
        if (auto* parent = qobject_cast<forms::MenuItem*>(item->parent())) {
            parent->SubMenu()->setActiveAction(item);
            target = parent->SubMenu();
        } else {
            w.menu->show();  // the bar opens the item's menu, which needs the window on screen
            w.menu->menuBar()->setActiveAction(item);
            target = w.menu->menuBar();
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    std::string LastPage() const {
        return opened.isEmpty() ? std::string() : QFileInfo(opened.back().toLocalFile()).fileName().toStdString();
    }

    forms::MessageBoxRecorder boxes;
    QList<QUrl> opened;
    help::DesktopHelpViewer help{[this](const QUrl& url) { opened << url; return true; }};
    Window w{help};
};

TEST_F(MenuHelp, F1OnAHighlightedItemOpensItsOwnOrItsInheritedTopic) {
    struct Case { const char* item; const char* page; };
    const Case cases[] = {
        {"BorrowerInformation1", "300.html"},
        {"AddNewBorrowerInformation1", "300.html"},             // inherits its parent's
        {"DailyTransactionsBatchReportByBranch", "4000.html"},  // inherits its parent's
        {"AccountStatusChange", "100.html"},                    // from Data Entry
        {"Printersetup1", "1900.html"},
        {"ReportWriter1", "8900.html"},
        {"About1", "9000.html"},
        {"ACH", "index.html"},             // no number above it: the contents
        {"ViewLedgerCard", "index.html"},
        {"File1", "index.html"},           // a menu of the menu bar
    };
    for (const Case& c : cases) {
        PressF1On(c.item);
        EXPECT_EQ(LastPage(), c.page) << c.item;
    }
    EXPECT_EQ(opened.size(), std::size(cases));
    EXPECT_EQ(boxes.Count(), 0);

    // Level 1 may read every topic, the refused commands' too.
    w.vars.CurrentSecurityCode = "1";
    PressF1On("GeneralLedger");
    EXPECT_EQ(LastPage(), "8600.html");
    w.menu->RunCommand("Contents1");
    EXPECT_EQ(LastPage(), "index.html");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(MenuHelp, F1WithoutTheHelpBookSaysSoUnderTheTitle) {
    QDir(QDir(w.app.InstallationFolder).filePath("SERVICE.help")).removeRecursively();
    PressF1On("Monthend1");
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains("SERVICE.HLP")) << boxes.Last().text.toStdString();
    EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
}

TEST(HelpBook, HasAPageForEveryContextOfTheMenuAndTheContentsLinksThemAll) {
    QTemporaryDir dir;
    const QString book = dir.filePath("SERVICE.help");
    const QStringList errors = shared::WriteHelpBook(service::MenuTree(), LOANS_HELP_TOPICS, book);
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    const QString index = ReadAll(QDir(book).filePath("index.html"));
    QSet<QString> linked;
    const QRegularExpression href("href=\"(\\d+)\\.html\"");
    for (auto m = href.globalMatch(index); m.hasNext();) linked << m.next().captured(1);
    QSet<QString> contexts;
    for (const service::MenuEntry& e : service::MenuTree()) {
        if (e.helpContext == 0) continue;
        const QString n = QString::number(e.helpContext);
        contexts << n;
        const QString page = ReadAll(QDir(book).filePath(n + ".html"));
        QString caption = e.caption;
        caption.remove('&');
        EXPECT_TRUE(page.contains("<h1>" + caption.toHtmlEscaped() + "</h1>")) << e.name;
        EXPECT_TRUE(page.contains("href=\"index.html\"")) << e.name;
        // A command that level 1 may not use explains the refusal.
        if (e.gate == service::Gate::RefuseLevel1) {
            EXPECT_TRUE(page.contains("Access Denied")) << e.name;
        }
    }
    EXPECT_EQ(linked, contexts);
    EXPECT_EQ(QDir(book).entryList({"*.html"}, QDir::Files).size(), contexts.size() + 1);
}

TEST(HelpBook, TopicsOutOfStepWithTheMenuWriteNothing) {
    QTemporaryDir dir;
    const QString topics = dir.filePath("topics.txt");
    WriteText(topics, "[intro]\nWhat: The contents.\n[12345]\nWhat: A topic of no item.\nBogus line\n");
    const QString book = dir.filePath("SERVICE.help");
    const QStringList errors = shared::WriteHelpBook(service::MenuTree(), topics, book);
    const QString all = errors.join('\n');
    EXPECT_TRUE(all.contains("no topic [300] for BorrowerInformation1")) << all.toStdString();
    EXPECT_TRUE(all.contains("no text for ACH")) << all.toStdString();
    EXPECT_TRUE(all.contains("topic [12345] belongs to no menu item")) << all.toStdString();
    EXPECT_TRUE(all.contains("topics.txt:5:")) << all.toStdString();
    EXPECT_FALSE(QFileInfo::exists(book));
}

TEST(HelpBook, InstallCopiesTheShippedBookWholeOnlyWhenItDiffers) {
    QTemporaryDir dir;
    const QString shipped = dir.filePath("bin/SERVICE.help");
    const QString installed = dir.filePath("home/SERVICE.help");
    // Nothing shipped: the installation is left alone.
    EXPECT_EQ(shared::InstallHelpBook(shipped, installed), "");
    EXPECT_FALSE(QFileInfo::exists(installed));

    QDir().mkpath(shipped);
    WriteText(QDir(shipped).filePath("index.html"), "contents v1");
    WriteText(QDir(shipped).filePath("300.html"), "borrowers v1");
    {
        const testsupport::UmaskScope openUmask(022);
        EXPECT_EQ(shared::InstallHelpBook(shipped, installed), "");
    }
    EXPECT_EQ(ReadAll(QDir(installed).filePath("300.html")), "borrowers v1");
    // The installed book is the owner's only, whatever the umask.
    EXPECT_TRUE(testsupport::IsPrivateFolder(installed));
    EXPECT_TRUE(testsupport::IsPrivateFile(QDir(installed).filePath("300.html")));

    EXPECT_EQ(shared::InstallHelpBook(shipped, installed), "");  // the same book again
    EXPECT_EQ(ReadAll(QDir(installed).filePath("index.html")), "contents v1");

    // A new book replaces the old one whole: pages it dropped are gone.
    QFile::remove(QDir(shipped).filePath("300.html"));
    WriteText(QDir(shipped).filePath("index.html"), "contents v2");
    EXPECT_EQ(shared::InstallHelpBook(shipped, installed), "");
    EXPECT_EQ(ReadAll(QDir(installed).filePath("index.html")), "contents v2");
    EXPECT_FALSE(QFileInfo::exists(QDir(installed).filePath("300.html")));
    EXPECT_EQ(QDir(dir.filePath("home")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"SERVICE.help"});
}

} // namespace
