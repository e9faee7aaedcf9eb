/*
 * Turns a program's file name into a path inside one fixed folder and starts that file detached.
 * Start gets the path from ProgramPath and checks the file and the working folder first, so that
 * each refusal has its own reason. Both outcomes set the error text: a reason on failure, nothing
 * on success.
 */
#include "platform/shell/ProcessLauncher.h"
#include "platform/text/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace shell {

QString ProcessLauncher::ProgramFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("LOANS_BIN");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // applicationDirPath needs an application object; without one the link to the running
    // executable gives the folder.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

ProcessLauncher::ProcessLauncher(const QString& programFolder)
    : folder_(QDir(programFolder).absolutePath())
{
}

QString ProcessLauncher::ProgramPath(const QString& program) const
{
    // Lowering comes first so that the suffix test also catches ".EXE". A bare ".exe" ends up
    // empty and is refused below.
    QString name = program.trimmed().toLower();
    if (name.endsWith(QStringLiteral(".exe")))
        name.chop(4);
    // Only a bare file name: the name must not lead out of the program folder.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\'))
        return {};
    return QDir(folder_).filePath(name);
}

bool ProcessLauncher::Start(const QString& program, const QString& workingFolder)
{
    auto fail = [&](const QString& why) {
        SetErrorText(QStringLiteral("Cannot start %1: %2").arg(program, why));
        return false;
    };
    const QString path = ProgramPath(program);
    if (path.isEmpty())
        return fail(QStringLiteral("not a program file name"));
    const QFileInfo file(path);
    if (!file.exists())
        return fail(QStringLiteral("%1 was not found").arg(path));
    // A folder can carry the execute permission too, hence the test for a plain file.
    if (!file.isFile() || !file.isExecutable())
        return fail(QStringLiteral("%1 is not executable").arg(path));
    if (!workingFolder.isEmpty() && !QFileInfo(workingFolder).isDir())
        return fail(QStringLiteral("the working folder %1 does not exist").arg(workingFolder));

    QProcess process;
    process.setProgram(path);
    process.setArguments({});
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    bool started = false;
    {
        const text::UserUmask usersOwn;  // the program started makes its files as the user's settings say
        started = process.startDetached();
    }
    if (!started) return fail(process.errorString());
    SetErrorText({});
    return true;
}

} // namespace shell
