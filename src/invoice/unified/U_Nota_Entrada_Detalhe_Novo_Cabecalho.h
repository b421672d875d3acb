#pragma once
// Data work of the header editor's category, document-model, series and company fields: the registers
// they read (each a bound query on "Data_Base") and the category rules applied to the header row. The
// rules return what the editor must show, enable and remember, so they run and are tested without a
// screen; the editor applies the answer to its controls.
#include "invoice/unified/U_Nota_Entrada_Novo_Verificacoes.h"
#include "services/ConsultaDireta.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

// One row of a query, by column name (case-insensitive). An unknown column reads as Null.
class TLinhaConsulta {
  public:
    rt::Value Valor(const QString &coluna) const;
    // The value as a whole number; 0 for Null.
    int Inteiro(const QString &coluna) const;
    // The value as text; empty for Null.
    QString Texto(const QString &coluna) const;
    void Define(const QString &coluna, const rt::Value &valor);

  private:
    std::map<QString, rt::Value> m_valores;
};

// The first row of a statement run with bound values; nullopt when there is none.
std::optional<TLinhaConsulta> LePrimeiraLinha(const QString &sql, const servicos::ParametrosConsulta &parametros);

// --- registers ----------------------------------------------------------------------------------------

// The company, when it exists and the session user may work with it: RAZAO_SOCIAL, UF, CODIGO_PAIS.
std::optional<TLinhaConsulta> LeEmpresaPermitida(const rt::Value &codigoEmpresa);

// The category row with the columns the category rules read, its model's code and description
// (CODIGO_MODELO_DOCUMENTO_EFD, DESC_MODELO_DOCUMENTO_EFD) and the model's default series formatted with
// its series format (SERIE_PADRAO).
std::optional<TLinhaConsulta> LeCategoriaEntrada(const rt::Value &sequencialCategoria);
// DESCRICAO and NOTA_COMPLEMENTO of an active category that the session user may use.
std::optional<TLinhaConsulta> LeCategoriaPermitida(const rt::Value &sequencialCategoria);
// The category lookup: "Descrição" and "Código" of the active categories the session user may use.
QString SQLPesquisaCategoria();

// DESCRICAO and ID_MODELO_DOCUMENTO_EFD of the document model of that code.
std::optional<TLinhaConsulta> LeModeloDocumento(const QString &codigo);
// ESPECIE_PADRAO, SERIE_PADRAO, SERIE_FORMATADA and FORMATO_SERIE of the document model of that code.
std::optional<TLinhaConsulta> LeEspecieSerie(const QString &codigoModelo);
// The typed series written with the model's series format by the database (number, format, leading
// blanks stripped); the series as typed when the model has no format or the series is empty. A series
// that is not a number raises the server's conversion error.
QString FormataSerie(const QString &codigoModelo, const QString &serie);

// The company's sales parameters (the editor's Q_Parametros): series, species and numbering of own invoices.
struct TParametrosVenda {
    rt::Value SerieMateriaPrima, EspecieMateriaPrima;
    rt::Value SerieDevolucaoSaida, EspecieDevolucaoSaida;
    rt::Value SerieProdutorRural, EspecieProdutorRural;
    int ControlaNumeracaoNota = 0;
    QString VersaoXmlNfe = QStringLiteral("3.10");
};
TParametrosVenda LeParametrosVenda(const rt::Value &codigoEmpresa);

// UTILIZA_NFE of the company's sales parameters (1: it issues its own NF-e); 0 without a row.
int UtilizaNfeEmpresa(const rt::Value &codigoEmpresa);

// 1 + the highest number of the company's outgoing invoices and return entries (ORIGEM "D") of that
// species and series; 1 when there is none.
double ProximoNumeroDevolucao(const rt::Value &codigoEmpresa, const rt::Value &especie, const rt::Value &serie);
// The next own-issued number of the company for a kind ("NE", "NEP", "DS"), as the number counter gives
// it (the number is taken: call once per invoice).
double NumeroNFePropria(const rt::Value &codigoEmpresa, const QString &tipoNota);

// Whether the invoice has an occurrence report linked (operation other than "R").
bool PossuiBoletimVinculado(const rt::Value &sequencialNotaEntrada);

// --- the category rules -------------------------------------------------------------------------------

// What the category rules read besides the header row.
struct TContextoCategoria {
    bool EmEdicao = false;     // the header is in edit or insert state
    QString CalculoFaturamento; // the list's vCalculoFaturamento
    int UtilizaNfe = 0;         // the list's utiliza_nfe
    int UtilizaObjetoCustoEntrada = 0;
    bool UtilizaNovaDevolucaoFinanceira = false;
    // Read when the rules need them (each at most once).
    std::function<TParametrosVenda()> Parametros;
    std::function<std::optional<TLinhaConsulta>()> EspecieSerie;
};

// The order groups of the header's right panel; nullopt leaves a group as it is.
struct TGruposCategoria {
    std::optional<bool> BoletimOcorrencia;  // GroupBox6
    std::optional<bool> RegraFinanceira;    // GRB_RegraFinanceira
    std::optional<bool> OrdemCompra;        // GroupBox1
    std::optional<bool> OrdemAbastecimento; // gbOrdemAbastecimento
    std::optional<bool> ContratoDespesas;   // grbContratoDespesas
    std::optional<bool> CartaFrete;         // gbCartaFrete
    std::optional<bool> OrdemCompraAnimais; // groupOrdemCompraAnimais
};

// What the category rules decided.
struct TEfeitoCategoria {
    // editor fields (always)
    bool v_atualiza_boletim = false;
    int NFE_transferenciaICMS = 0;
    int NFeEstorno = 0;
    bool Aplicada = false;          // the header was editable and the rules ran
    bool CategoriaEncontrada = false;
    int vInformarQtdeAuxMovEstoque = 0;
    int vNFE_Produtor_Rural = 0, utiliza_registroc100 = 0, vObrigatorioTituloPagar = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0, utilizaQuantidadeCaixa = 0;
    bool valida_comissao = false, valida_comissao_compra = false, valida_fechamento_frete_compra = false;
    double FsolicitarBoletimOcorrencia = 0;
    int v_credito_icms_ativo_permanente = 0;
    int Estoque = 0;
    int solicita_boletim_ocorrencia = 0, exige_ordem_abastecimento = 0, contrato_despesa = 0;
    bool v_nf_importacao_cat108 = false;
    std::optional<int> obriga_ordem_compra;
    std::optional<QString> v_codigo_modelo_documento_old;
    // controls (meaningful when CategoriaEncontrada)
    bool TotaisHabilitados = true;  // DBEdit7, DBEdit8, DBEdit9, DBEdit29, DBEdit10
    bool VencimentosHabilitados = true;
    bool PnRecepcao = false;
    bool CategoriaFrete = false;    // Label63, DBLookupComboBox1 (and Q_UF open)
    bool AbaImpostos = false, GrIcmsIpi = false, GrOutrosImpostos = false;
    bool AbaEquipamento = false, AbaInvoice = false;
    TGruposCategoria Grupos;
    bool AbaContabil = false;
    bool AbaTransporte = false;
    bool PnlQuantVol = false;
    bool ControlesTransporte = false;   // plate, carrier and modality controls shown
    bool PnlTransporteSemControles = false; // freight category with the tab hidden
    int Devolucao = 0;                  // partner mode: 1 customer, 0 supplier
    bool OrigemVisivel = false;         // origin-note controls
    bool NumeroHabilitado = true;       // DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30
    bool AbaDocumentosRelacionados = false;
    bool GrupoRecepcaoFisica = false;
    bool RecepcaoMaterial = false;
};

// The category exit over the header row. Writes the row's category-driven columns (name, freight flag,
// model, series, species, origin, number, totals, partner) and returns the rest. A new invoice is one
// being inserted.
TEfeitoCategoria AplicaCategoria(TRegistroCabecalho &registro, const TContextoCategoria &contexto);

// Whether a model code is one of the transport documents (57, 63, 67).
bool ModeloTransporte(const QString &codigoModelo);

// The model exit over the header row. Invalid: the model columns are emptied and Invalido is set.
struct TEfeitoModelo {
    bool Vazio = false;
    bool Invalido = false;
    bool Alterado = false;        // the model differs from the one held
    std::optional<bool> AbaTransporte; // shown or hidden; nullopt leaves the tab as it is
    bool ConfiguraTransporte = false; // the tab was shown again: its freight rules apply
};
TEfeitoModelo AplicaModeloDocumento(TRegistroCabecalho &registro, const QString &modeloAnterior, int NFeEstorno,
                                    bool abaTransporteVisivel);

// Whether the entry or emission date is read-only on entering it: only for categories that ask for
// occurrence reports (nullopt otherwise: the editor is left as it is); read-only when the invoice has one
// linked and prints its own note.
std::optional<bool> DataBloqueadaPorBoletim(double FsolicitarBoletimOcorrencia, bool possuiBoletim, const rt::Value &imprimeNota);
