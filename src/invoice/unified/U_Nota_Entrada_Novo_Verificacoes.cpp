/*
 * Checks an incoming-invoice header before it is saved and corrects some of its values. The row
 * comes through TRegistroCabecalho. TRegistroCabecalhoMapa keeps current and old values in maps,
 * and TRegistroCabecalhoDataSet reads and writes the live fields of a data set.
 * VerificaCabecalhoNota runs numbered steps in order against the row and the caller's
 * TContextoCabecalho. Each step passes, writes a value back into the row, or shows a message and
 * throws rt::Abort so the save stops. Lookups go through abreConsulta with named parameters, and
 * small helpers turn Null into 0 or an empty string.
 */
#include "invoice/unified/U_Nota_Entrada_Novo_Verificacoes.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Query.h"
#include "services/ConsultaDireta.h"
#include "services/U_MORVO.h"
#include "services/U_MORVO_Fiscal.h"
#include "ui/Application.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

// --- rows ---------------------------------------------------------------------------------------------

rt::Value TRegistroCabecalhoMapa::Valor(const QString &campo) const
{
    // Keys are upper-cased both here and when stored, so "Serie" and "SERIE" name the same value.
    // A field never set reads as Null.
    const auto it = m_valores.find(campo.toUpper());
    return it == m_valores.end() ? rt::Value::null() : it->second;
}

rt::Value TRegistroCabecalhoMapa::ValorAntigo(const QString &campo) const
{
    const auto it = m_antigos.find(campo.toUpper());
    return it == m_antigos.end() ? rt::Value::null() : it->second;
}

void TRegistroCabecalhoMapa::Define(const QString &campo, const rt::Value &valor)
{
    m_valores[campo.toUpper()] = valor;
}

void TRegistroCabecalhoMapa::DefineAntigo(const QString &campo, const rt::Value &valor)
{
    // An old value also becomes the current one if none was set yet, but it never overwrites one
    // set before. For example, DefineAntigo("SITUACAO","F") after Define("SITUACAO","A") leaves
    // the current value at "A".
    m_antigos[campo.toUpper()] = valor;
    if (!m_valores.count(campo.toUpper())) m_valores[campo.toUpper()] = valor;
}

rt::Value TRegistroCabecalhoDataSet::Valor(const QString &campo) const
{
    db::Field *f = m_dataSet.findField(campo);
    // A missing field and an unassigned value both read as Null, so the checks see only one kind
    // of empty.
    if (!f || f->value().isUnassigned()) return rt::Value::null();
    return f->value();
}

rt::Value TRegistroCabecalhoDataSet::ValorAntigo(const QString &campo) const
{
    db::Field *f = m_dataSet.findField(campo);
    if (!f) return rt::Value::null();
    const rt::Value v = f->oldValue();
    return v.isUnassigned() ? rt::Value::null() : v;
}

void TRegistroCabecalhoDataSet::Define(const QString &campo, const rt::Value &valor)
{
    // Writes to fields the data set does not have are dropped without error, so a correction such
    // as forma_calculo_difal only lands where that column exists.
    if (db::Field *f = m_dataSet.findField(campo)) f->setValue(valor);
}

bool TRegistroCabecalhoDataSet::Inserindo() const
{
    // Only the Insert state counts as a new row; editing a stored row answers false.
    return m_dataSet.state() == db::DataSetState::Insert;
}

// --- helpers ------------------------------------------------------------------------------------------

namespace {

using servicos::abreConsulta;
using servicos::ParametrosConsulta;

rt::Value campo(db::Query &q, const QString &nome)
{
    // With an empty result every column reads as Null. Single-row lookups therefore see "not
    // found" as Null instead of touching a missing record.
    if (q.isEmpty()) return rt::Value::null();
    db::Field *f = q.fieldByName(nome);
    return f ? f->value() : rt::Value::null();
}

double contagem(const QString &sql, const ParametrosConsulta &parametros)
{
    auto q = abreConsulta(sql, parametros);
    // The first column of the first row is taken; no row or a Null count both give 0.
    const rt::Value v = q->isEmpty() ? rt::Value::null() : q->field(0)->value();
    return v.isBlank() ? 0 : v.toDouble();
}

QString texto(const rt::Value &v)
{
    return v.isBlank() ? QString() : v.toString();
}
double numero(const rt::Value &v)
{
    return v.isBlank() ? 0 : v.toDouble();
}
int inteiro(const rt::Value &v)
{
    return v.isBlank() ? 0 : v.toInt();
}
// A whole number as the messages show it (no decimals, nothing for Null).
QString numeroTexto(const rt::Value &v)
{
    // The value is printed through floatToStr, so for example 1234 shows as "1234".
    return v.isBlank() ? QString() : rt::floatToStr(v.toDouble());
}

// Values that must be integers for the access-key check; anything else is a conversion error.
int inteiroDeTexto(const rt::Value &v)
{
    if (v.isNumeric()) return v.toInt();
    return rt::strToInt(texto(v).trimmed());
}

[[noreturn]] void recusa(const QString &mensagem, ui::MsgDlgType tipo)
{
    // The dialog comes first and the abort second, so the user always sees why the save stopped.
    // Being [[noreturn]], recusa can end any branch.
    ui::MessageDlg(mensagem, tipo, ui::mbOK);
    throw rt::Abort();
}

[[noreturn]] void recusaCaixa(const QString &mensagem)
{
    // Uses a message box with a fixed warning title instead of the typed dialog that recusa shows.
    ui::MessageBox(mensagem, QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
    throw rt::Abort();
}

void foca(const TContextoCabecalho &c, const QString &controle)
{
    // The focus callback is optional. The list form sets none, so focus requests there do nothing.
    if (c.Foca) c.Foca(controle);
}

// Switches of the row's category (empty when the category is unknown).
struct TCategoria {
    bool existe = false;
    int devolucao = 0, ativa = 0, imprimeNotaDevolucao = 0, notaComplemento = 0, solicitaNumeroRecepcao = 0,
        exigeOrdemCompraAnimais = 0;
    QString atualizaEstoqueEntrada;
};

TCategoria leCategoria(const rt::Value &categoria)
{
    TCategoria c;
    // A blank category, or one with no row, returns a TCategoria with existe false and every
    // switch 0. Later steps then treat the invoice as an ordinary, non-return invoice with no
    // reception or complement rules.
    if (categoria.isBlank()) return c;
    auto q = abreConsulta(QStringLiteral("SELECT /*PRG #1753*/ C.DEVOLUCAO, C.EXIGE_ORDEM_COMPRA_ANIMAIS, C.ATIVA, "
                                 "C.IMPRIME_NOTA_DEVOLUCAO, C.NOTA_COMPLEMENTO, C.SOLICITA_NUMERO_RECEPCAO, "
                                 "C.ATUALIZA_ESTOQUE_ENTRADA "
                                 "FROM MORVO_MAT.CATEGORIA_NOTA_ENTRADA C "
                                 "WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :p_sequencial_categoria_entrada"),
                  {{"p_sequencial_categoria_entrada", categoria}});
    if (q->isEmpty()) return c;
    c.existe = true;
    c.devolucao = inteiro(campo(*q, QStringLiteral("DEVOLUCAO")));
    c.ativa = inteiro(campo(*q, QStringLiteral("ATIVA")));
    c.imprimeNotaDevolucao = inteiro(campo(*q, QStringLiteral("IMPRIME_NOTA_DEVOLUCAO")));
    c.notaComplemento = inteiro(campo(*q, QStringLiteral("NOTA_COMPLEMENTO")));
    c.solicitaNumeroRecepcao = inteiro(campo(*q, QStringLiteral("SOLICITA_NUMERO_RECEPCAO")));
    c.exigeOrdemCompraAnimais = inteiro(campo(*q, QStringLiteral("EXIGE_ORDEM_COMPRA_ANIMAIS")));
    c.atualizaEstoqueEntrada = texto(campo(*q, QStringLiteral("ATUALIZA_ESTOQUE_ENTRADA")));
    return c;
}

bool preenchido(const rt::Value &v)
{
    // Null and text made only of spaces both count as unfilled.
    return !v.isBlank() && !texto(v).trimmed().isEmpty();
}
bool codigoInformado(const rt::Value &v)
{
    // A code of 0 counts as not given, the same as Null.
    return !v.isBlank() && numero(v) != 0;
}

// Step 6: the entity behind a party code must be active.
void verificaEntidade(const TRegistroCabecalho &r, const char *colunaCodigo, const char *colunaNome, const QString &tabela,
                      const QString &chave, const QString &mensagem)
{
    const rt::Value codigo = r.Valor(QString::fromLatin1(colunaCodigo));
    // The check runs only when both the code and the name are present. The table and key column
    // are joined into the SQL text, while the code goes in as a parameter.
    if (!codigoInformado(codigo) || !preenchido(r.Valor(QString::fromLatin1(colunaNome)))) return;
    auto q = abreConsulta(QStringLiteral("SELECT ID_ENTIDADE FROM ") + tabela + QStringLiteral(" WHERE ") + chave +
                      QStringLiteral(" = :codigo"),
                  {{"codigo", codigo}});
    // A code with no row gives a Null ID_ENTIDADE, so 0 is passed to EntidadeAtiva.
    if (EntidadeAtiva(numero(campo(*q, QStringLiteral("ID_ENTIDADE")))) == 0) recusa(mensagem, ui::MsgDlgType::Error);
}

// Step 9: the issuer's document and the company's CNPJ.
std::pair<QString, QString> documentos(const TRegistroCabecalho &r, const TContextoCabecalho &c)
{
    QString emitente;
    const rt::Value propriedade = r.Valor(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    // The issuer's document is chosen in order: a rural property's document, then the supplier's
    // CGC when a supplier code is set, then the client's CGC. The property query takes the
    // property's CNPJ first. Failing that, it takes the rancher's CPF/CNPJ or CNPJ, depending on
    // possui_cnpj, and last the entity's value through so_numero.
    if (!propriedade.isBlank()) {
        auto q = abreConsulta(
            QStringLiteral("SELECT /*PRG #1754*/ nvl(p.cnpj_propriedade, nvl(decode(pec.possui_cnpj,0,pec.cpf_cnpj, pec.cnpj),"
                           " morvo.so_numero(en.cpf_cnpj))) CPF_CNPJ "
                           "  FROM morvo_pec.propriedade_rural p "
                           "  LEFT JOIN morvo_fin.cidade ci ON ci.id_cidade = p.id_cidade "
                           "  LEFT JOIN morvo_mat.estado es ON es.uf = ci.uf "
                           "  LEFT JOIN morvo_pec.pecuarista pec ON pec.id_pecuarista = p.id_pecuarista "
                           "  LEFT JOIN morvo_ven.entidade en ON en.id_entidade = pec.id_entidade "
                           " WHERE p.id_propriedade_rural = :id_propriedade_rural"),
            {{"id_propriedade_rural", propriedade}});
        emitente = texto(campo(*q, QStringLiteral("CPF_CNPJ")));
    } else if (!r.Valor(QStringLiteral("CODIGO_FORNECEDOR")).isBlank()) {
        emitente = texto(r.Valor(QStringLiteral("CGC_FORNECEDOR")));
    } else {
        emitente = texto(r.Valor(QStringLiteral("CGC_CLIENTE")));
    }
    QString empresa;
    // The company CNPJ is looked up only for a non-zero list company; otherwise an empty string is
    // passed to the key check.
    if (!c.EmpresaLista.isBlank() && numero(c.EmpresaLista) != 0) {
        auto q = abreConsulta(QStringLiteral("SELECT morvo.so_numero(e.cgc) CNPJ FROM morvo_fis.empresa e "
                                     "WHERE e.codigo_empresa = :codigo_empresa"),
                      {{"codigo_empresa", c.EmpresaLista}});
        empresa = texto(campo(*q, QStringLiteral("CNPJ")));
    }
    return {emitente, empresa};
}

// Step 10: the access key of an electronic document.
void verificaChaveAcesso(TRegistroCabecalho &r, const TContextoCabecalho &c, const std::pair<QString, QString> &docs)
{
    const QString chave = texto(r.Valor(QStringLiteral("CHAVE_ACESSO_NFE")));
    if (chave.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        foca(c, QStringLiteral("DBEdit_ChaveAcessoNFe"));
        throw rt::Abort();
    }
    bool serieNumerica = false;
    // The series must parse as a whole number. "1" passes, while "A1" or an empty series is
    // refused, because toLongLong then reports failure.
    texto(r.Valor(QStringLiteral("SERIE"))).trimmed().toLongLong(&serieNumerica);
    if (!serieNumerica) {
        ui::MessageDlg(QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        foca(c, QStringLiteral("DBEdit3"));
        throw rt::Abort();
    }
    const QString uf = texto(r.Valor(QStringLiteral("UF_CLIENTE_FORNECEDOR")));
    auto q = abreConsulta(QStringLiteral("SELECT /*PRG #1754*/ codigo_orgao_sefaz FROM morvo_mat.estado WHERE UF = :uf "), {{"uf", uf}});
    // A state missing from the state table and a state whose tax-authority code is 0 are both
    // refused, since the key check needs that code.
    if (q->isEmpty())
        recusa(QStringLiteral("Estado (") + uf +
                   QStringLiteral(") Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor "
                                  "Verifique o Cadastro!"),
               ui::MsgDlgType::Warning);
    const int orgao = inteiro(campo(*q, QStringLiteral("CODIGO_ORGAO_SEFAZ")));
    if (orgao == 0)
        recusa(QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado ") + uf +
                   QStringLiteral(", Esse Código deve ser informado no Cadastro de estado!"),
               ui::MsgDlgType::Warning);
    // ConfereChaveAcesso compares the key with the state code, issuer document, emission date,
    // model, series, number and company CNPJ. An empty result means the key matches.
    const QString erro = ConfereChaveAcesso(chave, orgao, docs.first, r.Valor(QStringLiteral("DATA_EMISSAO")).toDateTime(),
                                            inteiroDeTexto(r.Valor(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))),
                                            inteiroDeTexto(r.Valor(QStringLiteral("SERIE"))),
                                            inteiroDeTexto(r.Valor(QStringLiteral("NOTA_ENTRADA"))), docs.second);
    if (erro.isEmpty()) return;
    ui::MessageDlg(erro, ui::MsgDlgType::Warning, ui::mbOK);
    // With no visible editor the mismatch is only shown and the save goes on. With an editor, the
    // key field gets focus and the save stops.
    if (c.EditorVisivel) {
        foca(c, QStringLiteral("DBEdit_ChaveAcessoNFe"));
        throw rt::Abort();
    }
}

rt::Value entidadeFornecedor(double codigo)
{
    auto q = abreConsulta(QStringLiteral("SELECT id_entidade FROM morvo_mat.fornecedor WHERE codigo_fornecedor = :codigo"),
                  {{"codigo", codigo}});
    // An unknown supplier gives a Null entity, and the reception lookup then finds nothing.
    return campo(*q, QStringLiteral("ID_ENTIDADE"));
}

// Step 14: the physical reception against the category.
void verificaRecepcao(const TRegistroCabecalho &r, const TCategoria &cat)
{
    TRetornoNFOrigem nf;
    nf.codigo_empresa = numero(r.Valor(QStringLiteral("CODIGO_EMPRESA")));
    nf.sequencial_nota_entrada = numero(r.Valor(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    nf.Nota_Entrada = numero(r.Valor(QStringLiteral("NOTA_ENTRADA")));
    nf.Serie = texto(r.Valor(QStringLiteral("SERIE")));
    nf.Nota_Complemento = numero(r.Valor(QStringLiteral("NOTA_COMPLEMENTO")));
    nf.Serie_Complemento = texto(r.Valor(QStringLiteral("SERIE_COMPLEMENTO")));
    nf.devolucao = cat.devolucao;
    nf.cod_cli_for = numero(r.Valor(QStringLiteral("CODIGO_FORNECEDOR")));
    // For complement categories the row's data is replaced by the origin invoice found by
    // BuscaNFOrigem. The reception is then searched by the origin's number, series and supplier.
    if (cat.notaComplemento == 1) nf = BuscaNFOrigem(nf);

    auto q = abreConsulta(
        QStringLiteral(" SELECT r.id_recepcao_produto "
                       "   FROM morvo_ven.recepcao_produto r "
                       "  WHERE r.numero_nota_entrada = :numero_nota_entrada "
                       "    AND r.serie = :serie "
                       "    AND r.id_entidade = :id_entidade"),
        {{"numero_nota_entrada", nf.Nota_Entrada}, {"serie", nf.Serie}, {"id_entidade", entidadeFornecedor(nf.cod_cli_for)}});
    const bool achou = !q->isEmpty();
    // A category that updates stock on entry only needs a reception when it asks for one. A
    // category that does not update stock must have no reception at all.
    if (cat.atualizaEstoqueEntrada == QLatin1String("S")) {
        // A category that asks for receptions needs one: found for the invoice or linked to the row.
        if (!achou && cat.solicitaNumeroRecepcao == 1 && r.Valor(QStringLiteral("ID_RECEPCAO_PRODUTO")).isBlank())
            recusa(QStringLiteral("Não existe recepção para esta nota. É necessário recepcionar a mercadoria."),
                   ui::MsgDlgType::Error);
    } else if (achou) {
        recusa(QStringLiteral("A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para "
                              "esta nota.\nNão é possível gravar a nota."),
               ui::MsgDlgType::Error);
    }
}

// Step 16: accounting account and cost object with the unified chart of accounts.
void verificaContaContabil(TRegistroCabecalho &r)
{
    const rt::Value empresa = r.Valor(QStringLiteral("CODIGO_EMPRESA"));
    const rt::Value empenho = r.Valor(QStringLiteral("CODIGO_EMPENHO"));
    // Accounts count when they belong to the company itself, or to a company listed in the branch
    // table with this company as codigo_empresa_filial. The same scope is reused for the
    // posting-account check below.
    const QString escopoEmpresa =
        QStringLiteral("(c.codigo_empresa = :codigo_empresa OR c.codigo_empresa IN "
                       "(SELECT f.codigo_empresa FROM morvo_fis.filial f WHERE f.codigo_empresa_filial = :codigo_empresa))");
    auto conta = abreConsulta(QStringLiteral("SELECT c.codigo_conta_contabil, nvl(c.possui_centro_custo,0) possui_centro_custo, "
                                     "       (SELECT count(*) FROM morvo_fis.conta_contabil_objeto_custo l "
                                     "         WHERE l.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo "
                                     "  FROM morvo_fis.conta_contabil c "
                                     " WHERE c.conta = :conta AND ") +
                          escopoEmpresa,
                      {{"conta", empenho}, {"codigo_empresa", empresa}});
    const rt::Value objeto = r.Valor(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // When the account has linked cost objects, the row's object must be active and linked to it.
    // A blank object counts 0 and is refused.
    if (numero(campo(*conta, QStringLiteral("POSSUI_OBJETO_CUSTO"))) >= 1) {
        const double permitido = contagem(
            QStringLiteral("SELECT count(*) FROM morvo_ger.objeto_custo o "
                           "  JOIN morvo_fis.conta_contabil_objeto_custo l ON l.codigo_objeto_custo = o.codigo_objeto_custo "
                           " WHERE o.codigo_objeto_custo = :codigo_objeto_custo AND o.ativo = 1 "
                           "   AND l.codigo_conta_contabil = :codigo_conta_contabil"),
            {{"codigo_objeto_custo", objeto}, {"codigo_conta_contabil", campo(*conta, QStringLiteral("CODIGO_CONTA_CONTABIL"))}});
        if (permitido == 0)
            recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                   ui::MsgDlgType::Error);
    }
    // An account with no cost-centre flag clears the object. If no account was found the flag
    // reads as 0, so the object is cleared as well.
    if (numero(campo(*conta, QStringLiteral("POSSUI_CENTRO_CUSTO"))) == 0 && !objeto.isBlank())
        r.Define(QStringLiteral("CODIGO_OBJETO_CUSTO"), rt::Value::null());
    if (empenho.isBlank()) return;
    // The posting account must be active, of financial type 1, exist as an account in the company
    // scope, and have no children according to PKG_CONTA_CONTABIL.POSSUI_FILHOS.
    const double valido =
        contagem(QStringLiteral("SELECT count(*) FROM morvo_ger.empenho e "
                                " WHERE e.codigo_empenho = :codigo_empenho AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1 "
                                "   AND EXISTS (SELECT 1 FROM morvo_fis.conta_contabil c WHERE c.conta = e.codigo_empenho AND ") +
                     escopoEmpresa + QStringLiteral(") AND MORVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(e.codigo_empenho) = 0"),
                 {{"codigo_empenho", empenho}, {"codigo_empresa", empresa}});
    if (valido == 0)
        recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                              "necessário configurá-la no cadastro de Plano de Contas! "),
               ui::MsgDlgType::Error);
}

} // namespace

// --- public -------------------------------------------------------------------------------------------

bool ExigeChaveAcesso(const TRegistroCabecalho &registro, const TContextoCabecalho &contexto)
{
    auto q = abreConsulta(QStringLiteral("SELECT ELETRONICO FROM MORVO_FIS.MODELO_DOCUMENTO_EFD "
                                 "WHERE ID_MODELO_DOCUMENTO_EFD = :id_modelo_documento_efd"),
                  {{"id_modelo_documento_efd", registro.Valor(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))}});
    const rt::Value eletronico = campo(*q, QStringLiteral("ELETRONICO"));
    // Both conditions must hold: the EFD model is flagged electronic (1) and the context enables
    // access keys. A blank model reads as 0 and needs no key.
    return inteiro(eletronico) == 1 && contexto.ChaveAcessoHabilitada;
}

QString retornaSituacaoNfe(double sequencialNotaEntrada)
{
    auto q = abreConsulta(QStringLiteral("SELECT nf.situacao FROM morvo_mat.nota_entrada n "
                                 "  JOIN morvo_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal "
                                 " WHERE n.sequencial_nota_entrada = :sequencial_nota_entrada"),
                  {{"sequencial_nota_entrada", sequencialNotaEntrada}});
    // An invoice with no linked NF-e answers "D". So only a linked NF-e can report "C" to step 19.
    return q->isEmpty() ? QStringLiteral("D") : texto(campo(*q, QStringLiteral("SITUACAO")));
}

TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem &NF)
{
    // Follows the chain of complements toward the first invoice. Each round looks for the invoice
    // whose number and series equal the current complement number and series, in the same company
    // and with the same partner (supplier when devolucao is 0, else client), and takes the lowest
    // sequential. For example, A complements B and B complements C: the walk goes A → B → C, finds
    // no row for C's blank complement, and returns C. Seeding the set with the start makes a
    // self-reference stop at once.
    TRetornoNFOrigem atual = NF;
    std::set<double> vistas{NF.sequencial_nota_entrada};
    for (;;) {
        auto q = abreConsulta(
            QStringLiteral(
                "SELECT /*PRG #1753*/ ne.sequencial_nota_entrada, ne.codigo_empresa, ne.nota_entrada, ne.serie, "
                "       ne.nota_complemento, ne.serie_complemento, "
                "       CASE WHEN c.devolucao = 0 THEN ne.codigo_fornecedor ELSE ne.codigo_cliente END cod_cli_for, c.devolucao "
                "  FROM morvo_mat.nota_entrada ne "
                "  JOIN morvo_mat.categoria_nota_entrada c "
                "    ON c.sequencial_categoria_entrada = ne.sequencial_categoria_entrada "
                " WHERE ne.codigo_empresa = :codigo_empresa "
                "   AND ne.nota_entrada = :nota_complemento "
                "   AND ne.serie = :serie_complemento "
                "   AND ((:devolucao = 0 AND ne.codigo_fornecedor = :cli_for) "
                "     OR (:devolucao <> 0 AND ne.codigo_cliente = :cli_for)) "
                " ORDER BY ne.sequencial_nota_entrada"),
            {{"codigo_empresa", atual.codigo_empresa},
             {"nota_complemento", atual.Nota_Complemento},
             {"serie_complemento", atual.Serie_Complemento},
             {"cli_for", atual.cod_cli_for},
             {"devolucao", atual.devolucao}});
        if (q->isEmpty()) return atual;
        const double seq = numero(campo(*q, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
        if (!vistas.insert(seq).second) return atual; // a chain that loops ends where it started again
        atual.sequencial_nota_entrada = seq;
        atual.codigo_empresa = numero(campo(*q, QStringLiteral("CODIGO_EMPRESA")));
        atual.Nota_Entrada = numero(campo(*q, QStringLiteral("NOTA_ENTRADA")));
        atual.Serie = texto(campo(*q, QStringLiteral("SERIE")));
        atual.Nota_Complemento = numero(campo(*q, QStringLiteral("NOTA_COMPLEMENTO")));
        atual.Serie_Complemento = texto(campo(*q, QStringLiteral("SERIE_COMPLEMENTO")));
        atual.cod_cli_for = numero(campo(*q, QStringLiteral("COD_CLI_FOR")));
        atual.devolucao = inteiro(campo(*q, QStringLiteral("DEVOLUCAO")));
    }
}

void VerificaCabecalhoNota(TRegistroCabecalho &r, const TContextoCabecalho &c)
{
    using ui::MsgDlgType;
    // A short reader for the row by column name, used by every step below.
    auto V = [&r](const char *nome) { return r.Valor(QString::fromLatin1(nome)); };

    // 1. invoices of the accounting API are kept by their own maintenance screen
    if (!V("IMPORTACAO_KORVELIN_API").isBlank())
        recusa(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
                              "utilizar o cadastro de Manutenção Nota Entrada! "),
               MsgDlgType::Error);

    // 2. a key that the tax authority reports cancelled or unknown
    const QString erroSefaz = c.ErroChaveAcessoSefaz.trimmed();
    // The tax-authority status is compared after trimming, and only matters when the row has a
    // key.
    if ((erroSefaz == QLatin1String("CANCELADA") || erroSefaz == QStringLiteral("NÃO LOCALIZADA")) &&
        !texto(V("CHAVE_ACESSO_NFE")).trimmed().isEmpty())
        recusa(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ") + texto(V("CHAVE_ACESSO_NFE")) +
                   QStringLiteral(" pois ela se encontra com a situação ") + c.ErroChaveAcessoSefaz +
                   QStringLiteral(", na SEFAZ! Por favor,verifique! "),
               MsgDlgType::Error);

    // 3. rural producer series
    const QString serie = texto(V("SERIE"));
    if (c.NFEProdutorRural == 1 && !serie.trimmed().isEmpty()) {
        const int s = rt::strToInt(serie.trimmed());
        // The series is read as an integer and must lie from 920 to 969. For example, "919" is
        // refused and "920" passes. A blank series skips the check.
        if (s < 920 || s > 969)
            recusa(QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                                  "configuração nos Parametros Comerciais, aba Faturamento!"),
                   MsgDlgType::Error);
    }

    // 4. the partner
    if (!c.NotaImportadaXML && texto(r.Valor(c.CampoParceiro)).trimmed().isEmpty())
        recusa(QStringLiteral("Informe o ") + c.RotuloParceiro +
                   QStringLiteral(" para prosseguir com o cadastro da Nota de Entrada"),
               MsgDlgType::Error);

    // 5. another invoice with the same data, the kind compared without case
    {
        // Without a supplier, the match goes through the client code on rows whose supplier is
        // also Null. A Null number is compared as 0. The row's own sequential is excluded, and -1
        // stands for a new row, so a new row is compared against every stored invoice. The
        // property filter applies only when the row has one. Answering No stops the save.
        const bool semFornecedor = V("CODIGO_FORNECEDOR").isBlank();
        const rt::Value numeroNota = V("NOTA_ENTRADA").isBlank() ? rt::Value(0) : V("NOTA_ENTRADA");
        const double duplicadas = contagem(
            QStringLiteral(
                "SELECT /*PRG #1753*/ count(*) FROM morvo_mat.nota_entrada n "
                " WHERE n.codigo_empresa = :codigo_empresa "
                "   AND ((:sem_fornecedor = 1 AND n.codigo_fornecedor IS NULL "
                "         AND nvl(n.codigo_fornecedor, n.codigo_cliente) = :codigo_cliente) "
                "     OR (:sem_fornecedor = 0 AND n.codigo_fornecedor = :codigo_fornecedor)) "
                "   AND n.nota_entrada = :nota_entrada "
                "   AND n.serie = :serie "
                "   AND upper(n.especie) = upper(:especie) "
                "   AND n.origem = :origem "
                "   AND n.sequencial_nota_entrada <> coalesce(cast(:sequencial_nota_entrada AS numeric), -1) "
                "   AND (cast(:id_propriedade_rural AS numeric) IS NULL OR n.id_propriedade_rural = :id_propriedade_rural)"),
            {{"codigo_empresa", V("CODIGO_EMPRESA")},
             {"sem_fornecedor", semFornecedor ? 1 : 0},
             {"codigo_cliente", V("CODIGO_CLIENTE")},
             {"codigo_fornecedor", V("CODIGO_FORNECEDOR")},
             {"nota_entrada", numeroNota},
             {"serie", V("SERIE")},
             {"especie", V("ESPECIE")},
             {"origem", V("ORIGEM")},
             {"sequencial_nota_entrada", V("SEQUENCIAL_NOTA_ENTRADA")},
             {"id_propriedade_rural", V("ID_PROPRIEDADE_RURAL")}});
        if (duplicadas > 0 &&
            ui::MessageDlg(QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas "
                                          "caracteres em maiúsculo ou minúsculo no campo \"Espécie\".\nDeseja realmente "
                                          "gravar essa Nota Fiscal?"),
                           MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
            throw rt::Abort();
    }

    // 6. parties whose entity was inactivated
    verificaEntidade(r, "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("morvo_mat.fornecedor"),
                     QStringLiteral("codigo_fornecedor"),
                     QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                    "Entidades! "));
    verificaEntidade(r, "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", QStringLiteral("morvo_fin.cliente"),
                     QStringLiteral("codigo_cliente"),
                     QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                    "Entidades! "));
    verificaEntidade(r, "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", QStringLiteral("MORVO_VEN.Transportadora"),
                     QStringLiteral("sequencial_transportadora"),
                     QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro "
                                    "de Entidades! "));
    verificaEntidade(r, "CODIGO_FUNCIONARIO", "NOME", QStringLiteral("MORVO_RH.Funcionario"),
                     QStringLiteral("codigo_funcionario"),
                     QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de "
                                    "Entidades! "));

    // 7. document model
    if (!c.NotaFechada && texto(V("CODIGO_MODELO_DOCUMENTO")).isEmpty()) {
        // The model is required only on invoices that are not closed. The tab callback and the
        // focus are each used only when set or visible.
        ui::MessageDlg(QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "), MsgDlgType::Error, ui::mbOK);
        if (c.MostraAbaItens) c.MostraAbaItens();
        if (c.EditorVisivel) foca(c, QStringLiteral("DBEdtModeloDocumento"));
        throw rt::Abort();
    }

    // 8. category: an active supplier for other than returns, an active category for new invoices
    const TCategoria cat = leCategoria(V("SEQUENCIAL_CATEGORIA_ENTRADA"));
    if (cat.existe) {
        if (cat.devolucao != 1) {
            // For non-returns the supplier must exist with SITUACAO 'A'. A blank supplier code
            // finds nothing and is refused. The supplier's DIFAL form is copied to the row only
            // when it is filled.
            auto f = abreConsulta(QStringLiteral("SELECT /*PRG #1754*/ codigo_fornecedor, Razao_Social, UF, forma_calculo_difal "
                                         "FROM MORVO_MAT.Fornecedor WHERE (CODIGO_FORNECEDOR = :cgc) AND SITUACAO = 'A' "),
                          {{"cgc", V("CODIGO_FORNECEDOR")}});
            if (f->isEmpty()) {
                ui::MessageDlg(QStringLiteral("Fornecedor inexistente ou inativo!"), MsgDlgType::Error, ui::mbOK);
                if (c.EditorVisivel) foca(c, QStringLiteral("DBEdit1"));
                throw rt::Abort();
            }
            const rt::Value difal = campo(*f, QStringLiteral("FORMA_CALCULO_DIFAL"));
            if (preenchido(difal)) r.Define(QStringLiteral("forma_calculo_difal"), difal);
        }
        // An inactive category is refused here only on insert.
        if (cat.ativa == 0 && r.Inserindo()) recusa(QStringLiteral("Categoria informada não está ativa!"), MsgDlgType::Error);
    }

    // 9 and 10. documents and the access key
    const auto docs = documentos(r, c);
    if (ExigeChaveAcesso(r, c))
        verificaChaveAcesso(r, c, docs);
    else
        r.Define(QStringLiteral("CHAVE_ACESSO_NFE"), rt::Value::null());

    // 11. an invoice never complements itself
    {
        const rt::Value nc = V("NOTA_COMPLEMENTO"), ne = V("NOTA_ENTRADA");
        // Two blank numbers count as equal, otherwise the numbers are compared as numbers and the
        // series as text. For example, NF 100/1 with complement 100/1 is refused, while 100/1 with
        // 100/2 passes.
        const bool mesmoNumero = nc.isBlank() ? ne.isBlank() : (!ne.isBlank() && nc.toDouble() == ne.toDouble());
        if (mesmoNumero && texto(V("SERIE")) == texto(V("SERIE_COMPLEMENTO")))
            recusaCaixa(QStringLiteral("O N° da NF(") + numeroTexto(ne) + QLatin1Char('/') + texto(V("SERIE")) +
                        QLatin1Char(')') + QStringLiteral(" não pode ser igual ao N° da NF Complementar(") + numeroTexto(nc) +
                        QLatin1Char('/') + texto(V("SERIE_COMPLEMENTO")) + QLatin1Char(')'));
    }

    // 12. delivered purchase orders issued after the invoice
    if (c.ValidarEmissaoCompra &&
        contagem(QStringLiteral("SELECT count(*) FROM morvo_mat.v_ordem_compra_entregue v "
                                " WHERE v.sequencial_nota_entrada = :sequencial_nota_entrada "
                                "   AND v.data_emissao > :data_emissao"),
                 {{"sequencial_nota_entrada", V("SEQUENCIAL_NOTA_ENTRADA")}, {"data_emissao", V("DATA_EMISSAO")}}) > 0)
        recusa(QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"),
               MsgDlgType::Error);

    // 13. origin of a new return invoice
    if (r.Inserindo() && cat.devolucao == 1)
        r.Define(QStringLiteral("ORIGEM"), cat.imprimeNotaDevolucao == 1 ? QStringLiteral("D") : QStringLiteral("M"));

    // 14. physical reception
    if (c.FluxoEntrada == QLatin1String("EN") && cat.devolucao != 1) verificaRecepcao(r, cat);

    // 15. categories asking for a reception
    if (cat.solicitaNumeroRecepcao == 1 && V("ID_RECEPCAO_PRODUTO").isBlank())
        recusa(QStringLiteral("A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta "
                              "nota.\nInforme uma Recepção!"),
               MsgDlgType::Error);

    // 16. account and cost object
    if (c.PlanoContasUnificado == 1) verificaContaContabil(r);

    // 17. a closed complement of a return needs its origin invoice
    if (cat.notaComplemento == 1 && cat.devolucao == 1 && texto(r.ValorAntigo(QStringLiteral("SITUACAO"))) == "F" &&
        texto(V("SITUACAO")) == "F") {
        auto q = abreConsulta(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM MORVO_MAT.NOTA_ENTRADA "
                                     " WHERE NOTA_ENTRADA = :nota_complemento AND SERIE = :serie_complemento "
                                     "   AND NVL(CODIGO_CLIENTE,CODIGO_FORNECEDOR) = :codigo_cliente"),
                      {{"nota_complemento", V("NOTA_COMPLEMENTO")},
                       {"serie_complemento", V("SERIE_COMPLEMENTO")},
                       {"codigo_cliente", V("CODIGO_CLIENTE")}});
        if (q->isEmpty())
            recusaCaixa(QStringLiteral("A categoria Informada (") + texto(V("NOME_CATEGORIA")) +
                        QStringLiteral(") é do tipo \"Nota de Complemento\" e necessita da NF de Origem. \nA NF informada (") +
                        numeroTexto(V("NOTA_COMPLEMENTO")) + QLatin1Char('-') + texto(V("SERIE_COMPLEMENTO")) +
                        QStringLiteral(") não existe."));
    }

    // 18. own-issued numbers are taken one workstation at a time
    if (c.UtilizaNfe == 1 && c.TipoAmbiente == 1 && texto(V("ORIGEM")) == "D" && r.Inserindo()) {
        // The exclusive lock on both invoice tables is taken before step 20 draws the number. It
        // holds until the session's transaction ends, so another workstation inserting own-issued
        // invoices waits.
        db::Query bloqueio;
        bloqueio.setDatabaseName(QStringLiteral("Data_Base"));
        // the statement of the block, run as it stands (the block holds nothing else)
        bloqueio.setSql(
            QStringLiteral("lock table /*PRG #1753*/ morvo_mat.nota_saida, morvo_mat.nota_entrada in exclusive mode"));
        bloqueio.execSQL();
    }

    // 19. an own NF-e cancelled at the tax authority cancels the invoice
    if (retornaSituacaoNfe(numero(V("SEQUENCIAL_NOTA_ENTRADA"))) == "C" && texto(V("SITUACAO")) != "C")
        r.Define(QStringLiteral("SITUACAO"), QStringLiteral("C"));

    // 20. own-issued number, taken once per invoice
    if (r.Inserindo() && inteiro(V("IMPRIME_NOTA")) == 1) {
        // The number type is DS for returns, NEP for rural-producer NF-e and NE otherwise.
        // GERAR_NUMERO_NFE's result replaces NOTA_ENTRADA, and only on insert.
        const QString tipo = cat.devolucao == 1        ? QStringLiteral("DS")
                             : c.NFEProdutorRural == 1 ? QStringLiteral("NEP")
                                                       : QStringLiteral("NE");
        auto q = abreConsulta(QStringLiteral("SELECT /*PRG #1753*/ MORVO_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,:TIPO_NOTA) "
                                     "NUMERO_NOTA FROM DUAL"),
                      {{"CODIGO_EMPRESA", V("CODIGO_EMPRESA")}, {"TIPO_NOTA", tipo}});
        r.Define(QStringLiteral("NOTA_ENTRADA"), campo(*q, QStringLiteral("NUMERO_NOTA")));
    }

    // 21. animal purchase orders
    if (cat.exigeOrdemCompraAnimais == 1 && c.OrdensCompraAnimaisVazia && c.ValidaOrdemCompraAnimais)
        recusa(QStringLiteral("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"),
               MsgDlgType::Error);

    // 22. total
    if (numero(V("VALOR_TOTAL")) < 0)
        recusa(QStringLiteral("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total "
                              "dos Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da nota "
                              "com valor Negativo!"),
               MsgDlgType::Warning);

    // 23. stamped paper
    if (c.CodigoPaisEmpresa == 5860 && !V("numero_timbrado").isBlank()) {
        auto q = abreConsulta(QStringLiteral("SELECT id_controle_timbrado, data_validade FROM ("
                                     " SELECT t.id_controle_timbrado, t.data_validade FROM morvo_fis.controle_timbrado t "
                                     "  WHERE t.codigo_fornecedor = :codigo_fornecedor AND t.numero_timbrado = :numero_timbrado "
                                     " UNION "
                                     " SELECT t.id_controle_timbrado, t.data_validade FROM morvo_fis.controle_timbrado t "
                                     "   JOIN morvo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor "
                                     "   JOIN morvo_fin.cliente cl ON cl.id_entidade = f.id_entidade "
                                     "  WHERE cl.codigo_cliente = :codigo_cliente AND t.numero_timbrado = :numero_timbrado) x "
                                     "ORDER BY data_validade"),
                      {{"codigo_fornecedor", V("CODIGO_FORNECEDOR")},
                       {"numero_timbrado", texto(V("numero_timbrado"))},
                       {"codigo_cliente", V("CODIGO_CLIENTE")}});
        if (q->isEmpty())
            recusa(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"), MsgDlgType::Error);
        r.Define(QStringLiteral("id_controle_timbrado"), campo(*q, QStringLiteral("ID_CONTROLE_TIMBRADO")));
        r.Define(QStringLiteral("data_validade"), campo(*q, QStringLiteral("DATA_VALIDADE")));
    }

    // 24. expense contracts: the instalment falls due on or after the entry
    if (c.ContratoDespesa == 1 && !V("ID_CONTRATO").isBlank() && !V("VENCIMENTO_PARCELA").isBlank() &&
        !V("DATA_ENTRADA").isBlank() && V("VENCIMENTO_PARCELA").toDateTime().days() < V("DATA_ENTRADA").toDateTime().days())
        recusa(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                              "título do contrato!"),
               MsgDlgType::Error);

    // 25. the category is active and allowed to the user
    auto permissao = abreConsulta(QStringLiteral("SELECT t.descricao, t.possui_recepcao_fisica, t.solicitar_boletim_ocorrencia "
                                         "  FROM MORVO_MAT.Categoria_Nota_Entrada t "
                                         " WHERE t.sequencial_categoria_entrada = :sequencial_categoria_entrada "
                                         "   AND t.ATIVA = 1 "
                                         "   AND (nvl(t.UTILIZA_PERMISSAO_USUARIO,0) = 0 "
                                         "     OR (t.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS (SELECT 1 "
                                         "           FROM MORVO_MAT.CATEGORIA_ENTRADA_USUARIO u "
                                         "          WHERE u.sequencial_categoria_entrada = t.sequencial_categoria_entrada "
                                         "            AND u.usuario = USER)))"),
                          {{"sequencial_categoria_entrada", V("SEQUENCIAL_CATEGORIA_ENTRADA")}});
    if (permissao->isEmpty())
        recusa(QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"),
               MsgDlgType::Error);

    // 26. entry date against the physical reception
    if (!c.NotaFechada && inteiro(campo(*permissao, QStringLiteral("POSSUI_RECEPCAO_FISICA"))) == 1) {
        // The reception is of type 'N' and matched by number, series, company and an entity code
        // equal to the row's CODIGO_FORNECEDOR.
        auto q = abreConsulta(QStringLiteral("SELECT R.ID_RECEPCAO_PRODUTO, R.DATA_RECEPCAO "
                                     "  FROM MORVO_VEN.RECEPCAO_PRODUTO R "
                                     "  JOIN MORVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE "
                                     " WHERE R.NUMERO_NOTA_ENTRADA = :numero_nota_entrada AND R.SERIE = :serie "
                                     "   AND R.CODIGO_EMPRESA = :codigo_empresa AND E.CODIGO_ENTIDADE = :codigo_entidade "
                                     "   AND R.TIPO_DOCUMENTO = 'N'"),
                      {{"numero_nota_entrada", V("NOTA_ENTRADA")},
                       {"serie", V("SERIE")},
                       {"codigo_empresa", V("CODIGO_EMPRESA")},
                       {"codigo_entidade", V("CODIGO_FORNECEDOR")}});
        const rt::Value recepcao = campo(*q, QStringLiteral("DATA_RECEPCAO"));
        // A blank entry date or a different day triggers the check. Emission after reception is
        // refused outright; otherwise the user is asked. For example, with reception on day 5 and
        // entry on day 7, emission on day 4 asks while day 6 refuses. Yes copies the reception
        // date into the entry, and No stops the save.
        if (!q->isEmpty() && !recepcao.isBlank() &&
            (V("DATA_ENTRADA").isBlank() || V("DATA_ENTRADA").toDateTime().days() != recepcao.toDateTime().days())) {
            const QString id = numeroTexto(campo(*q, QStringLiteral("ID_RECEPCAO_PRODUTO")));
            const QString data = rt::dateToStr(recepcao.toDateTime());
            if (!V("DATA_EMISSAO").isBlank() && V("DATA_EMISSAO").toDateTime().days() > recepcao.toDateTime().days())
                recusa(QStringLiteral("Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da "
                                      "Nota está maior que a Data da Recepção Física das mercadorias! Recepção Física no. ") +
                           id + QStringLiteral(" feita na data: ") + data + QStringLiteral("! Verifique!"),
                       MsgDlgType::Warning);
            if (ui::MessageDlg(QStringLiteral("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física "
                                              "das mercadorias! Recepção Física no. ") +
                                   id + QStringLiteral(" feita na data: ") + data +
                                   QStringLiteral("! Deseja atualizar a Data Entrada da Nota? (S/N)"),
                               MsgDlgType::Information, ui::mbYesNo) != ui::mrYes)
                throw rt::Abort();
            r.Define(QStringLiteral("Data_Entrada"), recepcao);
        }
    }

    // 27. transport documents need the freight's cities
    const QString modelo = texto(V("CODIGO_MODELO_DOCUMENTO"));
    // Models are compared as text. Only open invoices that are being inserted, or whose stored
    // state was F, are checked, and the origin city is tested before the destination.
    if (!c.NotaFechada && (modelo == "57" || modelo == "63" || modelo == "67") &&
        (r.Inserindo() || texto(r.ValorAntigo(QStringLiteral("SITUACAO"))) == "F")) {
        if (V("ORIGEM_FRETE").isBlank())
            recusa(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                                  "Origem. Por favor, verifique!"),
                   MsgDlgType::Error);
        if (V("DESTINO_FRETE").isBlank())
            recusa(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                                  "Destino. Por favor, verifique!"),
                   MsgDlgType::Error);
    }
}
