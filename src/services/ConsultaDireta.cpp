#include "services/ConsultaDireta.h"

#include "core/Exception.h"
#include "db/Dialect.h"

#include <algorithm>

namespace servicos {

namespace {

// Type OIDs of the server.
constexpr Oid oidNumeric = 1700, oidVarchar = 1043, oidTimestamp = 1114, oidBool = 16, oidInt2 = 21, oidInt4 = 23,
              oidInt8 = 20, oidFloat4 = 700, oidFloat8 = 701;

db::WireParam paraFio(const rt::Value &valor)
{
    db::WireParam w;
    switch (valor.type()) {
    case rt::VarType::Unassigned:
    case rt::VarType::Null: return w;
    case rt::VarType::Boolean: w.type = oidBool; break;
    case rt::VarType::DateTime: w.type = oidTimestamp; break;
    case rt::VarType::String:
        // Oracle's empty string is NULL
        if (valor.stringPtr()->isEmpty()) return w;
        w.type = oidVarchar;
        break;
    case rt::VarType::Blob: throw rt::Exception(QStringLiteral("Parâmetro binário não suportado"));
    default: w.type = oidNumeric; break;
    }
    w.null = false;
    w.data = valor.toDbText().toUtf8();
    return w;
}

} // namespace

db::Result consultaDireta(const QString &oracleSql, const ParametrosConsulta &parametros)
{
    const auto traducao = db::Dialect::translate(oracleSql);
    std::vector<db::WireParam> fio;
    for (const QString &nome : traducao->params) {
        auto it = std::find_if(parametros.begin(), parametros.end(),
                               [&](const auto &p) { return p.first.compare(nome, Qt::CaseInsensitive) == 0; });
        if (it == parametros.end()) throw rt::Exception(QStringLiteral("Parâmetro %1 sem valor").arg(nome));
        fio.push_back(paraFio(it->second));
    }
    return db::Database::byName(QString::fromLatin1(db::Database::DefaultName)).execute(traducao->sql, fio);
}

rt::Value valorColuna(const db::Result &resultado, int col)
{
    if (resultado.rows() == 0 || col >= resultado.columns() || resultado.isNull(0, col)) return rt::Value::null();
    const QString texto = resultado.text(0, col);
    switch (resultado.columnType(col)) {
    case oidInt2:
    case oidInt4: return texto.toInt();
    case oidInt8: return texto.toLongLong();
    case oidNumeric:
    case oidFloat4:
    case oidFloat8: return texto.toDouble();
    case oidBool: return texto == QLatin1String("t");
    default: return texto;
    }
}

} // namespace servicos
