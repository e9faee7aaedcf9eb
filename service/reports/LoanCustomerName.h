#pragma once
// CUSTOMERNAME of a report's rows, made from the FIRSTNAME and LASTNAME its
// own query reads, as the loans table makes its CUSTOMERNAME (first and last
// name, cut to 36 characters). A lookup into the loans table instead asks
// the database once for every loan printed, since each loan is a new key.
// Null names (a row whose loan is gone, read through an outer join) give an
// empty name, as the lookup that finds no loan does.
#include "shared/NameAddress.h"

namespace reports {

inline void AddLoanCustomerName(db::DataSet& rows)
{
    names::AddNameAndAddressFields(rows, {.form = names::NameForm::Plain, .nameWidth = 36});
}

} // namespace reports
