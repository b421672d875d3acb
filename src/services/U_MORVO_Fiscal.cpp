/*
 * Checks an access key against the data typed on an invoice, formats CNPJs and computes the ICMS
 * of an incoming invoice item. CalculaICMSItemEntrada first splits the invoice's discount and
 * expenses by the item's share of the invoice total. AjustaRateioNota may then give the rounding
 * remainder to the largest item. The base is built from those shares, and the tax is derived
 * according to the tax type and the company's country, with deferral applied last. Every database
 * read goes through a TFonteDadosFiscais, and LiteraisListaSQL turns a quoted type list into
 * separate values for BuscaOperacaoStDief.
 */
#include "services/U_MORVO_Fiscal.h"

#include "services/U_MORVO_Texto.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "core/Rounding.h"

#include <cmath>

namespace {

const QString quebraLinha = QStringLiteral("\n");

// Rounds to cents with halves to the even neighbour, so 0.125 becomes 0.12 while 0.375 becomes
// 0.38.
double centavos(double valor)
{
    return rt::roundHalfEven(valor, 2);
}

// The document's digits left-padded with zeros to 14, as the key carries it.
QString documento14(const QString &documento)
{
    // For example, "1-23" becomes "00000000000123".
    return ZerosEsquerda(ApenasDigitos(documento), 14);
}

bool somenteDigitos(const QString &texto)
{
    // Empty text is not digits-only; "12a" fails because its two digits are fewer than its three
    // characters.
    return !texto.isEmpty() && ApenasDigitos(texto).size() == texto.size();
}

} // namespace

QString ConfereChaveAcesso(const QString &chaveAcesso, int codigoEstado, const QString &cnpjCpfEmitente,
                           rt::DateTime dataEmissao, int modelo, int serie, int numero, const QString &cnpjEmpresa)
{
    // Key layout used below: 0–1 state, 2–3 year, 4–5 month, 6–19 document, 20–21 model, 22–24
    // series, 25–33 number, 43 check digit.
    if (chaveAcesso.size() != 44) return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + quebraLinha;
    // a key with anything but digits cannot carry a valid check digit
    if (!somenteDigitos(chaveAcesso) || DigitoModulo11(chaveAcesso.left(43), 9, false) != chaveAcesso.mid(43, 1))
        return QStringLiteral("Chave de Acesso Inválida!") + quebraLinha;

    // Without an issuer document, only the key's own length and check digit are verified; the
    // typed fields are not compared.
    if (TiraEspacos(cnpjCpfEmitente).isEmpty()) return {};

    QString problemas;
    auto problema = [&](const char *texto) { problemas += QString::fromUtf8(texto) + quebraLinha; };
    // toInt drops leading zeros, so "001" matches series 1. The series is read once because the
    // CNPJ rule below also uses it.
    const int serieChave = chaveAcesso.mid(22, 3).toInt();

    if (chaveAcesso.left(2).toInt() != codigoEstado) problema("   Estado inválido");
    if (chaveAcesso.mid(4, 2) != rt::formatDateTime(QStringLiteral("MM"), dataEmissao)) problema("   Mês Inválido");
    if (chaveAcesso.mid(2, 2) != rt::formatDateTime(QStringLiteral("YY"), dataEmissao)) problema("   Ano Inválido");
    // The key may carry the issuer's document or, for the company's own documents, the company's CNPJ;
    // series 890-899 (documents issued through the tax authority) are not held to either.
    const QString cnpjChave = chaveAcesso.mid(6, 14);
    // The guard matters because an empty company CNPJ would pad to fourteen zeros and could match
    // a key carrying zeros.
    const bool empresaConfere = !ApenasDigitos(cnpjEmpresa).isEmpty() && cnpjChave == documento14(cnpjEmpresa);
    if (cnpjChave != documento14(cnpjCpfEmitente) && !empresaConfere && (serieChave < 890 || serieChave > 899))
        problema("   CNPJ/CPF inválido");
    if (chaveAcesso.mid(20, 2).toInt() != modelo) problema("   Modelo inválido");
    if (serieChave != serie) problema("   Série inválida");
    if (chaveAcesso.mid(25, 9).toInt() != numero) problema("   Número inválido");

    // An empty result means agreement. Otherwise every mismatch is listed, not just the first one.
    if (problemas.isEmpty()) return {};
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + quebraLinha + problemas
           + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

void FormataCNPJ(QString &cnpj, QString &formatado)
{
    QString digitos = ApenasDigitos(cnpj);
    if (digitos.isEmpty()) throw rt::ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(cnpj));
    while (digitos.size() > 14 && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
    if (digitos.size() > 14) throw rt::ConvertError(QStringLiteral("CNPJ inválido: %1").arg(cnpj));
    // Shorter numbers are padded, so "123" formats as "00.000.000/0001-23".
    digitos = ZerosEsquerda(digitos, 14);
    formatado = digitos.mid(0, 2) + QLatin1Char('.') + digitos.mid(2, 3) + QLatin1Char('.') + digitos.mid(5, 3)
                + QLatin1Char('/') + digitos.mid(8, 4) + QLatin1Char('-') + digitos.mid(12, 2);
    cnpj = formatado;
}

void AjustaRateioNota(double &descontoNota, double &despesasAcessorias, double valorItem, double descontosNota,
                      double despesasNota, double chaveItem, double chaveNota, const TFonteDadosFiscais &fonte)
{
    // With neither a discount nor expenses on the invoice there is no share to adjust.
    if (!(descontosNota > 0 || despesasNota > 0)) return;
    const std::optional<TOutrosItensNota> outros = fonte.OutrosItensNota(chaveNota, chaveItem);
    if (!outros) return;
    // shares are whole cents, so is what is left over
    const double difDesconto = centavos(descontosNota - (outros->SomaDescontoNota + descontoNota));
    const double difDespesas = centavos(despesasNota - (outros->SomaDespesasAcessorias + despesasAcessorias));
    if (difDesconto == 0 && difDespesas == 0) return;
    // Only an item at least as large as every other item takes the remainder, so ties all qualify.
    if (valorItem < outros->MaiorValorTotal) return;
    // Allows half a cent per item. Three other items give 0.005 × 4 = 0.02. The 1e-9 keeps a cent
    // value stored slightly above 0.02 from counting as more.
    const double arredondamentoMaximo = 0.005 * (outros->Quantidade + 1) + 1e-9;
    // If either difference is too large, neither one is adjusted.
    if (std::abs(difDesconto) > arredondamentoMaximo || std::abs(difDespesas) > arredondamentoMaximo) return;
    descontoNota = centavos(descontoNota + difDesconto);
    despesasAcessorias = centavos(despesasAcessorias + difDespesas);
}

namespace {

void calculaBase(TCalculoICMSItemEntrada &item)
{
    // Uses DespesasAcessorias, so the expense share must be computed before this runs.
    const double bruto = item.ValorMercadoria + item.ValorIPIBase + item.DespesasAcessorias + item.ValorFrete;
    // With the flag set, the discount is ignored. For example, bruto 200 with 10% reduction gives
    // base 180. Without the flag and with a discount of 20, the reduction is 18.00 and the base is
    // 162.00.
    if (item.NaoConsideraDesconto == 1) {
        const double reducao = centavos(bruto * item.ReducaoBase / 100);
        item.BaseICMS = centavos(bruto - reducao);
    } else {
        const double reducao = centavos(item.ReducaoBase * (bruto - item.DescontoNota) / 100);
        item.BaseICMS = centavos(bruto - item.DescontoNota - reducao);
    }
}

double aplicaDiferimento(double valorICMS, double percentualDiferido)
{
    // Not rounded again: 10.01 with 33% deferred stays 6.7067.
    return valorICMS * (1 - percentualDiferido / 100);
}

} // namespace

void CalculaICMSItemEntrada(TCalculoICMSItemEntrada &item, const TFonteDadosFiscais &fonte)
{
    // Reset so that shares from an earlier call don't survive when this invoice has no total,
    // discount or expenses.
    item.DescontoNota = 0;
    item.DespesasAcessorias = 0;
    // an invoice without total has nothing to apportion (and must not divide by zero)
    if (item.TotalNota != 0) {
        // The item's percentage of the invoice. For example, an item of 250 on a total of 1000 is
        // 25, so a discount of 40 gives a share of 10.00.
        const double participacao = item.ValorMercadoria * 100 / item.TotalNota;
        if (item.DescontosNota > 0) item.DescontoNota = centavos(participacao * item.DescontosNota / 100);
        if (item.DespesasNota > 0) item.DespesasAcessorias = centavos(item.DespesasNota * participacao / 100);
    }
    if (item.Rateia == 1)
        AjustaRateioNota(item.DescontoNota, item.DespesasAcessorias, item.ValorMercadoria, item.DescontosNota,
                         item.DespesasNota, item.ChaveItem, item.ChaveNota, fonte);

    // The rate and reduction are zeroed before calculaBase runs, so the recomputed base is the
    // gross value minus the discount.
    if (item.CodigoTipoTributacao != 1 && item.Especial090 == 0) {
        item.AliquotaICMS = 0;
        item.ReducaoBase = 0;
        if (item.BaseICMS == 0 || item.RecalculaBase == 1) calculaBase(item);
        if (item.CalculaValor == 1) item.ValorICMS = 0;
        return;
    }
    // The special case keeps the given base and rate. It always recomputes the value, whatever
    // CalculaValor holds.
    if (item.CodigoTipoTributacao != 1) {
        item.ValorICMS = aplicaDiferimento(centavos(item.BaseICMS * item.AliquotaICMS / 100), item.PercentualDiferido);
        return;
    }

    // An item without a goods value keeps the base it came with.
    if ((item.BaseICMS == 0 || item.RecalculaBase == 1) && item.ValorMercadoria > 0) calculaBase(item);
    // The given ValorICMS is kept unchanged, and no deferral is applied to it.
    if (item.CalculaValor != 1) return;
    // Every country code other than 5860 applies the rate on top of the base.
    if (fonte.CodigoPaisEmpresa() != 5860) {
        item.ValorICMS = centavos(item.BaseICMS * item.AliquotaICMS / 100);
    } else {
        // the tax is contained in the price; the national currency has no decimals
        const int decimais = fonte.NotaEmMoedaNacional(item.ChaveNota) ? 0 : 2;
        item.BaseICMS = rt::roundHalfEven(item.BaseICMS, decimais);
        item.ValorICMS = item.AliquotaICMS == 0
                             ? 0
                             : rt::roundHalfEven(item.BaseICMS / ((100 + item.AliquotaICMS) / item.AliquotaICMS), decimais);
        item.BaseICMS -= item.ValorICMS;
    }
    // The deferral is applied to the value from either branch above.
    item.ValorICMS = aplicaDiferimento(item.ValorICMS, item.PercentualDiferido);
}

void CalculaICMSItemEntrada(double &aliquotaICMS, double &reducaoBase, double &baseICMS, double descontosNota,
                            double valorMercadoria, double totalNota, double despesasNota, double valorFrete,
                            double valorIPIBase, int codigoTipoTributacao, int rateia, double &descontoNota,
                            double &despesasAcessorias, double &valorICMS, int recalculaBase, int calculaValor,
                            double chaveNota, double chaveItem, int naoConsideraDesconto, int especial090,
                            double percentualDiferido, const TFonteDadosFiscais &fonte)
{
    // Takes ValorICMS as an input too, since it is returned unchanged when CalculaValor is not 1.
    TCalculoICMSItemEntrada item;
    item.AliquotaICMS = aliquotaICMS;
    item.ReducaoBase = reducaoBase;
    item.BaseICMS = baseICMS;
    item.DescontosNota = descontosNota;
    item.ValorMercadoria = valorMercadoria;
    item.TotalNota = totalNota;
    item.DespesasNota = despesasNota;
    item.ValorFrete = valorFrete;
    item.ValorIPIBase = valorIPIBase;
    item.CodigoTipoTributacao = codigoTipoTributacao;
    item.Rateia = rateia;
    item.ValorICMS = valorICMS;
    item.RecalculaBase = recalculaBase;
    item.CalculaValor = calculaValor;
    item.ChaveNota = chaveNota;
    item.ChaveItem = chaveItem;
    item.NaoConsideraDesconto = naoConsideraDesconto;
    item.Especial090 = especial090;
    item.PercentualDiferido = percentualDiferido;
    CalculaICMSItemEntrada(item, fonte);
    // Only the in-out and out fields are copied back; the by-value inputs stay as the caller
    // passed them.
    aliquotaICMS = item.AliquotaICMS;
    reducaoBase = item.ReducaoBase;
    baseICMS = item.BaseICMS;
    descontoNota = item.DescontoNota;
    despesasAcessorias = item.DespesasAcessorias;
    valorICMS = item.ValorICMS;
}

int FlagDiferimentoICMS(const QString &codigoSituacao, int flag, const TFonteDadosFiscais &fonte)
{
    // Any flag other than -1 passes through unchanged, and so does -1 when there is no code.
    if (flag != -1 || codigoSituacao.isEmpty()) return flag;
    const rt::Value diferimento = fonte.DiferimentoSituacaoTributaria(codigoSituacao);
    // An unknown situation (Null) gives 0.
    return diferimento.isBlank() ? 0 : diferimento.toInt();
}

QStringList LiteraisListaSQL(const QString &listaTipos)
{
    QStringList literais;
    const QString lista = listaTipos.trimmed();
    qsizetype i = 0;
    // Every syntax error reports the whole list as typed.
    auto erro = [&] { return rt::Exception(QStringLiteral("Lista de valores inválida: %1").arg(listaTipos)); };
    while (i < lista.size()) {
        if (lista[i] != QLatin1Char('\'')) throw erro();
        QString literal;
        ++i;
        for (;;) {
            if (i >= lista.size()) throw erro();
            if (lista[i] == QLatin1Char('\'')) {
                // A doubled quote inside a literal stands for one quote, so "'F''E'" gives F'E.
                if (i + 1 < lista.size() && lista[i + 1] == QLatin1Char('\'')) {
                    literal += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            literal += lista[i++];
        }
        literais << literal;
        while (i < lista.size() && lista[i] == QLatin1Char(' ')) ++i;
        if (i == lista.size()) break;
        if (lista[i] != QLatin1Char(',')) throw erro();
        ++i;
        while (i < lista.size() && lista[i] == QLatin1Char(' ')) ++i;
        // A trailing comma with nothing after it is an error.
        if (i == lista.size()) throw erro();
    }
    // Reached only when the trimmed list is empty, which is rejected rather than returned as no
    // types.
    if (literais.isEmpty()) throw erro();
    return literais;
}

void BuscaOperacaoStDief(const QString &listaTipos, rt::Value &resultado, double valorImposto, double codigoNatureza,
                         const TFonteDadosFiscais &fonte)
{
    // The list is parsed before the source is asked, so a malformed list raises without any query
    // being made.
    resultado = fonte.OperacaoStDief(LiteraisListaSQL(listaTipos), valorImposto, codigoNatureza);
}
