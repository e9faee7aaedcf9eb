#pragma once
// ACHPAY (PROCESSDAY): the day's automatic bank payments as journal rows,
// which the ACH payments program then writes to the bank's file.
namespace db { class ProcedureRegistry; }

namespace server {

void RegisterAchPayments(db::ProcedureRegistry& registry);

} // namespace server
