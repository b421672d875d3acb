// Session, configuration and lookup services.
#include "services/U_MORVO.h"

#include "core/Exception.h"
#include "db/Database.h"
#include "db/Params.h"
#include "db/Query.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace {

// Every query here is unowned and on "Data_Base"; callers hold it in a unique_ptr so it is freed
// on return or on exception.
std::unique_ptr<db::Query> novaQuery(const QString &sql)
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(sql);
    return q;
}

// First column of the first row; Null when there is no row.
rt::Value primeiroValor(db::Query &q)
{
    q.open();
    // No row or no column gives Null, and an unassigned field value is mapped to Null too, so
    // callers test one case with isBlank.
    if (q.isEmpty() || q.fieldCount() == 0) return rt::Value::null();
    const rt::Value v = q.field(0)->value();
    return v.isUnassigned() ? rt::Value::null() : v;
}

rt::Value consultaValor(const QString &sql, const QString &param = {}, const rt::Value &valor = {})
{
    auto q = novaQuery(sql);
    // At most one parameter is bound; an empty name means the SQL has none.
    if (!param.isEmpty()) q->paramByName(param).setValue(valor);
    return primeiroValor(*q);
}

} // namespace

// --- identifiers --------------------------------------------------------------------------------------

bool IdentificadorSQLValido(const QString &texto)
{
    // Up to three dotted parts are allowed, each starting with a letter or '_' and then letters,
    // digits, '$' or '#'. "MORVO.CONFIG_MORVO" matches, while "1A", "A.B.C.D" and "A B" do not;
    // surrounding spaces are ignored.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$"));
    return re.match(texto.trimmed()).hasMatch();
}

QString ValidaIdentificadorSQL(const QString &texto)
{
    // The error shows the text as given, but the returned name is trimmed, so " X " becomes "X".
    if (!IdentificadorSQLValido(texto)) throw rt::Exception(QStringLiteral("Identificador SQL inválido: %1").arg(texto));
    return texto.trimmed();
}

QString ValidaListaCamposSQL(const QString &texto)
{
    // Each comma part is checked on its own and "*" passes, so "A, B" is accepted while "A,,B"
    // raises because its empty part fails. The text is returned unchanged, spaces included.
    const QStringList partes = texto.split(QLatin1Char(','));
    for (const QString &p : partes)
        if (p.trimmed() != QLatin1String("*") && !IdentificadorSQLValido(p))
            throw rt::Exception(QStringLiteral("Identificador SQL inválido: %1").arg(texto));
    return texto;
}

// --- session, configuration and lookups ---------------------------------------------------------------

rt::Value ParametroSistema(const QString &coluna)
{
    // Only the validated column name is spliced into the SQL; the query has no WHERE, so the first
    // row returned is used.
    return consultaValor(QStringLiteral("SELECT ") + ValidaIdentificadorSQL(coluna) + QStringLiteral(" FROM MORVO.CONFIG_MORVO"));
}

rt::Value EmpresaAtual()
{
    const rt::Value v = consultaValor(QStringLiteral("select MORVO.PKG_MORVO.Get_Empresa EMPRESA from dual"));
    // A blank answer is passed through unchanged; any other answer is converted to an integer.
    return v.isBlank() ? v : rt::Value(v.toInt());
}

QString UsuarioAtual()
{
    return consultaValor(QStringLiteral("select user \"USER\" from dual")).toString();
}

int CodigoUsuarioAtual()
{
    const rt::Value v = consultaValor(QStringLiteral("select uid \"CODIGO_USER\" from dual"));
    return v.isBlank() ? 0 : v.toInt();
}

rt::DateTime DataHoraServidor()
{
    return consultaValor(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toDateTime();
}

namespace {

std::unique_ptr<db::Query> consultaPorChave(const QString &tabela, const QString &campos, const QString &campoChave,
                                            const QString &condicao)
{
    // The field list, table and key column are validated before they are spliced in; the key value
    // itself only ever travels as :CHAVE.
    auto q = novaQuery(QStringLiteral("SELECT ") + ValidaListaCamposSQL(campos) + QStringLiteral(" FROM ") +
                       ValidaIdentificadorSQL(tabela) + QStringLiteral(" WHERE ") + ValidaIdentificadorSQL(campoChave) +
                       QStringLiteral(" = :CHAVE"));
    // The extra condition is wrapped in parentheses so that an OR inside it cannot widen the key
    // match.
    if (!condicao.isEmpty()) q->sql().add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    return q;
}

} // namespace

rt::Value BuscaCampo(const QString &tabela, const QString &campo, const QString &campoChave, rt::Value &resultado,
                     const rt::Value &valorChave, const QString &condicao)
{
    auto q = consultaPorChave(tabela, campo, campoChave, condicao);
    // the key goes with its own type, left to the server to match the column (no locale text)
    q->paramByName(QStringLiteral("CHAVE")).setValue(valorChave.isUnassigned() ? rt::Value::null() : valorChave);
    resultado = primeiroValor(*q);
    return resultado;
}

namespace {

// Maps a column type to the parameter type that BuscaRegistro declares for it; any type not listed
// becomes String.
db::ParamType tipoDoCampo(db::FieldType t)
{
    using db::FieldType;
    switch (t) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        return db::ParamType::Integer;
    case FieldType::Largeint:
        return db::ParamType::LargeInt;
    case FieldType::Float:
    case FieldType::BCD:
    case FieldType::FMTBcd:
        return db::ParamType::Float;
    case FieldType::Currency:
        return db::ParamType::Currency;
    case FieldType::Boolean:
        return db::ParamType::Boolean;
    case FieldType::Date:
        return db::ParamType::Date;
    case FieldType::Time:
    case FieldType::DateTime:
        return db::ParamType::DateTime;
    case FieldType::Blob:
    case FieldType::Graphic:
    case FieldType::Bytes:
        return db::ParamType::Blob;
    case FieldType::Memo:
        return db::ParamType::Memo;
    default:
        return db::ParamType::String;
    }
}

} // namespace

std::unique_ptr<db::Params> BuscaRegistro(const QString &tabela, const QString &campos, const QString &campoChave,
                                          const rt::Value &valorChave, const QString &condicao)
{
    auto q = consultaPorChave(tabela, campos, campoChave, condicao);
    q->paramByName(QStringLiteral("CHAVE")).setValue(valorChave.isUnassigned() ? rt::Value::null() : valorChave);
    q->open();
    // No row gives a null pointer rather than an empty list, so callers must test the pointer
    // before use.
    if (q->isEmpty()) return nullptr;
    auto params = std::make_unique<db::Params>();
    for (int i = 0; i < q->fieldCount(); ++i) {
        db::Field *f = q->field(i);
        // Each parameter gets the column's name and mapped type, but its value is the field's
        // text. A Float column holding 12.5 gives a Float parameter whose value is the text of
        // 12.5; Null gives "".
        db::Param &p = params->add(f->fieldName(), tipoDoCampo(f->dataType()), db::ParamDirection::InputOutput);
        p.setValue(rt::Value(f->isNull() ? QString() : f->asString()));
    }
    return params;
}

double ProximoSequencial(const QString &sequence)
{
    // The name is trimmed before use, so the error message shows it as it was tried.
    const QString nome = sequence.trimmed();
    try {
        auto q =
            novaQuery(QStringLiteral("SELECT ") + ValidaIdentificadorSQL(nome) + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q->open();
        return q->fieldByName(QStringLiteral("SEQUENCIAL"))->asFloat();
    } catch (const rt::DatabaseError &e) {
        throw rt::DatabaseError(QStringLiteral("Sequence %1 não existe!").arg(nome), e.sqlState(), e.technicalText());
    } catch (const rt::Exception &e) {
        throw rt::DatabaseError(QStringLiteral("Sequence %1 não existe!").arg(nome), {}, e.message());
    }
}

// The pointer is stored in the caller's variable before opening, so a failed open deletes it and
// resets it to null before the exception goes on.
db::Query *AbreQuery(db::Query *&query, const QString &sql)
{
    query = new db::Query();
    query->setDatabaseName(QStringLiteral("data_base"));
    query->setSql(sql);
    try {
        query->open();
    } catch (...) {
        delete query;
        query = nullptr;
        throw;
    }
    return query;
}

void ReabreQuery(db::Query &query, const QString &campoChave)
{
    std::vector<db::Field *> chaves;
    std::vector<rt::Value> valores;
    // Keys are remembered only when the query was open with a row; otherwise it is only reopened.
    const bool tinhaRegistro = query.active() && !query.isEmpty();
    if (tinhaRegistro) {
        if (!campoChave.trimmed().isEmpty()) {
            // Names are ';'-separated and trimmed, and names the query lacks are skipped; if none
            // is found, every non-blob field of the row serves as the key.
            for (const QString &n : campoChave.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (db::Field *f = query.findField(n.trimmed())) chaves.push_back(f);
        }
        if (chaves.empty())
            for (int i = 0; i < query.fieldCount(); ++i)
                if (!db::isBlobType(query.field(i)->dataType())) chaves.push_back(query.field(i));
    }
    QStringList nomes;
    for (db::Field *f : chaves) {
        nomes << f->fieldName();
        // The values are taken before close, while the remembered row is still current.
        valores.push_back(f->value());
    }
    query.close();
    query.open();
    // With no remembered key or no rows after reopening, the query stays on its first row.
    if (nomes.isEmpty() || query.isEmpty()) return;
    // Null key parts cannot be located by value; those rows are found by the other parts
    QStringList usados;
    std::vector<rt::Value> usadosValores;
    // Blank key values are left out of the locate: keys A=1 and B=Null locate on A alone. If every
    // value is blank, nothing is located and the first row stays current.
    for (int i = 0; i < nomes.size(); ++i)
        if (!valores[size_t(i)].isBlank()) {
            usados << nomes[i];
            usadosValores.push_back(valores[size_t(i)]);
        }
    if (!usados.isEmpty()) query.locate(usados.join(QLatin1Char(';')), usadosValores);
}

QString RazaoSocialEmpresa(double codigoEmpresa)
{
    // Zero or a negative code answers without a query.
    if (codigoEmpresa <= 0) return QStringLiteral("<Todas>");
    return consultaValor(QStringLiteral("select RAZAO_SOCIAL NOME from MORVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
                         QStringLiteral("empresa"), codigoEmpresa)
        .toString()
        .toUpper();
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        auto q = novaQuery(QStringLiteral("SELECT LOGOTIPO FROM MORVO_FIS.EMPRESA"));
        // The filter uses the session's current company from the package function, so the company
        // set through SET_EMPRESA decides which logo comes back.
        q->sql().add(QStringLiteral(" WHERE CODIGO_EMPRESA = MORVO.PKG_MORVO.GET_EMPRESA"));
        q->open();
        if (q->isEmpty() || q->field(0)->isNull()) return std::nullopt;
        QImage img = QImage::fromData(q->field(0)->asBytes());
        if (img.isNull()) return std::nullopt;
        return img;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString RamoAtividadeEmpresa(double codigoEmpresa)
{
    return consultaValor(QStringLiteral("select RAMO_ATIVIDADE from MORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"),
                         QStringLiteral("empresa"), codigoEmpresa)
        .toString();
}

QString NomeBancoDados()
{
    // min(name) turns any number of rows into one, and gives Null when there are none.
    return consultaValor(QStringLiteral("select UPPER(min(name)) NAME from MORVO.parameters")).toString();
}

QString NomeEstacao(const QString &clientName, const QString &hostName)
{
    const QString c = clientName.trimmed();
    // The environment name is used only when it has at least four characters, contains no '?' or
    // U+00FF, and is neither "Console" nor "MS Sans Serif". "pc01" gives "PC01", while "abc" falls
    // back to the host name.
    const bool usavel = !c.isEmpty() && c != QLatin1String("Console") && c != QLatin1String("MS Sans Serif") && c.size() >= 4 &&
                        !c.contains(QLatin1Char('?')) && !c.contains(QChar(0x00FF));
    return (usavel ? c : hostName).toUpper();
}

QString NomeEstacao()
{
    return NomeEstacao(qEnvironmentVariable("ClientName"), QSysInfo::machineHostName());
}

int EntidadeAtiva(double idEntidade)
{
    const rt::Value v = consultaValor(QStringLiteral("select ativa from morvo_ven.entidade where id_entidade = :id_entidade"),
                                      QStringLiteral("id_entidade"), idEntidade);
    // No row or a Null ativa gives 0.
    return v.isBlank() ? 0 : v.toInt();
}

QString MensagemErroUsuario(const QString &textoTecnico)
{
    const QString r = consultaValor(QStringLiteral("select morvo.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual"),
                                    QStringLiteral("mensagem"), textoTecnico)
                          .toString();
    // A blank answer from the server falls back to the technical text itself.
    return r.trimmed().isEmpty() ? textoTecnico : r;
}

bool RecursoApiConfigurado(const QString &nomeApi, const QString &nomeRecurso)
{
    // The resource name must match exactly and the API name as a substring of the stored name,
    // both compared in upper case; only APIs with a URL count.
    auto q = novaQuery(
        QStringLiteral("select 1 from morvo_mat.integracao_api a join morvo_mat.integracao_recurso r on r.id_integracao_api = "
                       "a.id_integracao_api "
                       "where upper(r.nome_recurso) = :recurso and strpos(upper(a.nome), :api) > 0 and a.url is not null"));
    q->paramByName(QStringLiteral("recurso")).setAsString(nomeRecurso.toUpper());
    q->paramByName(QStringLiteral("api")).setAsString(nomeApi.toUpper());
    q->open();
    return !q->isEmpty();
}

bool PermiteAcao(const QString &, const QString &)
{
    // Both arguments are ignored and every action is allowed.
    return true;
}

rt::Value IIf(const rt::Value &condicao, const rt::Value &seVerdadeiro, const rt::Value &seFalso)
{
    // A blank condition counts as false, so IIf(Null, a, b) gives b.
    return (!condicao.isBlank() && condicao.toBool()) ? seVerdadeiro : seFalso;
}

rt::Value ValorOuPadrao(const rt::Value &valor, const rt::Value &padrao)
{
    // Any blank value gives the default, so Null with a default of 0 gives 0.
    return valor.isBlank() ? padrao : valor;
}
