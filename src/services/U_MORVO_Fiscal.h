#pragma once
// Fiscal routines shared by the invoice screens, the item editors and the mapping forms: the access-key
// check, the CNPJ format, the ICMS of an incoming invoice item with the apportionment of the invoice's
// discount and expenses over its items, and the DIEF substitution operation of an operation nature.
// Money is rounded to cents with halves to the even neighbour, as the database's own validation does.
#include "core/DateTime.h"
#include "core/Value.h"
#include "db/Field.h"
#include "ui/Types.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the other items of an invoice hold, for the apportionment of one item.
struct TOutrosItensNota {
    int Quantidade = 0;                // how many
    double SomaDescontoNota = 0;       // sum of DESCONTO_NOTA of the other items
    double SomaDespesasAcessorias = 0; // sum of DESPESAS_ACESSORIAS of the other items
    double MaiorValorTotal = 0;        // largest VALOR_TOTAL among them
};

// The values the fiscal routines read from the database. FonteDadosFiscais() reads them through the
// module's connection; tests and batch callers may pass a source of their own.
class TFonteDadosFiscais {
public:
    virtual ~TFonteDadosFiscais() = default;
    // CODIGO_PAIS_EMPRESA of the configuration.
    virtual int CodigoPaisEmpresa() const = 0;
    // Whether CODIGO_INDICE of the invoice is the configured national currency (MOEDA_NACIONAL).
    virtual bool NotaEmMoedaNacional(double chaveNota) const = 0;
    // The invoice's items other than this one; nullopt when there is none.
    virtual std::optional<TOutrosItensNota> OutrosItensNota(double chaveNota, double chaveItem) const = 0;
    // DIFERIMENTO of the tax situation (Null when the code is unknown).
    virtual rt::Value DiferimentoSituacaoTributaria(const QString &codigoSituacao) const = 0;
    // OPERACAO_ST_DIEF (or OPERACAO_ST_DIEF_SEM for a tax value of 0) of the operation nature when its
    // type is one of the given types; Null when there is no such row.
    virtual rt::Value OperacaoStDief(const QStringList &tiposNatureza, double valorImposto,
                                     double codigoNatureza) const = 0;
};
const TFonteDadosFiscais &FonteDadosFiscais();

// Empty when the key agrees with what was typed on the invoice, otherwise the problems, one a line.
QString ConfereChaveAcesso(const QString &chaveAcesso, int codigoEstado, const QString &cnpjCpfEmitente,
                           rt::DateTime dataEmissao, int modelo, int serie, int numero, const QString &cnpjEmpresa);

// "99.999.999/9999-99" over the digits left-padded to 14, written into both arguments. Text without
// digits or with more than 14 significant digits raises rt::ConvertError.
void FormataCNPJ(QString &cnpj, QString &formatado);

// Inputs and outputs of the ICMS of one incoming invoice item. Null fields count as 0.
struct TCalculoICMSItemEntrada {
    // in and out
    double AliquotaICMS = 0;  // percent
    double ReducaoBase = 0;   // percent
    double BaseICMS = 0;
    // in
    double DescontosNota = 0;      // DESCONTOS of the invoice
    double ValorMercadoria = 0;    // VALOR_MERCADORIA of the item
    double TotalNota = 0;          // TOTAL_PRODUTOS + VALOR_SERVICO of the invoice
    double DespesasNota = 0;       // DESPESAS_ACESSORIAS of the invoice
    double ValorFrete = 0;         // VALOR_FRETE of the item
    double ValorIPIBase = 0;       // VALOR_IPI when DESTACA_IPI_BASE_CALCULO_ICMS is 1, else 0
    int CodigoTipoTributacao = 0;
    int Rateia = 0;                // 1: the invoice's largest item absorbs the rounding remainder
    // out
    double DescontoNota = 0;       // the item's share of the discount
    double DespesasAcessorias = 0; // the item's share of the expenses
    double ValorICMS = 0;          // VALOR_ICMS_NFE
    // in
    int RecalculaBase = 0;
    int CalculaValor = 0;
    double ChaveNota = 0;
    double ChaveItem = 0;
    int NaoConsideraDesconto = 0;  // "Não Considerar Desconto nos Impostos"
    int Especial090 = 0;           // ICMS transfer or special regime with tax situation "090"
    double PercentualDiferido = 0; // ICMS_DIFERIDO
};
void CalculaICMSItemEntrada(TCalculoICMSItemEntrada &item, const TFonteDadosFiscais &fonte = FonteDadosFiscais());

// The same with the arguments in the order the item editors pass them.
void CalculaICMSItemEntrada(double &aliquotaICMS, double &reducaoBase, double &baseICMS, double descontosNota,
                            double valorMercadoria, double totalNota, double despesasNota, double valorFrete,
                            double valorIPIBase, int codigoTipoTributacao, int rateia, double &descontoNota,
                            double &despesasAcessorias, double &valorICMS, int recalculaBase, int calculaValor,
                            double chaveNota, double chaveItem, int naoConsideraDesconto, int especial090,
                            double percentualDiferido, const TFonteDadosFiscais &fonte = FonteDadosFiscais());

// Puts the rounding remainder of the invoice's discount and expenses on the item when it is the invoice's
// largest (by VALOR_TOTAL, this item counted with its current value, ties included); other items are never
// changed. A difference larger than the rounding of the items' shares (half a cent each) is the share of
// items not entered yet, not a remainder, and is left alone.
void AjustaRateioNota(double &descontoNota, double &despesasAcessorias, double valorItem, double descontosNota,
                      double despesasNota, double chaveItem, double chaveNota,
                      const TFonteDadosFiscais &fonte = FonteDadosFiscais());

// The flag of HabilitaDiferimentoICMS: -1 with a tax-situation code becomes DIFERIMENTO of that situation.
int FlagDiferimentoICMS(const QString &codigoSituacao, int flag, const TFonteDadosFiscais &fonte = FonteDadosFiscais());

// Flag 1 (after FlagDiferimentoICMS): the deferral percentage edit is enabled and white; otherwise it is
// disabled, its field set to 0 and it takes the menu colour. Any data-aware edit (a control with Field()).
template <class TEdicaoDados>
void HabilitaDiferimentoICMS(const QString &codigoSituacao, TEdicaoDados &edicao, int flag,
                             const TFonteDadosFiscais &fonte = FonteDadosFiscais())
{
    if (FlagDiferimentoICMS(codigoSituacao, flag, fonte) == 1) {
        edicao.SetEnabled(true);
        edicao.SetColor(ui::clWhite);
        return;
    }
    edicao.SetEnabled(false);
    if (db::Field *campo = edicao.Field()) campo->setAsFloat(0);
    edicao.SetColor(ui::clMenu);
}

// The DIEF operation of the operation nature. listaTipos is a list of quoted literals ("'DE','FE'"); each
// one is bound, anything else in the list raises rt::Exception.
void BuscaOperacaoStDief(const QString &listaTipos, rt::Value &resultado, double valorImposto,
                         double codigoNatureza, const TFonteDadosFiscais &fonte = FonteDadosFiscais());
// The literals of such a list, unquoted.
QStringList LiteraisListaSQL(const QString &listaTipos);
