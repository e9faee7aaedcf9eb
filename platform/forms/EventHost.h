#pragma once
// Where a control's event handler runs: the form or main window it sits on.
// The host runs it through the application's guard and, for a form, applies
// the modal result the handler left once the outermost handler is done.
#include <functional>

class QObject;

namespace forms {

class Application;

class EventHost {
public:
    virtual ~EventHost() = default;
    virtual Application& App() const = 0;
    // True when the handler ended normally.
    virtual bool RunHandler(const std::function<void()>& handler) = 0;
};

// The nearest host among SOURCE and its parents, or nullptr.
EventHost* HostOf(const QObject* source);

// Runs HANDLER for an event of SOURCE through its host's guard. A control on
// no form still never lets an exception escape into Qt's event loop.
bool Dispatch(const QObject* source, const std::function<void()>& handler);

} // namespace forms
