#include "shared/ReportRunner.h"

#include "platform/db/DataSet.h"
#include "platform/forms/Application.h"
#include "shared/reportform.h"

#include <QDir>
#include <exception>

TfmReportRunner::TfmReportRunner(forms::Application& app, QString reportName,
                                 const QString& caption, QWidget* parent, const QString& name)
    : forms::Form(app, parent, name), reportName_(std::move(reportName))
{
    SetCaption(caption);
    if (!app.InstallationFolder.isEmpty())
        RvProject.SetFileName(QDir(app.InstallationFolder).filePath(QStringLiteral("ReportWriter.rav")));
    // The engine's windows belong to the caller's window: this form never shows.
    RvSystem.SetParent(parent);
    // Receipts and letters go to the printer that printer setup chose.
    RvSystem.SetPrinter(&app.Printer());
    OnCreate = [this] { FormCreate(); };
}

TfmReportRunner::~TfmReportRunner() = default;

QString TfmReportRunner::ConnectionName(const QString& queryName)
{
    const QString bare = queryName.startsWith(QLatin1String("qu")) ? queryName.mid(2) : queryName;
    return QStringLiteral("RvDS") + bare;
}

void TfmReportRunner::Connect(const QString& queryName, db::DataSet& dataSet)
{
    ConnectAs(ConnectionName(queryName), dataSet);
}

void TfmReportRunner::ConnectAs(const QString& connectionName, db::DataSet& dataSet)
{
    // The report walks it once, start to end: its rows are not held whole,
    // nor the pages they come from (db::ReportPass, until the form ends).
    dataSet.SetForwardOnly(true);
    passes_.Hold(dataSet.GetDatabase());
    cursors_.push_back(std::make_unique<report::DataSetCursor>(dataSet));
    RvSystem.SetConnection(connectionName, cursors_.back().get());
}

void TfmReportRunner::FormCreate()
{
    // Whatever happens while the report runs, the queries and the project end closed.
    struct Closing {
        TfmReportRunner& form;
        ~Closing() noexcept(false)
        {
            form.RvProject.Close();
            if (!form.OnCloseQueries) return;
            if (std::uncaught_exceptions() == 0) {
                form.OnCloseQueries();
                return;
            }
            try {
                form.OnCloseQueries();
            } catch (...) {
                // The error that is leaving is the one to report.
            }
        }
    } closing{*this};

    if (OnOpenQueries) OnOpenQueries();
    RvProject.Open();
    printed_ = RvSystem.Execute(reportName_);
    if (!printed_ && RvSystem.NothingToPrint() && SayNothingToPrint) {
        const QString title = RvProject.ReportByName(reportName_).layout.title;
        reports::SayNothingToPrint(this, title.isEmpty() ? reportName_ : title);
    }
}
