#pragma once
// Data side of the invoice header editor TF_Nota_Entrada_Detalhe_Novo: the SQL of every dataset it opens
// (Oracle flavour, run through db::Dialect), the update statements of the cached ones, and the small
// database routines its show, tab-change and enabling steps call. Every value is bound, never spliced.
// The routines run on the alias "Data_Base".
#include "core/Value.h"

#include <QString>
#include <QStringList>

namespace db {
class UpdateSQL;
}

// --- datasets ------------------------------------------------------------------------------------------

// Names of the datasets the editor opens, as its components are named (Q_Item_Entrada, Q_Titulo_Pagar,
// q_DocumentosRelacionados, qryTipoLigacao, ...).
QStringList DatasetsEditor();

// SQL of a dataset by name (case-insensitive); empty for an unknown name. Parameters:
//   Q_Item_Entrada, Q_Ordem_Compra_Entregue, Q_Grid_Tributacao (+ frete), Q_Outra_Tributacao (+ codigo_pais,
//   frete), Q_Frete_Nota, Q_HistoricoEquip, Q_NotaEntradaInvoice, q_DocumentosRelacionados, qryOrdCompAnimais,
//   Q_VerificaNotasReferenciadas: sequencial_nota_entrada;
//   Q_Titulo_Pagar, Q_DistribuicaoCusto, Q_Total_Custo, Q_NotaEntradaAnexos, Q_OrdemAbastecimento, Q_BO:
//   SEQUENCIAL_NOTA_ENTRADA; Q_Compra: SEQUENCIAL_NOTA_ENTRADA, console (0/1);
//   Q_DivergenciaRecepcaoFisica: P_SEQUENCIAL_NOTA_ENTRADA; Q_DivergenciaRecepcaoFisicaDet: p_sequencial_nota;
//   Q_CartaFrete: sequencial_carta_frete; Q_Parametros: codigo_empresa; Q_EspecieSerie: CODIGO (model code);
//   Q_NumeroNFe: CODIGO_EMPRESA, TIPO_NOTA; Q_ModalidadeTransporte: sequencial_categoria_entrada;
//   Q_ModalidadeFrete: VERSAO_XML_NFE; Q_TipoDocRelacionados, qryTipoLigacao, qryGrupoTensao, Q_UF: none.
QString SQLDatasetEditor(const QString &nome);

// Fills the modify, insert and delete statements of a writable dataset (each writes its table by key,
// :OLD_ key in modify and delete); false, leaving upd untouched, for a read-only or unknown dataset.
bool ConfiguraUpdDatasetEditor(const QString &nome, db::UpdateSQL &upd);

// --- generation blocks (each an anonymous block that commits; inside a transaction started with
// Database::startTransaction the commit is left to that transaction's owner) ----------------------------

// Whether MORVO_MAT.TRIBUTACAO_ENTRADA has no row for the invoice.
bool TributacaoEntradaVazia(double seqNota);
// morvo_mat.pkg_tributacao_entrada.gera_tributacao_item: the invoice's generated taxation rows.
void GeraTributacaoItem(double seqNota);
// morvo_mat.pkg_item_entrada.gera_item_entrada: items from the invoice's delivered purchase orders.
void GeraItemEntrada(double seqNota);
// morvo_mat.pkg_nota_entrada_custo.Gera_Custo_Nota_Frete: cost rows of a freight invoice.
void GeraCustoNotaFrete(double seqNota);

// --- lookups -------------------------------------------------------------------------------------------

// Distinct natures of operation (CFOP) of the invoice's taxation rows, in the order the database returns
// them, as text; empty without rows.
QStringList NaturezasOperacaoNota(double seqNota);

// PERMITIR_DIGITACAO_MANUAL of the category; Null without a category (nothing is read) or without a row.
rt::Value PermitirDigitacaoManual(const rt::Value &categoria);

// NVL(ATIVO,0) of the MORVO_GER.GRUPO_WORKFLOW row whose ID_TABELA_BASE is 1; 0 without a row.
int UtilizaWorkflow();

// pais.codigo_pais of the company (morvo_fis.pais, morvo_fis.empresa where pais.id_pais = empresa.id_pais);
// Null for an unknown company.
rt::Value CodigoPaisEmpresa(const rt::Value &empresa);

// The company's connection type and voltage group of MORVO_MAT.PARAMETRO_MATERIAIS (energy tab).
struct TParametroEnergia {
    bool Existe = false; // the company has a parameter row
    rt::Value CodigoTipoLigacao, CodigoGrupoTensao;
};
TParametroEnergia LeParametroEnergia(const rt::Value &empresa);

// The category switches the editor keeps (read when it shows and on the category exit). Without a row
// every switch reads as a Null column would: ObrigaOrdemCompra 1, the others 0 / false.
struct TChavesCategoria {
    bool Existe = false;
    int ObrigaOrdemCompra = 1;                 // OBRIGATORIO_ORDEM_COMPRA, 1 when null
    int ContratoDespesa = 0;                   // CONTRATO_DESPESA, 0 when null
    bool ValidaComissao = false;               // VALIDA_COMISSAO = 1
    bool ValidaComissaoCompra = false;         // VALIDA_COMISSAO_COMPRA = 1
    bool ValidaFechamentoFreteCompra = false;  // VALIDA_FECHAMENTO_FRETE_COMPRA = 1
    int NotaComplemento = 0;                   // NOTA_COMPLEMENTO
    int SolicitaBoletimOcorrencia = 0;         // SOLICITAR_BOLETIM_OCORRENCIA
    int ExigeOrdemAbastecimento = 0;           // EXIGE_ORDEM_ABASTECIMENTO
    int UtilizaRegistroC100 = 0;               // EFD_REGISTROC100
    int ObrigatorioTituloPagar = 0;            // OBRIGATORIO_TITULO_PAGAR
    int RealizaApontamentoRetornoNotaRemessa = 0; // REALIZAR_APONTAMENTO_RET_REM, 0 when null
};
TChavesCategoria LeChavesCategoria(const rt::Value &categoria);

// Whether the tax-authority key panel applies: the invoice's model is "55" and the company's
// NVL(consulta_chave_acesso_sefaz,0) of MORVO_MAT.NOTA_ENTRADA_PARAMETROS is above 0.
bool ConsultaChaveAcessoSefazAtiva(const QString &codigoModeloDocumento, const rt::Value &empresa);

// Whether the new return financial rule applies: false when INICIO_NOVA_DEV_FINANCEIRA is Null or the
// entry date is blank; otherwise the entry date (date part) is on or after the parameter.
bool UtilizaNovaDevolucaoFinanceira(const rt::Value &dataEntrada);

// Whether an occurrence report of the invoice belongs to a sales order whose charge kind
// (morvo_fin.especie_cobranca) has TIPO 'CT' (card).
bool PossuiBoletimPedidoCartao(double seqNota);

// Rural-property panel: with cliente false, whether the supplier's entity has a rural property
// (MAX(ID_PROPRIEDADE_RURAL) not Null; no supplier row counts as none); with cliente true, whether the
// customer's entity has one. A blank code has none.
bool PossuiPropriedadeRural(const rt::Value &codigoParceiro, bool cliente);

// validar_emissao_compra: whether the category's VALIDAR_EMISSAO_ORDEM_COMPRA is 1 (the purchase order's
// emission date may not be later than the invoice's).
bool ValidaEmissaoCompraCategoria(const rt::Value &categoria);

// --- routines of the header's small checks (_Rotinas) ----------------------------------------------------

// SQL of Q_ContaContabil (parameters codigo_empenho, codigo_empresa): the account whose CONTA is the expense
// item, of the company or of a company of which it is a branch (MORVO_FIS.FILIAL), with POSSUI_CENTRO_CUSTO,
// POSSUI_OBJETO_CUSTO (its number of cost-object links), CODIGO_OBJETO_CUSTO and DESCRICAO (the linked
// object when there is exactly one, else Null), CODIGO_CONTA_CONTABIL and CONTA.
QString SQLContaContabilEditor();

// SQL of qryWorkflow (parameter sequencial_nota_entrada): DATA, USUARIO, SITUACAO as text ("Reprovado",
// "Aprovado", "Vistado", else "Pendente") and JUSTIFICATIVA of the invoice's approval requests, the latest
// request first.
QString SQLWorkflowEditor();

// FORMA_BAIXAR_DIVERGENCIA of the company's invoice parameters; 0 without a row or a value.
int FormaBaixarDivergencia(const rt::Value &empresa);

// ELETRONICO of the document model (MORVO_FIS.MODELO_DOCUMENTO_EFD); 0 for a blank or unknown model.
int ModeloDocumentoEletronico(const rt::Value &idModelo);

// An open instalment of an expense contract: a title (morvo_fin.titulo_pagar) of a contract, not paid
// (DATA_BAIXA Null) and linked to no invoice other than seqNota. Searched by the title's key when
// seqTitulo is set, else by contract and title number; the earliest due date first, then the highest
// number. Existe false when none is found.
struct TParcelaContrato {
    bool Existe = false;
    rt::Value SequencialTituloPagar, NumeroTitulo, DataVencimento, Valor;
};
TParcelaContrato ParcelaAbertaContrato(const rt::Value &seqTitulo, const rt::Value &contrato,
                                       const rt::Value &numeroTitulo, const rt::Value &seqNota);

// Whether the material is among the items (MORVO_MAT.ITEM_COMPRA) of the purchase orders the invoice
// delivers (MORVO_MAT.ORDEM_COMPRA_ENTREGUE); false for a blank invoice or material.
bool MaterialEmOrdensEntregues(const rt::Value &seqNota, const rt::Value &material);
