/*
 * Fills the header row's partner columns from the supplier or customer tables and reads facts
 * about the partner for the editor. CompletaFornecedor asks FornecedorPrecisaCarregar whether the
 * supplier must be reloaded, runs CarregaFornecedor, then reads the country, entity type and
 * rural-property flag of the supplier left in the row. CarregaCliente does the same job for a
 * customer. Both loaders clear the other partner's columns before querying, so one partner is
 * filled at a time, and both refuse an inactive entity with an error and rt::Abort after that
 * clearing. The remaining functions are single-row lookups through LePrimeiraLinha and SQL texts
 * returned for the editor's lookup dialogs.
 */
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Parceiro.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "db/Field.h"
#include "db/Query.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"

namespace {

// Returns Null instead of failing when the query has no column of that name.
rt::Value coluna(db::Query &q, const char *nome)
{
    db::Field *f = q.fieldByName(QString::fromLatin1(nome));
    return f ? f->value() : rt::Value::null();
}

// A blank value reads as an empty string, not as whatever text a Null would convert to.
QString texto(const rt::Value &v)
{
    return v.isBlank() ? QString() : v.toString();
}

// A blank value reads as 0, so a missing ID_ENTIDADE or code compares as zero in the checks below.
double numero(const rt::Value &v)
{
    return v.isBlank() ? 0 : v.toDouble();
}

// A code as the edit shows it ("" for Null).
QString codigoTexto(const rt::Value &v)
{
    if (v.isBlank()) return {};
    // Numeric codes go through rt::floatToStr so they can be compared with the text the edit held;
    // any other value is compared as trimmed text.
    return v.isNumeric() ? rt::floatToStr(v.toDouble()) : v.toString().trimmed();
}

// Sets each named column to Null; the loaders use it to clear whole column groups before filling
// them.
void limpa(TRegistroCabecalho &r, std::initializer_list<const char *> colunas)
{
    for (const char *c : colunas)
        r.Define(QString::fromLatin1(c), rt::Value::null());
}

// Shows the message, then throws rt::Abort so the calling handler stops; columns already cleared
// stay cleared.
[[noreturn]] void recusaInativo(const QString &mensagem)
{
    ui::MessageDlg(mensagem, ui::MsgDlgType::Error, ui::mbOK);
    throw rt::Abort();
}

} // namespace

void CarregaFornecedor(TRegistroCabecalho &r, bool porCnpj, const TEscolheFornecedorPorCnpj &escolhe)
{
    // Customer and contract columns are cleared first, so a supplier never sits beside a customer
    // or a previous contract and instalment.
    limpa(r, {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
              "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO",
              "VENCIMENTO_PARCELA"});

    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // One query serves both modes: the unused mode's parameter is bound to 0 or Null. For example,
    // by code 123 the query binds CODIGO_FORNECEDOR 123 and CGC_FORNECEDOR Null.
    q.setSql(QStringLiteral(" SELECT /*PRG #1754*/ codigo_fornecedor, Razao_Social, CGC, UF, ID_ENTIDADE FROM "
                            "MORVO_MAT.FORNECEDOR  WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR     OR CGC = :CGC_FORNECEDOR "));
    // Both typed values are copied into locals before the clearing below wipes CODIGO_FORNECEDOR
    // and CGC_FORNECEDOR.
    const rt::Value cnpj = r.Valor(QStringLiteral("CGC_FORNECEDOR"));
    const rt::Value codigo = r.Valor(QStringLiteral("CODIGO_FORNECEDOR"));
    // A blank code is bound as 0 rather than Null.
    q.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(porCnpj || codigo.isBlank() ? rt::Value(0.0) : codigo);
    q.paramByName(QStringLiteral("CGC_FORNECEDOR")).setValue(porCnpj ? cnpj : rt::Value::null());
    q.open();

    // The supplier columns are cleared before the result is read, so a missing, cancelled or
    // refused supplier leaves them empty.
    limpa(r, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
              "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"});
    if (q.isEmpty()) return;

    // With several rows, the first row's CGC goes to the chooser, and locate moves the cursor to
    // the chosen code so the columns below are read from that row. A cancelled choice or an
    // unlocated code leaves the supplier empty.
    const bool varios = q.recordCount() > 1;
    if (varios) {
        // several suppliers of one CNPJ: the user chooses (its entity is checked when the header is saved)
        rt::Value escolhido;
        escolhido = escolhe ? escolhe(coluna(q, "CGC").toString()) : rt::Value::null();
        if (escolhido.isBlank()) return; // cancelled: the supplier stays empty
        if (!q.locate(QStringLiteral("CODIGO_FORNECEDOR"), escolhido)) return;
    }
    // The inactive check runs only for a single match; a supplier picked from several skips it
    // here.
    if (!varios && EntidadeAtiva(numero(coluna(q, "ID_ENTIDADE"))) == 0)
        recusaInativo(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                                     "de Entidades! "));
    // The supplier's code, name and state are also copied to the shared partner columns, which
    // CarregaCliente fills for a customer.
    r.Define(QStringLiteral("CODIGO_FORNECEDOR"), coluna(q, "CODIGO_FORNECEDOR"));
    r.Define(QStringLiteral("CODIGO_CLIENTE_FORNECEDOR"), coluna(q, "CODIGO_FORNECEDOR"));
    r.Define(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), coluna(q, "RAZAO_SOCIAL"));
    r.Define(QStringLiteral("NOME_CLIENTE_FORNECEDOR"), coluna(q, "RAZAO_SOCIAL"));
    r.Define(QStringLiteral("UF_CLIENTE_FORNECEDOR"), coluna(q, "UF"));
    r.Define(QStringLiteral("CGC_FORNECEDOR"), coluna(q, "CGC"));
}

TPaisEntidadeParceiro LePaisEntidadeFornecedor(const rt::Value &codigoFornecedor)
{
    // Encontrado stays false for a blank code, and also for a supplier with no entity row, because
    // ENTIDADE is an inner join.
    TPaisEntidadeParceiro p;
    if (codigoFornecedor.isBlank()) return p;
    // The LEFT JOINs keep a supplier that has no property or no country. MAX folds all its
    // properties into one value, so PossuiPropriedade is true when any property exists.
    const auto linha = LePrimeiraLinha(
        QStringLiteral("SELECT /*PRG #1754*/ P.CODIGO_PAIS, E.TIPO_ENTIDADE, MAX(PR.ID_PROPRIEDADE_RURAL) PROPRIEDADE_RURAL\n"
                       "  FROM MORVO_MAT.FORNECEDOR F\n"
                       "  JOIN MORVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                       "  LEFT JOIN MORVO_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = F.ID_ENTIDADE\n"
                       "  LEFT JOIN MORVO_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
                       " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                       " GROUP BY P.CODIGO_PAIS, E.TIPO_ENTIDADE"),
        {{"CODIGO_FORNECEDOR", codigoFornecedor}});
    if (!linha) return p;
    p.Encontrado = true;
    p.CodigoPais = linha->Valor(QStringLiteral("CODIGO_PAIS"));
    p.TipoEntidade = linha->Texto(QStringLiteral("TIPO_ENTIDADE"));
    p.PossuiPropriedade = !linha->Valor(QStringLiteral("PROPRIEDADE_RURAL")).isBlank();
    return p;
}

bool FornecedorPrecisaCarregar(const TRegistroCabecalho &r, const QString &vCGCFornecedorold, bool porCnpj,
                               const QString &cnpjAoEntrar)
{
    // Three cases force a reload: a blank or 0 code; a code whose text differs from
    // vCGCFornecedorold (for example code 200 when the edit held "150"); or, by CNPJ, a CNPJ
    // changed since the fields were entered.
    const rt::Value codigo = r.Valor(QStringLiteral("CODIGO_FORNECEDOR"));
    if (codigo.isBlank() || numero(codigo) == 0) return true;
    if (codigoTexto(codigo) != vCGCFornecedorold.trimmed()) return true;
    // another CNPJ typed over a supplier's: the code alone would keep the old supplier beside the new CNPJ
    return porCnpj && texto(r.Valor(QStringLiteral("CGC_FORNECEDOR"))).trimmed() != cnpjAoEntrar.trimmed();
}

std::optional<TPaisEntidadeParceiro> CompletaFornecedor(TRegistroCabecalho &r, bool porCnpj,
                                                        const QString &vCGCFornecedorold, const QString &cnpjAoEntrar,
                                                        const TEscolheFornecedorPorCnpj &escolhe)
{
    // nullopt means nothing was touched. After a load, the country lookup runs on whatever code
    // the load left, so when no supplier is found the result has Encontrado false.
    if (!FornecedorPrecisaCarregar(r, vCGCFornecedorold, porCnpj, cnpjAoEntrar)) return std::nullopt;
    CarregaFornecedor(r, porCnpj, escolhe);
    return LePaisEntidadeFornecedor(r.Valor(QStringLiteral("CODIGO_FORNECEDOR")));
}

bool CarregaCliente(TRegistroCabecalho &r, bool porCnpj, bool carregaCpfCnpj)
{
    // Without carregaCpfCnpj the row is left untouched, and false tells the caller nothing ran.
    if (!carregaCpfCnpj) return false;
    limpa(r, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
              "UF_CLIENTE_FORNECEDOR"});
    const rt::Value codigo = r.Valor(QStringLiteral("CODIGO_CLIENTE"));
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral(" SELECT /*PRG #1754*/ codigo_cliente, Razao_Social, UF, cgc, id_entidade FROM MORVO_FIN.CLIENTE "
                            "  WHERE CODIGO_CLIENTE = :codigo_cliente     OR CGC = :CGC_CLIENTE "));
    // Binds the same way as the supplier query: the code is 0 when searching by CNPJ or when it is
    // blank, and the CGC is Null when searching by code.
    q.paramByName(QStringLiteral("codigo_cliente")).setValue(porCnpj || codigo.isBlank() ? rt::Value(0.0) : codigo);
    q.paramByName(QStringLiteral("CGC_CLIENTE"))
        .setValue(porCnpj ? r.Valor(QStringLiteral("CGC_CLIENTE")) : rt::Value::null());
    q.open();
    // No match clears the customer columns, the typed CGC_CLIENTE included, and still returns
    // true.
    if (q.isEmpty()) {
        limpa(r, {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
                  "UF_CLIENTE_FORNECEDOR", "CGC_CLIENTE"});
        return true;
    }
    // Unlike the supplier load, several matches get no choice: the first row is checked and used.
    if (EntidadeAtiva(numero(coluna(q, "ID_ENTIDADE"))) == 0)
        recusaInativo(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                     "Entidades! "));
    r.Define(QStringLiteral("CODIGO_CLIENTE"), coluna(q, "CODIGO_CLIENTE"));
    r.Define(QStringLiteral("CODIGO_CLIENTE_FORNECEDOR"), coluna(q, "CODIGO_CLIENTE"));
    r.Define(QStringLiteral("RAZAO_SOCIAL_CLIENTE"), coluna(q, "RAZAO_SOCIAL"));
    r.Define(QStringLiteral("NOME_CLIENTE_FORNECEDOR"), coluna(q, "RAZAO_SOCIAL"));
    r.Define(QStringLiteral("UF_CLIENTE_FORNECEDOR"), coluna(q, "UF"));
    r.Define(QStringLiteral("CGC_CLIENTE"), coluna(q, "CGC"));
    return true;
}

rt::Value UfPropriedadeRural(const rt::Value &idPropriedade)
{
    // A blank id returns Null without a query. The LEFT JOINs still give a row, with Null UF, for
    // a property whose postcode or city is unknown.
    if (idPropriedade.isBlank()) return rt::Value::null();
    const auto linha = LePrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ CI.UF\n"
                                                      "  FROM MORVO_VEN.V_PROPRIEDADE_RURAL PR\n"
                                                      "  LEFT JOIN MORVO_FIN.CEP CE ON CE.CEP = PR.CEP\n"
                                                      "  LEFT JOIN MORVO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.ID_CIDADE\n"
                                                      " WHERE PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"),
                                       {{"ID_PROPRIEDADE_RURAL", idPropriedade}});
    return linha ? linha->Valor(QStringLiteral("UF")) : rt::Value::null();
}

std::optional<TLinhaConsulta> TransportadoraDoParceiro(const rt::Value &codigoCliente, const rt::Value &codigoFornecedor)
{
    // the carrier of the partner's entity: carriers and partners are numbered apart, their entity is shared
    const bool cliente = !codigoCliente.isBlank();
    // The customer code wins when both codes are set. The subquery's entity id selects the
    // carriers, ordered by sequence, and the first row is returned.
    const QString parceiro = cliente ? QStringLiteral("SELECT ID_ENTIDADE FROM MORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :codigo")
                                     : QStringLiteral("SELECT ID_ENTIDADE FROM MORVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :codigo");
    return LePrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, E.ID_ENTIDADE\n"
                                          "  FROM MORVO_VEN.TRANSPORTADORA T\n"
                                          "  JOIN MORVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE\n"
                                          " WHERE E.ID_ENTIDADE = (") +
                               parceiro + QStringLiteral(")\n ORDER BY T.SEQUENCIAL_TRANSPORTADORA"),
                           {{"codigo", cliente ? codigoCliente : codigoFornecedor}});
}

QString SQLPesquisaParceiro(bool cliente)
{
    // The quoted aliases become the lookup's column titles. The inner join to V_ENTIDADE lists
    // only partners that have a row there.
    if (cliente)
        return QStringLiteral("SELECT /*PRG #1754*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\",\n"
                              "       C.CGC \"CGC\", C.NOME_FANTAZIA \"Fantasia\"\n"
                              "  FROM MORVO_FIN.CLIENTE C\n"
                              "  JOIN MORVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                              " ORDER BY C.RAZAO_SOCIAL");
    return QStringLiteral("SELECT /*PRG #1754*/ F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\",\n"
                          "       F.CGC \"CGC\", E.NOME_FANTASIA \"Fantasia\"\n"
                          "  FROM MORVO_MAT.FORNECEDOR F\n"
                          "  JOIN MORVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                          " ORDER BY F.RAZAO_SOCIAL");
}

QString SQLEscolheFornecedorPorCnpj()
{
    // The LEFT JOIN keeps a supplier without an entity, with a Null address; :CGC is bound by the
    // caller.
    return QStringLiteral("SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\n"
                          "       E.ENDERECO \"Endereço\", F.UF \"UF\"\n"
                          "  FROM MORVO_MAT.FORNECEDOR F\n"
                          "  LEFT JOIN MORVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                          " WHERE F.CGC = :CGC");
}

std::optional<TLinhaConsulta> LeFornecedor(const rt::Value &codigoFornecedor)
{
    // A blank code returns nullopt without a query.
    if (codigoFornecedor.isBlank()) return std::nullopt;
    return LePrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ RAZAO_SOCIAL, UF FROM MORVO_MAT.FORNECEDOR"
                                          " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
                           {{"CODIGO_FORNECEDOR", codigoFornecedor}});
}

QString SQLPesquisaEmpresa()
{
    // Lists only companies for which morvo.permissao_empresa returns 1.
    return QStringLiteral("select /*PRG #1754*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" "
                          "from morvo_fis.empresa ") +
           QStringLiteral(" where morvo.permissao_empresa(empresa.codigo_empresa) = 1 ");
}

QString MascaraNumeroDocumento(const rt::Value &codigoEmpresa)
{
    // A company without a parameter row gets an empty mask.
    const auto linha = LePrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ MASCARA_NUMERO_DOCUMENTO"
                                                      "  FROM MORVO_MAT.NOTA_ENTRADA_PARAMETROS"
                                                      " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                       {{"CODIGO_EMPRESA", codigoEmpresa}});
    return linha ? linha->Texto(QStringLiteral("MASCARA_NUMERO_DOCUMENTO")) : QString();
}

QString MascaraPlacaPais(const rt::Value &codigoPais)
{
    // The blank test comes first, so toInt runs only on a value; any other country code gets no
    // mask.
    return !codigoPais.isBlank() && codigoPais.toInt() == 55 ? QStringLiteral("LLL 0A00") : QString();
}
