// The older filter dialog: criteria read by their grammar and bound, the order list, the wrapped SQL,
// the test against the database and the messages.
#include "FilterTestSupport.h"
#include "framework/C_FiltroGlobal.h"

#include "core/Exception.h"

using namespace filtertest;

using namespace framework;

namespace {

// criterio is the text as typed; sql is the expected translation; valores are the bound literals
// in order.
struct CriterioCase {
    const char *criterio;
    const char *sql;        // empty: refused
    QStringList valores;
};

class Criterio : public FilterDb, public ::testing::WithParamInterface<CriterioCase> {};

// A refused criterion must throw rt::Exception. An accepted one must give exactly the expected
// SQL, with fields in lowercase and quoted, and every literal replaced by :FILTRO_n.
TEST_P(Criterio, ReadByTheGrammarWithEveryLiteralBound)
{
    const CriterioCase &c = GetParam();
    TNomesParametros nomes;
    if (QString::fromUtf8(c.sql).isEmpty()) {
        EXPECT_THROW(filtro::TraduzCriterio(QString::fromUtf8(c.criterio), *lista, nomes), rt::Exception) << c.criterio;
        return;
    }
    const TCondicaoFiltro r = filtro::TraduzCriterio(QString::fromUtf8(c.criterio), *lista, nomes);
    EXPECT_EQ(r.sql.toStdString(), c.sql);
    QStringList valores;
    for (const TParametroFiltro &p : r.parametros) valores << p.valor.toString();
    EXPECT_EQ(valores, c.valores) << c.criterio;
}

// The value 10,5 is bound as the text "10,5", the bare cidade becomes "cidade", and != becomes <>.
// LIKE on the numeric code gets a CAST to VARCHAR. Refused are: a second statement after ';', a
// comparison without a field, an appended OR 1 = 1, the field SENHA, a subquery, a field compared
// to a column, a dangling OR, an impossible date and an E'' string.
INSTANTIATE_TEST_SUITE_P(
    FiltroGlobal, Criterio,
    ::testing::Values(
        CriterioCase{" \"NOME\" = 'O''Brien'", "\"nome\" = :FILTRO_1", {"O'Brien"}},
        CriterioCase{" \"CODIGO\" >= 10,5 AND  ( \"CIDADE\" IS NULL OR cidade <> 'X' ) ",
                     "\"codigo\" >= :FILTRO_1 AND ( \"cidade\" IS NULL OR \"cidade\" <> :FILTRO_2 )", {"10,5", "X"}},
        CriterioCase{" \"CODIGO\" != -3", "\"codigo\" <> :FILTRO_1", {"-3"}},
        CriterioCase{" \"NOME\" like '%50\\%%'", "\"nome\" LIKE :FILTRO_1 ESCAPE '\\'", {"%50\\%%"}},
        CriterioCase{" \"CODIGO\" like '1%'", "CAST(\"codigo\" AS VARCHAR) LIKE :FILTRO_1 ESCAPE '\\'", {"1%"}},
        CriterioCase{"\"NOME\" = 'a'; DELETE FROM filtro_fornecedor", "", {}},
        CriterioCase{"1 = 1", "", {}},
        CriterioCase{"\"NOME\" = 'a' OR 1 = 1", "", {}},
        CriterioCase{"\"SENHA\" = 'x'", "", {}},
        CriterioCase{"\"NOME\" = (SELECT 'a')", "", {}},
        CriterioCase{"\"NOME\" = nome", "", {}},
        CriterioCase{"\"CODIGO\" = 1 OR", "", {}},
        CriterioCase{"\"EMISSAO\" = TO_DATE('31/02/2026', 'DD-MM-YYYY')", "", {}},
        CriterioCase{"\"NOME\" = E'a\\''", "", {}}));

// An empty criterion reads as no condition at all (the table above refuses nothing for it).
TEST_F(FilterDb, EmptyCriterionHasNoCondition)
{
    TNomesParametros nomes;
    EXPECT_TRUE(filtro::TraduzCriterio(QStringLiteral("  "), *lista, nomes).sql.isEmpty());
}

class FiltroGlobal : public FilterDb {
protected:
    TF_FiltroGlobal *novo()
    {
        // The pointer kept in dialogo is freed in TearDown, and SQL_MAINTABLE starts as the plain
        // list SQL.
        dialogo = ui::Form::Create<TF_FiltroGlobal>(nullptr);
        dialogo->SQL_MAINTABLE = sqlLista();
        return dialogo;
    }
    void TearDown() override
    {
        if (dialogo) dialogo->Free();
        FilterDb::TearDown();
    }
    static void seleciona(ui::ListBox *lb, const QString &item)
    {
        lb->SetItemIndex(lb->Items().indexOf(item));
    }
    // Runs the dialog with a script that builds the criterion and presses OK.
    QString executa(const std::function<void(TF_FiltroGlobal &)> &script)
    {
        ui::App().OnModal(QStringLiteral("TF_FiltroGlobal"), [script](ui::Form &f) {
            auto &d = static_cast<TF_FiltroGlobal &>(f);
            script(d);
            d.B_OK->Click();
        });
        // Returns the SQL that Filtro builds after the script has run and OK has been pressed.
        return novo()->Filtro(*lista, false);
    }
    TF_FiltroGlobal *dialogo = nullptr;
};

// campo is the field picked in the list, botao the name of the button pressed, valor the text
// typed at its prompt, memo the expected criterion text and linhas the codes found.
struct ValorCase {
    const char *campo;
    const char *botao;
    const char *valor;
    const char *memo;
    QList<int> linhas;
};

class Valores : public FiltroGlobal, public ::testing::WithParamInterface<ValorCase> {};

// The value reaches the button's prompt through AnswerText. The memo must show the literal with
// its quote doubled or its wildcard escaped, and the returned SQL run with ParametersValues must
// find exactly the expected rows.
TEST_P(Valores, QuotesAndPercentSignsFindExactlyTheirRows)
{
    const ValorCase &c = GetParam();
    const QString sql = executa([&](TF_FiltroGlobal &d) {
        seleciona(d.ListFieldWhere, QString::fromLatin1(c.campo));
        ui::App().AnswerText(QString::fromUtf8(c.valor));
        d.find<ui::SpeedButton>(QString::fromLatin1(c.botao))->Click();
    });
    EXPECT_EQ(dialogo->MemoWhere->Text().toStdString(), c.memo);
    EXPECT_EQ(codigos(sql, dialogo->ParametersValues), c.linhas) << sql.toStdString();
    EXPECT_EQ(dialogo->ParametersCount, int(dialogo->ParametersValues.size()));
}

// From the memos: SpeedButton3 gives =, 11 contains, 7 starts with, 10 ends with, 16 gives > and
// 15 gives >= on a date. For example 50% gives '%50\%%', which matches row 3 only, not 4 or 5.
INSTANTIATE_TEST_SUITE_P(
    FiltroGlobal, Valores,
    ::testing::Values(
        ValorCase{"NOME", "SpeedButton3", "O'Brien Ltda", " \"NOME\" = 'O''Brien Ltda'", {1}},
        ValorCase{"NOME", "SpeedButton11", "50%", " \"NOME\" like '%50\\%%'", {3}},
        ValorCase{"NOME", "SpeedButton7", "Alfa_", " \"NOME\" like 'Alfa\\_%'", {6}},
        ValorCase{"NOME", "SpeedButton10", "'Brien Ltda", " \"NOME\" like '%''Brien Ltda'", {1}},
        ValorCase{"CODIGO", "SpeedButton16", "5", " \"CODIGO\" > 5", {6, 7}},
        ValorCase{"EMISSAO", "SpeedButton15", "04/03/2026", " \"EMISSAO\" >= TO_DATE('04/03/2026', 'DD-MM-YYYY')", {6, 7}}));

TEST_F(FiltroGlobal, NothingChosenWrapsTheStartingSql)
{
    const QString sql = executa([](TF_FiltroGlobal &) {});
    EXPECT_EQ(sql, QStringLiteral("SELECT * FROM ( ") + sqlLista() + QStringLiteral(") X"));
    EXPECT_EQ(codigos(sql, dialogo->ParametersValues).size(), 7);
}

TEST_F(FiltroGlobal, OrderListAndExtraConditionWithTheListParameters)
{
    // The list gets its own parameter CID bound to Recife, which must reach the dialog as its
    // first parameter.
    lista->close();
    lista->setSql(sqlLista() + QStringLiteral(" WHERE cidade = :CID"));
    lista->paramByName(QStringLiteral("CID")).setAsString(QStringLiteral("Recife"));
    lista->open();
    const QString sql = [&] {
        ui::App().OnModal(QStringLiteral("TF_FiltroGlobal"), [](ui::Form &f) {
            auto &d = static_cast<TF_FiltroGlobal &>(f);
            d.ckDesc->SetChecked(true);
            seleciona(d.ListFieldOrder, QStringLiteral("CODIGO"));
            d.B_adiciona->Click();
            d.ckDesc->SetChecked(false);
            seleciona(d.ListFieldOrder, QStringLiteral("NOME"));
            d.B_adiciona->Click();
            // With desc ticked, CODIGO is added as "CODIGO desc". Chosen fields leave the
            // available list, which keeps only CIDADE and EMISSAO.
            EXPECT_EQ(d.ListFieldOrderSelect->Items().lines(), (QStringList{"CODIGO desc", "NOME"}));
            EXPECT_EQ(d.ListFieldOrder->Items().lines(), (QStringList{"CIDADE", "EMISSAO"}));
            d.MemoWhere->SetText(QStringLiteral(" \"CODIGO\" > 1"));
            d.B_OK->Click();
        });
        TF_FiltroGlobal *d = novo();
        // This overrides the plain SQL set by novo, so the wrapped statement keeps the :CID
        // condition.
        d->SQL_MAINTABLE = lista->sql().text().trimmed();
        d->CONDICAO_EXTRA = QStringLiteral("codigo < 7");
        return d->Filtro(*lista, false);
    }();
    // The criterion and CONDICAO_EXTRA are each put in parentheses and joined by AND, and the
    // order list is turned into lowercase quoted fields.
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" where (\"codigo\" > :FILTRO_1) AND (codigo < 7)"
                                            "/* Clausula ORDER BY */ order by \"codigo\" desc, \"nome\"")))
        << sql.toStdString();
    ASSERT_EQ(dialogo->ParametersCount, 2);
    EXPECT_EQ(dialogo->ParametersValues[0].nome, QStringLiteral("CID"));
    // The Recife rows are 1, 2, 6 and 7; code > 1 and code < 7 leaves 2 and 6, and descending
    // order gives 6, 2.
    EXPECT_EQ(codigos(sql, dialogo->ParametersValues), (QList<int>{6, 2}));

    // removing an item puts the field back without its " desc"
    seleciona(dialogo->ListFieldOrderSelect, QStringLiteral("CODIGO desc"));
    dialogo->B_RemoveClick(dialogo);
    EXPECT_TRUE(dialogo->ListFieldOrder->Items().lines().contains(QStringLiteral("CODIGO")));
}

TEST_F(FiltroGlobal, ImpossibleDateStopsAndAppendsNothing)
{
    TF_FiltroGlobal *d = novo();
    // The memo is preset so the test can check that cancelling restores it.
    d->MemoWhere->SetText(QStringLiteral(" \"CODIGO\" > 1"));
    ui::App().OnModal(QStringLiteral("TF_FiltroGlobal"), [](ui::Form &f) {
        auto &d = static_cast<TF_FiltroGlobal &>(f);
        seleciona(d.ListFieldWhere, QStringLiteral("EMISSAO"));
        ui::App().AnswerText(QStringLiteral("31/02/2026"));
        ui::App().Answer(ui::mrOk, QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
        // The date message is answered by the script, and the abort then makes Run report failure.
        EXPECT_FALSE(ui::App().Run([&] { d.SpeedButton3->Click(); })); // as a user's click: the abort is silent
        d.SpeedButton1->Click();
        d.SpeedButton2->Click(); // Restaurar
        d.B_Cancela->Click();
    });
    // After Cancel, Filtro returns the list's own SQL unchanged.
    EXPECT_EQ(d->Filtro(*lista, false), lista->sql().text());
    EXPECT_EQ(d->MemoWhere->Text(), QStringLiteral(" \"CODIGO\" > 1"));
}

TEST_F(FiltroGlobal, NoFieldSelected)
{
    TF_FiltroGlobal *d = novo();
    d->Filtro(*lista, true);
    ui::App().AnswerText(QStringLiteral("x"));
    ui::App().Answer(ui::mrOk, QStringLiteral("Selecione um campo disponível!"));
    // With no field selected, Expressao shows the scripted message and returns an empty string,
    // while ExpressaoLike throws with its own message.
    EXPECT_EQ(d->Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), QString());
    try {
        d->ExpressaoLike(1);
        ADD_FAILURE() << "no error";
    } catch (const rt::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum campo foi selecionado !"));
    }
}

TEST_F(FiltroGlobal, HiddenBadCriterionShowsTheMessageAndAborts)
{
    TF_FiltroGlobal *d = novo();
    d->MemoWhere->SetText(QStringLiteral("\"NOME\" = 'a'; DELETE FROM filtro_fornecedor"));
    ui::App().Answer(ui::mrOk, QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
    EXPECT_THROW(d->Filtro(*lista, true), rt::Abort);
    // The count of 7 shows the appended DELETE never reached the server.
    EXPECT_EQ(testsupport::scalar(conn(), "SELECT count(*) FROM filtro_fornecedor"), QStringLiteral("7"));

    // a criterion the grammar accepts but the server refuses (text compared with a number)
    d->MemoWhere->SetText(QStringLiteral("\"NOME\" > 5"));
    ui::App().Answer(ui::mrOk, QStringLiteral("Erro no filtro!"));
    EXPECT_THROW(d->Filtro(*lista, true), rt::Abort);
}

} // namespace
