/*
 * Walks from a control up through its parents to the nearest EventHost and runs the handler there;
 * without a host it runs the handler itself and turns an exception into a warning and a false
 * result.
 */
#include "platform/forms/EventHost.h"

#include <QDebug>
#include <QObject>
#include <exception>

namespace forms {

EventHost* HostOf(const QObject* source)
{
    for (auto* o = const_cast<QObject*>(source); o; o = o->parent())
        if (auto* host = dynamic_cast<EventHost*>(o)) return host;
    return nullptr;
}

bool Dispatch(const QObject* source, const std::function<void()>& handler)
{
    // An event with no handler counts as one that ended normally.
    if (!handler) return true;
    if (auto* host = HostOf(source)) return host->RunHandler(handler);
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        qWarning("Unhandled error in an event without a form: %s", error.what());
    } catch (...) {
        qWarning("Unhandled error in an event without a form");
    }
    return false;
}

} // namespace forms
