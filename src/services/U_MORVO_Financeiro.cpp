/*
 * Runs the financial checks against a TFonteDadosFinanceiros, turning its answers into a boolean,
 * into a warning followed by rt::Abort, or into the stored rule's integer. It also holds small
 * text helpers. The scrambler reads its key through ChaveEmbaralhamento on every call. Each
 * scrambled byte becomes the running value for the next one, so restoring must walk the hex pairs
 * in order, starting from the random pair at the front.
 */
#include "services/U_MORVO_Financeiro.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "ui/Application.h"

#include <QRandomGenerator>
#include <QSettings>

namespace {

// Default of the scrambler key; an installation may set its own.
const QString chavePadrao = QStringLiteral("Tq7#Lm2@Vx9!Rb4$Hn8%Kd3&Wp6*Zs1+Gc5=Jf0?Ny;Qe:U");

// Two upper-case hexadecimal digits, zero-padded; for example, 10 gives "0A" and 255 gives "FF".
QString hex2(int valor)
{
    return QStringLiteral("%1").arg(valor, 2, 16, QLatin1Char('0')).toUpper();
}

// Reads the pair at posicao. The size check rejects a lone trailing digit. The sign check is
// needed because toInt would otherwise take "-1" or "+F" as a number.
int leHex2(const QString &texto, qsizetype posicao)
{
    bool ok = false;
    const int valor = texto.mid(posicao, 2).toInt(&ok, 16);
    if (!ok || texto.mid(posicao, 2).size() != 2 || texto[posicao] == QLatin1Char('+') || texto[posicao] == QLatin1Char('-'))
        throw rt::ConvertError(QStringLiteral("Texto embaralhado inválido"));
    return valor;
}

} // namespace

bool BoletoHomologado(const QString &descricaoConta, bool avisa, double contaCorrente, int especieCobranca,
                      const TFonteDadosFinanceiros &fonte)
{
    // Any existing homologation row is enough; the user is not asked anything in that case.
    if (fonte.ExisteHomologacaoBoleto(contaCorrente, especieCobranca)) return true;
    if (avisa) {
        QString texto = QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + descricaoConta
                        + QStringLiteral(", espécie de cobrança ") + rt::formatFloat(QStringLiteral("00000"), especieCobranca)
                        + QStringLiteral(" #VERSAO_SISTEMA")
                        + QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
        // The version placeholder is removed, so the message carries no version text.
        texto.replace(QStringLiteral("#VERSAO_SISTEMA"), QString());
        ui::MessageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
    }
    return false;
}

void PermiteFaturarCTe(const TFonteDadosFinanceiros &fonte)
{
    // A missing employee row counts as 0 here, so it is refused just like an explicit 0.
    if (fonte.PermissaoFaturarCTe().value_or(0) != 0) return;
    ui::MessageDlg(QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
                                  "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"),
                   ui::MsgDlgType::Warning, ui::mbOK);
    // The dialog comes first, then rt::Abort, so the caller's code after this call does not run.
    throw rt::Abort();
}

int LiberaVencimentoPagar(const QString &numeroTitulo, const QString &usuarioLiberado, rt::DateTime dataVencimento,
                          double codigoFornecedor, double codigoEmpresa, const TFonteDadosFinanceiros &fonte)
{
    return fonte.LiberacaoVencimentoPagar(codigoEmpresa, codigoFornecedor, numeroTitulo, usuarioLiberado, dataVencimento);
}

QString ChaveEmbaralhamento()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("nota-entrada"), QStringLiteral("nota-entrada"));
    const QString chave = settings.value(QStringLiteral("seguranca/chave_embaralhamento")).toString();
    // An unset or empty ini value falls back to the built-in key.
    return chave.isEmpty() ? chavePadrao : chave;
}

void EmbaralhaTexto(const QString &modo, const QString &texto, const QString &prefixoChave, QString &resultado)
{
    resultado.clear();
    const QString chave = prefixoChave + ChaveEmbaralhamento();
    qsizetype posicaoChave = 0;
    // Steps cyclically through the key, starting at its first character. With a three-character
    // key the positions go 1, 2, 3, 1, …, and each step returns the character at position minus
    // one.
    auto proximoCodigoChave = [&] {
        posicaoChave = posicaoChave % chave.size() + 1;
        return int(chave[posicaoChave - 1].unicode());
    };

    if (modo == QLatin1String("E")) {
        // A random first value means the same text scrambles differently each time. The value is
        // stored as the leading pair so that "D" can start from it.
        int s = int(QRandomGenerator::global()->bounded(256));
        resultado = hex2(s);
        for (QChar c : texto) {
            // Adds the previous output to the character modulo 255, then XORs with the key code.
            // For example, s = 16 and 'A' (65) give 81 before the XOR.
            s = ((s + c.unicode()) % 255) ^ proximoCodigoChave();
            resultado += hex2(s);
        }
    } else if (modo == QLatin1String("D")) {
        // An empty scrambled text restores to an empty text instead of failing on the missing seed
        // pair.
        if (texto.isEmpty()) return;
        if (texto.size() % 2 != 0) throw rt::ConvertError(QStringLiteral("Texto embaralhado inválido"));
        int s = leHex2(texto, 0);
        for (qsizetype i = 2; i < texto.size(); i += 2) {
            const int v = leHex2(texto, i);
            const int d = v ^ proximoCodigoChave();
            // Undoes the modulo 255. With s = 250 and d = 5, the sum wrapped, so 5 − 250 + 255 =
            // 10. When d equals s, the result is 255.
            resultado += QChar(char16_t(s < d ? d - s : d - s + 255));
            // The chain uses the scrambled byte, not the restored one, mirroring how "E" stored
            // each output as the next s.
            s = v;
        }
    }
}

void SeparaTexto(const QString &texto, const QString &delimitadores, QStringList &partes)
{
    partes.clear();
    QString semQuebras = texto;
    semQuebras.remove(QStringLiteral("\r\n"));
    semQuebras.remove(QLatin1Char('\r'));
    semQuebras.remove(QLatin1Char('\n'));
    // Checked after removing the breaks, so a text made only of line breaks also yields no piece.
    if (semQuebras.isEmpty()) return;
    QString parte;
    for (QChar c : semQuebras) {
        if (delimitadores.contains(c)) {
            partes << parte;
            parte.clear();
        } else {
            parte += c;
        }
    }
    // The last piece is always added. For example, "a;" with ";" gives "a" and "", and "a;;b"
    // gives "a", "" and "b".
    partes << parte;
}

QString NomeMes(int mes)
{
    static const char *const nomes[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}
