// The fiscal routines' reads on the module's connection.
#include "services/ConsultaDireta.h"
#include "services/U_MORVO_Fiscal.h"

namespace {

using servicos::primeiraLinha;
using servicos::primeiroValor;

double numero(const rt::Value &v)
{
    return v.isBlank() ? 0 : v.toDouble();
}

// Implements TFonteDadosFiscais by querying the module's tables directly. It holds no state, so
// the single instance returned below can serve every caller.
class FonteBanco : public TFonteDadosFiscais {
public:
    int CodigoPaisEmpresa() const override
    {
        return int(numero(primeiroValor(QStringLiteral("SELECT codigo_pais_empresa FROM morvo.config_morvo"), {})));
    }

    // True only when the note's index code and the configured national currency are both present
    // and equal as numbers. A missing note or either null gives false. The cross join pairs the
    // note with the config row, so one query reads both values.
    bool NotaEmMoedaNacional(double chaveNota) const override
    {
        const auto r = primeiraLinha(
            QStringLiteral("SELECT n.codigo_indice, c.moeda_nacional FROM morvo_mat.nota_entrada n CROSS JOIN morvo.config_morvo c"
                           " WHERE n.sequencial_nota_entrada = :chave"),
            {{QStringLiteral("chave"), chaveNota}});
        if (!r) return false;
        const rt::Value &indice = (*r)[0], &moeda = (*r)[1];
        return !indice.isBlank() && !moeda.isBlank() && indice.toDouble() == moeda.toDouble();
    }

    // Totals over the note's items other than chaveItem: their count, summed discount, summed
    // accessory expenses and the largest total value. With no row or no other item it returns
    // nullopt, so the null sums of an empty set never reach TOutrosItensNota.
    std::optional<TOutrosItensNota> OutrosItensNota(double chaveNota, double chaveItem) const override
    {
        const auto r = primeiraLinha(
            QStringLiteral("SELECT count(*), sum(i.desconto_nota), sum(i.despesas_acessorias), max(i.valor_total)"
                           "  FROM morvo_mat.item_entrada i"
                           " WHERE i.sequencial_nota_entrada = :nota AND i.sequencial_item_entrada <> :item"),
            {{QStringLiteral("nota"), chaveNota}, {QStringLiteral("item"), chaveItem}});
        const int quantidade = r ? int(numero((*r)[0])) : 0;
        if (quantidade == 0) return std::nullopt;
        return TOutrosItensNota{quantidade, numero((*r)[1]), numero((*r)[2]), numero((*r)[3])};
    }

    rt::Value DiferimentoSituacaoTributaria(const QString &codigoSituacao) const override
    {
        return primeiroValor(QStringLiteral("SELECT diferimento FROM morvo_fis.situacao_tributaria"
                                            " WHERE codigo_situacao_tributaria = :codigo"),
                             {{QStringLiteral("codigo"), codigoSituacao}});
    }

    // Adds one named placeholder per nature type, so two types become "in (:p_tipo1, :p_tipo2)",
    // with p_tipo1 and p_tipo2 bound to the first and second list entries. The values are bound
    // rather than spliced into the text. decode picks operacao_st_dief_sem when the tax value is
    // zero and operacao_st_dief otherwise.
    rt::Value OperacaoStDief(const QStringList &tiposNatureza, double valorImposto, double codigoNatureza) const override
    {
        servicos::ParametrosConsulta parametros{{QStringLiteral("p_valorImposto"), valorImposto},
                                                {QStringLiteral("p_codigo_natureza"), codigoNatureza}};
        QStringList marcadores;
        for (qsizetype i = 0; i < tiposNatureza.size(); ++i) {
            const QString nome = QStringLiteral("p_tipo%1").arg(i + 1);
            marcadores << QLatin1Char(':') + nome;
            parametros.emplace_back(nome, tiposNatureza[i]);
        }
        // 0.0 rather than 0: decode is polymorphic here, and the bound tax value is numeric
        const QString sql =
            QStringLiteral(" SELECT decode(:p_valorImposto, 0.0, o.operacao_st_dief_sem, o.operacao_st_dief) operacao_st_dief"
                           " FROM morvo_mat.natureza_operacao o WHERE o.tipo_natureza in (")
            + marcadores.join(QStringLiteral(", ")) + QStringLiteral(")")
            + QStringLiteral(" AND o.codigo_natureza_operacao = :p_codigo_natureza");
        return primeiroValor(sql, parametros);
    }
};

} // namespace

// The function-local static is built on the first call and the same object is returned each time
// after that, so callers may keep the reference.
const TFonteDadosFiscais &FonteDadosFiscais()
{
    static const FonteBanco fonte;
    return fonte;
}
