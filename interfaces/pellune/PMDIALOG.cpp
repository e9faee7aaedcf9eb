/*
 * Adds an export to a date range dialog: OK creates the file form only when CheckedDates accepts
 * the dates, and ends the program either way.
 */
#include "interfaces/pellune/PMDIALOG.h"

#include "interfaces/pellune/PMDATA.h"
#include "interfaces/pellune/PMFILE.h"
#include "platform/forms/Button.h"
#include "platform/forms/Label.h"

namespace pellune {

TPMFORM::TPMFORM(forms::Application& app, TPMDataModule& dm, const interfaces::Clock& clock, QWidget* parent)
    : interfaces::DateRangeExportDialog(app, &dm.dbLOANS, QStringLiteral("PMFORM"), QStringLiteral("Pellune"), clock,
                                        {{QStringLiteral("laNoteDateRange"), QStringLiteral("Note Date Range:")}},
                                        {}, parent),
      dm_(dm)
{
    // The base class makes this label from the list passed above, so the name must match the one
    // given there.
    laNoteDateRange = FindChild<forms::Label>(QStringLiteral("laNoteDateRange"));
    OKBtn->OnClick = [this] { OKBtnClick(); };
}

void TPMFORM::OKBtnClick()
{
    interfaces::DateRange range;
    if (CheckedDates(range)) {
        TQRFILEFORM fileForm(App(), dm_.dbLOANS, *this);
        fileForm.DoCreate();
    }
    EndProgram();
}

} // namespace pellune
