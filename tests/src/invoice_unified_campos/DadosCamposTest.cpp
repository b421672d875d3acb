// Partner, company, category, model and series rules of the header editor over the demo registers,
// without a screen.
#include "BaseCampos.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Cabecalho.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Parceiro.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_SQL.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

using testsupport::execOk;
using testsupport::scalar;

namespace {

// Adds nothing to BaseCampos, so each test starts from its setup: an empty dialog script, scripted
// mode and automatic acknowledgement, which lets the tests read back the dialogs that the rules
// raise.
class DadosCampos : public BaseCampos {};

// --- partner ------------------------------------------------------------------------------------------

TEST_F(DadosCampos, FornecedorPorCnpjCompartilhado)
{
    // One run of the shared-CNPJ lookup: escolha is what the chooser callback returns, where a
    // Null value stands for the user cancelling the choice, and esperado is the four supplier
    // columns joined with "|".
    struct Caso {
        const char *nome;
        rt::Value escolha;
        std::string esperado; // code|name|state|CNPJ
    };
    const std::vector<Caso> casos = {
        {"escolhe a filial", 103, "103|Química Cerrado S.A. - Filial GO|GO|34567890000111"},
        {"cancela", rt::Value::null(), "-|-|-|-"},
    };
    for (const Caso &c : casos) {
        // A fresh record per case, so the supplier filled in by one case cannot carry over into
        // the next.
        TRegistroCabecalhoMapa r;
        r.Define("CODIGO_FORNECEDOR", 100);
        r.Define("RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("Distribuidora Campo Verde Ltda"));
        r.Define("CGC_FORNECEDOR", QStringLiteral("34567890000111"));
        QStringList cnpjs;
        // The record's CNPJ differs from the CNPJ on entry (12345678000195), so the supplier is
        // looked up by CNPJ and the callback is asked to pick among the suppliers sharing it.
        // Returning 103 fills code, name, state and CNPJ from supplier 103, while returning Null
        // clears all four columns. In both cases a country/entity result still comes back.
        const auto pais = CompletaFornecedor(r, true, QStringLiteral("100"), QStringLiteral("12345678000195"),
                                             [&](const QString &cnpj) {
                                                 cnpjs << cnpj;
                                                 return c.escolha;
                                             });
        ASSERT_TRUE(pais.has_value()) << c.nome;
        // The chooser runs exactly once, and it gets the record's CNPJ, not the one passed as the
        // CNPJ on entry.
        EXPECT_EQ(cnpjs, QStringList{QStringLiteral("34567890000111")}) << c.nome;
        EXPECT_EQ(txt(r, "CODIGO_FORNECEDOR") + "|" + txt(r, "RAZAO_SOCIAL_FORNECEDOR") + "|" +
                      txt(r, "UF_CLIENTE_FORNECEDOR") + "|" + txt(r, "CGC_FORNECEDOR"),
                  c.esperado)
            << c.nome;
    }
}

TEST_F(DadosCampos, CodigoInalteradoNaoConsulta)
{
    // with the register gone, any read of it would fail
    execOk(conn(), "ALTER TABLE morvo_mat.fornecedor RENAME TO fornecedor_fora");
    // The record's code matches the old code "101" and its CNPJ matches the CNPJ on entry, so
    // neither call below may read the renamed table.
    TRegistroCabecalhoMapa r;
    r.Define("CODIGO_FORNECEDOR", 101);
    r.Define("CGC_FORNECEDOR", QStringLiteral("23456789000107"));
    r.Define("RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("Embalagens Pantanal Ltda"));
    std::optional<TPaisEntidadeParceiro> pais;
    // Lookup by code, with the code unchanged from the old text "101": no query runs, so no
    // exception is thrown.
    EXPECT_NO_THROW(pais = CompletaFornecedor(r, false, QStringLiteral("101"), {}, {}));
    // Lookup by CNPJ, with the CNPJ on entry equal to the record's: again no query runs.
    EXPECT_NO_THROW(pais = CompletaFornecedor(r, true, QStringLiteral("101"), QStringLiteral("23456789000107"), {}));
    // The table is renamed back before the checks below.
    execOk(conn(), "ALTER TABLE morvo_mat.fornecedor_fora RENAME TO fornecedor");
    // Skipping the load yields no country/entity result and leaves the name already in the record
    // untouched.
    EXPECT_FALSE(pais.has_value());
    EXPECT_EQ(txt(r, "RAZAO_SOCIAL_FORNECEDOR"), "Embalagens Pantanal Ltda");

    struct Caso {
        const char *nome;
        rt::Value codigo;
        QString antigo;
        bool porCnpj;
        QString cnpjAoEntrar;
        bool carrega;
    };
    // Only two cases avoid a reload: the code is still the old one, or, for lookup by CNPJ, the
    // CNPJ on entry equals the record's 23456789000107. A zero or Null code, a changed code and an
    // old text of "0" (left by a search) all force a load.
    const std::vector<Caso> casos = {
        {"código igual", 101, "101", false, {}, false},
        {"código trocado", 102, "101", false, {}, true},
        {"código zero", 0, "0", false, {}, true},
        {"código vazio", rt::Value::null(), "", false, {}, true},
        {"depois de uma pesquisa", 101, "0", false, {}, true},
        {"outro CNPJ sobre o mesmo código", 101, "101", true, "12345678000195", true},
        {"mesmo CNPJ", 101, "101", true, "23456789000107", false},
    };
    for (const Caso &c : casos) {
        TRegistroCabecalhoMapa x;
        x.Define("CODIGO_FORNECEDOR", c.codigo);
        x.Define("CGC_FORNECEDOR", QStringLiteral("23456789000107"));
        EXPECT_EQ(FornecedorPrecisaCarregar(x, c.antigo, c.porCnpj, c.cnpjAoEntrar), c.carrega) << c.nome;
    }
}

TEST_F(DadosCampos, ParceiroInativadoRecusado)
{
    struct Caso {
        const char *nome;
        bool cliente;
        const char *cnpj;
        std::string mensagem;
    };
    const std::vector<Caso> casos = {
        {"fornecedor", false, "45678901000130",
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"cliente", true, "78901234000162",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Caso &c : casos) {
        // The dialog script is reset per case, so the size check below counts only this case's
        // message.
        ui::App().ResetScript();
        TRegistroCabecalhoMapa r;
        r.Define(c.cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR", QString::fromLatin1(c.cnpj));
        // A supplier code is present even in the customer case, so that clearing it can be seen
        // after the abort.
        r.Define("CODIGO_FORNECEDOR", 100);
        if (c.cliente)
            EXPECT_THROW(CarregaCliente(r, true, true), rt::Abort) << c.nome;
        else
            EXPECT_THROW(CompletaFornecedor(r, true, QStringLiteral("100"), {}, {}), rt::Abort) << c.nome;
        // Refusing an inactivated partner raises exactly one dialog before the rt::Abort escapes.
        ASSERT_EQ(ui::App().Dialogs().size(), 1u) << c.nome;
        EXPECT_EQ(ui::App().Dialogs()[0].text.toStdString(), c.mensagem) << c.nome;
        // the supplier columns were cleared before the check
        EXPECT_EQ(txt(r, "CODIGO_FORNECEDOR"), "-") << c.nome;
    }
}

TEST_F(DadosCampos, ClientePorCodigoOuCnpj)
{
    struct Caso {
        const char *nome;
        rt::Value codigo;
        const char *cnpj;
        bool porCnpj;
        bool carregaCpfCnpj;
        // esperado joins code, name, state, CNPJ and the supplier code, with "-" for each Null
        // column.
        std::string esperado; // code|name|state|CNPJ|supplier
    };
    const std::vector<Caso> casos = {
        {"por código", 201, nullptr, false, true, "201|João da Silva|MS|12345678909|-"},
        {"por CNPJ", rt::Value::null(), "56789012000144", true, true,
         "200|Supermercado Boa Vista Ltda|MS|56789012000144|-"},
        {"desconhecido", 999, nullptr, false, true, "-|-|-|-|-"},
        {"enquanto a tela abre nada muda", 201, "00000000000000", false, false, "201|-|-|00000000000000|100"},
    };
    for (const Caso &c : casos) {
        TRegistroCabecalhoMapa r;
        r.Define("CODIGO_CLIENTE", c.codigo);
        if (c.cnpj) r.Define("CGC_CLIENTE", QString::fromLatin1(c.cnpj));
        r.Define("CODIGO_FORNECEDOR", 100);
        // CarregaCliente returns its third argument in every case here. When it loads, the
        // supplier code 100 is cleared. An unknown code 999 clears the customer code as well.
        EXPECT_EQ(CarregaCliente(r, c.porCnpj, c.carregaCpfCnpj), c.carregaCpfCnpj) << c.nome;
        EXPECT_EQ(txt(r, "CODIGO_CLIENTE") + "|" + txt(r, "RAZAO_SOCIAL_CLIENTE") + "|" + txt(r, "UF_CLIENTE_FORNECEDOR") +
                      "|" + txt(r, "CGC_CLIENTE") + "|" + txt(r, "CODIGO_FORNECEDOR"),
                  c.esperado)
            << c.nome;
    }
}

TEST_F(DadosCampos, PaisEntidadeEPropriedadeDoParceiro)
{
    struct Caso {
        int fornecedor;
        std::string pais;
        std::string tipo;
        bool propriedade;
        std::string mascaraPlaca;
    };
    const std::vector<Caso> casos = {
        {106, "249", "E", false, ""},  // foreign: no plate mask, no document-number mask
        {107, "55", "J", true, "LLL 0A00"}, // rural producer
        {100, "55", "J", false, "LLL 0A00"},
    };
    for (const Caso &c : casos) {
        // Suppliers 106 (country 249, entity type "E") and 100/107 (country 55, type "J") are all
        // found. Only 107 has a rural property.
        const TPaisEntidadeParceiro p = LePaisEntidadeFornecedor(c.fornecedor);
        EXPECT_TRUE(p.Encontrado) << c.fornecedor;
        EXPECT_EQ(p.CodigoPais.isBlank() ? std::string() : std::to_string(p.CodigoPais.toInt()), c.pais) << c.fornecedor;
        EXPECT_EQ(p.TipoEntidade.toStdString(), c.tipo) << c.fornecedor;
        EXPECT_EQ(p.PossuiPropriedade, c.propriedade) << c.fornecedor;
        // The plate mask follows the country: country 55 gives "LLL 0A00" and country 249 gives an
        // empty mask.
        EXPECT_EQ(MascaraPlacaPais(p.CodigoPais).toStdString(), c.mascaraPlaca) << c.fornecedor;
    }
    EXPECT_EQ(MascaraPlacaPais(55).toStdString(), "LLL 0A00");
    // An unknown supplier code yields a result whose Encontrado flag is false, not an exception.
    EXPECT_FALSE(LePaisEntidadeFornecedor(9999).Encontrado);
    // Rural property 1 has state "MT", and an unknown property 42 gives a blank value.
    EXPECT_EQ(UfPropriedadeRural(1).toString().toStdString(), "MT");
    EXPECT_TRUE(UfPropriedadeRural(42).isBlank());
    // Customer 201 has no rural property.
    EXPECT_FALSE(PossuiPropriedadeRural(201, true));
}

TEST_F(DadosCampos, TransportadoraDaEntidadeDoParceiro)
{
    // the carrier 300 and the supplier 105 share the entity 30; no carrier has the number 105 or 30
    const auto t = TransportadoraDoParceiro(rt::Value::null(), 105);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->Inteiro("SEQUENCIAL_TRANSPORTADORA"), 300);
    EXPECT_EQ(t->Texto("RAZAO_SOCIAL").toStdString(), "Transportes Rápido Ltda");
    // Supplier 100's entity has no carrier, so nothing comes back.
    EXPECT_FALSE(TransportadoraDoParceiro(rt::Value::null(), 100).has_value());
    EXPECT_FALSE(TransportadoraDoParceiro(200, 105).has_value()); // a customer's entity has none
}

TEST_F(DadosCampos, EmpresaPermitida)
{
    // Company 1 is readable and carries state "MS" and country 55, while an unknown company 99
    // yields an empty optional.
    const auto e = LeEmpresaPermitida(1);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Texto("UF").toStdString(), "MS");
    EXPECT_EQ(e->Inteiro("CODIGO_PAIS"), 55);
    EXPECT_FALSE(LeEmpresaPermitida(99).has_value());
}

// --- category, model, series ----------------------------------------------------------------------------

TEST_F(DadosCampos, CategoriaPermitida)
{
    EXPECT_EQ(LeCategoriaPermitida(1)->Texto("DESCRICAO").toStdString(), "COMPRA DE MERCADORIAS");
    EXPECT_FALSE(LeCategoriaPermitida(6).has_value());  // inactive
    EXPECT_FALSE(LeCategoriaPermitida(11).has_value()); // restricted to users listed
    // Listing the current user, upper-cased, as allowed for category 11 makes it readable.
    execOk(conn(), "INSERT INTO morvo_mat.categoria_entrada_usuario (sequencial_categoria_entrada, usuario) "
                   "VALUES (11, upper(current_user))");
    EXPECT_TRUE(LeCategoriaPermitida(11).has_value());
    // The grant is removed again so that category 11 stays restricted for later tests.
    execOk(conn(), "DELETE FROM morvo_mat.categoria_entrada_usuario WHERE sequencial_categoria_entrada = 11");
    const QString sql = SQLPesquisaCategoria();
    // The search SQL is wrapped as a subquery only to count its rows, which come to 9 over the
    // demo data.
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM (" + sql + ") x"), "9");
}

TEST_F(DadosCampos, SerieFormatadaPeloModelo)
{
    struct Caso {
        const char *modelo;
        const char *serie;
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        {"06", "1", "001"}, {"06", " 12", "012"}, {"55", "1", "1"}, {"06", "", ""}, {"XX", "7", "7"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormataSerie(QString::fromLatin1(c.modelo), QString::fromLatin1(c.serie)).toStdString(), c.esperado)
            << c.modelo << "/" << c.serie;
    // Model "06" also supplies the default species "NFCEE" alongside its formatted series.
    const auto es = LeEspecieSerie(QStringLiteral("06"));
    ASSERT_TRUE(es.has_value());
    EXPECT_EQ(es->Texto("SERIE_FORMATADA").toStdString(), "001");
    EXPECT_EQ(es->Texto("ESPECIE_PADRAO").toStdString(), "NFCEE");
    // the typed series travels as a value
    EXPECT_THROW(FormataSerie(QStringLiteral("06"), QStringLiteral("1'); DROP TABLE morvo_mat.nota_entrada; --")),
                 std::exception);
    // nota_entrada still has rows after the call threw.
    EXPECT_EQ(scalar(conn(), "SELECT count(*) > 0 FROM morvo_mat.nota_entrada"), "t");
}

TEST_F(DadosCampos, NumeroDeDevolucao)
{
    // With no notes for company 1, species NFE and series "2", numbering starts at 1.
    EXPECT_EQ(ProximoNumeroDevolucao(1, QStringLiteral("NFE"), QStringLiteral("2")), 1);
    execOk(conn(), "INSERT INTO morvo_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie) VALUES "
                   "(9001, 1, 40, '2', 'NFE'), (9002, 1, 999, '3', 'NFE'), (9003, 2, 998, '2', 'NFE')");
    execOk(conn(), "INSERT INTO morvo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, "
                   "especie, origem) VALUES (9001, 1, 55, '2', 'NFE', 'D'), (9002, 1, 900, '2', 'NFE', 'M')");
    // Only company 1, species NFE and series "2" count, and inbound notes count only with origin
    // "D". So the candidates are output 40 and inbound 55, and max(40, 55) + 1 = 56; output 999
    // (series "3"), output 998 (company 2) and inbound 900 (origin "M") are ignored.
    EXPECT_EQ(ProximoNumeroDevolucao(1, QStringLiteral("NFE"), QStringLiteral("2")), 56);
    execOk(conn(), "UPDATE morvo_mat.nota_saida SET nota_saida = 70 WHERE sequencial_nota_saida = 9001");
    // With the output note raised to 70, the next number becomes max(70, 55) + 1 = 71.
    EXPECT_EQ(ProximoNumeroDevolucao(1, QStringLiteral("NFE"), QStringLiteral("2")), 71);

    // a new invoice of the return category of company 1 (own numbering) takes it
    TRegistroCabecalhoMapa r;
    r.Define("CODIGO_EMPRESA", 1);
    r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", 3);
    r.Define("SITUACAO", QStringLiteral("A"));
    r.Define("CODIGO_FORNECEDOR", 100);
    TContextoCategoria c;
    c.EmEdicao = true;
    // The species/series callback is given but returns nothing here.
    c.EspecieSerie = [] { return std::optional<TLinhaConsulta>(); };
    // Category 3 marks the note as a return (Devolucao 1). It takes number 71 and series "2",
    // clears the supplier and sets origin "M".
    const TEfeitoCategoria e = AplicaCategoria(r, c);
    EXPECT_EQ(e.Devolucao, 1);
    EXPECT_EQ(txt(r, "NOTA_ENTRADA"), "71");
    EXPECT_EQ(txt(r, "SERIE"), "2");
    EXPECT_EQ(txt(r, "CODIGO_FORNECEDOR"), "-");
    EXPECT_EQ(txt(r, "ORIGEM"), "M");
    // The inserted notes are deleted so that other tests' counts and numbering see only the demo
    // data.
    execOk(conn(), "DELETE FROM morvo_mat.nota_saida WHERE sequencial_nota_saida > 9000");
    execOk(conn(), "DELETE FROM morvo_mat.nota_entrada WHERE sequencial_nota_entrada IN (9001, 9002)");
}

TEST_F(DadosCampos, NumeroProprioPeloContador)
{
    // Each call advances company 2's "NE" counter by one, so two calls in a row differ by exactly
    // 1.
    const double a = NumeroNFePropria(2, QStringLiteral("NE"));
    EXPECT_EQ(NumeroNFePropria(2, QStringLiteral("NE")), a + 1);
}

TEST_F(DadosCampos, CategoriaDeCreditoDeIcmsZeraETravaOsTotais)
{
    struct Caso {
        int categoria;
        bool travados;
        std::string totais;
    };
    // Category 7 zeroes all five totals and locks totals and due dates, while category 1 leaves
    // the values 100 5 7 9 111 and both sections enabled.
    const std::vector<Caso> casos = {{7, true, "0 0 0 0 0"}, {1, false, "100 5 7 9 111"}};
    for (const Caso &k : casos) {
        TRegistroCabecalhoMapa r;
        r.Define("CODIGO_EMPRESA", 1);
        r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", k.categoria);
        const std::pair<const char *, int> totais[] = {
            {"TOTAL_PRODUTOS", 100}, {"DESCONTOS", 5}, {"DESPESAS_ACESSORIAS", 7}, {"VALOR_SERVICO", 9}, {"VALOR_TOTAL", 111}};
        for (const auto &[coluna, valor] : totais)
            r.Define(coluna, valor);
        TContextoCategoria c;
        c.EmEdicao = true;
        const TEfeitoCategoria e = AplicaCategoria(r, c);
        EXPECT_EQ(e.TotaisHabilitados, !k.travados) << k.categoria;
        EXPECT_EQ(e.VencimentosHabilitados, !k.travados) << k.categoria;
        // The effect reports the category-7 case as 1 and any other as 0.
        EXPECT_EQ(e.v_credito_icms_ativo_permanente, k.travados ? 1 : 0) << k.categoria;
        std::string valores;
        for (const auto &[coluna, valor] : totais)
            valores += (valores.empty() ? "" : " ") + txt(r, coluna);
        EXPECT_EQ(valores, k.totais) << k.categoria;
    }
}

TEST_F(DadosCampos, RegrasDaCategoria)
{
    struct Caso {
        const char *nome;
        int categoria;
        bool novo;
        const char *serieGravada;
        std::string esperado; // model|series|species|partner mode|transport tab|freight|origin note|taxes tab
    };
    const std::vector<Caso> casos = {
        {"compra nova", 1, true, nullptr, "55|1|NFe|0|0|0|0|1"},
        {"CT-e novo", 4, true, nullptr, "57|1|CTE|0|1|1|0|1"},
        {"energia: série formatada", 8, true, nullptr, "06|001|NFCEE|0|0|0|0|1"},
        {"complemento mostra a NF de origem", 9, true, nullptr, "55|1|NFe|0|0|0|1|1"},
        {"devolução: modo cliente", 3, true, nullptr, "55|1|NFe|1|0|0|0|1"},
        {"nota existente guarda a sua série", 1, false, "7", "55|7|NFE|0|0|0|0|1"},
        {"nota existente sem série recebe a do modelo", 1, false, "", "55|1|NFE|0|0|0|0|1"},
    };
    for (const Caso &k : casos) {
        // The constructor flag marks the record as new or stored. A stored note gets its category,
        // model, species, series and state through DefineAntigo, as values already saved.
        TRegistroCabecalhoMapa r(k.novo);
        r.Define("CODIGO_EMPRESA", 2); // no own numbering
        if (k.novo) {
            r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", k.categoria);
        } else {
            r.DefineAntigo("SEQUENCIAL_CATEGORIA_ENTRADA", k.categoria);
            r.DefineAntigo("CODIGO_MODELO_DOCUMENTO", QStringLiteral("55"));
            r.DefineAntigo("ESPECIE", QStringLiteral("NFE"));
            r.DefineAntigo("SERIE", QString::fromLatin1(k.serieGravada));
            r.DefineAntigo("SITUACAO", QStringLiteral("A"));
        }
        // Both columns are filled so the test can see which categories clear them. The complement
        // note survives only where the origin note is visible (category 9), and the destination
        // state only where the category is a freight one (category 4).
        r.Define("NOTA_COMPLEMENTO", 12);
        r.Define("UF_DESTINO", QStringLiteral("SP"));
        TContextoCategoria c;
        c.EmEdicao = true;
        const TEfeitoCategoria e = AplicaCategoria(r, c);
        ASSERT_TRUE(e.CategoriaEncontrada) << k.nome;
        const std::string obtido = txt(r, "CODIGO_MODELO_DOCUMENTO") + "|" + txt(r, "SERIE") + "|" + txt(r, "ESPECIE") + "|" +
                                   std::to_string(e.Devolucao) + "|" + std::to_string(e.AbaTransporte) + "|" +
                                   std::to_string(e.CategoriaFrete) + "|" + std::to_string(e.OrigemVisivel) + "|" +
                                   std::to_string(e.AbaImpostos);
        // A stored note keeps its saved species "NFE" and a saved series "7". An empty saved
        // series falls back to the model's "1", while a new note takes the model's species "NFe".
        EXPECT_EQ(obtido, k.esperado) << k.nome;
        EXPECT_EQ(txt(r, "NOTA_COMPLEMENTO"), e.OrigemVisivel ? "12" : "-") << k.nome;
        EXPECT_EQ(txt(r, "UF_DESTINO"), e.CategoriaFrete ? "SP" : "-") << k.nome;
        if (k.novo) {
            EXPECT_EQ(txt(r, "ORIGEM"), "M") << k.nome;
            EXPECT_FALSE(r.Valor("NOME_CATEGORIA").isBlank()) << k.nome;
        }
    }
}

TEST_F(DadosCampos, CategoriaForaDeEdicaoSoLeAsChaves)
{
    // The default context leaves EmEdicao unset, so the category only reads the keys: nothing is
    // applied and the saved supplier 100 is kept.
    TRegistroCabecalhoMapa r(false);
    r.DefineAntigo("SEQUENCIAL_CATEGORIA_ENTRADA", 3);
    r.DefineAntigo("CODIGO_FORNECEDOR", 100);
    TContextoCategoria c;
    const TEfeitoCategoria e = AplicaCategoria(r, c);
    EXPECT_FALSE(e.Aplicada);
    EXPECT_FALSE(e.v_atualiza_boletim); // the return category prints its own note
    EXPECT_EQ(txt(r, "CODIGO_FORNECEDOR"), "100");
}

TEST_F(DadosCampos, NotaPropriaTomaONumeroSoAoGravar)
{
    // The sum of all numero_nfe counters is taken before and compared after, to show that applying
    // the category reserves no number.
    const QString antes = scalar(conn(), "SELECT coalesce(sum(ultimo_numero), 0) FROM morvo_mat.numero_nfe");
    TRegistroCabecalhoMapa r;
    r.Define("CODIGO_EMPRESA", 2);
    r.Define("SEQUENCIAL_CATEGORIA_ENTRADA", 3);
    r.Define("NOTA_ENTRADA", 5);
    TContextoCategoria c;
    c.EmEdicao = true;
    c.UtilizaNfe = 1;
    // With UtilizaNfe set, return category 3 disables number entry, sets origin "D" and
    // series/species "1"/"NFe", and clears the typed number 5.
    const TEfeitoCategoria e = AplicaCategoria(r, c);
    EXPECT_FALSE(e.NumeroHabilitado);
    EXPECT_EQ(txt(r, "ORIGEM"), "D");
    EXPECT_EQ(txt(r, "SERIE") + "/" + txt(r, "ESPECIE"), "1/NFe");
    EXPECT_EQ(txt(r, "NOTA_ENTRADA"), "-");
    EXPECT_EQ(scalar(conn(), "SELECT coalesce(sum(ultimo_numero), 0) FROM morvo_mat.numero_nfe"), antes);
}

TEST_F(DadosCampos, TrocaDeModelo)
{
    struct Caso {
        const char *nome;
        const char *anterior;
        const char *novo;
        bool abaVisivel;
        bool invalido;
        int aba; // -1 unchanged, 0 hidden, 1 shown
        bool limpaFrete;
    };
    const std::vector<Caso> casos = {
        {"57 para 55 esconde o transporte e limpa o frete", "57", "55", true, false, 0, true},
        {"01 para 55 só esconde", "01", "55", false, false, 0, false},
        {"55 para 67 mostra o transporte", "55", "67", false, false, 1, false},
        {"mesmo modelo", "55", "55", false, false, -1, false},
        {"modelo inexistente", "55", "99", false, true, -1, false},
    };
    for (const Caso &k : casos) {
        TRegistroCabecalhoMapa r(false);
        r.Define("CODIGO_MODELO_DOCUMENTO", QString::fromLatin1(k.novo));
        r.Define("DESCRICAO_MODELO_DOCUMENTO", QStringLiteral("antiga"));
        r.Define("ID_MODELO_DOCUMENTO_EFD", 77);
        r.Define("TIPO_FRETE", QStringLiteral("C"));
        r.Define("ID_MODALIDADE_TRANSPORTE", 3);
        // The record is a stored one. The old model is passed separately, and abaVisivel says
        // whether the transport tab is showing at the time of the change.
        const TEfeitoModelo e = AplicaModeloDocumento(r, QString::fromLatin1(k.anterior), 0, k.abaVisivel);
        EXPECT_EQ(e.Invalido, k.invalido) << k.nome;
        // AbaTransporte is an optional: absent means the tab is left as it is, otherwise it gives
        // the new visibility. The same model and an unknown model both leave it absent.
        EXPECT_EQ(e.AbaTransporte ? int(*e.AbaTransporte) : -1, k.aba) << k.nome;
        // Freight type and transport mode are cleared only when leaving model 57 while the tab was
        // visible. Going from 01 to 55 with the tab hidden hides it and keeps both.
        EXPECT_EQ(txt(r, "TIPO_FRETE"), k.limpaFrete ? "-" : "C") << k.nome;
        EXPECT_EQ(txt(r, "ID_MODALIDADE_TRANSPORTE"), k.limpaFrete ? "-" : "3") << k.nome;
        // An unknown model clears the description and the EFD model id, while a known one replaces
        // the old description.
        if (k.invalido)
            EXPECT_EQ(txt(r, "DESCRICAO_MODELO_DOCUMENTO") + txt(r, "ID_MODELO_DOCUMENTO_EFD"), "--") << k.nome;
        else
            EXPECT_NE(txt(r, "DESCRICAO_MODELO_DOCUMENTO"), "antiga") << k.nome;
    }
}

TEST_F(DadosCampos, DatasTravadasPorBoletimVinculado)
{
    // Inbound note 700003 gets a report with operation "D" and 700004 one with operation "R".
    execOk(conn(), "INSERT INTO morvo_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_nota_entrada, "
                   "operacao) VALUES (9101, 700003, 'D'), (9102, 700004, 'R')");
    EXPECT_TRUE(PossuiBoletimVinculado(700003));
    EXPECT_FALSE(PossuiBoletimVinculado(700004)); // a report of operation "R" does not count
    struct Caso {
        double solicita;
        bool boletim;
        int imprime;
        int esperado; // -1 unchanged, 0 editable, 1 read-only
    };
    // With solicita 0 the date is left unchanged whatever else holds. With solicita 1 it becomes
    // read-only only when a report is linked and imprime is 1, and editable otherwise.
    const std::vector<Caso> casos = {{1, true, 1, 1}, {1, true, 0, 0}, {1, false, 1, 0}, {0, true, 1, -1}};
    for (const Caso &c : casos) {
        const auto r = DataBloqueadaPorBoletim(c.solicita, c.boletim, c.imprime);
        EXPECT_EQ(r ? int(*r) : -1, c.esperado) << c.solicita << c.boletim << c.imprime;
    }
}

} // namespace
