#include "services/ConsultaDireta.h"

#include "core/Exception.h"
#include "db/Dialect.h"
#include "db/Params.h"

namespace servicos {

db::Result consultaDireta(const QString &oracleSql, const ParametrosConsulta &parametros)
{
    const auto traducao = db::Dialect::translate(oracleSql);
    db::Params params;
    for (const auto &[nome, valor] : parametros) params.add(nome).setValue(valor);
    for (const QString &nome : traducao->params)
        if (!params.findParam(nome)) throw rt::Exception(QStringLiteral("Parâmetro %1 sem valor").arg(nome));
    return db::Database::byName(QString::fromLatin1(db::Database::DefaultName)).execute(traducao->sql, params.wire(traducao->params));
}

rt::Value valorColuna(const db::Result &resultado, int col)
{
    if (resultado.rows() == 0 || col >= resultado.columns()) return rt::Value::null();
    return db::resultValue(resultado, 0, col);
}

} // namespace servicos
