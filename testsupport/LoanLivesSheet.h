#pragma once
// The spreadsheet reference of the money tests, as the set-up of the ctest
// fixture loan_lives_sheet left it: server/engine/tests/fixtures/
// loan-lives.fods converted to CSV by LibreOffice (cmake/ConvertSheet.cmake),
// one figure a line, its name and the value the spreadsheet worked out.
// Suites named in loans_add_test(SHEET_SUITES) find it at
// $LOANS_LOAN_LIVES_CSV.
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace testsupport {

class LoanLivesSheet {
public:
    LoanLivesSheet()
    {
        const QString path = qEnvironmentVariable("LOANS_LOAN_LIVES_CSV");
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "no spreadsheet reference at LOANS_LOAN_LIVES_CSV (\"" << path.toStdString()
                          << "\"): run the suite through ctest, whose fixture loan_lives_sheet converts it";
            return;
        }
        while (!file.atEnd()) {
            const QStringList cells = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
            if (cells.size() >= 2) values_[cells[0]] = cells[1];
        }
    }
    // The figure NAME; a missing or unreadable one fails the test.
    double operator[](const QString& name) const
    {
        const auto it = values_.find(name);
        bool ok = false;
        const double value = it == values_.end() ? 0.0 : it->second.toDouble(&ok);
        if (!ok) ADD_FAILURE() << "the spreadsheet reference has no figure " << name.toStdString();
        return value;
    }

private:
    std::map<QString, QString> values_;
};

} // namespace testsupport
