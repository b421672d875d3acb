#pragma once
// One-row reads of the fiscal and financial routines: as every global routine of the module, a temporary
// query on "Data_Base" with its values bound by name, the answer copied out and the query freed.
#include "core/Value.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Query;
}

namespace servicos {

using ParametrosConsulta = std::vector<std::pair<QString, rt::Value>>;

// A query on "Data_Base" with its values bound by name, opened; the caller reads it and frees it.
std::unique_ptr<db::Query> abreConsulta(const QString &sql, const ParametrosConsulta &parametros);
// A statement on "Data_Base" with its values bound by name, run.
void executaComando(const QString &sql, const ParametrosConsulta &parametros);
// The first row's values, in column order; nullopt when there is no row.
std::optional<std::vector<rt::Value>> primeiraLinha(const QString &sql, const ParametrosConsulta &parametros);
// The first column of the first row; Null when there is no row.
rt::Value primeiroValor(const QString &sql, const ParametrosConsulta &parametros);

} // namespace servicos
