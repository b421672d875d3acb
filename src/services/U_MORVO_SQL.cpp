// SQL text services, value lists for IN clauses and the audit log.
#include "services/U_MORVO.h"

#include "core/Exception.h"
#include "db/Params.h"
#include "db/Query.h"

bool LogAuditoriaAtivo = false;

namespace {

std::unique_ptr<db::Query> novaQuery(const QString &sql)
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(sql);
    return q;
}

} // namespace

void LimpaClausulaIn(int chave)
{
    auto q = novaQuery(QStringLiteral("DELETE MORVO.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q->paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    q->execSQL();
}

void InsereClausulaIn(int chave, const rt::Value &valor)
{
    QString coluna;
    db::ParamType tipo = db::ParamType::Unknown;
    switch (valor.type()) {
    case rt::VarType::Integer:
    case rt::VarType::Int64:
    case rt::VarType::Float:
    case rt::VarType::Currency:
        coluna = QStringLiteral("NUMERO ) ");
        tipo = db::ParamType::Float;
        break;
    case rt::VarType::DateTime:
        coluna = QStringLiteral("DATA )");
        tipo = db::ParamType::DateTime;
        break;
    case rt::VarType::String:
        coluna = QStringLiteral("CARACTER ) ");
        tipo = db::ParamType::String;
        break;
    default:
        throw rt::Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    auto q = novaQuery(QStringLiteral("INSERT INTO MORVO.CLAUSULA_IN ( CHAVE , ") + coluna +
                       QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q->paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    // typed, so the server never reads a locale text back
    db::Param &dados = q->paramByName(QStringLiteral("DADOS"));
    dados.setValue(valor);
    dados.setDataType(tipo);
    q->execSQL();
}

QString SubstituiTexto(const QString &texto, const QString &textoAntigo, const QString &textoNovo)
{
    if (textoAntigo.isEmpty()) return texto;
    QString resultado;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype p = texto.indexOf(textoAntigo, desde, Qt::CaseSensitive);
        if (p < 0) break;
        resultado += QStringView(texto).mid(desde, p - desde);
        resultado += textoNovo;
        desde = p + textoAntigo.size();
    }
    resultado += QStringView(texto).mid(desde);
    return resultado;
}

QString TextoEmUmaLinha(const QString &texto)
{
    rt::StringList linhas;
    linhas.setText(texto);
    QString r;
    for (const QString &linha : linhas.lines())
        r += linha.trimmed() + QLatin1Char(' ');
    return r.trimmed();
}

// Blocks of one name: active "/*N(I)*/ ... /*N(F)*/", inactive "/*N(R) ... N(R)*/" with every parameter
// colon doubled inside, so the block is one comment whose parameters the parser does not see. Each pass
// switches the first block of the name (from its opening marker to the first closing marker after it),
// until none is left in the old form.
QString AtivaBlocosSQL(const QString &sql, const QStringList &nomes, bool ativar)
{
    QString texto = sql;
    for (const QString &nome : nomes) {
        const QString inativoIni = QStringLiteral("/*") + nome + QStringLiteral("(R)");
        const QString inativoFim = nome + QStringLiteral("(R)*/");
        const QString ativoIni = QStringLiteral("/*") + nome + QStringLiteral("(I)*/");
        const QString ativoFim = QStringLiteral("/*") + nome + QStringLiteral("(F)*/");
        const QString &ini = ativar ? inativoIni : ativoIni;
        const QString &fim = ativar ? inativoFim : ativoFim;
        const QString &novoIni = ativar ? ativoIni : inativoIni;
        const QString &novoFim = ativar ? ativoFim : inativoFim;
        for (;;) {
            const qsizetype pIni = texto.indexOf(ini);
            const qsizetype pFimQualquer = texto.indexOf(fim);
            if (pIni < 0 || pFimQualquer < 0) break;
            const qsizetype pFim = texto.indexOf(fim, pIni + ini.size());
            // a closing marker with no opening marker before it: the pair is reversed or broken
            if (pFimQualquer < pIni || pFim < 0) throw rt::Exception(QStringLiteral("Bloco SQL %1 malformado.").arg(nome));
            const qsizetype fimBloco = pFim + fim.size();
            QString bloco = texto.mid(pIni, fimBloco - pIni);
            bloco = SubstituiTexto(bloco, ini, novoIni);
            bloco = SubstituiTexto(bloco, fim, novoFim);
            bloco = ativar ? SubstituiTexto(bloco, QStringLiteral("::"), QStringLiteral(":"))
                           : SubstituiTexto(bloco, QStringLiteral(":"), QStringLiteral("::"));
            texto = texto.left(pIni) + bloco + texto.mid(fimBloco);
        }
    }
    return texto;
}

void AtivaBlocosSQL(db::Query &query, const QStringList &nomes, bool ativar)
{
    const QString antes = query.sql().text();
    const QString depois = AtivaBlocosSQL(antes, nomes, ativar);
    if (depois != antes) query.setSql(depois);
}

void SubstituiTextoSQL(db::Query &query, const QString &textoAntigo, const QString &textoNovo)
{
    rt::StringList linhas = query.sql();
    bool mudou = false;
    for (int i = 0; i < linhas.count(); ++i) {
        const QString nova = SubstituiTexto(linhas[i], textoAntigo, textoNovo);
        if (nova != linhas[i]) {
            linhas.set(i, nova);
            mudou = true;
        }
    }
    if (mudou) query.sql() = linhas;
}

void GravaLogAuditoria(const QString &log, const QString &acao, const QString &form)
{
    if (ParametroSistema(QStringLiteral("ativa_log_auditoria")) != rt::Value(0)) return;
    if (UsuarioAtual() == QLatin1String("MORVO")) return;
    if (!LogAuditoriaAtivo) return;
    // one statement, under the runtime's savepoint when a transaction is open: the caller's pending work
    // is neither committed nor lost, and a failure of the audit row stays here
    try {
        auto q = novaQuery(QStringLiteral("insert into MORVO.LOG_MORVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                                          "    values (USER, sysdate, :form, :action, :log )"));
        q->paramByName(QStringLiteral("form")).setAsString(form);
        q->paramByName(QStringLiteral("action")).setAsString(acao);
        q->paramByName(QStringLiteral("log")).setAsString(log);
        q->execSQL();
    } catch (const rt::DatabaseError &) {
    }
}
