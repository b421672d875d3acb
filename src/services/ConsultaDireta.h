#pragma once
// One-row reads of the fiscal and financial routines: as every global routine of the module, a temporary
// query on "Data_Base" with its values bound by name, the answer copied out and the query freed.
#include "core/Value.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace servicos {

using ParametrosConsulta = std::vector<std::pair<QString, rt::Value>>;

// The first row's values, in column order; nullopt when there is no row.
std::optional<std::vector<rt::Value>> primeiraLinha(const QString &sql, const ParametrosConsulta &parametros);
// The first column of the first row; Null when there is no row.
rt::Value primeiroValor(const QString &sql, const ParametrosConsulta &parametros);

} // namespace servicos
