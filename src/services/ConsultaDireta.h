#pragma once
// One-statement reads of the fiscal and financial routines on the module's connection ("Data_Base"):
// the Oracle-flavoured text goes through the dialect, every value is bound by name.
#include "core/Value.h"
#include "db/Database.h"

#include <QString>
#include <utility>
#include <vector>

namespace servicos {

using ParametrosConsulta = std::vector<std::pair<QString, rt::Value>>;

// Runs the statement with its named parameters, bound as db::Params binds them.
db::Result consultaDireta(const QString &oracleSql, const ParametrosConsulta &parametros);
// Column col of row 0 as a Value (Null for a NULL, no row or no column).
rt::Value valorColuna(const db::Result &resultado, int col = 0);

} // namespace servicos
