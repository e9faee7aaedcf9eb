#pragma once
// The real help viewer. A help file is an HTML book beside it: for
// "<folder>/SERVICE.HLP" the folder "<folder>/SERVICE.help/" with one page
// per context, "<context>.html", and "index.html" for context 0 and for any
// context without a page of its own. The page opens in the desktop's browser.
#include <QUrl>
#include <functional>

#include "platform/help/HelpViewer.h"

namespace help {

class DesktopHelpViewer : public HelpViewer {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // `open` defaults to QDesktopServices::openUrl.
    explicit DesktopHelpViewer(UrlOpener open = {});

    void ShowContext(const QString& helpFile, int context) override;

    // The page ShowContext opens, or an empty string when the book is missing.
    static QString PagePath(const QString& helpFile, int context);
    static QString BookFolder(const QString& helpFile);

private:
    UrlOpener open_;
};

} // namespace help
