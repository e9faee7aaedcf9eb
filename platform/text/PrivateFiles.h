#pragma once
// Files that hold borrowers' data (social security numbers, bank accounts,
// password hashes) are their owner's only: each writer makes its files 0600
// and its folders 0700 itself, whatever the process umask. The programs also
// run under umask 077, for the files libraries write (SQLite's journal, a
// writer's temporaries); the programs they start get the user's own back.
#include <QString>

class QFileDevice;

namespace text {

// Makes FILE (open; a QSaveFile before its commit) readable and writable by
// its owner only. False when the file system refuses.
bool MakePrivate(QFileDevice& file);
// The same for the file at PATH.
bool MakePrivate(const QString& path);

// Makes FOLDER and any missing folder above it, each one made 0700; folders
// already there are left as they are. False when one cannot be made.
bool MakePrivateFolder(const QString& folder);

// Sets the process umask to 077, keeping the user's for the programs started later
// (UserUmask). Called once at a program's start.
void UsePrivateUmask();

// While it lives, the process umask is the user's own again: a program started
// meanwhile (a mail client, a browser, an interface program) creates its files
// as the user's settings say. Single-threaded use only, around the start.
class UserUmask {
public:
    UserUmask();
    ~UserUmask();
    UserUmask(const UserUmask&) = delete;
    UserUmask& operator=(const UserUmask&) = delete;

private:
    unsigned previous_;
};

} // namespace text
