// The newer filter dialog: criteria rows rewrite the list's SQL between its markers with bound values,
// the ORDER BY tail stays, a criterion the server refuses leaves the list as it was.
#include "FilterTestSupport.h"
#include "framework/C_FiltroGlobal2.h"

#include "core/Exception.h"
#include "db/MemTable.h"

using namespace filtertest;

using namespace framework;

namespace {

// The list SQL is split into lines with markers. Index 0 is the select, 1 to 3 the WHERE block
// starting at its marker, and 4 to 5 the ORDER BY marker and clause. MontaSql only replaces the
// WHERE part, so the tail is expected to equal SqlMarcado.mid(4).
const QStringList SqlMarcado{
    QStringLiteral("SELECT codigo, nome, emissao, cidade FROM filtro_fornecedor"), QStringLiteral("/* Clausula WHERE */"),
    QStringLiteral("WHERE "), QStringLiteral("  \"cidade\" = 'Recife'"), QStringLiteral("/* Clausula ORDER BY */"),
    QStringLiteral("ORDER BY codigo DESC")};

// Each case gives criteria rows in dialog form, the expected lines after the select, the bound
// values in order, and the codes the server returns.
struct MontaCase {
    const char *name;
    std::vector<TLinhaCriterio> criterios;
    QStringList linhas;  // after the first line of the SQL
    QStringList valores;
    QList<int> codigos;
};

class Monta : public FilterDb, public ::testing::WithParamInterface<MontaCase> {};

// For each case this checks the rebuilt WHERE lines, the untouched tail and the bound values as
// text. It then joins lines and tail, runs the result with those parameters and compares the
// codes.
TEST_P(Monta, RewritesTheWherePartWithBoundValues)
{
    const MontaCase &c = GetParam();
    TNomesParametros nomes;
    const TSqlCriterio r = TF_FiltroGlobal2::MontaSql(SqlMarcado, c.criterios, *lista, nomes);
    EXPECT_EQ(r.linhas.mid(1), c.linhas) << c.name;
    EXPECT_EQ(r.cauda, SqlMarcado.mid(4)) << c.name;
    QStringList valores;
    for (const TParametroFiltro &p : r.parametros) valores << p.valor.toString();
    EXPECT_EQ(valores, c.valores) << c.name;
    EXPECT_EQ(codigos((r.linhas + r.cauda).join(u'\n'), r.parametros), c.codigos) << c.name;
}

// The first row's connector is dropped, and a field written as " NOME " is still accepted.
// CONTENDO 50% binds %50\%% with ESCAPE '\', so row 4 ("500") is not matched. Quoted list items
// lose their quotes and doubled quotes. NULO binds nothing, so ENTRE's values become FILTRO_1 and
// FILTRO_2. Results are in descending code order from the tail.
INSTANTIATE_TEST_SUITE_P(
    FiltroGlobal2, Monta,
    ::testing::Values(
        MontaCase{"no rows removes the filter", {}, {}, {}, {7, 6, 5, 4, 3, 2, 1}},
        MontaCase{"quote and percent",
                  {{"E", "NOME", "IGUAL", "O'Brien Ltda", ""}, {"OU", " NOME ", "CONTENDO", "50%", ""}},
                  {"/* Clausula WHERE */", "WHERE ", "  \"nome\" = :FILTRO_1",
                   "OR  \"nome\" LIKE :FILTRO_2 ESCAPE '\\'"},
                  {"O'Brien Ltda", "%50\\%%"},
                  {3, 1}},
        MontaCase{"in list of numbers",
                  {{"", "CODIGO", "DENTRO", "1,2,3", ""}},
                  {"/* Clausula WHERE */", "WHERE ", "  \"codigo\" IN (:FILTRO_1, :FILTRO_2, :FILTRO_3)"},
                  {"1", "2", "3"},
                  {3, 2, 1}},
        MontaCase{"in list of texts",
                  {{"", "NOME", "DENTRO", "'O''Brien Ltda', OBrien Ltda", ""}},
                  {"/* Clausula WHERE */", "WHERE ", "  \"nome\" IN (:FILTRO_1, :FILTRO_2)"},
                  {"O'Brien Ltda", "OBrien Ltda"},
                  {2, 1}},
        MontaCase{"null and between dates",
                  {{"", "CIDADE", "NULO", "x", ""}, {"OU", "EMISSAO", "ENTRE", "10/02/2026", "11/02/2026"}},
                  {"/* Clausula WHERE */", "WHERE ", "  \"cidade\" IS NULL ",
                   "OR  \"emissao\" BETWEEN :FILTRO_1 AND :FILTRO_2"},
                  {"10/02/2026", "11/02/2026"},
                  {5, 2, 1}},
        MontaCase{"starts and ends with",
                  {{"", "NOME", "INICIADO", "Alfa_", ""}, {"E", "NOME", "FINALIZADO", "Beta", ""}},
                  {"/* Clausula WHERE */", "WHERE ", "  \"nome\" LIKE :FILTRO_1 ESCAPE '\\'",
                   "AND  \"nome\" LIKE :FILTRO_2 ESCAPE '\\'"},
                  {"Alfa\\_%", "%Beta"},
                  {6}}),
    [](const auto &info) {
        // Every non-alphanumeric character becomes '_' to make a valid test name; for example "in
        // list of numbers" becomes in_list_of_numbers.
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Fields must come from the list query and operators and connectors from the dialog's own words.
// An unknown field, a field carrying quotes, an operator holding SQL, or the connector XOR all
// throw rt::Exception. The impossible date 31/02/2026 shows the scripted message and throws
// rt::Abort instead.
TEST_F(FilterDb, OnlyTheQueryFieldsAndTheDialogOperators)
{
    TNomesParametros nomes;
    EXPECT_THROW(TF_FiltroGlobal2::MontaSql(SqlMarcado, {{"", "SENHA", "IGUAL", "x", ""}}, *lista, nomes), rt::Exception);
    EXPECT_THROW(TF_FiltroGlobal2::MontaSql(SqlMarcado, {{"", "NOME\" = 'a' OR \"NOME", "IGUAL", "x", ""}}, *lista, nomes),
                 rt::Exception);
    EXPECT_THROW(TF_FiltroGlobal2::MontaSql(SqlMarcado, {{"", "NOME", "= 'a' OR 1 = 1 --", "x", ""}}, *lista, nomes),
                 rt::Exception);
    EXPECT_THROW(TF_FiltroGlobal2::MontaSql(SqlMarcado, {{"", "NOME", "IGUAL", "x", ""}, {"XOR", "NOME", "IGUAL", "y", ""}},
                                            *lista, nomes),
                 rt::Exception);
    ui::App().Answer(ui::mrOk, QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
    EXPECT_THROW(TF_FiltroGlobal2::MontaSql(SqlMarcado, {{"", "EMISSAO", "IGUAL", "31/02/2026", ""}}, *lista, nomes),
                 rt::Abort);
}

// The list is reopened over the marked SQL, so it starts filtered to Recife (4 rows) and ordered
// by code descending.
class FiltroGlobal2 : public FilterDb {
protected:
    void SetUp() override
    {
        FilterDb::SetUp();
        lista->close();
        lista->sql().setText(SqlMarcado.join(u'\n'));
        lista->open();
        dialogo = ui::Form::Create<TF_FiltroGlobal2>(nullptr);
    }
    void TearDown() override
    {
        dialogo->Free();
        FilterDb::TearDown();
    }
    void linha(const TLinhaCriterio &c)
    {
        // The columns go in the order connector, field, operator, first value, second value.
        dialogo->Q_Criterio->appendRecord({c.conector, c.campo, c.operador, c.valor1, c.valor2});
    }
    // Scripts the modal dialog to run the optional script and then press OK, then calls Filtro on
    // the list.
    void executa(std::function<void(TF_FiltroGlobal2 &)> script = {})
    {
        ui::App().OnModal(QStringLiteral("TF_FiltroGlobal2"), [script](ui::Form &f) {
            auto &d = static_cast<TF_FiltroGlobal2 &>(f);
            if (script) script(d);
            d.B_OK->Click();
        });
        dialogo->Filtro(*lista);
    }
    QList<int> linhasDaLista()
    {
        QList<int> out;
        for (lista->first(); !lista->eof(); lista->next()) out << lista->fieldByName(QStringLiteral("CODIGO"))->asInteger();
        return out;
    }
    TF_FiltroGlobal2 *dialogo = nullptr;
};

TEST_F(FiltroGlobal2, AcceptedCriteriaReopenTheList)
{
    linha({"E", "NOME", "IGUAL", "O'Brien Ltda", ""});
    linha({"OU", "NOME", "CONTENDO", "50%", ""});
    executa();
    EXPECT_TRUE(dialogo->OK);
    EXPECT_EQ(linhasDaLista(), (QList<int>{3, 1}));
    EXPECT_TRUE(lista->sql().text().contains(QStringLiteral("ORDER BY codigo DESC")));
    EXPECT_FALSE(lista->sql().text().contains(QStringLiteral("Recife")));

    // emptied of all rows: the filter goes, the order stays
    dialogo->Q_Criterio->emptyTable();
    executa();
    EXPECT_TRUE(dialogo->OK);
    EXPECT_EQ(linhasDaLista(), (QList<int>{7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(FiltroGlobal2, RefusedCriterionLeavesTheListUntouched)
{
    const QString antes = lista->sql().text();
    linha({"E", "CODIGO", "IGUAL", "abc", ""});
    // CODIGO compared with "abc" is refused. The scripted message answers the error, OK stays
    // false and the list keeps its SQL text.
    ui::App().Answer(ui::mrOk, QStringLiteral("Erro no Critério de Seleção!"));
    executa();
    EXPECT_FALSE(dialogo->OK);
    EXPECT_EQ(lista->sql().text(), antes);
    EXPECT_EQ(linhasDaLista().size(), 4) << "Recife rows only, as before";

    // Cancelling also leaves OK false and the SQL unchanged.
    ui::App().OnModal(QStringLiteral("TF_FiltroGlobal2"), [](ui::Form &f) { static_cast<TF_FiltroGlobal2 &>(f).B_Cancela->Click(); });
    dialogo->Filtro(*lista);
    EXPECT_FALSE(dialogo->OK);
    EXPECT_EQ(lista->sql().text(), antes);
}

TEST_F(FiltroGlobal2, RowEditing)
{
    executa([](TF_FiltroGlobal2 &d) {
        // A newly inserted row takes the defaults E, IGUAL and CODIGO.
        d.NavInsere->Click();
        ASSERT_EQ(d.Q_Criterio->recordCount(), 1);
        EXPECT_EQ(d.DBComboBox3->Text(), QStringLiteral("E"));
        EXPECT_EQ(d.DBComboBox2->Text(), QStringLiteral("IGUAL"));
        EXPECT_EQ(d.DBComboBox1->Text(), QStringLiteral("CODIGO"));

        // the user picks a field, "ENTRE" and two values
        d.DBComboBox1->SetItemIndex(d.DBComboBox1->Items().indexOf(QStringLiteral("CODIGO")));
        // OnChange is invoked after each SetItemIndex so the dialog reacts as it would to a user's
        // pick.
        d.DBComboBox1->OnChange(d.DBComboBox1);
        d.DBComboBox2->SetItemIndex(d.DBComboBox2->Items().indexOf(QStringLiteral("ENTRE")));
        d.DBComboBox2->OnChange(d.DBComboBox2);
        // With ENTRE chosen, clicking the second value leaves it editable.
        d.DBEdit2Click(d.DBEdit2);
        EXPECT_FALSE(d.DBEdit2->ReadOnly());
        d.DBEdit1->SetText(QStringLiteral("2"));
        d.DBEdit2->SetText(QStringLiteral("4"));
        EXPECT_EQ(d.Criterios().front().valor2, QStringLiteral("4"));

        // "NULO" clears both values and locks the first
        d.DBComboBox2->SetItemIndex(d.DBComboBox2->Items().indexOf(QStringLiteral("NULO")));
        d.DBComboBox2->OnChange(d.DBComboBox2);
        EXPECT_TRUE(d.DBEdit1->Text().isEmpty());
        EXPECT_TRUE(d.DBEdit2->Text().isEmpty());
        d.DBEdit1Click(d.DBEdit1);
        EXPECT_TRUE(d.DBEdit1->ReadOnly());

        // back to "ENTRE" with values, then a second row
        d.DBComboBox2->SetItemIndex(d.DBComboBox2->Items().indexOf(QStringLiteral("ENTRE")));
        d.DBComboBox2->OnChange(d.DBComboBox2);
        d.DBEdit1->SetText(QStringLiteral("2"));
        d.DBEdit2->SetText(QStringLiteral("4"));
        // The second row is inserted and then deleted, so only CODIGO ENTRE 2 and 4 remains. It
        // replaces the Recife filter, and the tail's order gives 4, 3, 2.
        d.NavInsere->Click();
        EXPECT_EQ(d.Q_Criterio->recordCount(), 2);
        d.NavExclui->Click();
        EXPECT_EQ(d.Q_Criterio->recordCount(), 1);
    });
    EXPECT_TRUE(dialogo->OK);
    EXPECT_EQ(linhasDaLista(), (QList<int>{4, 3, 2}));
}

} // namespace
