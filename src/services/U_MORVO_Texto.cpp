/*
 * Implements the stateless text and number helpers declared in the header: digit filtering, blank
 * trimming and padding, transliteration, comma-decimal parsing, check digits, truncation, SHA-1,
 * the six-bit encoding and the library's own path. The padding routines are built on
 * RepeteCaractere and the trimming routines. The bank-slip checks and DigitoModulo11 share
 * valorDigito, which throws rt::ConvertError on a non-digit, while DigitoModulo10ou11 skips
 * non-digits instead. Nothing keeps state between calls, so they can be called in any order.
 */
#include "services/U_MORVO_Texto.h"

#include "core/Exception.h"
#include "core/Rounding.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

// Throws instead of returning a sentinel, so a non-digit inside a checked field aborts the check
// rather than quietly changing the sum.
int valorDigito(QChar c)
{
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw rt::ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(c));
    return c.unicode() - '0';
}

// An empty view gives true, which is why callers pair this with a length check.
bool somenteDigitos(QStringView texto)
{
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Field check digit of the typed line: weights 2,1,2,1... from the right, a product's digits added.
int digitoCampoLinha(QStringView campo)
{
    // Example for "18": 8×2=16 counts as 7 (16-9) and 1×1=1, so the sum is 8 and the digit is
    // 10-8=2. A sum that is a multiple of 10 gives 0.
    int soma = 0, peso = 2;
    for (qsizetype i = campo.size() - 1; i >= 0; --i) {
        int produto = valorDigito(campo[i]) * peso;
        soma += produto > 9 ? produto - 9 : produto;
        peso = peso == 2 ? 1 : 2;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

// Replacement of one code point by TextoSemAcentos, or a null QChar when it is kept.
QChar semAcento(char16_t c)
{
    // Matches by exact UTF-16 code unit and maps one character to one, so the text keeps its
    // length. A letter followed by a separate combining accent is not matched and stays as it is.
    switch (c) {
    case u'"': case u'\'':
        return QLatin1Char(' ');
    case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä': case u'Å': case u'Æ':
        return QLatin1Char('A');
    case u'Ç': return QLatin1Char('C');
    case u'È': case u'É': case u'Ê': case u'Ë':
        return QLatin1Char('E');
    case u'Ì': case u'Í': case u'Î': case u'Ï': case u'¡':
        return QLatin1Char('I');
    case u'Ð': return QLatin1Char('D');
    case u'Ñ': return QLatin1Char('N');
    case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö': case u'Ø':
        return QLatin1Char('O');
    case u'Ù': case u'Ú': case u'Û':
        return QLatin1Char('U');
    case u'Ý': case u'Ÿ':
        return QLatin1Char('Y');
    case u'Š': return QLatin1Char('S');
    case u'Ž': return QLatin1Char('Z');
    case u'à': case u'á': case u'â': case u'ã': case u'ä': case u'å': case u'æ': case u'¦': case u'ª':
        return QLatin1Char('a');
    case u'ç': case u'¢':
        return QLatin1Char('c');
    case u'è': case u'é': case u'ê': case u'ë':
        return QLatin1Char('e');
    case u'ì': case u'í': case u'î': case u'ï':
        return QLatin1Char('i');
    case u'ñ': return QLatin1Char('n');
    case u'ò': case u'ó': case u'ô': case u'õ': case u'ö': case u'ø': case u'§': case u'°': case u'º':
        return QLatin1Char('o');
    case u'ù': case u'ú': case u'û': case u'µ':
        return QLatin1Char('u');
    case u'ý': case u'ÿ': case u'¥':
        return QLatin1Char('y');
    case u'ß': return QLatin1Char('b');
    case u'ž': return QLatin1Char('z');
    case u'ƒ': return QLatin1Char('f');
    case u'²': return QLatin1Char('2');
    case u'³': return QLatin1Char('3');
    // the original's own choice for these two ligatures
    case u'Œ': return QLatin1Char('R');
    case u'œ': return QLatin1Char('S');
    case u'£': case u'¤': case u'©': case u'¬': case u'±': case u'¶': case u'¼': case u'½': case u'¾':
    case u'¿': case u'Þ': case u'÷': case u'þ': case u'\u201D': case u'\u2020': case u'\u2021':
        return QLatin1Char(' ');
    default:
        // A null QChar tells TextoSemAcentos to keep the character unchanged.
        return QChar();
    }
}

} // namespace

QString ApenasDigitos(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) resultado += c;
    return resultado;
}

QString RepeteCaractere(QChar caractere, int quantidade)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString TiraEspacosDireita(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1] == QLatin1Char(' ')) --fim;
    return texto.left(fim);
}

QString TiraEspacosEsquerda(const QString &texto)
{
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto[inicio] == QLatin1Char(' ')) ++inicio;
    return texto.mid(inicio);
}

QString TiraEspacos(const QString &texto)
{
    return TiraEspacosEsquerda(TiraEspacosDireita(texto));
}

QString AlinhaDireita(const QString &texto, int largura)
{
    // The fill is counted on the untrimmed length, so ("ab ", 5) gives 2 blanks then "ab", 4
    // characters in all. A text already as wide as the width gets no fill and is not cut.
    return RepeteCaractere(QLatin1Char(' '), largura - int(texto.size())) + TiraEspacos(texto);
}

QString ZerosEsquerda(const QString &texto, int largura)
{
    return RepeteCaractere(QLatin1Char('0'), largura - int(texto.size())) + TiraEspacos(texto);
}

void DecompoeDataHora(TDataHoraDecomposta &resultado, rt::DateTime dataHora)
{
    int ano, mes, dia, hora, minuto, segundo, milissegundo;
    dataHora.decodeDate(ano, mes, dia);
    dataHora.decodeTime(hora, minuto, segundo, milissegundo);
    // Each part is narrowed to uint16_t and stored in the struct's field order.
    resultado = {uint16_t(ano),  uint16_t(mes),     uint16_t(dia),         uint16_t(hora),
                 uint16_t(minuto), uint16_t(segundo), uint16_t(milissegundo)};
}

QString TextoSemAcentos(const QString &texto)
{
    QString resultado = texto;
    // Edits a copy in place, one character at a time, leaving the input untouched.
    for (QChar &c : resultado) {
        QChar troca = semAcento(c.unicode());
        if (!troca.isNull()) c = troca;
    }
    return resultado;
}

QString Numero15Digitos(const QString &texto)
{
    QString digitos = ApenasDigitos(texto);
    // Leading zeros are stripped before padding so they never count toward the width. "00.123"
    // becomes "123", then twelve zeros plus "123". An empty or digitless text gives fifteen zeros.
    qsizetype zeros = 0;
    while (zeros < digitos.size() && digitos[zeros] == QLatin1Char('0')) ++zeros;
    digitos.remove(0, zeros);
    return digitos.size() >= 15 ? digitos : QString(15 - digitos.size(), QLatin1Char('0')) + digitos;
}

QString TrocaCaractere(const QString &texto, QChar deCaractere, QChar paraCaractere)
{
    QString resultado = texto;
    resultado.replace(deCaractere, paraCaractere);
    return resultado;
}

double TextoParaValor(const QString &texto, double padrao)
{
    return TextoParaValor(texto, padrao, rt::formatSettings());
}

double TextoParaValor(const QString &texto, double padrao, const rt::FormatSettings &formato)
{
    // Only comma-decimal settings are accepted, and full stops are then dropped as thousands
    // separators, so "1.234,56" reads as 1234.56. Any other separator returns padrao without
    // parsing.
    if (formato.decimalSeparator != QLatin1Char(',')) return padrao;
    QString semPontos = texto;
    semPontos.remove(QLatin1Char('.'));
    double valor;
    return rt::tryStrToFloat(semPontos, valor, formato) ? valor : padrao;
}

bool ConfereDigitoCodigoBarras(const QString &codigoBarras)
{
    if (codigoBarras.size() != 44 || !somenteDigitos(codigoBarras)) return false;
    int soma = 0, peso = 2;
    // Weights 2 to 9 cycle from the rightmost digit leftward, and position 5 is skipped without
    // advancing the weight. Remainders 0, 1 and 10 all give digit 1, while a remainder of 3 gives
    // 8.
    for (int i = 43; i >= 0; --i) {
        if (i == 4) continue; // position 5 holds the digit itself
        soma += valorDigito(codigoBarras[i]) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    int resto = soma % 11;
    int digito = (resto >= 2 && resto <= 9) ? 11 - resto : 1;
    return valorDigito(codigoBarras[4]) == digito;
}

bool ConfereLinhaDigitavel(const QString &linhaDigitavel)
{
    // The length is checked first so that indexes up to 31 exist. Characters past position 32 are
    // never examined.
    if (linhaDigitavel.size() < 32) return false;
    const QStringView linha(linhaDigitavel);
    return digitoCampoLinha(linha.mid(0, 9)) == valorDigito(linha[9])
           && digitoCampoLinha(linha.mid(10, 10)) == valorDigito(linha[20])
           && digitoCampoLinha(linha.mid(21, 10)) == valorDigito(linha[31]);
}

QString DigitoModulo11Sete(const QString &codigo)
{
    static constexpr int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    // Example "123": padded to "0000123", the sum is 1×4+2×3+3×2=16, 16 mod 11 is 5, so the digit
    // is 6. A remainder of 0 or 1 gives 0. A code longer than 7 gets no padding and only its first
    // 7 characters count.
    const QString preenchido = RepeteCaractere(QLatin1Char('0'), 7 - int(codigo.size())) + codigo;
    int soma = 0;
    for (int i = 0; i < 7; ++i) soma += pesos[i] * valorDigito(preenchido[i]);
    int resto = soma % 11;
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString DigitoModulo11(const QString &digitos, int pesoMaximo, bool modoResto)
{
    int soma = 0, peso = 2;
    // Example "261533" with pesoMaximo 9: from the right, 3×2+3×3+5×4+1×5+6×6+2×7=90. The
    // remainder is 2, so the result is "9", or "2" with modoResto.
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += valorDigito(digitos[i]) * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    int resto = soma % 11;
    if (modoResto) return QString::number(resto);
    return QString::number(resto > 1 ? 11 - resto : 0);
}

int DigitoModulo10ou11(const QString &digitos, int modulo)
{
    // Non-digits are skipped, and a sum of 0 (no digits) gives 0 for both moduli. Modulus 10
    // example "1-8": 8×2=16 counts as 1+6=7, '-' is skipped, 1×1=1, so the sum is 8 and the digit
    // is 2.
    if (modulo != 10 && modulo != 11) return 0;
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        QChar c = digitos[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        int produto = (c.unicode() - '0') * peso;
        if (modulo == 10) {
            soma += produto > 9 ? produto / 10 + produto % 10 : produto;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += produto;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    int resto = soma < 1 ? 0 : soma % modulo;
    if (modulo == 10) return resto == 0 ? 0 : 10 - resto;
    return resto <= 1 ? 0 : 11 - resto;
}

double TruncaDecimais(int decimais, double valor)
{
    return rt::truncDecimals(valor, decimais);
}

void Sha1Texto(const QString &texto, TDigestoSha1 &digesto)
{
    // SHA-1 output is 20 bytes, the size of TDigestoSha1, so the copy fills the array exactly.
    const QByteArray hash = QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1);
    std::copy(hash.begin(), hash.end(), reinterpret_cast<char *>(digesto.data()));
}

QString DigestoHex(const TDigestoSha1 &digesto)
{
    return QString::fromLatin1(
        QByteArray::fromRawData(reinterpret_cast<const char *>(digesto.data()), qsizetype(digesto.size())).toHex());
}

QString Codifica64(const QString &texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    // Only the low byte of each UTF-16 unit is kept, so characters above U+00FF lose their high
    // byte.
    for (QChar c : texto) bytes += char(c.unicode() & 0xFF);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

QString ArquivoDoModulo()
{
    Dl_info info{};
    // dladdr on this function's own address finds the shared object that contains it. On failure,
    // or when no file name is reported, the result is empty.
    if (dladdr(reinterpret_cast<void *>(&ArquivoDoModulo), &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

QString RemoveTrecho(const QString &texto, int posicao, int quantidade)
{
    // The position is 1-based, and a count running past the end removes characters up to the end,
    // so ("abcdef", 2, 3) gives "aef".
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0) return texto;
    QString resultado = texto;
    resultado.remove(posicao - 1, quantidade);
    return resultado;
}
