// The financial checks' reads on the module's connection.
#include "services/ConsultaDireta.h"
#include "services/U_MORVO_Financeiro.h"

namespace {

using servicos::primeiraLinha;
using servicos::primeiroValor;

// Answers the financial checks with single-row queries on the module's connection.
class FonteBanco : public TFonteDadosFinanceiros {
public:
    bool ExisteHomologacaoBoleto(double contaCorrente, int especieCobranca) const override
    {
        // Only whether a matching row exists is used; the selected columns are not inspected.
        return primeiraLinha(
            QStringLiteral("SELECT versao_patch, homologado, chave_boleto FROM morvo_fin.homologacao_boleto"
                           " WHERE id_especie_cobranca = :id_especie_cobranca AND sequencial_conta_corrente = :conta_corrente"),
            {{QStringLiteral("id_especie_cobranca"), especieCobranca}, {QStringLiteral("conta_corrente"), contaCorrente}})
            .has_value();
    }

    std::optional<int> PermissaoFaturarCTe() const override
    {
        // The session's database user, trimmed, selects the employee row, and nvl turns an unset
        // permission into 1.
        const auto r = primeiraLinha(QStringLiteral("Select nvl(cte_permitir_faturar,1) cte_permitir_faturar"
                                                    "  from morvo_rh.funcionario"
                                                    " where username = TRIM(User) "),
                                     {});
        // No employee row gives nullopt, which PermiteFaturarCTe then treats as refused.
        if (!r) return std::nullopt;
        // A blank first column becomes 0; otherwise the number is truncated to int.
        return r->front().isBlank() ? 0 : int(r->front().toDouble());
    }

    int LiberacaoVencimentoPagar(double codigoEmpresa, double codigoFornecedor, const QString &numeroTitulo,
                                 const QString &usuarioLiberado, rt::DateTime dataVencimento) const override
    {
        const rt::Value v = primeiroValor(
            QStringLiteral("SELECT morvo_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor,"
                           " :numero_titulo, :usuario_liberado, :data_vencimento) liberacao FROM morvo.dual"),
            {{QStringLiteral("codigo_empresa"), codigoEmpresa},
             {QStringLiteral("codigo_fornecedor"), codigoFornecedor},
             {QStringLiteral("numero_titulo"), numeroTitulo},
             {QStringLiteral("usuario_liberado"), usuarioLiberado},
             {QStringLiteral("data_vencimento"), dataVencimento}});
        // A blank answer from the stored function becomes 0, the value meaning not released.
        return v.isBlank() ? 0 : int(v.toDouble());
    }
};

} // namespace

const TFonteDadosFinanceiros &FonteDadosFinanceiros()
{
    // Built on the first call and shared afterwards, so every default argument refers to this one
    // object.
    static const FonteBanco fonte;
    return fonte;
}
