#pragma once
// The dialog of the date-range exports (Kestrum, Pellune): a begin and an end
// date preset to today, the lines that say what the export writes, OK
// (default, closing with OK) and Cancel. Shown modally from its own create
// handler; every way out ends the program. OK reads the dates with the
// suite's date-box rules: text that is no date raises EInvalidDate naming the
// box, an end date before the begin date is refused under "Invalid" (equal
// dates pass).
#include "interfaces/common/InterfaceClock.h"
#include "interfaces/common/InterfaceProgram.h"

#include <QDate>
#include <QString>
#include <vector>

namespace forms {
class Button;
class Edit;
class Label;
}

namespace interfaces {

// A line of text on the dialog: the label's name and its text.
struct DialogText {
    QString name;
    QString text;
};

struct DateRange {
    QDate begin;
    QDate end;
};

class DateRangeExportDialog : public InterfaceDialog {
    Q_OBJECT
public:
    // HEADINGS stand above the two dates, NOTES below them.
    DateRangeExportDialog(forms::Application& app, db::Database* database, const QString& name,
                          const QString& caption, const Clock& clock, const std::vector<DialogText>& headings,
                          const std::vector<DialogText>& notes, QWidget* parent = nullptr);

    forms::Label* laBeginDate = nullptr;
    forms::Edit* deBeginDate = nullptr;
    forms::Label* laEndDate = nullptr;
    forms::Edit* deEndDate = nullptr;
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;

    // Today as "mm/dd/yyyy" into both boxes, then the dialog shown modally:
    // the program's work happens while it is open.
    void FormCreate();
    void CancelBtnClick();
    void FormClose(forms::CloseAction& action);

    // The two boxes converted; throws EInvalidDate "Invalid Begin Date" or
    // "Invalid End Date".
    DateRange Dates() const;
    // Dates(), and false after the "End Date Prior To Begin Date" box when
    // the end lies before the begin.
    bool CheckedDates(DateRange& range);

private:
    const Clock& clock_;
};

} // namespace interfaces
