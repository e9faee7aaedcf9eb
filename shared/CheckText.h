#pragma once
// What every check, distribution statement and Form 1099 of the suite prints
// the same way, written once: the pay line, the investor's name in its two
// rules, the investor's address lines and the tax year of the yearly forms.
#include "platform/text/Exception.h"

#include <QDate>
#include <QString>

namespace db { class DataSet; }

// A pay line of an amount whose cents do not fit a signed 32-bit integer:
// the check stops with this error (shown by the default error box) rather
// than print a wrong amount.
class EIntOverflow : public text::Exception {
public:
    using text::Exception::Exception;
};

namespace checks {

// The largest amount a pay line holds: 2,147,483,647 cents.
inline constexpr double kLargestPayLineAmount = 21474836.47;

// The amount in words for the pay line (40 characters): the whole dollars in
// digits, "**DOLLARS***AND****", the cents left in digits without a leading
// zero, "**CENTS**". The cents are the amount × 100 rounded half to even;
// beyond kLargestPayLineAmount either way raises EIntOverflow.
QString PayLine(double amount);

} // namespace checks

namespace names {

enum class InvestorNameRule {
    // The person's name, or COMPANY when the last name is empty or blank
    // (summaries, labels, the 1099 forms, the funding report).
    PersonOrCompany,
    // Always the person's name, even empty (statements and checks).
    Person,
};

// First name, " ", middle initial, " ", last name, each part trimmed; or by
// rule the company.
QString InvestorName(const QString& first, const QString& middleInitial, const QString& last,
                     const QString& company, InvestorNameRule rule);

// Which city line LINE4 holds: the check's address block (the city line after
// a second address line, else a single blank), or the 1099's (always the city line).
enum class InvestorAddressForm { Check, Form1099 };

// The investor fields of a data set over INVESTORS columns (FIRSTNAME,
// MIDDLEINITL, LASTNAME, COMPANY, ADDRESSLINE1, ADDRESSLINE2, CITY, STATE,
// ZIPCODE): INVESTORNAME (45) by RULE and, with a LINEWIDTH, LINE2 to LINE4,
// declared on the closed data set and computed for each row after any
// calculation it already had. PREFIX names the columns of a lookup
// ("INVESTOR" reads INVESTORFIRSTNAME, ...).
struct InvestorFields {
    InvestorNameRule rule = InvestorNameRule::PersonOrCompany;
    int lineWidth = 35;
    InvestorAddressForm address = InvestorAddressForm::Check;
    QString prefix;
};
void AddInvestorFields(db::DataSet& dataSet, const InvestorFields& fields);

} // namespace names

namespace taxforms {

// The year the yearly forms (1098 and 1099) report: the calendar year before today's.
inline int TaxYear(const QDate& today) { return today.year() - 1; }

} // namespace taxforms
