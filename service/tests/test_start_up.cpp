// The start-up's connect step: service never makes a database of its own, so
// an installation without one, or a loans.ini naming a file that is not
// there, is refused with the file named.
#include "service/StartUp.h"

#include "server/Installation.h"
#include "platform/text/Exception.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using testing::HasSubstr;

namespace {

std::string Refusal(const QString& folder) {
    try {
        service::RequireLoanDatabase(folder);
    } catch (const text::Exception& e) {
        return e.Message().toStdString();
    }
    return "accepted";
}

TEST(StartUp, RefusesAnInstallationWithoutItsDatabaseNamingTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("loans.ini");

    EXPECT_THAT(Refusal(dir.path()), HasSubstr("has no loans.ini"));
    EXPECT_THAT(Refusal(dir.path()), HasSubstr("loansdb init"));
    EXPECT_FALSE(QFileInfo::exists(ini));

    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[LOANS]\ndriver=sqlite\ndatabase=LAONS.db\n");
    file.close();
    const std::string missing = Refusal(dir.path());
    EXPECT_THAT(missing, HasSubstr(dir.filePath("LAONS.db").toStdString()));
    EXPECT_THAT(missing, HasSubstr(("the setting database of " + ini).toStdString()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("LAONS.db")));

    QFile::remove(ini);
    server::InitialiseDatabase(dir.path(), "ADMIN", "Secret9");
    EXPECT_EQ(Refusal(dir.path()), "accepted");
}

} // namespace
