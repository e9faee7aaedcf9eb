#pragma once

// The display masks the reports of service share, so that one figure prints
// alike in every report.
namespace reports::masks {

inline constexpr const char* kMoney = "'$'###,###,###.00";     // a column of amounts
inline constexpr const char* kSubtotal = "$###,###,##0.00";    // a group's sum
inline constexpr const char* kTotal = "'$'###,###,##0.00";     // the report's sum
inline constexpr const char* kRate = "###.0000";               // a rate

} // namespace reports::masks
