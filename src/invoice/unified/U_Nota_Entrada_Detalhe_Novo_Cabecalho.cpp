/*
 * Reads single rows of register data into a column map whose keys are upper-cased, and applies an
 * invoice category and a document model to a header record. LePrimeiraLinha opens a query through
 * servicos::abreConsulta and copies the current row's fields into a TLinhaConsulta. The Le*
 * readers wrap fixed SQL, or SQL taken from the editor's datasets, around it and return nullopt
 * when there is no row. AplicaCategoria reads the category row and returns a TEfeitoCategoria of
 * switches and visibility flags; only in edit mode does it also write derived fields into the
 * TRegistroCabecalho, and it loads sale parameters at most once per call. AplicaModeloDocumento
 * refreshes the model's description and id and reports whether the transport tab should change.
 */
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Cabecalho.h"

#include "db/Field.h"
#include "db/Query.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_SQL.h"

// --- rows ---------------------------------------------------------------------------------------------

rt::Value TLinhaConsulta::Valor(const QString &coluna) const
{
    // Lookups upper-case the column like Define does, so "serie" and "SERIE" hit the same entry; a
    // missing or unassigned entry reads as Null.
    const auto it = m_valores.find(coluna.toUpper());
    return it == m_valores.end() || it->second.isUnassigned() ? rt::Value::null() : it->second;
}

// Blank reads as 0, so callers can compare switches with == 1 without a Null check.
int TLinhaConsulta::Inteiro(const QString &coluna) const
{
    const rt::Value v = Valor(coluna);
    return v.isBlank() ? 0 : v.toInt();
}

QString TLinhaConsulta::Texto(const QString &coluna) const
{
    const rt::Value v = Valor(coluna);
    return v.isBlank() ? QString() : v.toString();
}

// A later write to the same column, in any letter case, replaces the earlier value.
void TLinhaConsulta::Define(const QString &coluna, const rt::Value &valor)
{
    m_valores[coluna.toUpper()] = valor;
}

// No row gives nullopt; otherwise every field of the current row is copied, and a name repeated in
// the select keeps the last value.
std::optional<TLinhaConsulta> LePrimeiraLinha(const QString &sql, const servicos::ParametrosConsulta &parametros)
{
    const auto q = servicos::abreConsulta(sql, parametros);
    if (q->isEmpty()) return std::nullopt;
    TLinhaConsulta linha;
    for (int i = 0; i < q->fieldCount(); ++i)
        linha.Define(q->field(i)->fieldName(), q->field(i)->value());
    return linha;
}

namespace {

QString texto(const rt::Value &v)
{
    return v.isBlank() ? QString() : v.toString();
}

int inteiro(const rt::Value &v)
{
    return v.isBlank() ? 0 : v.toInt();
}

// Same value as the database would compare them: numbers by value, the rest by text; Null only equals Null.
bool mesmoValor(const rt::Value &a, const rt::Value &b)
{
    // Null equals only Null; two numbers compare by value, so 1 and 1.0 are equal, and otherwise
    // the texts are compared.
    if (a.isBlank() || b.isBlank()) return a.isBlank() && b.isBlank();
    if (a.isNumeric() && b.isNumeric()) return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

} // namespace

// --- registers ----------------------------------------------------------------------------------------

std::optional<TLinhaConsulta> LeEmpresaPermitida(const rt::Value &codigoEmpresa)
{
    // nullopt when the company is unknown, has no matching country or the permission function does
    // not return 1.
    return LePrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS"
                                          "  FROM MORVO_FIS.EMPRESA E, MORVO_FIS.PAIS P"
                                          " WHERE E.ID_PAIS = P.ID_PAIS"
                                          "   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                                          "   AND MORVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
                           {{"CODIGO_EMPRESA", codigoEmpresa}});
}

std::optional<TLinhaConsulta> LeCategoriaEntrada(const rt::Value &sequencialCategoria)
{
    // A blank category gives nullopt without a query; AplicaCategoria then reads every switch as
    // 0.
    if (sequencialCategoria.isBlank()) return std::nullopt;
    // SERIE_PADRAO is formatted with FORMATO_SERIE in the SQL when both are set, otherwise
    // returned as stored.
    return LePrimeiraLinha(
        QStringLiteral(
            "SELECT /*PRG #1754*/ C.SERVICOS, C.FRETE, C.ESTOQUE, C.LIVRO_FISCAL, C.CONTA_DEBITO,\n"
            "       C.SOLICITA_NUMERO_RECEPCAO, C.EFD_REGISTROC100, C.OBJETO_CUSTO_ITEM_NOTA_ENTRADA, C.DEVOLUCAO,\n"
            "       C.IMPRIME_NOTA_DEVOLUCAO, C.INFORMAR_EQUIPAMENTO_ITEM, C.NOTA_COMPLEMENTO, C.UTILIZA_INVOICE,\n"
            "       C.SOLICITAR_BOLETIM_OCORRENCIA, C.REGISTRO_88_GRF, C.VALIDA_COMISSAO, C.VALIDA_COMISSAO_COMPRA,\n"
            "       C.VALIDA_FECHAMENTO_FRETE_COMPRA, C.IMPORTACAO, C.PORTARIA_CAT108_2013,\n"
            "       C.EXIGE_ORDEM_COMPRA_ANIMAIS, C.RELACIONAR_DOCUMENTOS, C.ID_MODELO_DOCUMENTO_EFD,\n"
            "       C.CREDITO_ICMS_ATIVO_PERMANENTE, C.POSSUI_RECEPCAO_FISICA, C.UTILIZA_QUANTIDADE_CAIXA,\n"
            "       C.EXIGE_ORDEM_ABASTECIMENTO, M.CODIGO CODIGO_MODELO_DOCUMENTO_EFD,\n"
            "       M.DESCRICAO DESC_MODELO_DOCUMENTO_EFD, C.INCLUIR_ESC_PIS_COFINS, C.POSSUI_RECEPCAO_MATERIAL,\n"
            "       C.CREDITO_CIAP, C.CONTRATO_DESPESA, C.EXIGE_OS_MNT_APLICACAO_DIRETA,\n"
            "       C.INFORMAR_QTDE_AUX_MOV_ESTOQUE, C.OBRIGATORIO_TITULO_PAGAR, C.REALIZAR_APONTAMENTO_RET_REM,\n"
            "       CASE WHEN M.FORMATO_SERIE IS NOT NULL AND M.SERIE_PADRAO IS NOT NULL\n"
            "            THEN LTRIM(TO_CHAR(CAST(M.SERIE_PADRAO AS NUMERIC), M.FORMATO_SERIE))\n"
            "            ELSE M.SERIE_PADRAO END SERIE_PADRAO,\n"
            "       C.NFE_PRODUTOR_RURAL, C.NFE_ESTORNO, C.NOTA_TRANSFERENCIA_ICMS, C.OBRIGATORIO_ORDEM_COMPRA\n"
            "  FROM MORVO_MAT.CATEGORIA_NOTA_ENTRADA C\n"
            "  LEFT JOIN MORVO_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
            " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"),
        {{"SEQUENCIAL_CATEGORIA_ENTRADA", sequencialCategoria}});
}

namespace {
// Active categories the session user may use.
const char *CategoriasPermitidas = "   AND C.ATIVA = 1\n"
                                   "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO,0) = 0\n"
                                   "        OR EXISTS (SELECT 1 FROM MORVO_MAT.CATEGORIA_ENTRADA_USUARIO U\n"
                                   "                    WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                                   "                      AND U.USUARIO = USER))\n";
} // namespace

std::optional<TLinhaConsulta> LeCategoriaPermitida(const rt::Value &sequencialCategoria)
{
    // Unlike LeCategoriaEntrada, a row comes back only for an active category the session user may
    // use, so nullopt here makes AplicaCategoria clear NOME_CATEGORIA.
    if (sequencialCategoria.isBlank()) return std::nullopt;
    return LePrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ C.DESCRICAO, C.NOTA_COMPLEMENTO\n"
                                          "  FROM MORVO_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                                          " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA\n") +
                               QString::fromLatin1(CategoriasPermitidas),
                           {{"SEQUENCIAL_CATEGORIA_ENTRADA", sequencialCategoria}});
}

QString SQLPesquisaCategoria()
{
    // WHERE 1 = 1 lets the shared fragment, which begins with AND, be appended unchanged before
    // the ordering.
    return QStringLiteral("SELECT /*PRG #1754*/ C.DESCRICAO \"Descrição\", C.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\"\n"
                          "  FROM MORVO_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                          " WHERE 1 = 1\n") +
           QString::fromLatin1(CategoriasPermitidas) + QStringLiteral(" ORDER BY C.DESCRICAO");
}

std::optional<TLinhaConsulta> LeModeloDocumento(const QString &codigo)
{
    return LePrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ Descricao, id_modelo_documento_efd"
                                          "  FROM MORVO_fis.modelo_documento_efd WHERE codigo = :codigo"),
                           {{"codigo", codigo}});
}

std::optional<TLinhaConsulta> LeEspecieSerie(const QString &codigoModelo)
{
    // SQL comes from the editor's Q_EspecieSerie dataset; aplicaEspecieSerie reads SERIE_PADRAO,
    // ESPECIE_PADRAO, FORMATO_SERIE and SERIE_FORMATADA from its row.
    return LePrimeiraLinha(SQLDatasetEditor(QStringLiteral("Q_EspecieSerie")), {{"CODIGO", codigoModelo}});
}

QString FormataSerie(const QString &codigoModelo, const QString &serie)
{
    // A blank series comes back as given; a model without FORMATO_SERIE also returns the input
    // untrimmed, so " 1 " comes back with its spaces, while with a format the trimmed 1 is
    // formatted by the database.
    if (serie.trimmed().isEmpty()) return serie;
    const auto linha = LePrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ LTRIM(TO_CHAR(CAST(:SERIE AS NUMERIC), FORMATO_SERIE)) SERIE"
                                                      "  FROM MORVO_FIS.MODELO_DOCUMENTO_EFD"
                                                      " WHERE CODIGO = :CODIGO AND FORMATO_SERIE IS NOT NULL"),
                                       {{"SERIE", serie.trimmed()}, {"CODIGO", codigoModelo}});
    return linha ? linha->Texto(QStringLiteral("SERIE")) : serie;
}

TParametrosVenda LeParametrosVenda(const rt::Value &codigoEmpresa)
{
    // With no parameters row the default TParametrosVenda is returned.
    TParametrosVenda p;
    const auto linha = LePrimeiraLinha(SQLDatasetEditor(QStringLiteral("Q_Parametros")), {{"codigo_empresa", codigoEmpresa}});
    if (!linha) return p;
    p.SerieMateriaPrima = linha->Valor(QStringLiteral("SERIE_MATERIA_PRIMA"));
    p.EspecieMateriaPrima = linha->Valor(QStringLiteral("ESPECIE_MATERIA_PRIMA"));
    p.SerieDevolucaoSaida = linha->Valor(QStringLiteral("SERIE_DEVOLUCAO_SAIDA"));
    p.EspecieDevolucaoSaida = linha->Valor(QStringLiteral("ESPECIE_DEVOLUCAO_SAIDA"));
    p.SerieProdutorRural = linha->Valor(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"));
    p.EspecieProdutorRural = linha->Valor(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL"));
    p.ControlaNumeracaoNota = linha->Inteiro(QStringLiteral("CONTROLA_NUMERACAO_NOTA"));
    p.VersaoXmlNfe = linha->Texto(QStringLiteral("VERSAO_XML_NFE"));
    return p;
}

int UtilizaNfeEmpresa(const rt::Value &codigoEmpresa)
{
    // NVL turns a Null switch into 0, and a company without a parameters row also gives 0.
    const auto linha = LePrimeiraLinha(QStringLiteral("SELECT /*PRG#1753*/ NVL(UTILIZA_NFE,0) UTILIZA_NFE"
                                                      "  FROM MORVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                       {{"CODIGO_EMPRESA", codigoEmpresa}});
    return linha ? linha->Inteiro(QStringLiteral("UTILIZA_NFE")) : 0;
}

double ProximoNumeroDevolucao(const rt::Value &codigoEmpresa, const rt::Value &especie, const rt::Value &serie)
{
    // One past the highest number among outgoing notes and return-origin (D) incoming notes of the
    // same company, species and series; example: highest outgoing 120 and incoming 125 gives 126,
    // with neither it gives 1.
    const auto linha = LePrimeiraLinha(
        QStringLiteral("SELECT /*PRG #1754*/ GREATEST(\n"
                       "         NVL((SELECT MAX(S.NOTA_SAIDA) FROM MORVO_MAT.NOTA_SAIDA S\n"
                       "               WHERE S.CODIGO_EMPRESA = :CODIGO_EMPRESA AND S.ESPECIE = :ESPECIE\n"
                       "                 AND S.SERIE = :SERIE), 0),\n"
                       "         NVL((SELECT MAX(N.NOTA_ENTRADA) FROM MORVO_MAT.NOTA_ENTRADA N\n"
                       "               WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.ESPECIE = :ESPECIE\n"
                       "                 AND N.SERIE = :SERIE AND N.ORIGEM = 'D'), 0)) + 1 NUMERO\n"
                       "  FROM DUAL"),
        {{"CODIGO_EMPRESA", codigoEmpresa}, {"ESPECIE", especie}, {"SERIE", serie}});
    return linha ? linha->Valor(QStringLiteral("NUMERO")).toDouble() : 1;
}

double NumeroNFePropria(const rt::Value &codigoEmpresa, const QString &tipoNota)
{
    const auto linha = LePrimeiraLinha(SQLDatasetEditor(QStringLiteral("Q_NumeroNFe")),
                                       {{"CODIGO_EMPRESA", codigoEmpresa}, {"TIPO_NOTA", tipoNota}});
    // 0 when the dataset returns no row.
    return linha ? linha->Valor(QStringLiteral("NUMERO_NOTA")).toDouble() : 0;
}

bool PossuiBoletimVinculado(const rt::Value &sequencialNotaEntrada)
{
    // A blank key is false without a query; any linked report whose OPERACAO is not R, Null
    // included through NVL, counts.
    if (sequencialNotaEntrada.isBlank()) return false;
    return LePrimeiraLinha(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM MORVO_VEN.BOLETIM_OCORRENCIA_DEV B"
                                          " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
                                          "   AND NVL(B.OPERACAO,' ') <> 'R'"),
                           {{"SEQUENCIAL_NOTA_ENTRADA", sequencialNotaEntrada}})
        .has_value();
}

// --- the category rules -------------------------------------------------------------------------------

bool ModeloTransporte(const QString &codigoModelo)
{
    // Trims first, so " 57" counts as a transport model here.
    const QString m = codigoModelo.trimmed();
    return m == QLatin1String("57") || m == QLatin1String("63") || m == QLatin1String("67");
}

namespace {

// The own-series steps shared by the return and the other categories: the model's default series and
// species, then the producer's.
void aplicaEspecieSerie(TRegistroCabecalho &r, const TLinhaConsulta &es, bool serie, bool especie)
{
    const rt::Value padrao = es.Valor(QStringLiteral("SERIE_PADRAO"));
    // Example: default 1 with a FORMATO_SERIE writes 1 and then SERIE_FORMATADA over it; without a
    // format the raw default stays, and a blank default leaves SERIE untouched.
    if (serie && !padrao.isBlank()) r.Define(QStringLiteral("SERIE"), padrao);
    if (especie && !es.Valor(QStringLiteral("ESPECIE_PADRAO")).isBlank())
        r.Define(QStringLiteral("ESPECIE"), es.Valor(QStringLiteral("ESPECIE_PADRAO")));
    if (serie && !padrao.isBlank() && !es.Valor(QStringLiteral("FORMATO_SERIE")).isBlank())
        r.Define(QStringLiteral("SERIE"), es.Valor(QStringLiteral("SERIE_FORMATADA")));
}

// Both values are written even when blank, replacing any series and species already set.
void aplicaProdutor(TRegistroCabecalho &r, const TParametrosVenda &p)
{
    r.Define(QStringLiteral("ESPECIE"), p.EspecieProdutorRural);
    r.Define(QStringLiteral("SERIE"), p.SerieProdutorRural);
}

} // namespace

TEfeitoCategoria AplicaCategoria(TRegistroCabecalho &r, const TContextoCategoria &c)
{
    TEfeitoCategoria e;
    auto V = [&r](const char *campo) { return r.Valor(QString::fromLatin1(campo)); };
    auto define = [&r](const char *campo, const rt::Value &v) { r.Define(QString::fromLatin1(campo), v); };

    const rt::Value categoria = V("SEQUENCIAL_CATEGORIA_ENTRADA");
    const std::optional<TLinhaConsulta> cat = LeCategoriaEntrada(categoria);
    // Category switches read as integers, 0 when there is no category row or the column is blank.
    auto C = [&cat](const char *coluna) { return cat ? cat->Inteiro(QString::fromLatin1(coluna)) : 0; };

    std::optional<TParametrosVenda> parametros;
    // Sale parameters load at most once per call, from c.Parametros when given, otherwise from the
    // database; the returned reference stays valid for the whole function.
    auto P = [&]() -> const TParametrosVenda & {
        if (!parametros) parametros = c.Parametros ? c.Parametros() : LeParametrosVenda(V("CODIGO_EMPRESA"));
        return *parametros;
    };
    // Not cached: each call runs c.EspecieSerie or a new query.
    auto especieSerie = [&]() {
        return c.EspecieSerie ? c.EspecieSerie() : LeEspecieSerie(texto(V("CODIGO_MODELO_DOCUMENTO")).trimmed());
    };

    // 2. switches read in any state
    e.v_atualiza_boletim = C("IMPRIME_NOTA_DEVOLUCAO") == 0;
    e.NFE_transferenciaICMS = C("NOTA_TRANSFERENCIA_ICMS");
    e.NFeEstorno = C("NFE_ESTORNO");
    // Outside edit mode only the three switches above are set; Aplicada stays false and the record
    // is not written.
    if (!c.EmEdicao) return e;
    e.Aplicada = true;
    const bool novo = r.Inserindo();

    // 4. name of a category the user may use
    if (novo || !mesmoValor(categoria, r.ValorAntigo(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")))) {
        const auto permitida = LeCategoriaPermitida(categoria);
        define("NOME_CATEGORIA", permitida ? permitida->Valor(QStringLiteral("DESCRICAO")) : rt::Value::null());
        // the category's switch, kept apart from the invoice's own NOTA_COMPLEMENTO (the origin number)
        define("CATEGORIA_NOTA_COMPLEMENTO",
               permitida ? permitida->Valor(QStringLiteral("NOTA_COMPLEMENTO")) : rt::Value::null());
    }

    // 5.
    e.vInformarQtdeAuxMovEstoque =
        c.CalculoFaturamento == QLatin1String("METODO_M") ? C("INFORMAR_QTDE_AUX_MOV_ESTOQUE") : 0;

    // 6.
    if (cat) {
        e.CategoriaEncontrada = true;
        e.vNFE_Produtor_Rural = C("NFE_PRODUTOR_RURAL");
        e.utiliza_registroc100 = C("EFD_REGISTROC100");
        e.vObrigatorioTituloPagar = C("OBRIGATORIO_TITULO_PAGAR");
        e.vRealizaApontamentoRetornoNotaRemessa = C("REALIZAR_APONTAMENTO_RET_REM");
        e.utilizaQuantidadeCaixa = C("UTILIZA_QUANTIDADE_CAIXA");
        e.valida_comissao = C("VALIDA_COMISSAO") == 1;
        e.valida_comissao_compra = C("VALIDA_COMISSAO_COMPRA") == 1;
        e.valida_fechamento_frete_compra = C("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
        e.FsolicitarBoletimOcorrencia = C("SOLICITAR_BOLETIM_OCORRENCIA");

        // These three and the model fields below are copied only on insert, so an existing invoice
        // keeps them when its category changes; IMPRIME_NOTA is copied on every apply.
        if (novo) {
            define("EH_FRETE", cat->Valor(QStringLiteral("FRETE")));
            define("CREDITO_CIAP", cat->Valor(QStringLiteral("CREDITO_CIAP")));
            define("EXIGE_OS_MNT_APLICACAO_DIRETA", cat->Valor(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA")));
        }
        define("IMPRIME_NOTA", cat->Valor(QStringLiteral("IMPRIME_NOTA_DEVOLUCAO")));
        if (novo) {
            const rt::Value modelo = cat->Valor(QStringLiteral("CODIGO_MODELO_DOCUMENTO_EFD"));
            define("CODIGO_MODELO_DOCUMENTO", modelo);
            define("DESCRICAO_MODELO_DOCUMENTO", cat->Valor(QStringLiteral("DESC_MODELO_DOCUMENTO_EFD")));
            define("ID_MODELO_DOCUMENTO_EFD", cat->Valor(QStringLiteral("ID_MODELO_DOCUMENTO_EFD")));
            define("SERIE", cat->Valor(QStringLiteral("SERIE_PADRAO")));
            e.v_codigo_modelo_documento_old = texto(modelo);
        }
        e.v_credito_icms_ativo_permanente = C("CREDITO_ICMS_ATIVO_PERMANENTE");

        // 6.6 producer invoice
        if (e.vNFE_Produtor_Rural == 1) aplicaProdutor(r, P());

        // 6.7 totals
        if (C("CREDITO_ICMS_ATIVO_PERMANENTE") != 1) {
            e.TotaisHabilitados = true;
            e.VencimentosHabilitados = e.v_credito_icms_ativo_permanente == 0;
        } else {
            for (const char *total : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
                define(total, 0);
            e.TotaisHabilitados = false;
            e.VencimentosHabilitados = false;
        }

        // 6.8 - 6.11
        e.PnRecepcao = C("SOLICITA_NUMERO_RECEPCAO") == 1;
        e.Estoque = C("ESTOQUE");
        e.CategoriaFrete = C("FRETE") == 1;
        // UF_DESTINO is cleared whenever the category is not a freight one.
        if (!e.CategoriaFrete) define("UF_DESTINO", rt::Value::null());
        // The tax tab hides only when LIVRO_FISCAL and CONTA_DEBITO are both 0; LIVRO_FISCAL 2
        // with CONTA_DEBITO 0 shows the tab with neither group on unless INCLUIR_ESC_PIS_COFINS is
        // 1.
        e.AbaImpostos = !(C("LIVRO_FISCAL") == 0 && C("CONTA_DEBITO") == 0);
        e.GrIcmsIpi = C("LIVRO_FISCAL") == 1 || C("INCLUIR_ESC_PIS_COFINS") == 1;
        e.GrOutrosImpostos = C("CONTA_DEBITO") == 1;
        e.AbaEquipamento = C("INFORMAR_EQUIPAMENTO_ITEM") == 1;
        e.AbaInvoice = C("UTILIZA_INVOICE") == 1;

        // 6.12 order groups, the first match wins
        TGruposCategoria &g = e.Grupos;
        // Exactly one branch applies, in order report, supply order, expense contract, purchase
        // order; groups a branch does not set keep their TGruposCategoria defaults.
        if (C("SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
            g.BoletimOcorrencia = true;
            g.OrdemCompra = false;
            g.OrdemAbastecimento = false;
            e.solicita_boletim_ocorrencia = 1;
            e.exige_ordem_abastecimento = 0;
            g.RegraFinanceira = c.UtilizaNovaDevolucaoFinanceira;
        } else if (C("EXIGE_ORDEM_ABASTECIMENTO") == 1) {
            g.BoletimOcorrencia = false;
            g.RegraFinanceira = false;
            g.OrdemCompra = false;
            g.OrdemAbastecimento = true;
            e.solicita_boletim_ocorrencia = 0;
            e.exige_ordem_abastecimento = 1;
        } else if (C("CONTRATO_DESPESA") == 1) {
            g.ContratoDespesas = true;
            g.OrdemCompra = false;
            g.BoletimOcorrencia = false;
            g.RegraFinanceira = false;
            g.OrdemAbastecimento = false;
            g.CartaFrete = false;
            g.OrdemCompraAnimais = false;
            e.solicita_boletim_ocorrencia = 0;
            e.exige_ordem_abastecimento = 0;
            e.contrato_despesa = 1;
        } else {
            g.ContratoDespesas = false;
            g.OrdemCompra = true;
            g.BoletimOcorrencia = false;
            g.RegraFinanceira = false;
            g.OrdemAbastecimento = false;
            e.solicita_boletim_ocorrencia = 0;
            e.exige_ordem_abastecimento = 0;
            e.contrato_despesa = 0;
        }
        // 6.13
        if (C("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
            g.BoletimOcorrencia = false;
            g.RegraFinanceira = false;
            g.OrdemCompra = false;
            e.solicita_boletim_ocorrencia = 0;
            g.OrdemCompraAnimais = true;
        } else {
            g.OrdemCompraAnimais = false;
        }

        // 6.14 - 6.16 accounting and transport tabs
        e.AbaContabil = c.UtilizaObjetoCustoEntrada == 1;
        const QString modelo = texto(V("CODIGO_MODELO_DOCUMENTO")).trimmed();
        // The transport tab shows when REGISTRO_88_GRF, IMPORTACAO or NFE_ESTORNO is 1 or the
        // record's model is a transport one.
        const bool ocultaTransporte = C("REGISTRO_88_GRF") != 1 && C("IMPORTACAO") != 1 && C("NFE_ESTORNO") != 1 &&
                                      !ModeloTransporte(modelo) && e.NFeEstorno != 1;
        e.AbaTransporte = !ocultaTransporte;
        e.PnlQuantVol = e.AbaTransporte && (C("IMPORTACAO") == 1 || e.NFeEstorno == 1);
        // A freight category with the tab hidden gets PnlTransporteSemControles; every other case
        // sets ControlesTransporte to the tab's visibility.
        if (!e.CategoriaFrete || e.AbaTransporte)
            e.ControlesTransporte = e.AbaTransporte;
        else
            e.PnlTransporteSemControles = true;

        // 6.17 - 6.18 partner mode, return numbering
        const QString situacao = texto(V("SITUACAO"));
        // On every apply in edit mode a return clears CODIGO_FORNECEDOR and any other category
        // clears CODIGO_CLIENTE.
        if (C("DEVOLUCAO") == 1) {
            e.Devolucao = 1;
            define("CODIGO_FORNECEDOR", rt::Value::null());
            // On a new printed return: without number control and outside state F the model's
            // series and species apply, then the producer's; with number control the raw-material
            // series and species apply and a missing number gets the next one.
            if (novo && C("IMPRIME_NOTA_DEVOLUCAO") == 1) {
                const TParametrosVenda &p = P();
                if (p.ControlaNumeracaoNota != 1 && situacao != QLatin1String("F")) {
                    if (const auto es = especieSerie()) aplicaEspecieSerie(r, *es, true, true);
                    if (e.vNFE_Produtor_Rural == 1) aplicaProdutor(r, p);
                }
                if (p.ControlaNumeracaoNota == 1) {
                    define("SERIE", p.SerieMateriaPrima);
                    define("ESPECIE", p.EspecieMateriaPrima);
                    if (V("NOTA_ENTRADA").isBlank())
                        define("NOTA_ENTRADA", ProximoNumeroDevolucao(V("CODIGO_EMPRESA"), V("ESPECIE"), V("SERIE")));
                }
            }
        } else {
            e.Devolucao = 0;
            define("CODIGO_CLIENTE", rt::Value::null());
        }

        // 6.19 origin note of a complement
        e.OrigemVisivel = C("NOTA_COMPLEMENTO") == 1;
        // Without the category's complement switch, origin number and series are cleared.
        if (!e.OrigemVisivel) {
            define("NOTA_COMPLEMENTO", rt::Value::null());
            define("SERIE_COMPLEMENTO", rt::Value::null());
        }

        // 6.20 - 6.21 own number, or the model's series
        if (c.UtilizaNfe == 1 && C("IMPRIME_NOTA_DEVOLUCAO") == 1) {
            const TParametrosVenda &p = P();
            if (novo) {
                if (C("DEVOLUCAO") == 1) {
                    define("SERIE", p.SerieDevolucaoSaida);
                    define("ESPECIE", p.EspecieDevolucaoSaida);
                } else {
                    define("SERIE", p.SerieMateriaPrima);
                    define("ESPECIE", p.EspecieMateriaPrima);
                }
                // the own number is taken once, when the invoice is saved (the header checks): taking it
                // here too would spend a second number of the counter for every new invoice
                define("NOTA_ENTRADA", rt::Value::null());
                define("ORIGEM", QStringLiteral("D"));
            }
            e.NumeroHabilitado = false;
        } else {
            // Otherwise a new invoice gets ORIGEM M and the number stays editable; the model's
            // series applies outside state F.
            if (novo) define("ORIGEM", QStringLiteral("M"));
            e.NumeroHabilitado = true;
            if (situacao != QLatin1String("F")) {
                // an existing invoice keeps the series it was entered with; only a new one or one without a
                // series takes the model's default
                const bool serie = novo || texto(V("SERIE")).trimmed().isEmpty();
                if (const auto es = especieSerie()) aplicaEspecieSerie(r, *es, serie, novo);
                if (e.vNFE_Produtor_Rural == 1) aplicaProdutor(r, P());
            }
        }

        // 6.22 - 6.24
        e.AbaDocumentosRelacionados = C("RELACIONAR_DOCUMENTOS") == 1;
        // Physical reception shows for its own switch, for the occurrence report or for material
        // reception.
        e.GrupoRecepcaoFisica =
            C("POSSUI_RECEPCAO_FISICA") == 1 || C("SOLICITAR_BOLETIM_OCORRENCIA") == 1 || C("POSSUI_RECEPCAO_MATERIAL") == 1;
        e.RecepcaoMaterial = C("POSSUI_RECEPCAO_MATERIAL") == 1;
        e.v_nf_importacao_cat108 = C("IMPORTACAO") == 1 && C("PORTARIA_CAT108_2013") == 1;
    }

    // 7.
    if (cat && !cat->Valor(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA")).isBlank())
        e.obriga_ordem_compra = cat->Inteiro(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA"));

    // 11.
    if (novo && texto(V("CODIGO_MODELO_DOCUMENTO")).trimmed() == QLatin1String("55")) define("ESPECIE", QStringLiteral("NFe"));
    return e;
}

TEfeitoModelo AplicaModeloDocumento(TRegistroCabecalho &r, const QString &modeloAnterior, int NFeEstorno,
                                    bool abaTransporteVisivel)
{
    TEfeitoModelo e;
    const rt::Value valor = r.Valor(QStringLiteral("CODIGO_MODELO_DOCUMENTO"));
    const QString modelo = texto(valor).trimmed();
    // A blank model clears description and id and reports Vazio; an unknown one does the same and
    // reports Invalido.
    if (modelo.isEmpty()) {
        r.Define(QStringLiteral("DESCRICAO_MODELO_DOCUMENTO"), rt::Value::null());
        r.Define(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), rt::Value::null());
        e.Vazio = true;
        return e;
    }
    const auto m = LeModeloDocumento(modelo);
    if (!m) {
        r.Define(QStringLiteral("DESCRICAO_MODELO_DOCUMENTO"), rt::Value::null());
        r.Define(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), rt::Value::null());
        e.Invalido = true;
        return e;
    }
    r.Define(QStringLiteral("DESCRICAO_MODELO_DOCUMENTO"), m->Valor(QStringLiteral("DESCRICAO")));
    r.Define(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), m->Valor(QStringLiteral("ID_MODELO_DOCUMENTO_EFD")));
    // Same model as before, both trimmed: description and id are refreshed and Alterado stays
    // false.
    if (modelo == modeloAnterior.trimmed()) return e;
    e.Alterado = true;
    // Leaving transport hides the tab unless NFeEstorno is 1; freight and modality fields are
    // cleared only when the previous model was a transport one, so 57 to 55 clears them and 55 to
    // 01 does not.
    if (!ModeloTransporte(modelo) && NFeEstorno != 1) {
        e.AbaTransporte = false;
        if (ModeloTransporte(modeloAnterior)) {
            // the freight type and the transport modality belong to transport documents only
            for (const char *campo : {"TIPO_FRETE", "CODIGO_MODALIDADE_TRANSPORTE", "ID_MODALIDADE_TRANSPORTE",
                                      "DESCRICAO_MODALIDADE_TRANSP"})
                r.Define(QString::fromLatin1(campo), rt::Value::null());
        }
    } else {
        // AbaTransporte is set only when the tab is hidden now; ConfiguraTransporte is requested
        // in both cases.
        if (!abaTransporteVisivel) e.AbaTransporte = true;
        e.ConfiguraTransporte = true;
    }
    return e;
}

std::optional<bool> DataBloqueadaPorBoletim(double FsolicitarBoletimOcorrencia, bool possuiBoletim,
                                            const rt::Value &imprimeNota)
{
    // No answer when the category does not ask for an occurrence report; otherwise the date is
    // blocked only with a linked report and IMPRIME_NOTA equal to 1.
    if (FsolicitarBoletimOcorrencia != 1) return std::nullopt;
    return possuiBoletim && inteiro(imprimeNota) == 1;
}
