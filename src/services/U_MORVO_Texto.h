#pragma once
// Small stateless routines over texts and numbers shared by the whole module: digits, padding and
// trimming, transliteration, numeric parsing, bank-slip and other check digits, decimal truncation,
// SHA-1 with its hexadecimal text, the six-bit text encoding and the module's own file name.
// None of them touches the database.
#include "core/DateTime.h"
#include "core/Format.h"

#include <QString>
#include <array>
#include <cstdint>

// The digits "0".."9" of the text, in order.
QString ApenasDigitos(const QString &texto);
// The character repeated count times; empty for a count of 0 or less.
QString RepeteCaractere(QChar caractere, int quantidade);
// Blanks only (not tabs) are removed.
QString TiraEspacosDireita(const QString &texto);
QString TiraEspacosEsquerda(const QString &texto);
QString TiraEspacos(const QString &texto);
// Fill of (width - length of the untrimmed text) blanks, then the trimmed text. A text with trailing
// blanks therefore comes out shorter than the width: callers rely on this.
QString AlinhaDireita(const QString &texto, int largura);
// The same with "0" as the fill character.
QString ZerosEsquerda(const QString &texto, int largura);

struct TDataHoraDecomposta {
    uint16_t Ano = 0, Mes = 0, Dia = 0, Hora = 0, Minuto = 0, Segundo = 0, Milissegundo = 0;
};
void DecompoeDataHora(TDataHoraDecomposta &resultado, rt::DateTime dataHora);

// Accented letters and some symbols to plain letters or a blank, per Unicode code point; every other
// character (Ü and ü included) is kept.
QString TextoSemAcentos(const QString &texto);
// The digits of the text left-padded with zeros to 15; longer digit strings keep every significant digit.
QString Numero15Digitos(const QString &texto);
QString TrocaCaractere(const QString &texto, QChar deCaractere, QChar paraCaractere);
// With a comma as decimal separator, the text without its full stops read as a number; anything that
// does not convert (or another decimal separator) gives the default.
double TextoParaValor(const QString &texto, double padrao);
double TextoParaValor(const QString &texto, double padrao, const rt::FormatSettings &formato);

// General check digit (position 5) of a 44-digit bank-slip barcode. False for anything else.
bool ConfereDigitoCodigoBarras(const QString &codigoBarras);
// The three field check digits (positions 10, 21, 32) of a bank-slip typed line. Shorter than 32
// characters: false; a non-digit in positions 1-32 raises rt::ConvertError.
bool ConfereLinhaDigitavel(const QString &linhaDigitavel);
// Modulus-11 check digit with weights 2,7,6,5,4,3,2 over the code left-padded to 7 digits.
QString DigitoModulo11Sete(const QString &codigo);
// Modulus-11 over the digits, weights 2 .. pesoMaximo from the right, then back to 2. With modoResto the
// remainder by 11 itself, else 11 - remainder (0 for a remainder of 0 or 1). Non-digits raise rt::ConvertError.
QString DigitoModulo11(const QString &digitos, int pesoMaximo, bool modoResto);
// Modulus 10 (weights 2,1; a product's digits added) or 11 (weights 2..9); non-digits are skipped without
// advancing the weight. Any other modulus gives 0.
int DigitoModulo10ou11(const QString &digitos, int modulo);
// The value truncated toward zero to that many decimals, on the value as written (1.15 stays 1.15).
double TruncaDecimais(int decimais, double valor);

using TDigestoSha1 = std::array<uint8_t, 20>;
// SHA-1 of the text's UTF-8 bytes (the whole text; plain ASCII text hashes as its characters).
void Sha1Texto(const QString &texto, TDigestoSha1 &digesto);
// 40 lower-case hexadecimal characters, high half of each byte first.
QString DigestoHex(const TDigestoSha1 &digesto);
// Six-bit encoding of the characters taken as bytes (code modulo 256), standard Base64 alphabet order,
// last group zero-filled on the right, no padding characters.
QString Codifica64(const QString &texto);
// Full path of the module library itself (not of the host program).
QString ArquivoDoModulo();
// The text with quantidade characters removed from the 1-based position; out-of-range positions or
// a count of 0 or less leave it unchanged.
QString RemoveTrecho(const QString &texto, int posicao, int quantidade);
