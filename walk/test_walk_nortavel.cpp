// Nortavel on a real screen over one request line of each type, with a
// stand-in compose command: every window it opens looked at and left by Esc
// (the payoff worksheet's fee dialog), each message box by Enter; the
// request file gone at the end and the stand-in handed the mails.
#include "WalkFixture.h"

#include "nortavel/StartUp.h"
#include "platform/db/Query.h"

#include <QSettings>

namespace {

class NortavelWalk : public WalkTest {};

TEST_F(NortavelWalk, OneRequestLineOfEachType) {
    StoreLoan(*fresh->dm, "5001", "LEE");
    fresh->dm->dbLOANS.ExecSQL("update LOANS set EMAIL = ? where LOAN = ?", {"ann@example.com", "5001"});
    const QString folder = fresh->folder.path();
    const QString compose = folder + "/compose";
    {
        QFile script(compose);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        QTextStream(&script) << "#!/bin/sh\necho \"$*\" >> \"" << folder << "/composed.txt\"\n";
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        QSettings ini(folder + "/loans.ini", QSettings::IniFormat);
        ini.setValue("Mail/compose", compose);
    }
    const QString day = app.Clock.Today().toString("MM/dd/yyyy");
    {
        QFile requests(folder + "/EMAIL.TXT");
        ASSERT_TRUE(requests.open(QIODevice::WriteOnly));
        for (char type = '1'; type <= '7'; ++type)
            requests.write(QString("5001      %1%2%2\r\n").arg(QChar(type)).arg(day).toLatin1());
    }
    walk->RunCommand("Nortavel", [&] {
        parts = shared::StartProgram(app, folder, QString(), nortavel::CreateNortavel, nortavel::NortavelSettings);
    });
    walk->RunCommand("Nortavel (end)", [] {});
    parts.reset();
    Report();
    EXPECT_FALSE(QFile::exists(folder + "/EMAIL.TXT"));
    QFile composed(folder + "/composed.txt");
    EXPECT_TRUE(composed.open(QIODevice::ReadOnly)) << "the compose command was never run";
    EXPECT_TRUE(composed.readAll().contains("ann@example.com"));
}

} // namespace
