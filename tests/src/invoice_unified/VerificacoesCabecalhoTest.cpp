// The ordered header checks before an incoming invoice is posted, against PostgreSQL.
#include "BaseDados.h"
#include "invoice/unified/U_Nota_Entrada_Novo_Verificacoes.h"

#include "core/DateTime.h"
#include "core/Exception.h"
#include "db/Database.h"
#include "ui/Application.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;

namespace {

// Converts to `std::string` so gtest prints the texts readably when they differ.
std::string s(const QString &q)
{
    return q.toStdString();
}

// Registers of the suite, keyed apart from the demo rows (company 90, parties 9xx, categories 9x).
const char *const kRegistros = R"SQL(
INSERT INTO morvo_fis.empresa (codigo_empresa, razao_social, cgc, uf) VALUES (90, 'Empresa de Teste', '11.222.333/0001-81', 'MS');
INSERT INTO morvo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES
  (900, 900, 'Fornecedor Ativo', 1), (901, 901, 'Fornecedor Inativado', 0), (910, 910, 'Cliente Ativo', 1),
  (911, 911, 'Cliente Inativado', 0), (930, 930, 'Transportadora Inativada', 0);
INSERT INTO morvo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, id_entidade, situacao, forma_calculo_difal) VALUES
  (900, 'Fornecedor Ativo', '34128745000152', 'SP', 900, 'A', 'B'),
  (901, 'Fornecedor Inativado', '34128745000152', 'SP', 901, 'A', NULL),
  (902, 'Fornecedor Suspenso', '34128745000152', 'SP', 900, 'I', NULL);
INSERT INTO morvo_fin.cliente (codigo_cliente, razao_social, cgc, uf, id_entidade) VALUES
  (910, 'Cliente Ativo', '12345678909', 'MS', 910), (911, 'Cliente Inativado', '12345678909', 'MS', 911);
INSERT INTO morvo_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) VALUES (930, 'Transp.', 930);
INSERT INTO morvo_mat.estado (uf, codigo_orgao_sefaz) VALUES ('XX', NULL) ON CONFLICT DO NOTHING;
INSERT INTO morvo_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, eletronico) VALUES
  (91, '01', 0), (92, '55', 1), (93, '57', 1) ON CONFLICT DO NOTHING;
INSERT INTO morvo_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, devolucao, imprime_nota_devolucao,
  ativa, utiliza_permissao_usuario, exige_ordem_compra_animais, possui_recepcao_fisica, atualiza_estoque_entrada) VALUES
  (90, 'COMPRA', 0, 0, 1, 0, 0, 0, 'N'),
  (91, 'DESATIVADA', 0, 0, 0, 0, 0, 0, 'N'),
  (92, 'DEVOLUCAO PROPRIA', 1, 1, 1, 0, 0, 0, 'N'),
  (93, 'RESTRITA', 0, 0, 1, 1, 0, 0, 'N'),
  (94, 'ANIMAIS', 0, 0, 1, 0, 1, 0, 'N'),
  (95, 'RECEPCAO', 0, 0, 1, 0, 0, 1, 'N');
INSERT INTO morvo_fis.controle_timbrado (id_controle_timbrado, codigo_fornecedor, numero_timbrado, data_validade) VALUES
  (970, 900, '12345678', DATE '2030-12-31');
INSERT INTO morvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, numero_nota_entrada, serie, id_entidade,
  tipo_documento, data_recepcao) VALUES (980, 90, 7777, '1', 900, 'N', DATE '2024-03-10');
INSERT INTO morvo_nfe.nota_fiscal (id_nota_fiscal, situacao, emitente) VALUES (990, 'C', 0);
INSERT INTO morvo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
  especie, origem, situacao, sequencial_categoria_entrada, id_nota_fiscal) VALUES
  (90001, 90, 900, 5000, '1', 'nf', 'M', 'A', 90, NULL),
  (90002, 90, 900, 6000, '1', 'NF', 'M', 'F', 90, 990);
)SQL";

// Fixture for the header checks. It inserts `kRegistros` once per suite, so those rows and
// anything a check writes stay for every later test and case. This is why the cases use distinct
// invoice numbers.
class VerificacoesCabecalho : public BaseDadosTest {
  protected:
    static void SetUpTestSuite()
    {
        BaseDadosTest::SetUpTestSuite();
        // The whole script is sent as one string. The ON CONFLICT clauses let it run where the
        // demo data already holds the state or model rows.
        execOk(conn(), QString::fromUtf8(kRegistros));
    }
    void SetUp() override { limpaRoteiro(); }
    // Scripted dialogs: OK boxes acknowledged, anything else must have a queued answer.
    static void limpaRoteiro()
    {
        ui::App().SetScripted(true);
        ui::App().ResetScript();
        ui::App().SetAutoAcknowledge(true);
        // Any dialog that is neither an OK box nor backed by a queued answer fails the test with
        // its text.
        ui::App().SetUnexpectedHandler([](const QString &t) { ADD_FAILURE() << "unexpected dialog: " << s(t); });
    }
    void TearDown() override { ui::App().ResetScript(); }

    // A new supplier invoice that passes every check.
    static TRegistroCabecalhoMapa notaValida()
    {
        // Built with true, unlike the edited row in `ColunasCompletadas`, which is built with
        // false and filled through `DefineAntigo`. Number 5000/1 for supplier 900 matches demo row
        // 90001 in everything but ESPECIE, which is 'nf' there. That is why a case that only
        // changes the case of ESPECIE reaches the duplicate question.
        TRegistroCabecalhoMapa r(true);
        r.Define("CODIGO_EMPRESA", 90);
        r.Define("CODIGO_FORNECEDOR", 900);
        r.Define("RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("Fornecedor Ativo"));
        r.Define("CGC_FORNECEDOR", QStringLiteral("34128745000152"));
        r.Define("UF_CLIENTE_FORNECEDOR", QStringLiteral("SP"));
        r.Define("NOTA_ENTRADA", 5000);
        r.Define("SERIE", QStringLiteral("1"));
        r.Define("ESPECIE", QStringLiteral("NFE"));
        r.Define("ORIGEM", QStringLiteral("M"));
        r.Define("SITUACAO", QStringLiteral("A"));
        r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", 90);
        r.Define("ID_MODELO_DOCUMENTO_EFD", 91);
        r.Define("CODIGO_MODELO_DOCUMENTO", QStringLiteral("01"));
        // Per the cases below, this key agrees with number 47428 and disagrees with 47429 and
        // 47430.
        r.Define("CHAVE_ACESSO_NFE", QStringLiteral("35180834128745000152550010000474281920007498"));
        r.Define("DATA_EMISSAO", rt::DateTime::encodeDate(2018, 8, 7));
        // Emission falls one day before entry, which the contract case uses by setting a due date
        // equal to the emission date.
        r.Define("DATA_ENTRADA", rt::DateTime::encodeDate(2018, 8, 8));
        r.Define("VALOR_TOTAL", 100.0);
        return r;
    }
    static TContextoCabecalho contextoPadrao()
    {
        TContextoCabecalho c;
        // Company 90 is the test company from `kRegistros`.
        c.EmpresaLista = 90;
        return c;
    }
    // Runs the checks; the text of the last dialog when they refused, "" when they passed.
    static QString verifica(TRegistroCabecalho &r, const TContextoCabecalho &c)
    {
        // Only `rt::Abort` counts as a refusal; any other exception reaches the test. An abort
        // with no dialog returns "<silêncio>", so a silent refusal cannot look like a pass.
        try {
            VerificaCabecalhoNota(r, c);
            return {};
        } catch (const rt::Abort &) {
            const auto &d = ui::App().Dialogs();
            return d.empty() ? QStringLiteral("<silêncio>") : d.back().text;
        }
    }
};

struct Caso {
    const char *nome;
    std::function<void(TRegistroCabecalhoMapa &, TContextoCabecalho &)> prepara;
    QString esperado; // the refusal's text; empty when the row passes
};

// Each case changes one thing in the valid row or its context. The expected text is the refusal
// that check gives, and the case passes only if no earlier check refuses first.
TEST_F(VerificacoesCabecalho, RecusasNaOrdem)
{
    const QString duplicada =
        QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em maiúsculo ou "
                       "minúsculo no campo \"Espécie\".\nDeseja realmente gravar essa Nota Fiscal?");
    const QString serieRural = QStringLiteral(
        "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos "
        "Parametros Comerciais, aba Faturamento!");
    // Checks the rural producer series range at both ends. 919 and 970 are refused, while 920 and
    // 969 pass, so the range is inclusive.
    auto rural = [](const char *serie) {
        return [serie](TRegistroCabecalhoMapa &r, TContextoCabecalho &c) {
            c.NFEProdutorRural = 1;
            r.Define("SERIE", QString::fromLatin1(serie));
            r.Define("NOTA_ENTRADA", 5100);
        };
    };
    // Cases that must pass change NOTA_ENTRADA away from 5000 where a duplicate could otherwise
    // interfere.
    const std::vector<Caso> casos = {
        {"valida (outro número)", [](auto &r, auto &) { r.Define("NOTA_ENTRADA", 5001); }, {}},
        {"importada pela API", [](auto &r, auto &) { r.Define("IMPORTACAO_KORVELIN_API", 1); },
         "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro de "
         "Manutenção Nota Entrada! "},
        {"chave cancelada na SEFAZ", [](auto &, auto &c) { c.ErroChaveAcessoSefaz = "CANCELADA"; },
         "Não é permitido gravar essa Nota com a Chave de acesso 35180834128745000152550010000474281920007498 pois ela se "
         "encontra com a situação CANCELADA, na SEFAZ! Por favor,verifique! "},
        {"chave não localizada, mas em branco",
         [](auto &r, auto &c) {
             // A key made only of spaces counts as absent, so the SEFAZ "not found" state does not
             // refuse it.
             c.ErroChaveAcessoSefaz = "NÃO LOCALIZADA";
             r.Define("CHAVE_ACESSO_NFE", QString("  "));
             r.Define("NOTA_ENTRADA", 5002);
         },
         {}},
        {"produtor rural 919", rural("919"), serieRural},
        {"produtor rural 920", rural("920"), {}},
        {"produtor rural 969", rural("969"), {}},
        {"produtor rural 970", rural("970"), serieRural},
        {"sem fornecedor", [](auto &r, auto &) { r.Define("CODIGO_FORNECEDOR", rt::Value::null()); },
         "Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"},
        {"sem cliente no modo cliente",
         [](auto &, auto &c) {
             // `CampoParceiro` chooses which column must be filled, and `RotuloParceiro` supplies
             // the word used in the message.
             c.CampoParceiro = "CODIGO_CLIENTE";
             c.RotuloParceiro = "Cliente";
         },
         "Informe o Cliente para prosseguir com o cadastro da Nota de Entrada"},
        {"duplicada, espécie em outra caixa: Não",
         [](auto &r, auto &) {
             r.Define("ESPECIE", QString("NF"));
             // The queued No answers the duplicate confirmation. The refusal's text is the
             // question itself, because it is the last dialog shown.
             ui::App().Answer(ui::mrNo);
         },
         duplicada},
        {"fornecedor inativado", [](auto &r, auto &) { r.Define("CODIGO_FORNECEDOR", 901); },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"cliente inativado",
         [](auto &r, auto &) {
             r.Define("CODIGO_CLIENTE", 911);
             r.Define("RAZAO_SOCIAL_CLIENTE", QString("C"));
         },
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"transportadora inativada",
         [](auto &r, auto &) {
             r.Define("SEQUENCIAL_TRANSPORTADORA", 930);
             r.Define("RAZAO_SOCIAL", QString("T"));
         },
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"código 0 não é conferido",
         [](auto &r, auto &) {
             // A client code of 0 skips the inactive-entity lookup, so this row passes even though
             // the client name is filled.
             r.Define("CODIGO_CLIENTE", 0);
             r.Define("RAZAO_SOCIAL_CLIENTE", QString("C"));
             r.Define("NOTA_ENTRADA", 5003);
         },
         {}},
        {"sem modelo", [](auto &r, auto &) { r.Define("CODIGO_MODELO_DOCUMENTO", QString()); },
         "É necessário informar o Modelo do Documento na Aba Dados! "},
        {"sem modelo, nota fechada passa",
         [](auto &r, auto &c) {
             r.Define("CODIGO_MODELO_DOCUMENTO", QString());
             // With `NotaFechada` set, a missing model is no longer refused.
             c.NotaFechada = true;
             r.Define("NOTA_ENTRADA", 5004);
         },
         {}},
        {"fornecedor suspenso", [](auto &r, auto &) { r.Define("CODIGO_FORNECEDOR", 902); },
         "Fornecedor inexistente ou inativo!"},
        {"categoria desativada", [](auto &r, auto &) { r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", 91); },
         "Categoria informada não está ativa!"},
        {"modelo eletrônico sem chave",
         [](auto &r, auto &) {
             // Model 92 is marked eletronico = 1 in `kRegistros`. That is what turns on the key,
             // series and state-agency checks in this and the next cases.
             r.Define("ID_MODELO_DOCUMENTO_EFD", 92);
             r.Define("CHAVE_ACESSO_NFE", rt::Value::null());
         },
         "Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"},
        {"modelo eletrônico, série não numérica",
         [](auto &r, auto &) {
             r.Define("ID_MODELO_DOCUMENTO_EFD", 92);
             r.Define("SERIE", QString("A"));
         },
         "Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"},
        {"modelo eletrônico, estado sem órgão",
         [](auto &r, auto &) {
             r.Define("ID_MODELO_DOCUMENTO_EFD", 92);
             // State XX has a NULL `codigo_orgao_sefaz`, and its code appears in the message.
             r.Define("UF_CLIENTE_FORNECEDOR", QString("XX"));
         },
         "É Necessário informar o Código do Orgão Sefaz para o Estado XX, Esse Código deve ser informado no Cadastro de estado!"},
        {"modelo eletrônico, chave de outro número, editor na tela",
         [](auto &r, auto &c) {
             r.Define("ID_MODELO_DOCUMENTO_EFD", 92);
             r.Define("CODIGO_MODELO_DOCUMENTO", QString("55"));
             r.Define("NOTA_ENTRADA", 47429);
             // With `EditorVisivel` set, a key that disagrees with the number refuses the save. In
             // `ColunasCompletadas` the same mismatch without the editor only warns.
             c.EditorVisivel = true;
         },
         "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \n   Número inválido\nPor Favor Corrija a "
         "Informação e Tente Novamente!"},
        {"modelo eletrônico, chave certa",
         [](auto &r, auto &c) {
             r.Define("ID_MODELO_DOCUMENTO_EFD", 92);
             r.Define("CODIGO_MODELO_DOCUMENTO", QString("55"));
             r.Define("NOTA_ENTRADA", 47428);
             c.EditorVisivel = true;
         },
         {}},
        {"complemento igual ao número",
         [](auto &r, auto &) {
             r.Define("NOTA_COMPLEMENTO", 5005);
             r.Define("SERIE_COMPLEMENTO", QString("1"));
             // Number and complement are both 5005/1. The next case changes only the complement's
             // series and passes.
             r.Define("NOTA_ENTRADA", 5005);
         },
         "O N° da NF(5005/1) não pode ser igual ao N° da NF Complementar(5005/1)"},
        {"complemento com outra série",
         [](auto &r, auto &) {
             r.Define("NOTA_COMPLEMENTO", 5006);
             r.Define("SERIE_COMPLEMENTO", QString("2"));
             r.Define("NOTA_ENTRADA", 5006);
         },
         {}},
        {"ordem de compra de animais", [](auto &r, auto &) { r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", 94); },
         "A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"},
        {"total negativo", [](auto &r, auto &) { r.Define("VALOR_TOTAL", -0.01); },
         "O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos Produtos ou dos "
         "Serviços ou se o valor do desconto não está deixando o total da nota com valor Negativo!"},
        {"timbrado desconhecido",
         [](auto &r, auto &c) {
             // A company in country 5860 triggers the stamped-paper lookup, and '999' is not in
             // `controle_timbrado`.
             c.CodigoPaisEmpresa = 5860;
             r.Define("numero_timbrado", QString("999"));
         },
         "Número Timbrado inválido ou não cadastrado! Por favor, verifique!"},
        {"vencimento do contrato antes da entrada",
         [](auto &r, auto &c) {
             // The parcel is due on 7 Aug 2018 while entry is 8 Aug 2018, one day later, which is
             // enough for a refusal.
             c.ContratoDespesa = 1;
             r.Define("ID_CONTRATO", 1);
             r.Define("VENCIMENTO_PARCELA", rt::DateTime::encodeDate(2018, 8, 7));
         },
         "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do contrato!"},
        {"categoria sem permissão", [](auto &r, auto &) { r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", 93); },
         "Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"},
        {"CT-e sem município de origem",
         [](auto &r, auto &) {
             r.Define("CODIGO_MODELO_DOCUMENTO", QString("57"));
             r.Define("NOTA_ENTRADA", 5007);
         },
         "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. Por favor, "
         "verifique!"},
        {"CT-e sem município de destino",
         [](auto &r, auto &) {
             r.Define("CODIGO_MODELO_DOCUMENTO", QString("57"));
             // With the origin filled in, model 57 is refused next for its missing destination.
             // The origin is therefore checked before the destination.
             r.Define("ORIGEM_FRETE", 1);
             r.Define("NOTA_ENTRADA", 5007);
         },
         "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Destino. Por favor, "
         "verifique!"},
    };
    // Each case gets a fresh valid row and context, so no change carries over from one case to the
    // next.
    for (const Caso &caso : casos) {
        limpaRoteiro();
        TRegistroCabecalhoMapa r = notaValida();
        TContextoCabecalho c = contextoPadrao();
        caso.prepara(r, c);
        EXPECT_EQ(s(verifica(r, c)), s(caso.esperado)) << caso.nome;
        // A queued answer that was never consumed means the expected question was never asked.
        EXPECT_EQ(ui::App().PendingAnswers(), 0u) << caso.nome;
    }
}

TEST_F(VerificacoesCabecalho, DuplicadaConfirmadaGravaEFocoNosCampos)
{
    TRegistroCabecalhoMapa r = notaValida();
    // "nF" differs from row 90001's 'nf' only in letter case. Yes to the confirmation lets the row
    // pass, and it must be the single dialog shown.
    r.Define("ESPECIE", QStringLiteral("nF"));
    ui::App().Answer(ui::mrYes);
    EXPECT_EQ(s(verifica(r, contextoPadrao())), "");
    ASSERT_EQ(ui::App().Dialogs().size(), 1u);
    EXPECT_EQ(ui::App().Dialogs()[0].kind, "Confirmation");

    // the key edit gets the focus when the key is missing; the model edit and the items page without a model
    QStringList focos;
    TContextoCabecalho c = contextoPadrao();
    c.EditorVisivel = true;
    // `Foca` and `MostraAbaItens` record the calls in order. A missing model shows the items page
    // and then focuses the model edit; a missing key focuses the key edit.
    c.Foca = [&](const QString &controle) { focos << controle; };
    c.MostraAbaItens = [&] { focos << "TabSheetItens"; };
    TRegistroCabecalhoMapa semModelo = notaValida();
    semModelo.Define("CODIGO_MODELO_DOCUMENTO", QString());
    verifica(semModelo, c);
    TRegistroCabecalhoMapa semChave = notaValida();
    semChave.Define("ID_MODELO_DOCUMENTO_EFD", 92);
    semChave.Define("CHAVE_ACESSO_NFE", rt::Value::null());
    verifica(semChave, c);
    EXPECT_EQ(s(focos.join(",")), "TabSheetItens,DBEdtModeloDocumento,DBEdit_ChaveAcessoNFe");
}

TEST_F(VerificacoesCabecalho, ColunasCompletadas)
{
    // not electronic: the key typed is cleared; the supplier's DIFAL rule is copied
    TRegistroCabecalhoMapa r = notaValida();
    r.Define("NOTA_ENTRADA", 5010);
    EXPECT_EQ(s(verifica(r, contextoPadrao())), "");
    // Model 91 is not electronic, so the key typed in the valid row is cleared.
    EXPECT_TRUE(r.Valor("CHAVE_ACESSO_NFE").isBlank());
    // 'B' is the DIFAL rule of supplier 900 in `kRegistros`.
    EXPECT_EQ(s(r.Valor("FORMA_CALCULO_DIFAL").toString()), "B");

    // an electronic key that disagrees while the editor is not showing is only a warning
    TRegistroCabecalhoMapa semTela = notaValida();
    semTela.Define("ID_MODELO_DOCUMENTO_EFD", 92);
    semTela.Define("CODIGO_MODELO_DOCUMENTO", QStringLiteral("55"));
    semTela.Define("NOTA_ENTRADA", 47430);
    limpaRoteiro();
    // Number 47430 disagrees with the key, but without the editor the check passes and only a
    // Warning dialog is shown.
    EXPECT_EQ(s(verifica(semTela, contextoPadrao())), "");
    ASSERT_EQ(ui::App().Dialogs().size(), 1u);
    EXPECT_EQ(ui::App().Dialogs()[0].kind, "Warning");

    // stamped paper of a company of country 5860
    TRegistroCabecalhoMapa timbrado = notaValida();
    timbrado.Define("NOTA_ENTRADA", 5011);
    timbrado.Define("numero_timbrado", QStringLiteral("12345678"));
    TContextoCabecalho paraguai = contextoPadrao();
    paraguai.CodigoPaisEmpresa = 5860;
    EXPECT_EQ(s(verifica(timbrado, paraguai)), "");
    // The ID and validity come from stamp 970 of supplier 900, whose `data_validade` is in 2030.
    EXPECT_EQ(timbrado.Valor("ID_CONTROLE_TIMBRADO").toInt(), 970);
    EXPECT_EQ(timbrado.Valor("DATA_VALIDADE").toDateTime().year(), 2030);

    // an own NF-e cancelled at the tax authority cancels the invoice
    TRegistroCabecalhoMapa cancelada(false);
    for (const char *col : {"CODIGO_EMPRESA", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "SERIE", "ESPECIE", "ORIGEM",
                            "SEQUENCIAL_CATEGORIA_ENTRADA", "ID_MODELO_DOCUMENTO_EFD", "CODIGO_MODELO_DOCUMENTO", "VALOR_TOTAL"})
        cancelada.DefineAntigo(col, notaValida().Valor(col));
    cancelada.DefineAntigo("SEQUENCIAL_NOTA_ENTRADA", 90002);
    cancelada.DefineAntigo("NOTA_ENTRADA", 6000);
    cancelada.DefineAntigo("SITUACAO", QStringLiteral("F"));
    EXPECT_EQ(s(verifica(cancelada, contextoPadrao())), "");
    EXPECT_EQ(s(cancelada.Valor("SITUACAO").toString()), "C");
    // Row 90001 has no `id_nota_fiscal`, and `retornaSituacaoNfe` reports 'D' for it.
    EXPECT_EQ(s(retornaSituacaoNfe(90001)), "D");
}

TEST_F(VerificacoesCabecalho, NumeroProprioUmaVezPorNota)
{
    // Builds a return with category 92 (devolucao and imprime_nota_devolucao set) and no number
    // for active client 910. Together with `UtilizaNfe` and `TipoAmbiente` 1, this makes the check
    // generate the invoice's own number.
    auto devolucao = [](int proprio) {
        TRegistroCabecalhoMapa r = notaValida();
        r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", 92);
        r.Define("IMPRIME_NOTA", 1);
        r.Define("NOTA_ENTRADA", rt::Value::null());
        r.Define("CODIGO_FORNECEDOR", rt::Value::null());
        r.Define("CODIGO_CLIENTE", 910);
        r.Define("RAZAO_SOCIAL_CLIENTE", QStringLiteral("Cliente Ativo"));
        r.Define("NOTA_COMPLEMENTO", proprio); // keeps step 11 apart from the generated number
        return r;
    };
    TContextoCabecalho c = contextoPadrao();
    c.CampoParceiro = "CODIGO_CLIENTE";
    c.UtilizaNfe = 1;
    c.TipoAmbiente = 1;
    // The explicit transaction keeps the lock taken by the checks visible to `pg_locks` until
    // COMMIT.
    execOk(conn(), "BEGIN");
    TRegistroCabecalhoMapa a = devolucao(1), b = devolucao(2);
    EXPECT_EQ(s(verifica(a, c)), "");
    EXPECT_EQ(s(verifica(b, c)), "");
    // the return's table lock is held until the save's transaction ends
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM pg_locks WHERE relation = 'morvo_mat.nota_entrada'::regclass "
                             "AND mode = 'ExclusiveLock' AND pid = pg_backend_pid()"),
              "1");
    execOk(conn(), "COMMIT");
    EXPECT_EQ(s(a.Valor("ORIGEM").toString()), "D");
    // Numbers are consecutive: if a got N, b got N + 1. The counter for company 90 and type 'DS'
    // ends at b's number.
    EXPECT_EQ(b.Valor("NOTA_ENTRADA").toDouble(), a.Valor("NOTA_ENTRADA").toDouble() + 1);
    EXPECT_EQ(scalar(conn(), "SELECT ultimo_numero FROM morvo_mat.numero_nfe WHERE codigo_empresa = 90 AND tipo_nota = 'DS'"),
              QString::number(b.Valor("NOTA_ENTRADA").toDouble()));
}

TEST_F(VerificacoesCabecalho, DataDaRecepcaoFisica)
{
    // Category 95 has physical reception. Reception 980 matches company 90, number 7777/1 and
    // entity 900, and is dated 10 Mar 2024, while the entry date here is the 12th.
    auto comRecepcao = [] {
        TRegistroCabecalhoMapa r = notaValida();
        r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", 95);
        r.Define("NOTA_ENTRADA", 7777);
        r.Define("DATA_EMISSAO", rt::DateTime::encodeDate(2024, 3, 9));
        r.Define("DATA_ENTRADA", rt::DateTime::encodeDate(2024, 3, 12));
        return r;
    };
    TRegistroCabecalhoMapa sim = comRecepcao();
    ui::App().Answer(ui::mrYes);
    EXPECT_EQ(s(verifica(sim, contextoPadrao())), "");
    // Answering Yes replaces the entry date with the reception date, the 10th.
    EXPECT_EQ(sim.Valor("DATA_ENTRADA").toDateTime().day(), 10);

    TRegistroCabecalhoMapa nao = comRecepcao();
    ui::App().Answer(ui::mrNo);
    EXPECT_EQ(s(verifica(nao, contextoPadrao())),
              "Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! Recepção Física "
              "no. 980 feita na data: 10/03/2024! Deseja atualizar a Data Entrada da Nota? (S/N)");

    TRegistroCabecalhoMapa emitidaDepois = comRecepcao();
    emitidaDepois.Define("DATA_EMISSAO", rt::DateTime::encodeDate(2024, 3, 11));
    // An emission date of the 11th falls after the reception on the 10th. This is refused outright
    // with no question asked, so no answer is queued.
    EXPECT_EQ(s(verifica(emitidaDepois, contextoPadrao())),
              "Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está maior que a "
              "Data da Recepção Física das mercadorias! Recepção Física no. 980 feita na data: 10/03/2024! Verifique!");
}

TEST_F(VerificacoesCabecalho, ValoresDigitadosNaoViramSQL)
{
    const QString antes = scalar(conn(), "SELECT count(*) FROM morvo_mat.nota_entrada WHERE codigo_empresa = 90");
    TRegistroCabecalhoMapa r = notaValida();
    // The quotes and statement text in SERIE and ESPECIE must be handled as plain values. Company
    // 90's row count must come out unchanged.
    r.Define("SERIE", QStringLiteral("1' OR '1'='1"));
    r.Define("ESPECIE", QStringLiteral("x'); DELETE FROM morvo_mat.nota_entrada; --"));
    EXPECT_EQ(s(verifica(r, contextoPadrao())), "");
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM morvo_mat.nota_entrada WHERE codigo_empresa = 90"), antes);
}

TEST_F(VerificacoesCabecalho, BuscaNFOrigemSegueACadeia)
{
    // 102 complements 101, which complements 100, which complements nothing. 200 and 201
    // complement each other.
    execOk(conn(), "INSERT INTO morvo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,"
                   " serie, nota_complemento, serie_complemento, sequencial_categoria_entrada) VALUES"
                   " (90010, 90, 900, 100, '1', NULL, NULL, 90),"
                   " (90011, 90, 900, 101, '1', 100, '1', 90),"
                   " (90012, 90, 900, 102, '1', 101, '1', 90),"
                   " (90020, 90, 900, 200, '1', 201, '1', 90),"
                   " (90021, 90, 900, 201, '1', 200, '1', 90)");
    TRetornoNFOrigem nf;
    nf.codigo_empresa = 90;
    nf.sequencial_nota_entrada = 90013;
    nf.cod_cli_for = 900;
    nf.Nota_Entrada = 103;
    nf.Serie = "1";
    nf.Nota_Complemento = 102;
    nf.Serie_Complemento = "1";
    // Starting from 103 with complement 102, the walk follows the chain down to 100, whose key is
    // 90010.
    EXPECT_EQ(BuscaNFOrigem(nf).sequencial_nota_entrada, 90010);
    nf.cod_cli_for = 901; // another supplier: no chain
    // For supplier 901 no complement matches, so the input's own key 90013 comes back.
    EXPECT_EQ(BuscaNFOrigem(nf).sequencial_nota_entrada, 90013);
    // two invoices that complement each other end the walk instead of looping
    nf.cod_cli_for = 900;
    nf.Nota_Complemento = 201;
    const double inicio = BuscaNFOrigem(nf).sequencial_nota_entrada;
    // Either invoice of the loop may be where the walk stops, so both keys are accepted.
    EXPECT_TRUE(inicio == 90020 || inicio == 90021);
}

} // namespace

#include "db/MemTable.h"

namespace {

// A header row that lacks a column reads it as Null and ignores writes to it, as the checks expect.
TEST(RegistroCabecalhoDataSet, ColunaAusenteLidaComoNula)
{
    db::MemTable t;
    t.addField(QStringLiteral("NOTA_ENTRADA"), db::FieldType::Float);
    t.open();
    t.append();
    t.fieldByName(QStringLiteral("NOTA_ENTRADA"))->setValue(12.0);
    TRegistroCabecalhoDataSet r(t);
    EXPECT_TRUE(r.Inserindo());
    // The lookup ignores letter case: "nota_entrada" reads the NOTA_ENTRADA field. The appended
    // row reports `Inserindo`.
    EXPECT_EQ(r.Valor(QStringLiteral("nota_entrada")).toDouble(), 12.0);
    EXPECT_TRUE(r.Valor(QStringLiteral("SERIE")).isNull());
    EXPECT_TRUE(r.ValorAntigo(QStringLiteral("SERIE")).isNull());
    // SERIE is not a field of the table, yet writing it must not throw.
    EXPECT_NO_THROW(r.Define(QStringLiteral("SERIE"), rt::Value(QStringLiteral("1"))));
}

} // namespace
