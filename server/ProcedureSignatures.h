#pragma once
// The ordered parameter lists of the stored procedures that the data module
// calls through its stored-procedure components. Written once, here: the
// components declare their parameters from it and the procedures read their
// arguments by the same names.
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
    QString component;                      // the data module's component, "spLoanSetup"
    std::vector<ProcedureParameter> params;  // in calling order
};

// Every signature, in the data module's order.
const std::vector<ProcedureSignatureDef>& ProcedureSignatures();

// The parameters of one procedure (name compared without regard to case), or
// nullptr when none is written here.
const ProcedureSignatureDef* FindProcedureSignature(const QString& procedure);

// As FindProcedureSignature, but throws text::Exception naming an unknown procedure.
const std::vector<ProcedureParameter>& ProcedureSignature(const QString& procedure);

// The names of all 68 stored procedures of the loan database, by group
// (daily run, month and year end with LOG, investor runs, loan history
// replay, loan records, investor records, reference tables, prepared data).
const QStringList& ProcedureCatalogue();

} // namespace server
