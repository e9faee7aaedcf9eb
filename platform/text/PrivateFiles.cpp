#include "platform/text/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace text {
namespace {

constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The user's umask, as it was before UsePrivateUmask first ran.
bool privateUmaskSet = false;
mode_t usersOwnUmask = 0;

} // namespace

bool MakePrivate(QFileDevice& file) { return file.setPermissions(kPrivateFile); }

bool MakePrivate(const QString& path) { return QFile::setPermissions(path, kPrivateFile); }

bool MakePrivateFolder(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(absolute).isDir()) return true;
    // The folders to make, from the first missing one down.
    QStringList missing;
    QString at = absolute;
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        if (up == at) break;
        at = up;
    }
    for (const QString& path : missing) {
        // Made with the mode itself (then set again, past the umask): never
        // open to others even for a moment.
        if (!QDir().mkdir(path, kPrivateFolder) && !QFileInfo(path).isDir()) return false;
        QFile::setPermissions(path, kPrivateFolder);
    }
    return QFileInfo(absolute).isDir();
}

void UsePrivateUmask()
{
    const mode_t before = ::umask(077);
    if (!privateUmaskSet) {
        usersOwnUmask = before;
        privateUmaskSet = true;
    }
}

UserUmask::UserUmask() : previous_(privateUmaskSet ? ::umask(usersOwnUmask) : 0) {}

UserUmask::~UserUmask()
{
    if (privateUmaskSet) ::umask(static_cast<mode_t>(previous_));
}

} // namespace text
