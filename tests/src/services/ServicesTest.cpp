// The global services over PostgreSQL, as an ordinary user of the application role sees them.
#include "DbFixture.h"

#include "core/Exception.h"
#include "db/MemTable.h"
#include "db/Params.h"
#include "db/Query.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"

#include <QBuffer>
#include <QImage>

using namespace testsupport;

namespace {

QString senhaUsuario()
{
    // qEnvironmentVariableIsEmpty is true both when the variable is unset and when it is empty.
    // Either case falls back to the default password.
    return qEnvironmentVariableIsEmpty("NE_DEMO_PASSWORD") ? QStringLiteral("usuario") : qEnvironmentVariable("NE_DEMO_PASSWORD");
}

} // namespace

// The whole suite shares one connection made as the NE_USUARIO role. It is wrapped in a
// db::Database named "Data_Base", the name that the queries below use with setDatabaseName.
class Services : public DbTest {
  protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        s_user = connect(databaseName(), QStringLiteral("NE_USUARIO"), senhaUsuario());
        s_db = new db::Database();
        s_db->setDatabaseName(QStringLiteral("Data_Base"));
        s_db->attach(s_user);
    }
    static void TearDownTestSuite()
    {
        // The Database wrapper is deleted before the raw connection it is attached to is finished.
        delete s_db;
        PQfinish(s_user);
        DbTest::TearDownTestSuite();
    }
    static db::Database &base() { return *s_db; }
    static PGconn *user() { return s_user; }
    static inline PGconn *s_user = nullptr;
    static inline db::Database *s_db = nullptr;
};

TEST_F(Services, ParametroSistemaReadsTheConfigurationByColumn)
{
    // Column names are matched regardless of case, as the upper-, lower- and mixed-case names here
    // show. A name that is not a plain identifier (with a space, a semicolon, a leading digit, or
    // empty) is refused with rt::Exception before any query. An unknown but valid name ends in
    // rt::DatabaseError.
    EXPECT_EQ(ParametroSistema(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA")), rt::Value(1));
    EXPECT_EQ(ParametroSistema(QStringLiteral("imprime_nota_entrada")), rt::Value("ex_imprime_nota_entrada_nobresa"));
    EXPECT_TRUE(ParametroSistema(QStringLiteral("Data_Sistema_Custo_NE")).isNull());
    EXPECT_THROW(ParametroSistema(QStringLiteral("coluna_inexistente")), rt::DatabaseError);
    for (const char *ruim : {"x from morvo.log_morvo --", "a;b", "1a", "", "a b"})
        EXPECT_THROW(ParametroSistema(QString::fromLatin1(ruim)), rt::Exception) << ruim;
    // no row: Null, equal to neither 0 nor 1
    base().startTransaction();
    base().execute("DELETE FROM morvo.config_morvo");
    const rt::Value v = ParametroSistema(QStringLiteral("ativa_log_auditoria"));
    base().rollback();
    EXPECT_TRUE(v.isNull());
    EXPECT_NE(v, rt::Value(0));
    EXPECT_NE(v, rt::Value(1));
}

TEST_F(Services, SessionUserCompanyAndServer)
{
    EXPECT_EQ(UsuarioAtual(), QStringLiteral("NE_USUARIO"));
    EXPECT_GT(CodigoUsuarioAtual(), 0);
    EXPECT_EQ(EmpresaAtual(), rt::Value(1));
    // EmpresaAtual follows the procedure that sets the session's company. It is set back to 1,
    // because later tests expect company 1.
    base().execute("CALL morvo.\"pkg_morvo$set_empresa\"(7)");
    EXPECT_EQ(EmpresaAtual(), rt::Value(7));
    base().execute("CALL morvo.\"pkg_morvo$set_empresa\"(1)");
    EXPECT_GT(DataHoraServidor().year(), 2020);
    EXPECT_EQ(NomeBancoDados(), QStringLiteral("NOTA_ENTRADA"));
    // A code of zero or below returns "<Todas>". An unknown code returns an empty string.
    EXPECT_EQ(RazaoSocialEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(RazaoSocialEmpresa(-3), QStringLiteral("<Todas>"));
    EXPECT_EQ(RazaoSocialEmpresa(1), QStringLiteral("FRIGORÍFICO DEMONSTRAÇÃO LTDA"));
    EXPECT_EQ(RazaoSocialEmpresa(99), QString());
    EXPECT_EQ(RamoAtividadeEmpresa(1), QStringLiteral("FRIG"));
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(2), 0);
    EXPECT_EQ(EntidadeAtiva(999), 0);
    EXPECT_TRUE(PermiteAcao(QStringLiteral("print"), QStringLiteral("F_Qualquer")));
}

TEST_F(Services, BuscaCampoAndBuscaRegistro)
{
    rt::Value r;
    // BuscaCampo both returns the value and writes it to r. On a miss, both are Null.
    EXPECT_EQ(BuscaCampo("MORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", r, 1.0), rt::Value("Fornecedor Ativo Ltda"));
    EXPECT_EQ(r, rt::Value("Fornecedor Ativo Ltda"));
    // the key keeps its own type: a text key against a numeric column, no locale conversion
    EXPECT_EQ(BuscaCampo("MORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", r, "2"), rt::Value("Transportadora Inativa S.A."));
    EXPECT_TRUE(BuscaCampo("MORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", r, 404).isNull());
    EXPECT_TRUE(r.isNull());
    // The optional last argument adds a condition. Entity 1 is active, so "ATIVA = 0" hides it,
    // while entity 2 still matches.
    EXPECT_TRUE(BuscaCampo("MORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", r, 1, "ATIVA = 0").isNull());
    EXPECT_EQ(BuscaCampo("MORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", r, 2, "ATIVA = 0"),
              rt::Value("Transportadora Inativa S.A."));
    // a user's text reaches the query only as the bound key
    EXPECT_TRUE(BuscaCampo("MORVO_VEN.ENTIDADE", "NOME", "NOME", r, "x' OR '1'='1").isNull());
    // Table and column arguments carrying extra SQL are refused with rt::Exception.
    EXPECT_THROW(BuscaCampo("MORVO_VEN.ENTIDADE; DELETE FROM x", "NOME", "ID_ENTIDADE", r, 1), rt::Exception);
    EXPECT_THROW(BuscaCampo("MORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE = 1 OR 1", r, 1), rt::Exception);

    base().execute("UPDATE morvo_ven.entidade SET nome = NULL WHERE id_entidade = 2");
    // Each selected column becomes a Float parameter with the column's name and direction
    // InputOutput. The values are texts: a null name comes back as an empty string. A missing key
    // gives an empty result.
    auto reg = BuscaRegistro("MORVO_VEN.ENTIDADE", "ID_ENTIDADE, NOME, ATIVA", "ID_ENTIDADE", 2);
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg->count(), 3);
    EXPECT_EQ((*reg)[0].name(), QStringLiteral("ID_ENTIDADE"));
    EXPECT_EQ((*reg)[0].dataType(), db::ParamType::Float);
    EXPECT_EQ((*reg)[0].paramType(), db::ParamDirection::InputOutput);
    EXPECT_EQ((*reg)[0].value(), rt::Value("2"));
    EXPECT_EQ((*reg)[1].value(), rt::Value(QString()));
    EXPECT_EQ((*reg)[2].value(), rt::Value("0"));
    EXPECT_FALSE(BuscaRegistro("MORVO_VEN.ENTIDADE", "*", "ID_ENTIDADE", 404));
    // The name cleared above is written back, because other tests read entity 2 by its name.
    base().execute("UPDATE morvo_ven.entidade SET nome = 'Transportadora Inativa S.A.' WHERE id_entidade = 2");
}

TEST_F(Services, ProximoSequencial)
{
    // The name is trimmed and matched regardless of case. The second call returns a + 1 from the
    // same sequence.
    const double a = ProximoSequencial(QStringLiteral("  morvo_fin.sq_titulo_pagar "));
    EXPECT_EQ(ProximoSequencial(QStringLiteral("MORVO_FIN.SQ_TITULO_PAGAR")), a + 1);
    struct Caso {
        const char *nome, *mensagem;
    };
    for (const Caso &c : {Caso{" morvo_fin.sq_nao_existe ", "Sequence morvo_fin.sq_nao_existe não existe!"},
                          Caso{"x; drop table y", "Sequence x; drop table y não existe!"}}) {
        try {
            ProximoSequencial(QString::fromLatin1(c.nome));
            ADD_FAILURE() << c.nome;
        } catch (const rt::DatabaseError &e) {
            // The message echoes the trimmed name. The technical text keeps the database's own
            // detail.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
            EXPECT_FALSE(e.technicalText().isEmpty());
        }
    }
}

TEST_F(Services, NomeEstacao)
{
    struct Caso {
        const char *client, *esperado;
    };
    const Caso casos[] = {{"", "MAQUINA"},     {"Console", "MAQUINA"},       {"MS Sans Serif", "MAQUINA"}, {"pc1", "MAQUINA"},
                          {"pc?1", "MAQUINA"}, {"  caixa-02  ", "CAIXA-02"}, {"term\xC3\xBF", "MAQUINA"}};
    // Only "  caixa-02  " is taken from the client value, trimmed and uppercased. Every other
    // client value falls back to the machine name, uppercased.
    for (const Caso &c : casos)
        EXPECT_EQ(NomeEstacao(QString::fromUtf8(c.client), QStringLiteral("maquina")), QString::fromLatin1(c.esperado))
            << c.client;
    EXPECT_FALSE(NomeEstacao().isEmpty());
}

TEST_F(Services, MensagensApiLogotipoEValores)
{
    // Text holding code 23505 becomes a fixed user message. Any other text passes through
    // unchanged.
    EXPECT_EQ(MensagemErroUsuario(QStringLiteral("ERROR: 23505 duplicate key")), QStringLiteral("Registro já existe."));
    EXPECT_EQ(MensagemErroUsuario(QStringLiteral("falha qualquer")), QStringLiteral("falha qualquer"));

    EXPECT_FALSE(RecursoApiConfigurado(QStringLiteral("KorvelinWebhooks"), QStringLiteral("Reclassificacao")));
    // The API name is found inside the stored description regardless of case. A "%" in the asked
    // name is not treated as a wildcard. A NULL URL counts as not configured.
    execOk(conn(), "INSERT INTO morvo_mat.integracao_api VALUES (1, 'API KORVELINWEBHOOKS v2', 'http://127.0.0.1:1/x')");
    execOk(conn(), "INSERT INTO morvo_mat.integracao_recurso VALUES (1, 'RECLASSIFICACAO')");
    EXPECT_TRUE(RecursoApiConfigurado(QStringLiteral("KorvelinWebhooks"), QStringLiteral("Reclassificacao")));
    EXPECT_FALSE(RecursoApiConfigurado(QStringLiteral("Korvelin%"), QStringLiteral("Reclassificacao")));
    execOk(conn(), "UPDATE morvo_mat.integracao_api SET url = NULL");
    EXPECT_FALSE(RecursoApiConfigurado(QStringLiteral("KorvelinWebhooks"), QStringLiteral("Reclassificacao")));

    EXPECT_FALSE(LogotipoEmpresa());
    // A 3x2 PNG is written to company 1's LOGOTIPO through a bound blob parameter. LogotipoEmpresa
    // must then decode it to that size, where before it returned nothing.
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    img.save(&buf, "PNG");
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("UPDATE MORVO_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1"));
    q.paramByName(QStringLiteral("L")).setAsBlob(png);
    q.execSQL();
    auto logo = LogotipoEmpresa();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size(), QSize(3, 2));

    EXPECT_EQ(IIf(true, 1, 2), rt::Value(1));
    // A Null condition takes the false branch. ValorOuPadrao keeps 0, because only Null is
    // replaced.
    EXPECT_EQ(IIf(rt::Value::null(), 1, 2), rt::Value(2));
    EXPECT_EQ(ValorOuPadrao(rt::Value::null(), "x"), rt::Value("x"));
    EXPECT_EQ(ValorOuPadrao(0, "x"), rt::Value(0));
}

TEST_F(Services, ReabreQueryReturnsToTheSameRecordByKey)
{
    db::Query *q = nullptr;
    AbreQuery(q, QStringLiteral("SELECT ID_ENTIDADE, NOME FROM MORVO_VEN.ENTIDADE ORDER BY ID_ENTIDADE"));
    std::unique_ptr<db::Query> dono(q);
    ASSERT_TRUE(q->locate(QStringLiteral("ID_ENTIDADE"), 2));
    // Inserting id 0 moves id 2 from the second to the third row. Reopening with ID_ENTIDADE as
    // the key returns to id 2 at recNo 3, not to position 2.
    base().execute("INSERT INTO morvo_ven.entidade (id_entidade, nome, ativa) VALUES (0, 'Antes', 1)");
    ReabreQuery(*q, QStringLiteral("ID_ENTIDADE"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID_ENTIDADE"))->asInteger(), 2);
    EXPECT_EQ(q->recNo(), 3);
    ReabreQuery(*q); // every field as the key
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID_ENTIDADE"))->asInteger(), 2);
    base().execute("DELETE FROM morvo_ven.entidade WHERE id_entidade IN (0, 2)");
    // Once the keyed record is gone, ReabreQuery falls back to the first record. Id 2 is inserted
    // again afterwards for the other tests.
    ReabreQuery(*q, QStringLiteral("ID_ENTIDADE"));
    EXPECT_EQ(q->recNo(), 1);
    base().execute("INSERT INTO morvo_ven.entidade (id_entidade, nome, ativa) VALUES (2, 'Transportadora Inativa S.A.', 0)");
}

TEST_F(Services, ValueListsAreTypedAndPrivateToTheSession)
{
    // Each value goes to the column of its type: numbers to numero, date-times to data, text to
    // caracter. trim_scale drops trailing zeros from numeric only, so it is removed from the query
    // for the other two columns.
    LimpaClausulaIn(1);
    const struct {
        rt::Value valor;
        const char *coluna, *texto;
    } casos[] = {
        {rt::Value(42), "numero", "42"},
        {rt::Value(qint64(5000000000)), "numero", "5000000000"},
        {rt::Value(short(3)), "numero", "3"},
        {rt::Value(1234.56), "numero", "1234.56"},
        {rt::Value(rt::Currency::fromDouble(9.5)), "numero", "9.5"},
        {rt::Value(rt::DateTime::encodeDateTime(2024, 12, 31, 10, 20, 0)), "data", "2024-12-31 10:20:00"},
        {rt::Value("texto com 'aspas'"), "caracter", "texto com 'aspas'"},
    };
    for (const auto &c : casos) {
        LimpaClausulaIn(1);
        InsereClausulaIn(1, c.valor);
        EXPECT_EQ(scalar(user(), QStringLiteral("SELECT trim_scale(%1)::text FROM morvo.clausula_in WHERE chave = 1")
                                     .arg(QString::fromLatin1(c.coluna))
                                     .replace(QStringLiteral("trim_scale(data)"), QStringLiteral("data"))
                                     .replace(QStringLiteral("trim_scale(caracter)"), QStringLiteral("caracter"))),
                  QString::fromUtf8(c.texto))
            << c.texto;
    }
    // Boolean, null, empty and blob values are refused with the same message.
    for (const rt::Value &ruim : {rt::Value(true), rt::Value::null(), rt::Value(), rt::Value::blob("x")}) {
        try {
            InsereClausulaIn(1, ruim);
            ADD_FAILURE() << ruim.typeName().toStdString();
        } catch (const rt::Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
    }

    // two sessions fill the same key without mixing
    PGconn *outra = connect(databaseName(), QStringLiteral("NE_USUARIO"), senhaUsuario());
    LimpaClausulaIn(10);
    execOk(outra, "DELETE FROM morvo.clausula_in WHERE chave = 10");
    for (int v : {1, 2, 3})
        InsereClausulaIn(10, v);
    execOk(outra, "INSERT INTO morvo.clausula_in (chave, numero) VALUES (10, 100), (10, 200)");
    EXPECT_EQ(scalar(user(), "SELECT string_agg(numero::text, ',' ORDER BY numero) FROM morvo.clausula_in WHERE chave = 10"),
              "1,2,3");
    EXPECT_EQ(scalar(outra, "SELECT string_agg(numero::text, ',' ORDER BY numero) FROM morvo.clausula_in WHERE chave = 10"),
              "100,200");
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT COUNT(*) N FROM MORVO_VEN.ENTIDADE WHERE ID_ENTIDADE IN (SELECT NUMERO FROM "
                            "MORVO.CLAUSULA_IN WHERE CHAVE = 10)"));
    q.open();
    // Of the ids 1, 2 and 3 in this session's list, two entities match in the ordinary IN
    // subquery.
    EXPECT_EQ(q.field(0)->asInteger(), 2);
    LimpaClausulaIn(10);
    EXPECT_EQ(scalar(outra, "SELECT count(*) FROM morvo.clausula_in WHERE chave = 10"), "2");
    PQfinish(outra);
    // the rows themselves are out of the role's reach
    EXPECT_FALSE(PQresultStatus(PQexec(user(), "SELECT 1 FROM morvo.clausula_in_linhas")) == PGRES_TUPLES_OK);
}

TEST_F(Services, AtivaBlocosSQL)
{
    const QString ativo = QStringLiteral("SELECT * FROM N WHERE 1 = 1\n /*CHAVE(I)*/  AND N.SEQUENCIAL_NOTA_ENTRADA = "
                                         "DECODE(:CHAVE,0,N.SEQUENCIAL_NOTA_ENTRADA,:CHAVE) /*CHAVE(F)*/\n");
    const QString inativo = AtivaBlocosSQL(ativo, {QStringLiteral("CHAVE")}, false);
    EXPECT_EQ(inativo, QStringLiteral("SELECT * FROM N WHERE 1 = 1\n /*CHAVE(R)  AND N.SEQUENCIAL_NOTA_ENTRADA = "
                                      "DECODE(::CHAVE,0,N.SEQUENCIAL_NOTA_ENTRADA,::CHAVE) CHAVE(R)*/\n"));
    EXPECT_EQ(AtivaBlocosSQL(inativo, {QStringLiteral("CHAVE")}, true), ativo);
    EXPECT_EQ(AtivaBlocosSQL(ativo, {QStringLiteral("CHAVE")}, true), ativo) << "already in the asked state";
    EXPECT_EQ(AtivaBlocosSQL(ativo, {QStringLiteral("OUTRO")}, false), ativo);

    // Every block with the key is switched, not only the first.
    const QString duas = QStringLiteral("A /*DATA(I)*/ AND D >= :INI /*DATA(F)*/ B /*DATA(I)*/ AND D <= :FIM /*DATA(F)*/ C");
    EXPECT_EQ(AtivaBlocosSQL(duas, {QStringLiteral("DATA")}, false),
              QStringLiteral("A /*DATA(R) AND D >= ::INI DATA(R)*/ B /*DATA(R) AND D <= ::FIM DATA(R)*/ C"));

    // a reversed pair is refused at once instead of looping
    for (const char *ruim : {"X /*DATA(F)*/ AND D = :D /*DATA(I)*/", "X /*DATA(I)*/ AND D = :D"}) {
        const QString t = QString::fromLatin1(ruim);
        if (t.contains(QLatin1String("(F)")))
            EXPECT_THROW(AtivaBlocosSQL(t, {QStringLiteral("DATA")}, false), rt::Exception) << ruim;
        else
            EXPECT_EQ(AtivaBlocosSQL(t, {QStringLiteral("DATA")}, false), t) << "no closing marker: nothing to switch";
    }
    EXPECT_THROW(AtivaBlocosSQL(QStringLiteral("DATA(R)*/ x /*DATA(R)"), {QStringLiteral("DATA")}, true), rt::Exception);

    // on a query: the parameters of an inactive block disappear
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT ID_ENTIDADE FROM MORVO_VEN.ENTIDADE WHERE ID_ENTIDADE IN (1, 2)\n"
                            " /*CHAVE(I)*/ AND ID_ENTIDADE = :CHAVE /*CHAVE(F)*/\n"
                            "ORDER BY ID_ENTIDADE"));
    // On a query the SQL is rewritten in place: the block's parameter disappears (1 becomes 0) and
    // comes back when the block is activated again.
    EXPECT_EQ(q.paramCount(), 1);
    AtivaBlocosSQL(q, {QStringLiteral("CHAVE")}, false);
    EXPECT_EQ(q.paramCount(), 0);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    q.close();
    AtivaBlocosSQL(q, {QStringLiteral("CHAVE")}, true);
    q.paramByName(QStringLiteral("CHAVE")).setAsFloat(2);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(Services, TextRoutines)
{
    // Replaced text is not scanned again, so "aaa" with a → aa gives six a's. An empty search text
    // changes nothing. Matching is case-sensitive.
    EXPECT_EQ(SubstituiTexto(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(SubstituiTexto(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(SubstituiTexto(QStringLiteral("aBa"), QStringLiteral("b"), QStringLiteral("x")), QStringLiteral("aBa"));
    EXPECT_EQ(TextoEmUmaLinha(QStringLiteral(" a \n\nb")), QStringLiteral("a  b"));
    db::Query q;
    q.setSql(QStringLiteral("SELECT X\nFROM T_X\nWHERE X = 1"));
    // SubstituiTextoSQL replaces the text on every line, even inside other names: T_X becomes T_Y.
    SubstituiTextoSQL(q, QStringLiteral("X"), QStringLiteral("Y"));
    EXPECT_EQ(q.sql().lines(), QStringList({"SELECT Y", "FROM T_Y", "WHERE Y = 1"}));
}

TEST_F(Services, AuditLogRules)
{
    const QString conta = QStringLiteral("SELECT count(*) FROM morvo.log_morvo");
    struct Caso {
        const char *nome;
        const char *config; // value of ativa_log_auditoria
        bool flag;
        bool grava;
    };
    // A row is written only when the configuration switch is 0 and LogAuditoriaAtivo is true.
    // Switch values 1 and NULL, and a false flag, write nothing.
    const Caso casos[] = {{"switch 0, list created", "0", true, true},
                          {"switch 1", "1", true, false},
                          {"switch null", "NULL", true, false},
                          {"no list form yet", "0", false, false}};
    for (const Caso &c : casos) {
        execOk(conn(), QStringLiteral("UPDATE morvo.config_morvo SET ativa_log_auditoria = %1").arg(c.config));
        LogAuditoriaAtivo = c.flag;
        const int antes = scalar(conn(), conta).toInt();
        GravaLogAuditoria(QStringLiteral("campo X alterado"), QStringLiteral("update"), QStringLiteral("F_Nota_Entrada_Detalhe"));
        EXPECT_EQ(scalar(conn(), conta).toInt(), antes + (c.grava ? 1 : 0)) << c.nome;
    }
    // log_morvo is read as one aggregated row holding user, form, action and the observation text.
    EXPECT_EQ(scalar(conn(), "SELECT usuario || '|' || form || '|' || action || '|' || observacao FROM morvo.log_morvo"),
              "NE_USUARIO|F_Nota_Entrada_Detalhe|update|campo X alterado");

    // inside the caller's transaction: nothing committed on its behalf, and a failing row is swallowed
    execOk(conn(), "UPDATE morvo.config_morvo SET ativa_log_auditoria = 0");
    LogAuditoriaAtivo = true;
    base().startTransaction();
    base().execute("INSERT INTO morvo_ven.entidade (id_entidade, nome, ativa) VALUES (77, 'Pendente', 1)");
    // A 101-character form name makes that log row fail. The failure is not raised, and the call
    // leaves the caller's transaction open and uncommitted: the pending entity is not visible from
    // the other connection. The rollback also removes the F_Entidade log row.
    GravaLogAuditoria(QStringLiteral("log"), QStringLiteral("insert"), QString(101, QLatin1Char('F'))); // too long
    GravaLogAuditoria(QStringLiteral("log"), QStringLiteral("insert"), QStringLiteral("F_Entidade"));
    EXPECT_TRUE(base().inTransaction());
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM morvo_ven.entidade WHERE id_entidade = 77"), "0");
    base().rollback();
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM morvo_ven.entidade WHERE id_entidade = 77"), "0");
    EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM morvo.log_morvo WHERE form = 'F_Entidade'"), "0");

    // the schema owner writes no audit rows
    db::Database dono;
    dono.setDatabaseName(QStringLiteral("Data_Base_Dono"));
    // base() is moved to a connection made with databaseName() alone, used here as the schema
    // owner. No log row is written. The user connection is then reattached and the flag set back
    // to false for later tests.
    base().detach();
    PGconn *morvo = connect(databaseName());
    base().attach(morvo);
    const int antes = scalar(conn(), conta).toInt();
    GravaLogAuditoria(QStringLiteral("log"), QStringLiteral("update"), QStringLiteral("F_X"));
    EXPECT_EQ(scalar(conn(), conta).toInt(), antes);
    base().detach();
    PQfinish(morvo);
    base().attach(user());
    LogAuditoriaAtivo = false;
}

// --- control states -------------------------------------------------------------------------------------

namespace {

// RT_CLASS registers its own class name. Checks by exact class then see TEditDescendente instead
// of the Edit class.
class EditDescendente : public ui::Edit {
    RT_CLASS("TEditDescendente", ui::Edit)
  public:
    using ui::Edit::Edit;
};

// The form owns every control, so freeing it in the destructor releases them all. painelDois has
// two edits, painelUm has one.
struct Tela {
    ui::Form *form = ui::Form::Create<ui::Form>(nullptr);
    ui::Panel *painelDois = new ui::Panel(form, form);
    ui::Edit *e1 = new ui::Edit(form, painelDois);
    ui::Edit *e2 = new ui::Edit(form, painelDois);
    ui::Panel *painelUm = new ui::Panel(form, form);
    ui::Edit *sozinho = new ui::Edit(form, painelUm);
    ui::Memo *memo = new ui::Memo(form, form);
    ui::MaskEdit *mask = new ui::MaskEdit(form, form);
    ui::SpeedButton *botao = new ui::SpeedButton(form, form);
    ui::CheckBox *check = new ui::CheckBox(form, form);
    EditDescendente *desc = new EditDescendente(form, form);
    ~Tela() { form->Free(); }
};

} // namespace

TEST_F(Services, HabilitaEdicaoControles)
{
    Tela t;
    // Mode 0 makes edits read-only with no Tab stop and the clMenu colour, but leaves them
    // enabled. A memo keeps its Tab stop. Buttons and check boxes are disabled. A panel with a
    // single child, a MaskEdit, and a subclass of a listed class are all left alone. Mode 1
    // reverses this, with the clWhite colour.
    HabilitaEdicaoControles(t.form, 0);
    for (ui::Edit *e : {t.e1, t.e2}) {
        EXPECT_TRUE(e->ReadOnly());
        EXPECT_FALSE(e->TabStop());
        EXPECT_EQ(e->GetColor(), ui::clMenu);
    }
    EXPECT_FALSE(t.sozinho->ReadOnly()) << "a panel with a single child is not entered";
    EXPECT_TRUE(t.memo->ReadOnly());
    EXPECT_TRUE(t.memo->TabStop()) << "a read-only memo stays reachable with Tab";
    EXPECT_EQ(t.memo->GetColor(), ui::clMenu);
    EXPECT_FALSE(t.mask->ReadOnly()) << "an exact class outside the list is left alone";
    EXPECT_FALSE(t.botao->Enabled());
    EXPECT_FALSE(t.check->Enabled());
    EXPECT_FALSE(t.desc->ReadOnly()) << "a descendant of a listed class is left alone";
    EXPECT_TRUE(t.e1->Enabled()) << "read-only does not disable";

    HabilitaEdicaoControles(t.form, 1);
    for (ui::Edit *e : {t.e1, t.e2}) {
        EXPECT_FALSE(e->ReadOnly());
        EXPECT_TRUE(e->TabStop());
        EXPECT_EQ(e->GetColor(), ui::clWhite);
    }
    EXPECT_TRUE(t.botao->Enabled());

    // Even when named directly, the subclass is untouched in mode 0. HabilitaEdicao, by contrast,
    // sets the single edit read-only.
    HabilitaEdicaoControle(t.desc, 0);
    EXPECT_FALSE(t.desc->ReadOnly());
    HabilitaEdicao(t.sozinho, false);
    EXPECT_TRUE(t.sozinho->ReadOnly());
}

TEST_F(Services, HabilitaControles)
{
    Tela t;
    // Edits and their subclasses become read-only but stay enabled. Other controls are disabled.
    // Panels stay enabled.
    HabilitaControles(t.form, false);
    for (ui::Edit *e : {t.e1, t.e2, t.sozinho, static_cast<ui::Edit *>(t.desc)}) {
        EXPECT_TRUE(e->ReadOnly());
        EXPECT_TRUE(e->Enabled());
    }
    EXPECT_FALSE(t.mask->Enabled()) << "other edit kinds are disabled";
    EXPECT_FALSE(t.memo->Enabled());
    EXPECT_FALSE(t.botao->Enabled());
    EXPECT_FALSE(t.check->Enabled());
    EXPECT_TRUE(t.painelDois->Enabled());
    HabilitaControles(t.form, true);
    EXPECT_FALSE(t.e1->ReadOnly());
    EXPECT_TRUE(t.mask->Enabled());
}

TEST_F(Services, RegistroAlterado)
{
    // Null, unopened, empty and Browse all count as unchanged.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::MemTable m;
    m.addField(QStringLiteral("A"), db::FieldType::String, 10);
    m.addField(QStringLiteral("B"), db::FieldType::Float);
    m.addField(QStringLiteral("M"), db::FieldType::Memo);
    EXPECT_FALSE(RegistroAlterado(&m));
    m.open();
    EXPECT_FALSE(RegistroAlterado(&m)) << "empty";
    m.appendRecord({rt::Value("x"), rt::Value(1.5), rt::Value("memo")});
    m.edit();
    m.fieldByName(QStringLiteral("A"))->setAsString(QStringLiteral("y"));
    // Edited fields are compared with their old values, so retyping "x" counts as unchanged. The
    // memo counts as changed once it is written, even with the same text.
    EXPECT_TRUE(RegistroAlterado(&m));
    m.fieldByName(QStringLiteral("A"))->setAsString(QStringLiteral("x"));
    EXPECT_FALSE(RegistroAlterado(&m)) << "typed back to the old value";
    m.fieldByName(QStringLiteral("M"))->setAsString(QStringLiteral("memo"));
    EXPECT_TRUE(RegistroAlterado(&m)) << "a blob counts by its modified flag";
    m.cancel();
    m.insert();
    // An inserted record with only null fields is unchanged. Setting B to 0 makes it changed.
    EXPECT_FALSE(RegistroAlterado(&m)) << "insert with only null fields";
    m.fieldByName(QStringLiteral("B"))->setAsFloat(0);
    EXPECT_TRUE(RegistroAlterado(&m));
    m.cancel();
    EXPECT_FALSE(RegistroAlterado(&m)) << "browse";
}

TEST_F(Services, FocaControleOpensNestedPages)
{
    ui::App().SetScripted(true);
    ui::Form *f = ui::Form::Create<ui::Form>(nullptr);
    f->SetClientWidth(400);
    f->SetClientHeight(300);
    auto *pc1 = new ui::PageControl(f, f);
    pc1->SetBounds(0, 0, 400, 300);
    auto *a1 = new ui::TabSheet(f, pc1);
    auto *a2 = new ui::TabSheet(f, pc1);
    auto *outro = new ui::Edit(f, a1);
    auto *pc2 = new ui::PageControl(f, a2);
    pc2->SetBounds(0, 0, 380, 260);
    new ui::TabSheet(f, pc2);
    new ui::TabSheet(f, pc2);
    auto *b3 = new ui::TabSheet(f, pc2);
    auto *alvo = new ui::Edit(f, b3);
    alvo->SetBounds(10, 10, 100, 22);
    outro->SetBounds(10, 10, 100, 22);
    // The message loops let the form show before FocaControle and let the page switches and focus
    // finish after it. Focus must open a2 in the outer control and b3 in the inner one.
    f->Show();
    for (int i = 0; i < 5; ++i)
        ui::App().ProcessMessages();
    FocaControle(alvo);
    for (int i = 0; i < 3; ++i)
        ui::App().ProcessMessages();
    EXPECT_EQ(pc1->ActivePage(), a2);
    EXPECT_EQ(pc2->ActivePage(), b3);
    EXPECT_EQ(f->ActiveControl(), alvo);
    f->Free();
}

TEST_F(Services, OrganizaToolBarByTags)
{
    ui::Form *f = ui::Form::Create<ui::Form>(nullptr);
    auto *bar = new ui::ToolBar(f, f);
    bar->SetBounds(0, 0, 400, 30);
    ui::SpeedButton *b[3];
    const int tags[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        b[i] = new ui::SpeedButton(f, bar);
        b[i]->SetBounds(200 + i * 40, 0, 30 + i * 5, 22);
        b[i]->setTag(tags[i]);
    }
    b[1]->SetVisible(false); // the tag-2 button
    // Visible buttons are packed from the left in tag order. b0 (tag 0) goes to 0. b2 (tag 1)
    // follows at b0's width, 30. The hidden tag-2 button takes no place.
    OrganizaToolBar(bar);
    EXPECT_EQ(b[0]->Left(), 0);
    EXPECT_EQ(b[2]->Left(), b[0]->Width());
    f->Free();
}
