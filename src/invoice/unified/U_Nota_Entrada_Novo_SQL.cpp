/*
 * Holds the SQL of the incoming-invoice list and the helpers that fill its parameters and turn its
 * state letters into text and colour. SQLNotaEntrada returns the full statement, with optional
 * CHAVE and DATA blocks marked by begin and end comments; DefineParametrosNotaEntrada reloads that
 * text into a query, switches the blocks and sets every parameter. DescricaoSituacaoNota repeats
 * in code the CASE that builds DESCRICAO_SITUACAO, and CorSituacaoNota gives the colour the list
 * uses for each state.
 */
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"

#include "db/Query.h"
#include "services/U_MORVO.h"

#include <utility>

// Companies appear only through the permitted-company table, notes tied to a customer return are
// left out, and categories with user permission on show only to listed users. Each state parameter
// set to S admits that state; FECHADA also admits any note with DATA_BAIXA_DIVERGENCIA set,
// whatever its letter. CODIGO_EMPRESA 0 and CHAVE 0 mean no restriction, and a null
// SEQUENCIAL_NOTA_ENTRADA makes that clause compare each row with itself.
QString SQLNotaEntrada()
{
    return QStringLiteral(
        "SELECT /* PRG# 1753 */ N.*,\n"
        "       FU.NOME, EMP.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
        "       I.DESCRICAO DESCRICAO_INDICE, TR.RAZAO_SOCIAL,\n"
        "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.CGC CGC_FORNECEDOR, F.CGC_MATRIZ, F.UF UF_FORNECEDOR,\n"
        "       NVL(F.NATUREZA_ESTABELECIMENTO,0) NATUREZA_ESTABELECIMENTO,\n"
        "       NVL(F.LIMINAR_EXCLUIR_ICMS_BASE_PIS,0) LIMINAR_EXCLUIR_ICMS_BASE_PIS,\n"
        "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.ORGAO_PUBLICO, C.SUFRAMA,\n"
        "       C.DATA_VALIDADE_SUFRAMA,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.UF UF_EMPRESA, NVL(E.DEDUZ_ICMS_PIS,0) DEDUZ_ICMS_PIS,\n"
        "       NVL(E.DEDUZ_ICMS_COFINS,0) DEDUZ_ICMS_COFINS, NVL(E.DEDUZ_FECP_BASE_PIS,0) DEDUZ_FECP_BASE_PIS,\n"
        "       NVL(E.DEDUZ_FECP_BASE_COFINS,0) DEDUZ_FECP_BASE_COFINS, P.CODIGO_PAIS,\n"
        "       SUBSTR(T.DESCRICAO,1,40) NOME_CATEGORIA, T.OBRIGATORIO_TITULO_PAGAR, T.LIVRO_FISCAL, T.CONTABILIZAR,\n"
        "       NVL(T.REALIZAR_APONTAMENTO_RET_REM,0) REALIZAR_APONTAMENTO_RET_REM, T.FRETE EH_FRETE,\n"
        "       T.IMPRIME_NOTA_DEVOLUCAO IMPRIME_NOTA, T.REGISTRO_88_GRF, T.CREDITO_CIAP, T.IMPORTACAO,\n"
        "       T.EXIGE_ORDEM_COMPRA_ANIMAIS, T.EXIGE_OS_MNT_APLICACAO_DIRETA,\n"
        "       T.NOTA_COMPLEMENTO CATEGORIA_NOTA_COMPLEMENTO, T.DEVOLUCAO,\n"
        "       N.SITUACAO SITUACAO_NOTA,\n"
        "       CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'\n"
        "            ELSE CASE N.SITUACAO WHEN 'A' THEN 'ABERTA' WHEN 'C' THEN 'CANCELADA' WHEN 'R' THEN 'DENEGADA'\n"
        "                   WHEN 'D' THEN 'DIVERGÊNCIAS' WHEN 'V' THEN 'ADVERTÊNCIAS' WHEN 'O' THEN 'AG. ANÁLISE'\n"
        "                   WHEN 'L' THEN 'ANALISADO' ELSE 'FECHADA' END END DESCRICAO_SITUACAO,\n"
        "       CASE WHEN F.CGC IS NULL THEN C.UF ELSE F.UF END UF_CLIENTE_FORNECEDOR,\n"
        "       CASE WHEN F.CGC IS NULL THEN N.CODIGO_CLIENTE ELSE N.CODIGO_FORNECEDOR END CODIGO_CLIENTE_FORNECEDOR,\n"
        "       CASE WHEN F.CGC IS NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END NOME_CLIENTE_FORNECEDOR,\n"
        "       (SELECT COUNT(*) FROM MORVO_MAT.ENTRADA_TRANSFERENCIA ET\n"
        "         WHERE ET.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) TRANSFERENCIA,\n"
        "       NVL(MD.CODIGO, MC.CODIGO) CODIGO_MODELO_DOCUMENTO, MD.DESCRICAO DESCRICAO_MODELO_DOCUMENTO,\n"
        "       SUBSTR(CASE WHEN NFE.EMITENTE = 0 THEN MORVO_NFE.DESCRICAO_SITUACAO(NFE.SITUACAO,'NF')\n"
        "                   ELSE MORVO_NFE.DESCRICAO_SITUACAO(N.SITUACAO,'NE') END, 1, 255) DESC_SITUACAO,\n"
        "       CASE WHEN NFE.EMITENTE = 0 THEN MORVO_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NFE.FORMA_EMISSAO,1))\n"
        "            ELSE '' END DESC_FORMA_EMISSAO,\n"
        "       CASE WHEN NFE.ID_NOTA_FISCAL IS NOT NULL\n"
        "            THEN NFE.USUARIO_CRIACAO || ' ' || TO_CHAR(NFE.DATA_CRIACAO,'DD/MM/YYYY HH24:MI') END CRIACAO,\n"
        "       CT.NUMERO_TIMBRADO, CT.DATA_VALIDADE,\n"
        "       NVL(EF.TIPO_ENTIDADE, EC.TIPO_ENTIDADE) TIPO_ENTIDADE,\n"
        "       CASE WHEN N.IMPORTADA = 1 THEN 'Sim' ELSE 'Não' END IMPORTADA_D,\n"
        "       CASE WHEN HM.EVENTO IN ('CO','1') THEN 'Sim/Confirmado' WHEN HM.EVENTO IS NOT NULL THEN 'Sim' END MDE,\n"
        "       CASE WHEN HM.EVENTO IN ('1','CO') THEN 'Confirmação da Operação'\n"
        "            WHEN HM.EVENTO IN ('2','CC') THEN 'Ciência da Operação'\n"
        "            WHEN HM.EVENTO IN ('3','DO') THEN 'Desconhecimento'\n"
        "            WHEN HM.EVENTO IN ('4','OR') THEN 'Operação não Realizada'\n"
        "            WHEN HM.EVENTO = 'X' THEN 'Desacordo' END ULTIMO_EVENTO,\n"
        "       C.ID_ENTIDADE,\n"
        "       CASE WHEN T.DEVOLUCAO = 1 THEN CASE WHEN EC.SIMPLES_NACIONAL = 1 THEN 2\n"
        "                                           WHEN EC.CONSUMIDOR_FINAL = 1 THEN 1 ELSE 0 END\n"
        "            ELSE CASE WHEN EF.SIMPLES_NACIONAL = 1 THEN 2 ELSE 0 END END ENQUADRAMENTO,\n"
        "       CAST(:CHAVE AS NUMERIC) WP_CHAVE, CAST(:DATA_INICIAL AS TIMESTAMP) WP_DATA_INICIAL, CAST(:DATA_FINAL AS TIMESTAMP) WP_DATA_FINAL,\n"
        "       CAST(:ELIMINAR_FILTRO_DATA AS NUMERIC) ELIMINAR_FILTRO_DATA\n"
        "  FROM MORVO_MAT.NOTA_ENTRADA N\n"
        "  JOIN MORVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  JOIN MORVO_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
        "  JOIN MORVO_MAT.CATEGORIA_NOTA_ENTRADA T ON T.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        "  JOIN MORVO_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE\n"
        "  LEFT JOIN MORVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN MORVO_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  LEFT JOIN MORVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN MORVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN MORVO_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  LEFT JOIN MORVO_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
        "  LEFT JOIN MORVO_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = T.ID_MODELO_DOCUMENTO_EFD\n"
        "  LEFT JOIN MORVO_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = N.CODIGO_EMPENHO\n"
        "  LEFT JOIN MORVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = N.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN MORVO_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = N.CODIGO_FUNCIONARIO\n"
        "  LEFT JOIN MORVO_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN MORVO_FIS.CONTROLE_TIMBRADO CT ON CT.ID_CONTROLE_TIMBRADO = N.ID_CONTROLE_TIMBRADO\n"
        "  LEFT JOIN (SELECT H.CHAVE_ACESSO, H.EVENTO FROM MORVO_NFE.HISTORICO_MANIFESTO H\n"
        "              WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)\n"
        "                                                 FROM MORVO_NFE.HISTORICO_MANIFESTO H2\n"
        "                                                WHERE H2.CHAVE_ACESSO = H.CHAVE_ACESSO)) HM\n"
        "         ON HM.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE\n"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA > 0\n"
        "   AND N.ORIGEM IN ('M','D','R','A')\n"
        "   AND (CAST(:CODIGO_EMPRESA AS NUMERIC) = 0 OR N.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS NUMERIC))\n"
        "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM MORVO.EMPRESAS_PERMITIDAS EP)\n"
        "   AND NOT EXISTS (SELECT 1 FROM MORVO_VEN.DEVOLUCAO_CLIENTE DC\n"
        "                    WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
        "   AND (NVL(T.UTILIZA_PERMISSAO_USUARIO,0) = 0\n"
        "        OR EXISTS (SELECT 1 FROM MORVO_MAT.CATEGORIA_ENTRADA_USUARIO CU\n"
        "                    WHERE CU.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        "                      AND CU.USUARIO = USER))\n"
        "   AND N.SEQUENCIAL_NOTA_ENTRADA = NVL(CAST(:SEQUENCIAL_NOTA_ENTRADA AS NUMERIC),N.SEQUENCIAL_NOTA_ENTRADA)\n"
        "   AND ((:ABERTA = 'S' AND N.SITUACAO = 'A') OR (:DIVERGENTE = 'S' AND N.SITUACAO = 'D')\n"
        "     OR (:ADVERTENCIA = 'S' AND N.SITUACAO = 'V') OR (:CANCELADA = 'S' AND N.SITUACAO = 'C')\n"
        "     OR (:DENEGADA = 'S' AND N.SITUACAO = 'R') OR (:AG_ANALISE = 'S' AND N.SITUACAO = 'O')\n"
        "     OR (:ANALISADO = 'S' AND N.SITUACAO = 'L')\n"
        "     OR (:FECHADA = 'S' AND (N.SITUACAO = 'F' OR N.DATA_BAIXA_DIVERGENCIA IS NOT NULL)))\n"
        "   /*FILTRO*/\n"
        "   /*CHAVE(I)*/ AND (CAST(:CHAVE AS NUMERIC) = 0 OR N.SEQUENCIAL_NOTA_ENTRADA = CAST(:CHAVE AS NUMERIC)) /*CHAVE(F)*/\n"
        "   /*DATA(I)*/ AND ((N.DATA_ENTRADA BETWEEN CAST(:DATA_INICIAL AS TIMESTAMP) AND CAST(:DATA_FINAL AS TIMESTAMP)) OR (CAST(:ELIMINAR_FILTRO_DATA AS NUMERIC) = 1)) /*DATA(F)*/\n");
}

// Closes the query and sets every parameter the SQL uses. Example: an end date of day 45000
// becomes 45000 + 86399/86400, about 45000.99999, which is 23:59:59 of that day.
void DefineParametrosNotaEntrada(db::Query &q, const rt::Value &empresa, const TFiltroSituacao &s,
                                 rt::DateTime dataInicial, rt::DateTime dataFinal, double chave)
{
    // BeforeOpen: the DATA block only without a key; the CHAVE block on with a key
    q.close();
    // Reloading the text drops any block switching left from an earlier call, so every call starts
    // from the same SQL.
    q.setSql(SQLNotaEntrada());
    AtivaBlocosSQL(q, {QStringLiteral("DATA")}, false);
    if (chave == 0) AtivaBlocosSQL(q, {QStringLiteral("DATA")}, true);
    else AtivaBlocosSQL(q, {QStringLiteral("CHAVE")}, true);
    // Turns each filter flag into the S or N the state clauses compare against.
    auto sn = [](bool b) { return rt::Value(b ? QStringLiteral("S") : QStringLiteral("N")); };
    // A blank company is sent as 0, which the SQL reads as every permitted company.
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa.isBlank() ? rt::Value(0) : empresa);
    q.paramByName(QStringLiteral("ABERTA")).setValue(sn(s.Aberta));
    q.paramByName(QStringLiteral("DIVERGENTE")).setValue(sn(s.Divergente));
    q.paramByName(QStringLiteral("ADVERTENCIA")).setValue(sn(s.Advertencia));
    q.paramByName(QStringLiteral("CANCELADA")).setValue(sn(s.Cancelada));
    q.paramByName(QStringLiteral("DENEGADA")).setValue(sn(s.Denegada));
    q.paramByName(QStringLiteral("AG_ANALISE")).setValue(sn(s.AgAnalise));
    q.paramByName(QStringLiteral("ANALISADO")).setValue(sn(s.Analisado));
    q.paramByName(QStringLiteral("FECHADA")).setValue(sn(s.Fechada));
    // The key is set even when its block is off, since the statement also selects it as WP_CHAVE.
    q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    q.paramByName(QStringLiteral("DATA_INICIAL")).setValue(dataInicial.datePart());
    // the whole last day counts: entries carry no time, but imported ones may
    q.paramByName(QStringLiteral("DATA_FINAL")).setValue(rt::DateTime(dataFinal.datePart().days() + 86399.0 / 86400.0));
    // Always 0, so the date range applies whenever the DATA block is on.
    q.paramByName(QStringLiteral("ELIMINAR_FILTRO_DATA")).setValue(0);
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(rt::Value::null());
}

// Gives the same text as the SQL CASE: a set divergence write-off wins over any letter, and an
// unknown letter also reads as FECHADA.
QString DescricaoSituacaoNota(const QString &situacao, bool baixaDivergencia)
{
    if (baixaDivergencia) return QStringLiteral("FECHADA");
    if (situacao == QLatin1String("A")) return QStringLiteral("ABERTA");
    if (situacao == QLatin1String("C")) return QStringLiteral("CANCELADA");
    if (situacao == QLatin1String("R")) return QStringLiteral("DENEGADA");
    if (situacao == QLatin1String("D")) return QStringLiteral("DIVERGÊNCIAS");
    if (situacao == QLatin1String("V")) return QStringLiteral("ADVERTÊNCIAS");
    if (situacao == QLatin1String("O")) return QStringLiteral("AG. ANÁLISE");
    if (situacao == QLatin1String("L")) return QStringLiteral("ANALISADO");
    return QStringLiteral("FECHADA");
}

// One colour per state letter; the filter boxes take these and the grid reads them back from the
// boxes.
QColor CorSituacaoNota(const QString &situacao)
{
    static const std::pair<const char *, QColor> cores[] = {
        {"A", QColor(0, 0, 160)},   {"D", QColor(200, 0, 0)},     {"V", QColor(170, 110, 0)},
        {"F", QColor(0, 120, 0)},   {"C", QColor(128, 128, 128)}, {"R", QColor(128, 0, 0)},
        {"O", QColor(128, 0, 128)}, {"L", QColor(0, 128, 128)}};
    for (const auto &[codigo, cor] : cores)
        if (situacao == QLatin1String(codigo)) return cor;
    // Any other letter is drawn in black.
    return QColor(Qt::black);
}
