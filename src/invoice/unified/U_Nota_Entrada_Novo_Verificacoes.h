#pragma once
// Checks of an incoming-invoice header before it is posted (the list's Q_Nota_EntradaBeforePost). They
// run in a fixed order over the values of the row being posted, read the registers through bound
// queries on "Data_Base", complete some columns, and refuse with the message of the first check that
// fails followed by a silent rt::Abort. The row is reached through TRegistroCabecalho, so the checks run
// the same on the list's query, on a scripted import and in tests without a screen.
#include "core/Value.h"

#include <QString>
#include <functional>
#include <map>

namespace db {
class DataSet;
}

// The header row being posted, by column name (case-insensitive). An unknown column reads as Null.
class TRegistroCabecalho {
  public:
    virtual ~TRegistroCabecalho() = default;
    virtual rt::Value Valor(const QString &campo) const = 0;
    // The value as stored before this edit (Null for a new row).
    virtual rt::Value ValorAntigo(const QString &campo) const = 0;
    virtual void Define(const QString &campo, const rt::Value &valor) = 0;
    virtual bool Inserindo() const = 0;
};

// A row held in memory.
class TRegistroCabecalhoMapa : public TRegistroCabecalho {
  public:
    explicit TRegistroCabecalhoMapa(bool inserindo = true) : m_inserindo(inserindo) {}
    rt::Value Valor(const QString &campo) const override;
    rt::Value ValorAntigo(const QString &campo) const override;
    void Define(const QString &campo, const rt::Value &valor) override;
    bool Inserindo() const override { return m_inserindo; }
    // Sets the stored value of a column (for an existing row).
    void DefineAntigo(const QString &campo, const rt::Value &valor);

  private:
    bool m_inserindo;
    std::map<QString, rt::Value> m_valores, m_antigos;
};

// The current record of a data set in edit or insert state. A column the data set lacks reads as Null and
// a write to it is dropped.
class TRegistroCabecalhoDataSet : public TRegistroCabecalho {
  public:
    explicit TRegistroCabecalhoDataSet(db::DataSet &dataSet) : m_dataSet(dataSet) {}
    rt::Value Valor(const QString &campo) const override;
    rt::Value ValorAntigo(const QString &campo) const override;
    void Define(const QString &campo, const rt::Value &valor) override;
    bool Inserindo() const override;

  protected:
    db::DataSet &m_dataSet;
};

// What the checks read from the list and from the header editor.
struct TContextoCabecalho {
    // list
    QString FluxoEntrada;          // vFluxoEntrada: "EN" checks the physical reception
    int UtilizaNfe = 0;            // utiliza_nfe of the company
    int TipoAmbiente = 0;          // tipo_ambiente: 1 production
    int CodigoPaisEmpresa = 0;     // CODIGO_PAIS_EMPRESA of the configuration
    rt::Value EmpresaLista;        // company of the list's company box; Null for "<Todas>"
    bool NotaImportadaXML = false; // vNotaImportadaXML
    // header editor
    QString ErroChaveAcessoSefaz = QStringLiteral("N");
    int NFEProdutorRural = 0;
    int PlanoContasUnificado = 0;
    int ContratoDespesa = 0;
    bool ValidaOrdemCompraAnimais = true;
    bool OrdensCompraAnimaisVazia = true; // qryOrdCompAnimais is empty
    bool ValidarEmissaoCompra = false;    // validar_emissao_compra
    bool NotaFechada = false;             // b_conferir_nota reads "&Reabrir Nota"
    bool EditorVisivel = false;
    bool ChaveAcessoHabilitada = true;                           // DBEdit_ChaveAcessoNFe enabled
    QString CampoParceiro = QStringLiteral("CODIGO_FORNECEDOR"); // column of DBEdit1
    QString RotuloParceiro = QStringLiteral("Fornecedor");       // caption of Label1
    // Gives the focus to an editor control by its name when it can take it.
    std::function<void(const QString &controle)> Foca;
    // Shows the items page of the editor's lower page control.
    std::function<void()> MostraAbaItens;
};

// One invoice and the invoice it complements.
struct TRetornoNFOrigem {
    double codigo_empresa = 0;
    double sequencial_nota_entrada = 0;
    double cod_cli_for = 0;
    int devolucao = 0;
    double Nota_Entrada = 0;
    QString Serie;
    double Nota_Complemento = 0;
    QString Serie_Complemento;
};

// Runs the ordered checks; after a refusal's message raises rt::Abort. Database errors rise as they are.
void VerificaCabecalhoNota(TRegistroCabecalho &registro, const TContextoCabecalho &contexto);

// The first invoice of the chain of complements that starts at NF (NF itself when its complement
// reference finds no invoice). A chain that loops stops where it would revisit an invoice.
TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem &NF);

// Whether the row's document model is electronic and the editor's key edit is enabled.
bool ExigeChaveAcesso(const TRegistroCabecalho &registro, const TContextoCabecalho &contexto);

// SITUACAO of the invoice's own-issued NF-e; "D" when it has none.
QString retornaSituacaoNfe(double sequencialNotaEntrada);
