#pragma once
// The pieces every view command shares: the member of a family for the kind
// its dialog recorded, and the preview of a report member.
#include "platform/forms/Form.h"
#include "shared/reportform.h"

#include <QChar>
#include <memory>

class TdmLOANS;

namespace views {

// '0' all, '1' one loan, '2' the number, '3' the last name; none for any
// other kind (EXIT).
template <class All, class ByLoan, class ByNumber, class ByName, class Vars>
std::unique_ptr<forms::Form> ViewMember(QChar kind, forms::Application& app, TdmLOANS& dm, Vars& vars,
                                        QWidget* parent) {
    switch (kind.toLatin1()) {
    case '0': return forms::CreateForm<All>(app, dm, vars, parent);
    case '1': return forms::CreateForm<ByLoan>(app, dm, vars, parent);
    case '2': return forms::CreateForm<ByNumber>(app, dm, vars, parent);
    case '3': return forms::CreateForm<ByName>(app, dm, vars, parent);
    default: return nullptr;
    }
}

inline void ViewPreview(forms::Form& member) { static_cast<TfmReportForm&>(member).Preview(); }

} // namespace views
