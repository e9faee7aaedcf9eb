/*
 * Gives the forms' clock a function that asks this clock for today when called.
 */
#include "interfaces/common/InterfaceClock.h"

#include "platform/forms/Application.h"

namespace interfaces {

void Clock::Drive(forms::Clock& formsClock) const
{
    formsClock.Set(std::function<QDate()>([this] { return Today(); }));
}

} // namespace interfaces
