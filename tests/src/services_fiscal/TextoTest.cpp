// Text, check-digit and hash utilities.
#include "services/U_MORVO_Texto.h"

#include "core/Exception.h"
#include "core/Format.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Converts to std::string so gtest prints both sides of a failed comparison as readable text.
std::string s(const QString &q) { return q.toStdString(); }

// Barcode of a typed line: bank and currency, general digit, factor and value, the free field.
QString codigoBarrasDaLinha(const QString &linha)
{
    // The typed line has 47 digits and the barcode 44: the slices take 4 + 1 + 14 + 5 + 10 + 10 =
    // 44 digits. They leave out digits 9, 20 and 31 (0-based), the check digits of the three
    // fields. The general digit at 32 moves to barcode position 4.
    const QString l = ApenasDigitos(linha);
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

// Typed lines published by the banks (Banco do Brasil, Santander, Itaú, Caixa) in their documentation.
const char *const linhasPublicadas[] = {
    "00190.50095 40144.816069 06809.350314 3 37370000000100",
    "03399.63290 64000.000006 00125.201020 4 56140000017832",
    "34191.09008 63571.277308 71444.640008 5 81270000037901",
    "10490.05539 03698.700006 00000.000190 1 10010000012345",
    "10492.00650 61000.100042 09922.269841 3 72670000001000",
};

} // namespace

TEST(Texto, TrimmingPaddingAndDigits)
{
    // ApenasDigitos keeps only the digits, so text with none gives an empty string.
    EXPECT_EQ(s(ApenasDigitos("12.345.678/0001-95 x")), "12345678000195");
    EXPECT_EQ(s(ApenasDigitos("sem digitos")), "");
    EXPECT_EQ(s(RepeteCaractere('*', 3)), "***");
    EXPECT_EQ(s(RepeteCaractere('*', 0)), "");
    // A negative count is treated like zero.
    EXPECT_EQ(s(RepeteCaractere('*', -2)), "");
    EXPECT_EQ(s(TiraEspacosEsquerda("   abc ")), "abc ");
    EXPECT_EQ(s(TiraEspacosDireita("  abc   ")), "  abc");
    EXPECT_EQ(s(TiraEspacos("  a b  ")), "a b");
    EXPECT_EQ(s(TiraEspacos("\tab\t")), "\tab\t") << "only blanks are removed";
    // 5 characters with a trailing blank in width 10: five blanks and the four trimmed characters
    EXPECT_EQ(s(AlinhaDireita("abcd ", 10)), "     abcd");
    // A width narrower than the text leaves it as it is, without cutting it.
    EXPECT_EQ(s(AlinhaDireita("abc", 2)), "abc");
    EXPECT_EQ(s(ZerosEsquerda("42", 6)), "000042");
    // Numero15Digitos keeps only the digits and left-pads them with zeros to 15. "NF 00123-4"
    // gives 001234 and then ten more zeros. Longer input is neither cut nor rejected.
    EXPECT_EQ(s(Numero15Digitos("sem")), "000000000000000");
    EXPECT_EQ(s(Numero15Digitos("NF 00123-4")), "000000000001234");
    EXPECT_EQ(s(Numero15Digitos("12345678901234567890")), "12345678901234567890");
    EXPECT_EQ(s(TrocaCaractere("1.234.567", '.', ',')), "1,234,567");
    // Positions are 1-based: start 2 with count 3 removes "bcd". A count running past the end
    // removes up to the end. A start of 0 or past the length changes nothing.
    EXPECT_EQ(s(RemoveTrecho("abcdef", 2, 3)), "aef");
    EXPECT_EQ(s(RemoveTrecho("abcdef", 5, 10)), "abcd");
    EXPECT_EQ(s(RemoveTrecho("abcdef", 0, 2)), "abcdef");
    EXPECT_EQ(s(RemoveTrecho("abcdef", 7, 1)), "abcdef");
}

TEST(Texto, TextoSemAcentosWorksOnCodePoints)
{
    struct Case { const char *entrada, *esperado; };
    // Characters are mapped one code point at a time. Some become plain letters or digits and some
    // symbols become blanks. Those the mapping does not cover pass through unchanged, including
    // characters outside the BMP, which take two UTF-16 units.
    const Case cases[] = {
        {"Praça da Manutenção Úmida", "Praca da Manutencao Umida"},
        {"ÀÁÂÃÄÅÆ ÇÈÉÊË ÌÍÎÏ¡ ÐÑ ÒÓÔÕÖØ ÙÚÛ ÝŸ Š Ž", "AAAAAAA CEEEE IIIII DN OOOOOO UUU YY S Z"},
        {"àáâãäåæ¦ª çç¢ èéêë ìíîï ñ òóôõöø§°º ùúûµ ýÿ¥ ß ž ƒ ²³", "aaaaaaaaa ccc eeee iiii n ooooooooo uuuu yyy b z f 23"},
        {"ŒœÜü", "RSÜü"},
        {"D'Ávila \"Ltda\"", "D Avila  Ltda "},
        {"£¤©¬±¶¼½¾¿Þ÷þ”†‡", "                "}, // 16 blanks
        {"šð€ 日本 😀", "šð€ 日本 😀"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s(TextoSemAcentos(QString::fromUtf8(c.entrada))), c.esperado) << c.entrada;
}

TEST(Texto, TextoParaValorReadsThousandsAndComma)
{
    // The Brazilian settings read the full stop as the thousands separator and the comma as the
    // decimal separator.
    rt::FormatSettings br = rt::FormatSettings::brazilian();
    struct Case { const char *texto; double esperado; };
    const Case cases[] = {
        {"1.234.567,89", 1234567.89}, {"10,5", 10.5}, {"-3,25", -3.25}, {"", -1}, {"abc", -1},
        {"1.5", 15}, // full stops are thousands separators here, whatever the user meant
        {"  7  ", 7},
    };
    // -1 is the default argument and comes back for empty or unreadable text. Surrounding blanks
    // are ignored.
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(TextoParaValor(c.texto, -1, br), c.esperado) << c.texto;
    EXPECT_DOUBLE_EQ(TextoParaValor("10,5", -1, rt::FormatSettings::invariant()), -1) << "only a comma separator reads";
}

TEST(Texto, TruncaDecimaisTowardZeroOnTheWrittenValue)
{
    struct Case { int decimais; double valor, esperado; };
    const Case cases[] = {
        {2, 2.679, 2.67}, {2, -2.679, -2.67}, {2, 1.15, 1.15}, {0, 9.99, 9}, {3, 0.1234, 0.123}, {2, 5, 5},
    };
    // 1.15 is stored as a double slightly below 1.15, so truncating the raw binary value would
    // give 1.14. The expected 1.15 shows that the cut is made on the value's decimal form.
    // Negative values go toward zero: -2.679 gives -2.67.
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(TruncaDecimais(c.decimais, c.valor), c.esperado) << c.valor;
}

TEST(Texto, DecompoeDataHora)
{
    TDataHoraDecomposta d;
    // A leap day with milliseconds checks that every field, down to the millisecond, comes back
    // from one encoded value.
    DecompoeDataHora(d, rt::DateTime::encodeDateTime(2024, 2, 29, 23, 59, 58, 765));
    EXPECT_EQ(d.Ano, 2024);
    EXPECT_EQ(d.Mes, 2);
    EXPECT_EQ(d.Dia, 29);
    EXPECT_EQ(d.Hora, 23);
    EXPECT_EQ(d.Minuto, 59);
    EXPECT_EQ(d.Segundo, 58);
    EXPECT_EQ(d.Milissegundo, 765);
}

TEST(CheckDigits, PublishedTypedLinesAndTheirBarcodes)
{
    for (const char *linha : linhasPublicadas) {
        // ConfereLinhaDigitavel only takes plain digits (see the throw below), so the dots and
        // blanks are stripped first.
        const QString digitos = ApenasDigitos(linha);
        ASSERT_EQ(digitos.size(), 47) << linha;
        EXPECT_TRUE(ConfereLinhaDigitavel(digitos)) << linha;
        EXPECT_TRUE(ConfereDigitoCodigoBarras(codigoBarrasDaLinha(linha))) << linha;
        // every field check digit is verified, and the general digit of the barcode
        for (int posicao : {9, 20, 31}) {
            QString errada = digitos;
            // Adding 1 modulo 10 always changes the digit, with 9 becoming 0, so each mutated line
            // differs from the valid one in exactly that position.
            errada[posicao] = QChar('0' + (errada[posicao].unicode() - '0' + 1) % 10);
            EXPECT_FALSE(ConfereLinhaDigitavel(errada)) << linha << " position " << posicao + 1;
        }
        QString barras = codigoBarrasDaLinha(linha);
        // Index 4 of the barcode holds the general digit moved from typed-line position 32.
        barras[4] = QChar('0' + (barras[4].unicode() - '0' + 1) % 10);
        EXPECT_FALSE(ConfereDigitoCodigoBarras(barras)) << linha;
        // the field digits do not cover the general digit nor the value
        QString valorAlterado = digitos;
        // Index 46 is the last digit of the value. The line still verifies, showing that the line
        // check looks only at the field digits.
        valorAlterado[46] = QChar('0' + (valorAlterado[46].unicode() - '0' + 1) % 10);
        EXPECT_TRUE(ConfereLinhaDigitavel(valorAlterado)) << linha;
    }
}

TEST(CheckDigits, BarcodeGeneralDigitEdges)
{
    // weighted sums leaving remainder 0, 10 and 1: the digit is 1
    EXPECT_TRUE(ConfereDigitoCodigoBarras("00191373700000001000500940144816060680900001"));
    // The same barcode with its general digit set to 0 instead of 1 must fail.
    EXPECT_FALSE(ConfereDigitoCodigoBarras("00190373700000001000500940144816060680900001"));
    EXPECT_TRUE(ConfereDigitoCodigoBarras("00191373700000001000500940144816060680900006"));
    EXPECT_TRUE(ConfereDigitoCodigoBarras("00191373700000001000500940144816060680900007"));
    // A wrong length or a non-digit character makes the check return false rather than throw. An
    // empty string does the same.
    EXPECT_FALSE(ConfereDigitoCodigoBarras("0019337370000000100050094014481606068093503")) << "43 digits";
    EXPECT_FALSE(ConfereDigitoCodigoBarras("0019337370000000100050094014481606068093503X"));
    EXPECT_FALSE(ConfereDigitoCodigoBarras(""));
}

TEST(CheckDigits, TypedLineShortOrWithLetters)
{
    // A 31-digit line returns false. The formatted line below throws rt::ConvertError instead,
    // because its dots and blanks are not digits.
    EXPECT_FALSE(ConfereLinhaDigitavel("0019050095401448160690680935031"));
    EXPECT_THROW(ConfereLinhaDigitavel("00190.50095 40144.816069 06809.350314 3 37370000000100"), rt::ConvertError);
}

TEST(CheckDigits, Modulo11Sete)
{
    // 2*d1 + 7*d2 + 6*d3 + 5*d4 + 4*d5 + 3*d6 + 2*d7, remainder r by 11
    struct Case { const char *codigo, *digito; };
    // The expected digit is 11 minus the remainder, with remainders 0 and 1 both giving 0. Codes
    // shorter than seven digits are left-padded with zeros: "1" weighs as 0000001, giving 2*1 = 2,
    // r 2, digit 9.
    const Case cases[] = {
        {"0000000", "0"},
        {"1", "9"},       // 2, r 2
        {"0238951", "7"}, // 0+14+18+40+36+15+2 = 125, r 4
        {"238951", "7"},  // padded to 7 digits
        {"5", "1"},       // 10, r 10
        {"0000006", "0"}, // 12, r 1
    };
    for (const Case &c : cases) EXPECT_EQ(s(DigitoModulo11Sete(c.codigo)), c.digito) << c.codigo;
    // Any non-digit, such as a hyphen, throws rather than being skipped.
    EXPECT_THROW(DigitoModulo11Sete("12-3"), rt::ConvertError);
}

TEST(CheckDigits, Modulo11WithHighestWeight)
{
    // the access key's own check digit (weights up to 9)
    EXPECT_EQ(s(DigitoModulo11("3518083412874500015255001000047428192000749", 9, false)), "8");
    EXPECT_EQ(s(DigitoModulo11("4118067839359200014655890000000604102819069", 9, false)), "7");
    // 261533: weights 2..7 then 2: 3*2+3*3+5*4+1*5+6*6+2*7 = 90, r 2
    EXPECT_EQ(s(DigitoModulo11("261533", 7, false)), "9");
    // With the last argument true, the raw remainder comes back instead of a digit. This is why a
    // result can be the two-character "10".
    EXPECT_EQ(s(DigitoModulo11("261533", 7, true)), "2");
    // the weight wraps back to 2 after the highest: 2+3+4+5+6+7+2+3 = 32 (r 10) against 2+...+9 = 44 (r 0)
    EXPECT_EQ(s(DigitoModulo11("11111111", 7, true)), "10");
    EXPECT_EQ(s(DigitoModulo11("11111111", 9, true)), "0");
    // remainders 0 and 1 give 0 in digit mode
    EXPECT_EQ(s(DigitoModulo11("0", 9, false)), "0");
    EXPECT_EQ(s(DigitoModulo11("6", 9, false)), "0"); // 12, r 1
    EXPECT_EQ(s(DigitoModulo11("5", 9, false)), "1"); // 10, r 10
    EXPECT_EQ(s(DigitoModulo11("5", 9, true)), "10");
    EXPECT_THROW(DigitoModulo11("12a", 9, false), rt::ConvertError);
}

TEST(CheckDigits, Modulo10ou11SkipsSeparators)
{
    struct Case { const char *digitos; int modulo, esperado; };
    // Non-digits are skipped. For modulus 10 the expected 5 matches weights 2 and 1 from the right
    // with the digits of each product summed: 9+0+0+5+0+9+2+0+0 = 25, and 10 - 5 = 5. Empty input,
    // and any modulus other than 10 or 11, gives 0.
    const Case cases[] = {
        // the first field of a published typed line, with and without its dot
        {"001905009", 10, 5}, {"00190.5009", 10, 5}, {"0 0 1 9 0 . 5 0 0 9", 10, 5},
        {"4014481606", 10, 9}, {"0680935031", 10, 4},
        {"261533", 11, 9},      // weights 2..9: 3*2+3*3+5*4+1*5+6*6+2*7 = 90, r 2
        {"2.615-33", 11, 9}, {"6", 11, 0}, // 12, r 1
        {"", 10, 0}, {"", 11, 0}, {"0", 11, 0},
        {"12345", 7, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DigitoModulo10ou11(c.digitos, c.modulo), c.esperado) << c.digitos << " mod " << c.modulo;
}

TEST(Hash, Sha1KnownVectors)
{
    struct Case { const char *texto, *hex; };
    // The first three are the standard SHA-1 test vectors: empty input, one block, and a message
    // spanning two blocks.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        // the responsible-technician example of the tax authority's technical note: CSRT followed by the key
        {"G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO41180678393592000146558900000006041028190697",
         "696bfa2de10ce17eaee3ea8123639867c82b8a0c"},
    };
    for (const Case &c : cases) {
        TDigestoSha1 digesto;
        Sha1Texto(QString::fromUtf8(c.texto), digesto);
        EXPECT_EQ(s(DigestoHex(digesto)), c.hex) << c.texto;
    }
}

TEST(Hash, Sha1AgreesWithSha1sum)
{
    // Non-ASCII text shows that Sha1Texto hashes the UTF-8 bytes, since sha1sum is fed
    // text.toUtf8().
    const QString textos[] = {QStringLiteral("Ação çé Ü"), QStringLiteral("1") + "35180834128745000152550010000474281920007498",
                              QString(1000, QLatin1Char('x'))};
    for (const QString &texto : textos) {
        QProcess p;
        p.start(QStringLiteral("sha1sum"), {});
        // GTEST_SKIP returns from the whole test, so no later texts are checked on a machine
        // without sha1sum.
        if (!p.waitForStarted()) GTEST_SKIP() << "sha1sum not available";
        p.write(texto.toUtf8());
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished());
        // sha1sum prints the digest followed by a blank and the input name, so only the first
        // field is kept.
        const QString esperado = QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
        TDigestoSha1 digesto;
        Sha1Texto(texto, digesto);
        EXPECT_EQ(s(DigestoHex(digesto)), s(esperado)) << s(texto);
    }
}

TEST(Hash, DigestoHexHighHalfFirst)
{
    // Zero-initialised so that the unset middle bytes are defined.
    TDigestoSha1 digesto{};
    digesto[0] = 0x0A;
    digesto[1] = 0xF0;
    digesto[19] = 0xFF;
    const QString hex = DigestoHex(digesto);
    EXPECT_EQ(hex.size(), 40);
    // Each byte gives two lowercase hex digits, zero-padded and high half first: 0x0A gives "0a".
    EXPECT_TRUE(hex.startsWith(QLatin1String("0af0")));
    EXPECT_TRUE(hex.endsWith(QLatin1String("ff")));
}

TEST(Hash, Codifica64)
{
    struct Case { QString texto; const char *esperado; };
    // The output has no '=' padding: "f" gives "Zg" and "fo" gives "Zm8". Each QChar counts as one
    // byte.
    const Case cases[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
        {QString(QChar(0xFF)) + QChar(0x00) + QChar(0x80), "/wCA"},
        {QString(QChar(0x141)), "QQ"}, // taken modulo 256, as an 8-bit character
    };
    for (const Case &c : cases) EXPECT_EQ(s(Codifica64(c.texto)), c.esperado) << s(c.texto);

    // over the binary digest it gives the published responsible-technician hash (without its padding)
    TDigestoSha1 digesto;
    Sha1Texto(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO41180678393592000146558900000006041028190697"), digesto);
    QString bytes;
    // Codifica64 takes a QString, so each digest byte is stored as one character in the range 0 to
    // 255.
    for (uint8_t b : digesto) bytes += QChar(b);
    EXPECT_EQ(s(Codifica64(bytes)), "aWv6LeEM4X6u4+qBI2OYZ8grigw");
}

TEST(Modulo, ArquivoDoModuloIsTheModuleLibrary)
{
    // ArquivoDoModulo must give the absolute path of the shared library that holds the code, not
    // the test executable.
    const QFileInfo arquivo(ArquivoDoModulo());
    EXPECT_TRUE(arquivo.isAbsolute());
    EXPECT_TRUE(arquivo.exists());
    EXPECT_EQ(s(arquivo.fileName()), "libnota_entrada.so");
}
