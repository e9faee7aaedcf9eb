#pragma once
// The forms Brevanta's commands open, each made when its command runs with
// the main window as owner: the search, the grid printout, the marking grid
// and the multiple statements, the processing forms, the amortization
// schedule, the coupons and the one-loan statement. A command whose form is
// not given stays disabled.
#include "brevanta/BrevantaProtocol.h"

#include <functional>

class QWidget;
class TdmLOANS;
struct MainVariables;
namespace forms { class Application; }

namespace brevanta {

class TdmLOANSAdditions;

struct DeskParts {
    forms::Application& app;
    TdmLOANS& dm;
    TdmLOANSAdditions& data;
    MainVariables& vars;
    std::function<QWidget*()> owner;  // the main window, once it is there
};

void AddDeskForms(BrevantaForms& forms, const DeskParts& parts);

} // namespace brevanta
