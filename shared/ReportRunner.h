#pragma once
// TfmReportRunner: the base of the forms that print a named report of the
// report project ("ReportWriter.rav" in the installation folder) while they
// are created: the heir's queries are opened, the project is opened, the
// report is executed (the engine asks "Output Options" and prints, previews
// or writes a PDF file) and the project is closed. The caller frees the form
// at once; it is never shown.
//
//   class TfmCOLLECTION01 : public TfmReportRunner {
//       TfmCOLLECTION01(...) : TfmReportRunner(app, "Delinquent10DayNotice",
//                              "Print Delinquent Payment  -  10 Day Notice", parent) {
//           Connect("quDelinquent10DayNotice", quDelinquent10DayNotice);
//           OnOpenQueries = [this] { ... set parameters, open ... };
//       }
//   };
//   forms::CreateForm<TfmCOLLECTION01>(...);   // prints while created
#include "platform/db/Database.h"
#include "platform/forms/Form.h"
#include "platform/report/DataSetCursor.h"
#include "platform/reportproject/Project.h"
#include "platform/reportproject/Runner.h"

#include <functional>
#include <memory>
#include <vector>

namespace db { class DataSet; }

class TfmReportRunner : public forms::Form {
    Q_OBJECT
public:
    // The caption begins with "Print"; the project is the installation
    // folder's (the application's, else the configured one).
    TfmReportRunner(forms::Application& app, QString reportName, const QString& caption,
                    QWidget* parent = nullptr, const QString& name = {});
    ~TfmReportRunner() override;

    rave::Project RvProject;
    rave::Runner RvSystem{RvProject};

    // "quDelinquent10DayNotice" -> "RvDSDelinquent10DayNotice".
    static QString ConnectionName(const QString& queryName);
    // Serves the data set to the project's reports under the connection named
    // after the query; its rows and fields, calculated and lookup ones too.
    void Connect(const QString& queryName, db::DataSet& dataSet);
    // The same under a connection of another name (quMailingLabels serves
    // RvDSCustomerMailingLabels).
    void ConnectAs(const QString& connectionName, db::DataSet& dataSet);

    // Opens the heir's queries with their parameters before the report runs.
    std::function<void()> OnOpenQueries;
    // Closes them afterwards (also after an error).
    std::function<void()> OnCloseQueries;
    // A report without pages says "Nothing to print", captioned with its
    // title; off where the caller has its own word for it.
    bool SayNothingToPrint = true;

    const QString& ReportName() const { return reportName_; }
    // Whether the report was output (false: left at "Output Options", or no pages).
    bool Printed() const { return printed_; }

    void FormCreate();

private:
    QString reportName_;
    db::ReportPasses passes_;
    std::vector<std::unique_ptr<report::DataSetCursor>> cursors_;
    bool printed_ = false;
};
