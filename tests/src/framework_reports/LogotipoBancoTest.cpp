// The listing's logo read from the company row: the built-in picture while there is none, the
// company's picture once stored.
#include "DbFixture.h"
#include "framework/U_Listagem.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace framework;

namespace {

// Attaches a database named "Data_Base" to the suite connection. It then selects company 1, whose
// row the test updates.
class LogotipoBanco : public testsupport::DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        s_banco = std::make_unique<db::Database>();
        s_banco->setDatabaseName(QStringLiteral("Data_Base"));
        s_banco->attach(conn());
        s_banco->execute(QStringLiteral("CALL morvo.\"pkg_morvo$set_empresa\"(1)"));
    }
    static void TearDownTestSuite()
    {
        // The database is released before the base class tears down the connection it is attached
        // to.
        s_banco.reset();
        DbTest::TearDownTestSuite();
    }
    static inline std::unique_ptr<db::Database> s_banco;
};

TEST_F(LogotipoBanco, CompanyLogoOrTheBuiltInPicture)
{
    // Clearing any logo source set by earlier tests makes the listing read the logo from the
    // database.
    DefineFonteLogotipo({});
    {
        TF_Listagem r;
        // No columns are created; prepare() alone loads the logo.
        r.prepare();
        EXPECT_EQ(r.QRImage1->picture, TF_Relatorio_Default::FiguraPadrao());
    }
    QImage img(12, 6, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray png;
    QBuffer buf(&png);
    // The image is encoded as PNG in memory and stored as a blob.
    img.save(&buf, "PNG");
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("UPDATE MORVO_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1"));
    q.paramByName(QStringLiteral("L")).setAsBlob(png);
    q.execSQL();
    // Exactly one company row must change. Otherwise the check below would prove nothing.
    ASSERT_EQ(q.rowsAffected(), 1);

    TF_Listagem5 r;
    r.prepare();
    // The 12 x 6 size distinguishes the stored picture from the built-in one.
    EXPECT_EQ(r.QRImage1->picture.size(), QSize(12, 6));
}

} // namespace
