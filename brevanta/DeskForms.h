#pragma once
// The forms Brevanta's commands open, each made when its command runs with
// the main window as owner: the search, the grid printout, the marking grid
// and the multiple statements, the processing forms, the amortization
// schedule, the coupons and the one-loan statement, the notes, the ledger
// card with its printout, and the payoff worksheet with its hand-off. A
// command whose form is not given stays disabled.
#include "brevanta/BrevantaProtocol.h"

#include <functional>

class QWidget;
class TdmLOANS;
struct MainVariables;
namespace forms { class Application; }
namespace shell { class Launcher; }

namespace brevanta {

class TdmLOANSAdditions;

struct DeskParts {
    forms::Application& app;
    TdmLOANS& dm;
    TdmLOANSAdditions& data;
    MainVariables& vars;
    std::function<QWidget*()> owner;  // the main window, once it is there
    shell::Launcher* launcher = nullptr;  // starts the e-mail program; none: no hand-off
};

void AddDeskForms(BrevantaForms& forms, const DeskParts& parts);

} // namespace brevanta
