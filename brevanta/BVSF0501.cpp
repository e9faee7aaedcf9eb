/*
 * Names and captions the shared note editor and gives it the desk's own notes report.
 */
#include "brevanta/BVSF0501.h"

#include "brevanta/BVSF0502.h"

namespace brevanta {

TfmBVSF0501::TfmBVSF0501(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmCOMMENTS02(app, dm, vars,
                    {QStringLiteral("fmBVSF0501"), QStringLiteral("Display/Update Notes/Comments")}, parent),
      dm_(dm),
      vars_(vars) {}

// Creates a new report on each call; the caller owns it, with this form passed as parent.
std::unique_ptr<TfmReportForm> TfmBVSF0501::NotesReport() {
    return forms::CreateForm<TrfBVSF0502>(App(), dm_, vars_, this);
}

} // namespace brevanta
