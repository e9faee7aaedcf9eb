/*
 * Dresses the shared statements dialog in the desk's texts and tells it which form prints the
 * statement.
 */
#include "brevanta/BVSF0800.h"

#include "brevanta/BVSF0801.h"

namespace brevanta {

namespace {

StatementDialogTexts Bvsf0800Texts() {
    StatementDialogTexts texts;
    texts.name = QStringLiteral("fmBVSF0800");
    texts.caption = QStringLiteral("Customer Statement");
    texts.emailCaption = QStringLiteral("Email Statement");
    texts.printCaption = QStringLiteral("Print Statement");
    texts.dayOrderMessage = QStringLiteral("End Billing Day Prior To Begin Billing Day");
    texts.dayLength = 2;
    // This is a count of days, not a calendar month: 30 days before 31 March is 1 March.
    texts.beginDaysBack = 30;
    return texts;
}

} // namespace

// The dialog receives a factory, not a finished form, because TfmBVSF0801 prints as it is created.
// The factory holds references, so app, dm and vars must outlive the dialog.
TfmBVSF0800::TfmBVSF0800(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmBILLING01DIALOG(
          app, vars,
          [&app, &dm, &vars, this]() -> std::unique_ptr<forms::Form> {
              return forms::CreateForm<TfmBVSF0801>(app, dm, vars, this);
          },
          parent, Bvsf0800Texts()) {}

} // namespace brevanta
