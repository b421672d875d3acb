#pragma once
// Financial checks (bank-slip homologation, CT-e billing permission, release of a payable's due date),
// the reversible text scrambler for configuration texts, the splitter of delimited texts and the
// Portuguese month names.
#include "core/DateTime.h"

#include <QString>
#include <QStringList>
#include <optional>

// The values these checks read from the database. FonteDadosFinanceiros() reads them through the
// module's connection; tests may pass a source of their own.
class TFonteDadosFinanceiros {
public:
    virtual ~TFonteDadosFinanceiros() = default;
    // Whether MORVO_FIN.HOMOLOGACAO_BOLETO has a row for the collection type and current account.
    virtual bool ExisteHomologacaoBoleto(double contaCorrente, int especieCobranca) const = 0;
    // nvl(CTE_PERMITIR_FATURAR, 1) of the session user's employee row; nullopt without a row.
    virtual std::optional<int> PermissaoFaturarCTe() const = 0;
    // The answer of MORVO_FIN.PKG_TITULO_PAGAR.LiberacaoVencimentoPagar.
    virtual int LiberacaoVencimentoPagar(double codigoEmpresa, double codigoFornecedor, const QString &numeroTitulo,
                                         const QString &usuarioLiberado, rt::DateTime dataVencimento) const = 0;
};
const TFonteDadosFinanceiros &FonteDadosFinanceiros();

// Whether bank slips may be printed for the account and collection type; without homologation and with
// avisa set, the user is told why.
bool BoletoHomologado(const QString &descricaoConta, bool avisa, double contaCorrente, int especieCobranca,
                      const TFonteDadosFinanceiros &fonte = FonteDadosFinanceiros());

// Returns when the session user may bill or manifest a CT-e; otherwise warns and raises rt::Abort.
void PermiteFaturarCTe(const TFonteDadosFinanceiros &fonte = FonteDadosFinanceiros());

// The stored rule's answer on releasing a payable's due date (0: not released).
int LiberaVencimentoPagar(const QString &numeroTitulo, const QString &usuarioLiberado, rt::DateTime dataVencimento,
                          double codigoFornecedor, double codigoEmpresa,
                          const TFonteDadosFinanceiros &fonte = FonteDadosFinanceiros());

// Mode "E" scrambles into upper-case hexadecimal text, "D" restores; any other mode gives an empty text.
// The key is the prefix followed by the installation's scrambler key (ChaveEmbaralhamento). Only
// characters with codes 1 to 255 survive a round trip. A malformed scrambled text raises rt::ConvertError.
// This is obfuscation only: a scrambled text proves nothing about who wrote it.
void EmbaralhaTexto(const QString &modo, const QString &texto, const QString &prefixoChave, QString &resultado);
// The installation's scrambler key: "chave_embaralhamento" of section [seguranca] in the program's ini file
// (nota-entrada/nota-entrada.ini of the user's, else the system's configuration folder), else the built-in default.
QString ChaveEmbaralhamento();

// Removes line breaks (CR LF, CR, LF), then splits at every character of delimitadores; pieces keep
// their blanks, empty pieces included. An empty text gives no piece.
void SeparaTexto(const QString &texto, const QString &delimitadores, QStringList &partes);

// "Janeiro" .. "Dezembro"; empty outside 1..12.
QString NomeMes(int mes);
