#pragma once
// TfmBVSF0501 ("Display/Update Notes/Comments"): service's note editor for
// the desk's current loan on AuxiliaryDate, with its labels dlLoan,
// dlCommentDate and dlBorrower, the entries deEmployeeID, deFollowupDate and
// deComments before the buttons in tab order, and COMMENT through dbComment.
// "View All Notes/Comments" previews TrfBVSF0502. The main window owns the
// transaction and shows it again after a refused entry, with the text kept.
#include "service/COMMENTS02.h"

namespace brevanta {

class TfmBVSF0501 : public TfmCOMMENTS02 {
    Q_OBJECT
public:
    TfmBVSF0501(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    std::unique_ptr<TfmReportForm> NotesReport() override;

private:
    TdmLOANS& dm_;
    MainVariables& vars_;
};

} // namespace brevanta
