/*
 * Runs the desktop viewer on a real temporary folder but with an opener that only notes the URL,
 * so no browser starts. Each test then compares the noted URLs and the viewer's error text. The
 * recording viewer is checked last, through the base interface.
 */
#include "platform/help/DesktopHelpViewer.h"
#include "platform/help/RecordingHelpViewer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using help::DesktopHelpViewer;

// An installation folder with "SERVICE.HLP"'s book: the contents and page 300.
class DesktopHelpViewerTest : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from it, and members are initialised in
    // this order. The folder is removed with the fixture.
    QTemporaryDir home;
    QString helpFile = home.filePath("SERVICE.HLP");
    QString book = home.filePath("SERVICE.help");
    QList<QUrl> opened;
    bool openSucceeds = true;
    // Reads openSucceeds at each call, so a test can make a later open fail.
    DesktopHelpViewer viewer{[this](const QUrl& url) {
        opened.append(url);
        return openSucceeds;
    }};

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(book);
        for (const char* page : {"index.html", "300.html"}) {
            QFile f(book + "/" + page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<html></html>");
        }
    }
};

TEST_F(DesktopHelpViewerTest, OpensThePageOfTheContextElseTheContents)
{
    // 4000 has no page in the book and -1 is not a valid page number, so both fall back to the
    // contents.
    const struct {
        int context;
        const char* page;
    } cases[] = {{0, "index.html"}, {300, "300.html"}, {4000, "index.html"}, {-1, "index.html"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        opened.clear();
        viewer.ShowContext(helpFile, c.context);
        EXPECT_TRUE(viewer.ErrorText().isEmpty()) << viewer.ErrorText().toStdString();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(book + "/" + c.page));
    }
}

TEST_F(DesktopHelpViewerTest, MissingBookOrFailedOpenGivesAnErrorText)
{
    viewer.ShowContext(home.filePath("BREVANTA.HLP"), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(viewer.ErrorText().contains("BREVANTA.HLP")) << viewer.ErrorText().toStdString();

    QFile::remove(book + "/index.html");
    // Context 100 has no page and the contents page is gone, so nothing is left to fall back on.
    viewer.ShowContext(helpFile, 100);
    EXPECT_TRUE(opened.isEmpty()) << "a book without its contents page is missing";
    EXPECT_TRUE(viewer.ErrorText().contains("SERVICE.HLP"));

    // Page 300 is still there, and a context with its own page does not need the contents.
    viewer.ShowContext(helpFile, 300);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(viewer.ErrorText().isEmpty()) << "a success clears the last error";

    openSucceeds = false;
    viewer.ShowContext(helpFile, 300);
    // The page was found and only the opener refused, so the text names the page and not the help
    // file.
    EXPECT_TRUE(viewer.ErrorText().contains("300.html"));
}

TEST(RecordingHelpViewer, RecordsEachRequest)
{
    help::RecordingHelpViewer viewer;
    help::HelpViewer& asViewer = viewer;
    asViewer.ShowContext("/loans/SERVICE.HLP", 0);
    asViewer.ShowContext("/loans/SERVICE.HLP", 4000);
    const QList<help::RecordingHelpViewer::Call> expected{{"/loans/SERVICE.HLP", 0}, {"/loans/SERVICE.HLP", 4000}};
    EXPECT_EQ(viewer.Calls(), expected);
    EXPECT_TRUE(viewer.ErrorText().isEmpty());
}

} // namespace
