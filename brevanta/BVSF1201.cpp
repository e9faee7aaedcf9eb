/*
 * Gives the shared balance editor a factory for the borrower view.
 */
#include "brevanta/BVSF1201.h"

#include "brevanta/BVSF0401.h"

namespace brevanta {

TfmBVSF1201::TfmBVSF1201(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmBALANCES(app, dm, vars, parent, [&app, &dm, &vars](QWidget* over) -> std::unique_ptr<TfmReportForm> {
          // app, dm and vars are captured by reference and must outlive the form.
          return forms::CreateForm<TvfBVSF0401>(app, dm, vars, over);
      }) {
    setObjectName(QStringLiteral("fmBVSF1201"));
}

} // namespace brevanta
