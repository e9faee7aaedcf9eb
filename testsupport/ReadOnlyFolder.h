#pragma once
// A folder that refuses new files while the object lives, for tests of saves
// that must fail and leave the old file whole: its mode made read-only, and
// where the tests run as root (whom modes do not stop) the immutable
// attribute as well. Holds() tells whether the folder really refuses; a test
// skips when it cannot be made so here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace testsupport {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : folder_(std::move(folder))
    {
        permissions_ = QFile::permissions(folder_);
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (!Refuses()) immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        QFile::setPermissions(folder_, permissions_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Holds() const { return Refuses(); }

private:
    bool Refuses() const
    {
        QFile probe(QDir(folder_).filePath(QStringLiteral(".write-probe")));
        if (!probe.open(QIODevice::WriteOnly)) return true;
        probe.close();
        probe.remove();
        return false;
    }

    QString folder_;
    QFileDevice::Permissions permissions_;
    bool immutable_ = false;
};

} // namespace testsupport
