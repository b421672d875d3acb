// The lookup dialogs over a real table, driven offscreen in scripted mode.
#include "LookupFixture.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/U_PesquisaGlobal5Report.h"

namespace {

// codigo and nome get quoted mixed-case headers, while cidade is left unquoted and is picked in
// the cases as CIDADE.
const QString kSql = QStringLiteral("SELECT codigo \"Código\", nome \"Nome\", cidade FROM public.lk_fornecedor");

// The codes listed by a grid whose first column holds them.
std::set<int> codigos(TGradePesquisa *g, int coluna = 0)
{
    // A set ignores row order, so tests using it compare which codes are listed, not how they are
    // sorted.
    std::set<int> s;
    for (int r = 0; r < g->Linhas(); ++r) s.insert(g->Celula(r, coluna).toInt());
    return s;
}

struct CasoBusca {
    const char *campo;
    const char *operador;
    // Chooses which of the three case radios the script checks.
    int caixa; // 0 upper, 1 lower, 2 as typed
    const char *texto;
    std::set<int> esperados;
};

class Geracao2Busca : public LookupTest, public ::testing::WithParamInterface<CasoBusca> {};

// Each case sets the field, operator, case mode and text, searches once, and records the listed
// codes before cancelling. That is why Open returns a null value.
TEST_P(Geracao2Busca, FindsTheRows)
{
    const CasoBusca c = GetParam();
    auto *f = make<TF_PesquisaGlobal2>();
    std::set<int> achados;
    ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form &) {
        f->ComboBox1->SetItemIndex(f->ComboBox1->Items().indexOf(QString::fromUtf8(c.campo)));
        f->ComboBox2->SetItemIndex(f->ComboBox2->Items().indexOf(QString::fromUtf8(c.operador)));
        (c.caixa == 0 ? f->RadioMaiuscula : c.caixa == 1 ? f->RadioMinuscula : f->RadioIdentico)->SetChecked(true);
        f->Word_Search->SetText(QString::fromUtf8(c.texto));
        f->B_Pesquisa->Click();
        achados = codigos(f->DBGrid1);
        f->B_Cancela->Click();
    });
    EXPECT_TRUE(f->Open({kSql, 1, 2, 1, pgWordSearch}).isNull());
    EXPECT_EQ(achados, c.esperados) << c.campo << " " << c.operador << " " << c.texto;
}

// Worked cases: "acme" in upper mode finds 1 and the lower-case 7, while typed as is it finds only
// 7. "beta_" finds 5 but not BETAXALFA, and "50%" finds 3 but not "5000 OFF". Empty text drops row
// 8, whose name is NULL. For CIDADE >= "RIO", "SÃO PAULO" (2) sorts after RIO. Lower mode turns
// both CURITIBA and Curitiba into matches.
INSTANTIATE_TEST_SUITE_P(
    Casos, Geracao2Busca,
    ::testing::Values(CasoBusca{"Nome", "Contendo", 0, "acme", {1, 7}},
                      CasoBusca{"Nome", "Contendo", 2, "acme", {7}},
                      CasoBusca{"Nome", "Contendo", 1, "ACME MIN", {7}},
                      CasoBusca{"Nome", "Iniciado", 0, "beta", {5, 6}},
                      CasoBusca{"Nome", "Finalizado", 0, "moveis ", {4}},
                      // wildcards and quotes typed by the user are found literally
                      CasoBusca{"Nome", "Contendo", 0, "beta_", {5}},
                      CasoBusca{"Nome", "Contendo", 0, "50%", {3}},
                      CasoBusca{"Nome", "Contendo", 0, "d'avila & fil", {2}},
                      CasoBusca{"Nome", "Contendo", 0, "'); delete from lk_fornecedor; --", {}},
                      // every row with a name, none without
                      CasoBusca{"Nome", "Contendo", 0, "", {1, 2, 3, 4, 5, 6, 7}},
                      // a number column: compared as a number as typed, as text with a case mode
                      CasoBusca{"Código", "=", 2, "4", {4}},
                      CasoBusca{"Código", ">", 2, "6", {7, 8}},
                      CasoBusca{"Código", "<>", 2, "1", {2, 3, 4, 5, 6, 7, 8}},
                      CasoBusca{"Código", "Iniciado", 0, "8", {8}},
                      CasoBusca{"CIDADE", ">=", 0, "RIO", {3, 4, 8, 2}},
                      CasoBusca{"CIDADE", "=", 1, "curitiba", {1, 5, 6, 7}}));

// The defaults show 8 rows, then two searches run. Exactly one "\nWHERE " in the SQL proves the
// second search replaced the first condition instead of adding to it. Code 4 is then located and
// accepted, and its Nome text is returned.
TEST_F(LookupTest, Geracao2SecondSearchReplacesTheFirstAndOkReturnsTheColumn)
{
    auto *f = make<TF_PesquisaGlobal2>();
    ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form &) {
        EXPECT_EQ(f->Caption().toStdString(), "Pesquisa ");
        EXPECT_TRUE(f->Panel1->Visible());
        EXPECT_EQ(f->ComboBox1->Text().toStdString(), "Nome");
        EXPECT_EQ(f->ComboBox2->Text().toStdString(), "Iniciado");
        EXPECT_EQ(f->DBGrid1->Linhas(), 8);
        f->Word_Search->SetText(QStringLiteral("acme"));
        f->B_Pesquisa->Click();
        f->ComboBox2->SetItemIndex(0);
        f->Word_Search->SetText(QStringLiteral("OFF"));
        f->B_Pesquisa->Click();
        EXPECT_EQ(f->Query->sql().text().count(QStringLiteral("\nWHERE ")), 1);
        EXPECT_EQ(codigos(f->DBGrid1), (std::set<int>{3, 4}));
        f->Query->locate(QStringLiteral("Código"), rt::Value(4));
        f->B_OK->Click();
    });
    const rt::Value v = f->Open({kSql, 2, 2, 2, pgWordSearch});
    EXPECT_EQ(v.toString().toStdString(), "5000 OFF MOVEIS");
    // The query is closed once the dialog returns.
    EXPECT_FALSE(f->Query->active());
}

// pgSingle hides the search panel and disables Pesquisar1. After two clicks on the Nome title, the
// expected list shows the order: "50%" before "5000" and BETAXALFA before BETA_ALFA, lower-case
// after upper-case, and row 8's NULL name last as empty text.
TEST_F(LookupTest, Geracao2TitleClickSortsAscendingAndSingleStyleHidesTheSearch)
{
    auto *f = make<TF_PesquisaGlobal2>();
    QStringList nomes;
    ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form &) {
        EXPECT_FALSE(f->Panel1->Visible());
        EXPECT_FALSE(f->Pesquisar1->Enabled());
        f->DBGrid1->ClicaTitulo(1);
        f->DBGrid1->ClicaTitulo(1);
        for (int r = 0; r < f->DBGrid1->Linhas(); ++r) nomes << f->DBGrid1->Celula(r, 1);
        f->B_Cancela->Click();
    });
    EXPECT_TRUE(f->Open({kSql, 1, 1, 1, pgSingle}).isNull());
    EXPECT_EQ(nomes.join(QLatin1Char('|')).toStdString(),
              "50% OFF COMERCIO|5000 OFF MOVEIS|ACME LTDA|BETAXALFA|BETA_ALFA|D'AVILA & FILHOS|acme minúscula|");
}

// No OnModal script is registered, so the exception must come from Open before any dialog is
// shown. A dialog would also fail the test through the fixture's unexpected handler.
TEST_F(LookupTest, Geracao2SqlErrorRisesBeforeTheDialog)
{
    auto *f = make<TF_PesquisaGlobal2>();
    EXPECT_THROW(f->Open({QStringLiteral("SELECT nada FROM public.lk_inexistente"), 1, 1, 1, pgWordSearch}), std::exception);
}

// The rowid column is hidden from both the grid and the field combo, and the rows come ordered by
// the code field named last. "off" matches 3 and 4, so the dialog stays open on the first match.
// "moveis" matches only 4, which closes it with mrOk and returns 4.
TEST_F(LookupTest, Geracao5AcceptsASingleHitAtOnceAndHidesRowid)
{
    auto *f = make<TF_PesquisaGlobal5>();
    bool fechou = false;
    ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form &) {
        EXPECT_EQ(f->tag(), 1);
        EXPECT_FALSE(f->DBGrid1->ColunaVisivel(0));
        EXPECT_EQ(f->ComboBox1->Items().indexOf(QStringLiteral("ROWID")), -1);
        EXPECT_EQ(f->ComboBox1->Text().toStdString(), "Nome");
        EXPECT_EQ(f->ComboBox2->Text().toStdString(), "Contendo");
        EXPECT_EQ(f->DBGrid1->Celula(0, 2).toStdString(), "1"); // ordered by the code, named in another case
        EXPECT_FALSE(f->B_Localiza->Enabled());
        f->Word_Search->setText(QStringLiteral("off"));
        EXPECT_TRUE(f->B_Localiza->Enabled());
        f->B_Localiza->Click(); // two rows: stays open on the first
        EXPECT_EQ(f->ModalResult(), ui::mrNone);
        EXPECT_EQ(f->Query->recNo(), 1);
        f->Word_Search->setText(QStringLiteral("moveis"));
        f->B_Localiza->Click();
        fechou = f->ModalResult() == ui::mrOk;
    });
    const rt::Value v = f->Open({QStringLiteral("SELECT codigo rowid, nome \"Nome\", codigo FROM public.lk_fornecedor"), 3, 2, 3,
                                 pgWordSearch, QStringLiteral("codigo")});
    EXPECT_TRUE(fechou);
    EXPECT_EQ(v.toInt(), 4);
}

// The first generation is configured through fields: SQL with a :WordSearch parameter, ResultField
// 2 and WordSearch on. "50%" finds only 3. The first title click puts 6 first (BETAXALFA) and the
// second puts 5 first, which OK then returns as "BETA_ALFA".
TEST_F(LookupTest, Geracao1WordSearchSortingAndResults)
{
    auto *f = make<TF_PesquisaGlobal>();
    f->Query->sql() = rt::StringList{QStringLiteral("select codigo, nome from public.lk_fornecedor"),
                                     QStringLiteral(" where upper(nome) like :WordSearch")};
    f->ResultField = 2;
    f->WordSearch = true;
    ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form &) {
        EXPECT_TRUE(f->Panel1->Visible());
        EXPECT_EQ(f->DBGrid1->Linhas(), 7);
        f->Word_Search->SetText(QStringLiteral("50%"));
        f->B_Pesquisa->Click();
        EXPECT_EQ(codigos(f->DBGrid1), (std::set<int>{3}));
        f->RadioButton2->SetChecked(true);
        f->Word_Search->SetText(QStringLiteral("beta"));
        f->B_Pesquisa->Click();
        f->DBGrid1->ClicaTitulo(1);
        EXPECT_EQ(f->DBGrid1->Celula(0, 0).toStdString(), "6"); // BETAXALFA before BETA_ALFA
        f->DBGrid1->ClicaTitulo(1);
        EXPECT_EQ(f->DBGrid1->Celula(0, 0).toStdString(), "5");
        EXPECT_EQ(codigos(f->DBGrid1), (std::set<int>{5, 6}));
        f->B_OK->Click();
    });
    EXPECT_EQ(f->Open().toString().toStdString(), "BETA_ALFA");
    EXPECT_EQ(f->GetResults(1).toInt(), 5);

    ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form &) { f->B_Cancela->Click(); });
    EXPECT_TRUE(f->Open().isNull());
    // A cancelled Open returns null, but GetResults still answers from the last accepted row.
    EXPECT_EQ(f->GetResults(1).toInt(), 5); // kept from the last accepted row
}

// With only the SQL set, neither the active nor the multi-select panel shows. Showing runs one
// search that lists 7 named rows. "avila" then has one hit, which closes the dialog with the key
// list "2", and the SQL parameter is cleared afterwards.
TEST_F(LookupTest, ReportSingleModeWithOnlyTheSql)
{
    auto *f = make<TF_PesquisaGlobal5Report>();
    f->parametrosPesquisa.Sql = QStringLiteral("SELECT codigo, nome, cnpj FROM public.lk_fornecedor");
    ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal5Report"), [&](ui::Form &) {
        EXPECT_FALSE(f->pnlAtivo->Visible());
        EXPECT_FALSE(f->pnlMultiplasSelecao->Visible());
        EXPECT_EQ(f->ComboBox1->Text().toStdString(), "NOME");
        EXPECT_EQ(f->ComboBox2->Text().toStdString(), "Contendo");
        EXPECT_EQ(f->DBGrid1->Linhas(), 7); // searched once on showing: every row with a name
        f->Word_Search->SetText(QStringLiteral("avila"));
        f->B_Localiza->Click();
    });
    std::unique_ptr<rt::StringList> r = f->Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text().toStdString(), "2\n");
    EXPECT_TRUE(f->parametrosPesquisa.Sql.isEmpty());
}

TEST_F(LookupTest, ReportMultiSelectReturnsTheTickedKeys)
{
    auto *f = make<TF_PesquisaGlobal5Report>();
    // The parameters are set on every call because Open puts them back to their defaults. The
    // script returns early when a single hit was already accepted by the search run on showing.
    auto abre = [&](const QString &texto, std::function<void()> acao) {
        f->parametrosPesquisa.Sql = QStringLiteral("SELECT 0 sel, codigo, nome FROM public.lk_fornecedor");
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        f->parametrosPesquisa.DefaultField = 2;
        ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal5Report"), [&](ui::Form &) {
            if (f->ModalResult() != ui::mrNone) return; // accepted while showing
            EXPECT_TRUE(f->pnlMultiplasSelecao->Visible());
            EXPECT_EQ(f->ComboBox1->Items().indexOf(QStringLiteral("SEL")), -1);
            f->Word_Search->SetText(texto);
            f->B_Localiza->Click();
            if (f->ModalResult() == ui::mrNone) acao();
        });
        return f->Open();
    };
    // Among the beta rows 5 and 6, code 6 is row 2. The inversions and the clear-all cancel each
    // other out, and two toggled marks leave keys 5 and 6 ticked.
    auto r = abre(QStringLiteral("beta"), [&] {
        f->b_SelecionarTodos->Click();
        f->Query->locate(QStringLiteral("CODIGO"), rt::Value(6));
        f->b_InverterSelecao->Click();
        EXPECT_EQ(f->Query->recNo(), 2); // back on the row that was current
        f->b_InverterSelecao->Click();
        f->b_DesmarcarTodos->Click();
        f->DBGrid1->AlternaMarca(); // row 6
        f->Query->first();
        f->DBGrid1->AlternaMarca(); // row 5
        f->B_OK->Click();
    });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lines(), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));

    // one row in the result: returned without a tick
    r = abre(QStringLiteral("moveis"), [] {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lines(), QStringList{QStringLiteral("4")});

    // cancel: nothing, and the parameters are back to their defaults (the edit keeps the last text,
    // searched again on showing)
    f->Word_Search->SetText(QString());
    // The edit is cleared first: the previous text "moveis" would otherwise be searched on showing
    // and accept its single hit before the script could cancel.
    r = abre(QStringLiteral("acme"), [&] { f->B_Cancela->Click(); });
    EXPECT_FALSE(r);
    EXPECT_FALSE(f->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_EQ(f->parametrosPesquisa.DefaultField, 2);
}

// An ativo column shows the active/inactive panel and drops ATIVO from the field combo.
// Active-only lists 1, 2, 4, 5 and 7, and row 8 is absent because its name is NULL. The current
// row is painted with the selection colour, the inactive rows 3 and 6 in red, and all others in
// black.
TEST_F(LookupTest, ReportActiveFilterColoursAndSituationMessage)
{
    auto *f = make<TF_PesquisaGlobal5Report>();
    f->parametrosPesquisa.Sql = QStringLiteral("SELECT codigo, nome, ativo FROM public.lk_fornecedor");
    // Queued before Open because the situation message is raised while the dialog is open, when
    // both boxes are unticked.
    ui::App().Answer(ui::mrOk, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal5Report"), [&](ui::Form &) {
        EXPECT_TRUE(f->pnlAtivo->Visible());
        EXPECT_TRUE(f->chkAtivos->Checked());
        EXPECT_FALSE(f->chkInativos->Checked());
        EXPECT_EQ(f->ComboBox1->Items().indexOf(QStringLiteral("ATIVO")), -1);
        EXPECT_EQ(codigos(f->DBGrid1), (std::set<int>{1, 2, 4, 5, 7}));
        f->chkInativos->SetChecked(true); // both: every row with a name
        EXPECT_EQ(codigos(f->DBGrid1), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
        f->Query->locate(QStringLiteral("CODIGO"), rt::Value(1));
        f->DBGrid1->Pinta();
        for (int r = 0; r < f->DBGrid1->Linhas(); ++r) {
            const int cod = f->DBGrid1->Celula(r, 0).toInt();
            if (cod == 1) {
                EXPECT_EQ(f->DBGrid1->CorFundo(r), TF_PesquisaGlobal5Report::CorSelecionada);
                EXPECT_EQ(f->DBGrid1->CorFonte(r), ui::clWhite);
            } else {
                EXPECT_EQ(f->DBGrid1->CorFonte(r), (cod == 3 || cod == 6) ? ui::clRed : ui::clBlack) << cod;
            }
        }
        f->chkAtivos->SetChecked(false); // inactive only
        EXPECT_EQ(codigos(f->DBGrid1), (std::set<int>{3, 6}));
        // With neither box ticked, the message answered above is shown and the previous list of 3
        // and 6 stays.
        f->chkInativos->SetChecked(false); // neither: the message, the list unchanged
        EXPECT_EQ(codigos(f->DBGrid1), (std::set<int>{3, 6}));
        f->B_Cancela->Click();
    });
    EXPECT_FALSE(f->Open());
    EXPECT_TRUE(ui::App().Messages().contains(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")));
}

} // namespace
