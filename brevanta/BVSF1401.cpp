/*
 * Supplies the statements dialog with its name and with a factory for the form that prints.
 */
#include "brevanta/BVSF1401.h"

#include "brevanta/BVSF1402.h"

namespace brevanta {

TfmBVSF1401::TfmBVSF1401(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmBILLING01DIALOG(
          app, vars,
          [&app, &dm, &vars, this]() -> std::unique_ptr<forms::Form> {
              // The captured this is not yet a finished dialog while the base is being built, so
              // the factory may run only afterwards.
              return forms::CreateForm<TfmBVSF1402>(app, dm, vars, this);
          },
          parent, [] {
              StatementDialogTexts texts;
              texts.name = QStringLiteral("fmBVSF1401");
              return texts;
          }()) {}

} // namespace brevanta
