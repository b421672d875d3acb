#include "services/ConsultaDireta.h"

#include "db/Query.h"

namespace servicos {

std::optional<std::vector<rt::Value>> primeiraLinha(const QString &sql, const ParametrosConsulta &parametros)
{
    db::Query consulta;
    consulta.setDatabaseName(QStringLiteral("Data_Base"));
    consulta.setSql(sql);
    for (const auto &[nome, valor] : parametros) consulta.paramByName(nome).setValue(valor);
    consulta.open();
    if (consulta.isEmpty()) return std::nullopt;
    std::vector<rt::Value> linha;
    for (int i = 0; i < consulta.fieldCount(); ++i) linha.push_back(consulta.field(i)->value());
    return linha;
}

rt::Value primeiroValor(const QString &sql, const ParametrosConsulta &parametros)
{
    const auto linha = primeiraLinha(sql, parametros);
    return linha && !linha->empty() ? linha->front() : rt::Value::null();
}

} // namespace servicos
