// Text scrambler, delimited-text splitter and month names.
#include "services/U_MORVO_Financeiro.h"

#include "core/Exception.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The same conversion to std::string, for readable gtest output.
std::string s(const QString &q) { return q.toStdString(); }

// Wraps the out parameter of EmbaralhaTexto; the result starts as "lixo" so a case can see that
// the routine overwrote it, also when the result is empty.
QString embaralha(const QString &modo, const QString &texto, const QString &prefixo = {})
{
    QString resultado = QStringLiteral("lixo");
    EmbaralhaTexto(modo, texto, prefixo, resultado);
    return resultado;
}

} // namespace

TEST(EmbaralhaTexto, RoundTrips)
{
    // Accented Latin letters, field separators, a long text of 200 characters and a single
    // character.
    const QString textos[] = {QStringLiteral("Configuração ÀÉÎÕÜ çñ"), QStringLiteral("chave|123|2024-05-01"),
                              QString(200, QLatin1Char('z')), QStringLiteral("x")};
    for (const QString &texto : textos) {
        // Each text is scrambled without and with a prefix, and restored with that same prefix.
        for (const QString &prefixo : {QString(), QStringLiteral("CONTA-77")}) {
            const QString embaralhado = embaralha("E", texto, prefixo);
            // Two hex digits for the start value plus two per character: "x" gives 4, the
            // 200-character text gives 402.
            EXPECT_EQ(embaralhado.size(), 2 + 2 * texto.size());
            // The output uses upper-case hex digits only.
            EXPECT_TRUE(QRegularExpression("^[0-9A-F]*$").match(embaralhado).hasMatch()) << s(embaralhado);
            EXPECT_EQ(s(embaralha("D", embaralhado, prefixo)), s(texto));
        }
    }
}

TEST(EmbaralhaTexto, KnownScrambledTextsRestore)
{
    // texts scrambled with the module's default key, start values 0x10, 0xFF and 0x3C
    EXPECT_EQ(s(embaralha("D", "10059DB60569F7180B")), "Ação 123");
    // Start value FF followed by three characters; restoring gives ABC with the prefix "xyz".
    EXPECT_EQ(s(embaralha("D", "FF39023F", "xyz")), "ABC");
    // Just a start value and no characters: the restored text is empty.
    EXPECT_EQ(s(embaralha("D", "3C")), "");
    EXPECT_NE(s(embaralha("D", "FF39023F")), "ABC") << "another prefix restores something else";
}

TEST(EmbaralhaTexto, EdgesAndMalformedInput)
{
    // An empty text still yields a two-digit start value.
    const QString vazio = embaralha("E", "");
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{2}$").match(vazio).hasMatch()) << s(vazio);
    EXPECT_EQ(s(embaralha("D", "")), "");
    // "X" and lower-case "e" both give an empty result, so the mode letter is matched
    // case-sensitively.
    EXPECT_EQ(s(embaralha("X", "abc")), "");
    EXPECT_EQ(s(embaralha("e", "abc")), "");
    // Odd length ("1", "100") and non-hex characters ("ZZ", "10-1", "10G0") raise
    // rt::ConvertError.
    for (const char *malformado : {"1", "ZZ", "10-1", "100", "10G0"})
        EXPECT_THROW(embaralha("D", malformado), rt::ConvertError) << malformado;
}

TEST(EmbaralhaTexto, KeyComesFromTheInstallationSettings)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // User-scope INI settings now live in the temporary folder, which is removed when pasta leaves
    // scope, so the test does not touch the real settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
    const QString padrao = ChaveEmbaralhamento();
    // With no setting the built-in key is used; only its length is checked.
    EXPECT_EQ(padrao.size(), 47);
    const QString comPadrao = embaralha("E", "segredo");
    {
        // Written in its own scope so QSettings syncs the value to the file on destruction, before
        // ChaveEmbaralhamento reads it.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "nota-entrada", "nota-entrada");
        settings.setValue("seguranca/chave_embaralhamento", "outra chave da instalacao");
    }
    EXPECT_EQ(s(ChaveEmbaralhamento()), "outra chave da instalacao");
    EXPECT_EQ(s(embaralha("D", embaralha("E", "segredo"))), "segredo");
    // A text scrambled under the default key does not restore once the installation key differs.
    EXPECT_NE(s(embaralha("D", comPadrao)), "segredo");
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "nota-entrada", "nota-entrada");
        // Removing the setting brings back the built-in key.
        settings.remove("seguranca/chave_embaralhamento");
    }
    EXPECT_EQ(ChaveEmbaralhamento(), padrao);
}

TEST(SeparaTexto, Pieces)
{
    struct Case { const char *texto, *delimitadores; QStringList partes; };
    // Each character of delimitadores splits; spaces stay in the pieces; empty fields, trailing
    // ones included, are kept; an empty text or a bare line break gives an empty list, not one
    // empty piece.
    const Case cases[] = {
        {"a|b|c", "|", {"a", "b", "c"}},
        {"a; b ,c", ";,", {"a", " b ", "c"}},
        // the line break goes first, so the last field of a line and the first of the next join
        {"x|campo1\r\ncampo2|y", "|", {"x", "campo1campo2", "y"}},
        {"a\rb\nc|d", "|", {"abc", "d"}},
        {"a||b|", "|", {"a", "", "b", ""}},
        {"sem delimitador", "|", {"sem delimitador"}},
        {"", "|", {}},
        {"\r\n", "|", {}},
    };
    for (const Case &c : cases) {
        // Seeded with "lixo" to show the list is cleared before it is filled.
        QStringList partes = {"lixo"};
        SeparaTexto(c.texto, c.delimitadores, partes);
        EXPECT_EQ(partes, c.partes) << c.texto;
    }
}

TEST(NomeMes, Names)
{
    const char *nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(s(NomeMes(m)), nomes[m - 1]);
    // Month numbers outside 1 to 12 give an empty name.
    EXPECT_EQ(s(NomeMes(0)), "");
    EXPECT_EQ(s(NomeMes(13)), "");
}
