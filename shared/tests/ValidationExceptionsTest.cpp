// Typed text that does not convert becomes the field's validation exception;
// other errors pass through unchanged.
#include "shared/ValidationExceptions.h"

#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

TEST(ConvertOrRaise, AConversionErrorBecomesTheFieldsException)
{
    try {
        ConvertOrRaise<EInvalidDate>("Invalid Birth Date", [] { return text::StrToDate("13/45/2005"); });
        FAIL() << "no exception";
    } catch (const EInvalidDate& e) {
        EXPECT_EQ(e.Message().toStdString(), "Invalid Birth Date");
    }
    EXPECT_THROW(ConvertOrRaise<EInvalidAmount>("Invalid Appraised Value",
                                                [] { return text::StrToFloat("12,5x"); }),
                 EInvalidAmount);
    // Plain descendants of the base exception, as the default error box expects.
    static_assert(std::is_base_of_v<text::Exception, EInvalidMonth>);
}

TEST(ConvertOrRaise, AGoodValueAndOtherErrorsPassThrough)
{
    EXPECT_EQ(ConvertOrRaise<EInvalidDate>("Invalid Note Date",
                                           [] { return text::StrToDate("02/29/2004"); }),
              QDate(2004, 2, 29));
    EXPECT_THROW(ConvertOrRaise<EInvalidPhase>("Invalid Payment Schedule Phase",
                                               []() -> int { throw std::logic_error("other"); }),
                 std::logic_error);
}

} // namespace
