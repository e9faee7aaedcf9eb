#pragma once
// The modes the writers must leave, whatever the umask: files 0600, folders
// 0700. Tests run the writers under a umask that would leave them open to
// others (UmaskScope), then check.
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace testsupport {

// The process umask set to MASK while it lives.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask = 022) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t previous_;
};

inline ::testing::AssertionResult HasMode(const QString& path, mode_t wanted)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return ::testing::AssertionFailure() << path.toStdString() << " is not there";
    const mode_t mode = info.st_mode & 07777;
    if (mode == wanted) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " has mode 0" << std::oct << mode << ", not 0"
                                         << wanted;
}

// The file at PATH is its owner's only (0600).
inline ::testing::AssertionResult IsPrivateFile(const QString& path) { return HasMode(path, 0600); }
// The folder at PATH is its owner's only (0700).
inline ::testing::AssertionResult IsPrivateFolder(const QString& path) { return HasMode(path, 0700); }

} // namespace testsupport
