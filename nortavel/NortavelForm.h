#pragma once
// TfmNortavelForm: Nortavel's main form. Its create handler does the whole
// run: every line of "EMAIL.TXT" in the installation folder goes, in turn,
// to the form of its request type (the dispatch table), with the data
// module's tables that form uses opened around it, and leaves the file once
// handled (the file rewritten without it); after the last the request file
// is deleted and the database connection closed, which ends the program.
#include "nortavel/Mailer.h"

#include <vector>

namespace db { class Table; }

namespace nortavel {

// What a request line carries, read into VARS by its fixed columns: 1-10
// SelectedLoan as it stands, 11 the type, 12-13 SelectedRateIndex, 12-21
// RangeBeginDate (not for type "7"), 22-31 RangeEndDate, and for type "2"
// SelectedPayoffDate. A longer line is cut at 31, a shorter one padded with
// blanks. A date that does not convert raises text::EConvertError.
QChar ReadRequestLine(const QString& line, NortavelVariables& vars);

// One row of the dispatch: the tables opened for the request type, in their
// order, and the creation (and release) of its form.
struct DispatchEntry {
    QChar type;
    std::vector<db::Table TdmLOANS::*> tables;
    std::function<void(MailerContext, QWidget* owner)> run;
};
// Types "1" to "7" and their forms.
std::vector<DispatchEntry> NortavelDispatch();

class TfmNortavelForm : public forms::Form {
    Q_OBJECT
public:
    TfmNortavelForm(forms::Application& app, TdmLOANS& dm, NortavelVariables& vars, mail::MapiBinding& binding,
                    QWidget* parent = nullptr, std::vector<DispatchEntry> dispatch = NortavelDispatch());

    void FormCreate();

    // For tests: true for line NUMBER (from 1) ends the run as a kill would,
    // right after that line's form, before anything else is done.
    std::function<bool(int number)> KilledAfterLine;

private:
    void Dispatch(QChar type);

    MailerContext context_;
    std::vector<DispatchEntry> dispatch_;
};

} // namespace nortavel
