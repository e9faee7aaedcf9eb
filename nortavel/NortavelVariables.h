#pragma once
// Nortavel's shared variables: the main program's set under the same names
// (InterestDayBasis is put at 365 by the main form's create handler) plus
// the address of the mail a mailer offers.
#include "platform/text/ShortString.h"
#include "shared/MainVariables.h"

namespace nortavel {

struct NortavelVariables : MainVariables {
    ShortString<40> RecipientEmail;
};

} // namespace nortavel
