/*
 * Turns a help file and a context number into a page on disk and hands its URL to the opener.
 * ShowContext sets the error text on every path, so it describes the latest call.
 */
#include "platform/help/DesktopHelpViewer.h"

#include "platform/text/PrivateFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace help {

DesktopHelpViewer::DesktopHelpViewer(UrlOpener open)
    : open_(open ? std::move(open) : UrlOpener([](const QUrl& url) {
                const text::UserUmask usersOwn;  // the browser is the user's program
                return QDesktopServices::openUrl(url);
            }))
{
}

QString DesktopHelpViewer::BookFolder(const QString& helpFile)
{
    const QFileInfo file(helpFile);
    // Only the last extension is dropped: "/x/A.B.HLP" gives "/x/A.B.help".
    return QDir(file.absolutePath()).filePath(file.completeBaseName() + QStringLiteral(".help"));
}

QString DesktopHelpViewer::PagePath(const QString& helpFile, int context)
{
    const QDir book(BookFolder(helpFile));
    // Zero and negative numbers go straight to the contents page.
    if (context > 0) {
        const QString page = book.filePath(QStringLiteral("%1.html").arg(context));
        if (QFileInfo(page).isFile())
            return page;
    }
    const QString index = book.filePath(QStringLiteral("index.html"));
    return QFileInfo(index).isFile() ? index : QString();
}

void DesktopHelpViewer::ShowContext(const QString& helpFile, int context)
{
    const QString page = PagePath(helpFile, context);
    if (page.isEmpty()) {
        SetErrorText(QStringLiteral("Cannot find the help file %1 (no help book %2).")
                         .arg(helpFile, QDir::toNativeSeparators(BookFolder(helpFile))));
        return;
    }
    // A page that exists can still fail here, when the opener returns false.
    if (!open_(QUrl::fromLocalFile(page))) {
        SetErrorText(QStringLiteral("Cannot open the help page %1.").arg(page));
        return;
    }
    SetErrorText({});
}

} // namespace help
