/*
 * Builds a query on "Data_Base" with named parameters bound from the pair list, then opens it,
 * runs it as a statement, or opens it and copies out its first row or first value. primeiroValor
 * reads through primeiraLinha, which reads through abreConsulta, so every path shares the one
 * builder.
 */
#include "services/ConsultaDireta.h"

#include "db/Query.h"

namespace servicos {

namespace {

std::unique_ptr<db::Query> consulta(const QString &sql, const ParametrosConsulta &parametros)
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(sql);
    // Each pair binds by name; a repeated name is bound again, so the later value is the one the
    // query sees.
    for (const auto &[nome, valor] : parametros) q->paramByName(nome).setValue(valor);
    return q;
}

} // namespace

std::unique_ptr<db::Query> abreConsulta(const QString &sql, const ParametrosConsulta &parametros)
{
    auto q = consulta(sql, parametros);
    q->open();
    return q;
}

void executaComando(const QString &sql, const ParametrosConsulta &parametros)
{
    // The query is only a temporary here, so it is freed as soon as execSQL returns or throws.
    consulta(sql, parametros)->execSQL();
}

std::optional<std::vector<rt::Value>> primeiraLinha(const QString &sql, const ParametrosConsulta &parametros)
{
    const auto q = abreConsulta(sql, parametros);
    if (q->isEmpty()) return std::nullopt;
    std::vector<rt::Value> linha;
    for (int i = 0; i < q->fieldCount(); ++i) linha.push_back(q->field(i)->value());
    return linha;
}

rt::Value primeiroValor(const QString &sql, const ParametrosConsulta &parametros)
{
    const auto linha = primeiraLinha(sql, parametros);
    return linha && !linha->empty() ? linha->front() : rt::Value::null();
}

} // namespace servicos
