#pragma once
// An installation with the shipped report project and a few loans (the
// reports' fixture), Nortavel's variables, a recording mail API and the
// request file written as the requesting programs write it.
#include "nortavel/NortavelForm.h"
#include "platform/mail/RecordingBinding.h"
#include "service/reports/tests/ReportsFixture.h"

#include <QProcess>

class NortavelFixture : public ReportsFixture {
public:
    nortavel::MailerContext Context() { return {app, dm(), nvars, *binding}; }

    // EMAIL.TXT with LINES, each followed by CR LF.
    void WriteRequests(const QStringList& lines) {
        QFile f(RequestFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& line : lines) f.write(line.toLatin1() + "\r\n");
    }
    // The whole run of the main form over the request file.
    void RunNortavel(std::vector<nortavel::DispatchEntry> dispatch = nortavel::NortavelDispatch()) {
        nortavel::TfmNortavelForm form(app, dm(), nvars, *binding, nullptr, std::move(dispatch));
        form.DoCreate();
    }
    // The run closed the connection; the next run (or a look at the rows) opens it again.
    void Reconnect() {
        if (!dm().dbLOANS.Connected()) dm().dbLOANS.Open();
    }
    QString InstallationFile(const QString& name) const { return QDir(app.InstallationFolder).filePath(name); }
    static QString PdfText(const QString& path) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The shipped project without REPORT.
    void DropReport(const QString& report) {
        const QString path = InstallationFile(QStringLiteral("ReportWriter.rav"));
        QStringList kept;
        bool skipping = false;
        for (const QString& line : QString::fromUtf8(Read(path)).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("report "))) skipping = line == QStringLiteral("report \"%1\"").arg(report);
            if (!skipping) kept << line;
        }
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(kept.join(QLatin1Char('\n')).toUtf8());
    }

    nortavel::NortavelVariables nvars;
    std::unique_ptr<mail::MapiBinding> binding = std::make_unique<mail::RecordingBinding>();
    mail::RecordingBinding& Recorded() { return static_cast<mail::RecordingBinding&>(*binding); }
};
