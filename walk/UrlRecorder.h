#pragma once
// Stands in for the desktop's browser and mail client during a walk: what a
// help or mail command opens is a URL handed over and recorded, not a
// program started on the test's screen.
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace walk {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QStringList urls;
public slots:
    void Open(const QUrl& url) { urls << url.toString(); }
};

} // namespace walk
