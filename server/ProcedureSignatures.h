#pragma once
// The ordered parameter list of every stored procedure the programs call.
// Written once on the server's side: the record procedures' lists here, the
// run procedures' with their bodies in the engine (engine::RunProcedures()).
// The calling components declare their parameters from it (the period runs
// from the engine's list itself) and the procedures read their arguments by
// the same names; the components' own names stay with the components.
#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace server {

struct ProcedureParameter {
    QString name;       // as the component names it, with its '$'
    db::FieldType type;  // String, Date, Float or Integer
};

struct ProcedureSignatureDef {
    QString procedure;                      // "LSETUP"
    std::vector<ProcedureParameter> params;  // in calling order
};

// Every signature: the record procedures in the data module's order, then the
// run procedures in the engine's (DAYREV ... YREND, LEDGER, COUPON, CALC, AMORTISE).
const std::vector<ProcedureSignatureDef>& ProcedureSignatures();

// The parameters of one procedure (name compared without regard to case), or
// nullptr when none is written here.
const ProcedureSignatureDef* FindProcedureSignature(const QString& procedure);

// As FindProcedureSignature, but throws text::Exception naming an unknown procedure.
const std::vector<ProcedureParameter>& ProcedureSignature(const QString& procedure);

// The names of all 69 stored procedures of the loan database, by group
// (daily run, month and year end with LOG, investor runs, loan history
// replay, loan records, investor records, reference tables, prepared data,
// interface programs).
const QStringList& ProcedureCatalogue();

} // namespace server
