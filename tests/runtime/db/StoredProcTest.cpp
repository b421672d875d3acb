// StoredProc: parameters read from the server, in/out/in-out values, function results, table functions.
#include "DbFixture.h"
#include "core/Exception.h"
#include "db/StoredProc.h"

#include <gtest/gtest.h>

using namespace testsupport;
using db::Database;
using db::ParamDirection;
using db::StoredProc;

namespace {

// The suite creates three routines named package$routine, which the tests reach by dotted names in
// either case. Each test gets a Database attached to the shared connection and a StoredProc that
// finds it by name.
class StoredProcTest : public DbTest {
  protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        execOk(conn(), R"(CREATE PROCEDURE morvo."pkg_rt_sp$calcula"(p_base numeric, INOUT p_fator numeric, OUT p_texto varchar)
                          LANGUAGE plpgsql AS $$ BEGIN p_fator := p_base * p_fator; p_texto := 'base ' || p_base; END $$)");
        execOk(conn(),
               R"(CREATE FUNCTION morvo."pkg_rt_sp$dobro"(p_valor numeric, p_dia timestamp) RETURNS numeric LANGUAGE sql AS
                          $$ SELECT p_valor * 2 + extract(day FROM p_dia) $$)");
        execOk(conn(), R"(CREATE FUNCTION morvo."pkg_rt_sp$linhas"(p_n integer) RETURNS TABLE (n integer, nome varchar)
                          LANGUAGE sql AS $$ SELECT g, 'linha ' || g FROM generate_series(1, p_n) g $$)");
    }
    void SetUp() override
    {
        m_db.setDatabaseName("Data_Base");
        m_db.attach(conn());
        m_sp.setDatabaseName("Data_Base");
    }
    Database m_db;
    StoredProc m_sp;
};

TEST_F(StoredProcTest, ProcedureWithInOutAndInOutParameters)
{
    m_sp.setStoredProcName("MORVO.PKG_RT_SP.CALCULA");
    // prepare reads the parameter list from the server: three parameters with upper-cased names,
    // and the INOUT and OUT directions kept.
    m_sp.prepare();
    ASSERT_EQ(m_sp.params().count(), 3);
    EXPECT_EQ(m_sp.params()[0].name(), "P_BASE");
    EXPECT_EQ(m_sp.params()[1].paramType(), ParamDirection::InputOutput);
    EXPECT_EQ(m_sp.params()[2].paramType(), ParamDirection::Output);
    m_sp.paramByName("p_base").setAsFloat(2.5);
    m_sp.paramByName("p_fator").setAsFloat(4);
    // P_FATOR goes in as 4 and comes back as 2.5 × 4 = 10. P_TEXTO is built from p_base, giving
    // "base 2.5".
    m_sp.execProc();
    EXPECT_EQ(m_sp.paramByName("P_FATOR").asFloat(), 10.0);
    EXPECT_EQ(m_sp.paramByName("P_TEXTO").asString(), "base 2.5");
}

TEST_F(StoredProcTest, FunctionValueComesBackInResult)
{
    m_sp.setStoredProcName("morvo.pkg_rt_sp.dobro");
    // There is no prepare here, so setting a parameter by name loads the list by itself. The
    // function's value is parameter 0, with Result direction, named RESULT.
    m_sp.paramByName("P_VALOR").setAsFloat(20);
    m_sp.paramByName("P_DIA").setAsDateTime(rt::DateTime::encodeDate(2024, 3, 2));
    EXPECT_EQ(m_sp.params()[0].paramType(), ParamDirection::Result);
    m_sp.execProc();
    // 20 × 2 plus the day of 2 March gives 42.
    EXPECT_EQ(m_sp.paramByName("RESULT").asFloat(), 42.0);
}

TEST_F(StoredProcTest, TableFunctionOpensAsRows)
{
    m_sp.setStoredProcName("MORVO.PKG_RT_SP.LINHAS");
    m_sp.paramByName("P_N").setAsInteger(3);
    // A table function opens as a data set: three rows, with its columns as fields.
    m_sp.open();
    EXPECT_EQ(m_sp.recordCount(), 3);
    m_sp.last();
    EXPECT_EQ(m_sp.fieldByName("NOME")->asString(), "linha 3");
    EXPECT_EQ(m_sp.fieldByName("N")->asInteger(), 3);
}

TEST_F(StoredProcTest, UnknownRoutineIsReported)
{
    m_sp.setStoredProcName("MORVO.PKG_RT_SP.NAO_EXISTE");
    // An unknown routine fails already at prepare.
    EXPECT_THROW(m_sp.prepare(), rt::DatabaseError);
}

} // namespace
