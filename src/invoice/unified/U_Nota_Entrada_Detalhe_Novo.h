#pragma once
// TF_Nota_Entrada_Detalhe_Novo: the modal header editor of one incoming invoice of the unified screen.
// It edits the list's current row (the list's Q_Nota_Entrada, its MainTable) through the record-editor
// base and shows every satellite of the invoice in tabs, each over a query of its own reopened with the
// invoice key. One instance serves every opening during the list's life: what FormShow does not reset
// survives from one invoice to the next.
//
// Files: this unit (form, datasets, create/show/close/destroy), _Abas (tab switching and the enabling
// rules), _Campos (partner, company, category, model, series and date fields), _Rotinas (account of the
// expense item, access-key enabling, contract instalment, approval workflow, order-history button).
#include "framework/C_DetailGrid2.h"

#include <QString>

namespace db {
class DataSource;
class DataSet;
class Query;
class UpdateSQL;
} // namespace db
namespace ui {
class BandedGridView;
class CheckBox;
class ComboBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBText;
class Edit;
class GridView;
class GroupBox;
class Image;
class Label;
class PageControl;
class TabSheet;
class Timer;
} // namespace ui
class TF_Nota_Entrada_Detalhe_Item_Novo;

class TF_Nota_Entrada_Detalhe_Novo : public framework::TF_DetailGrid2 {
    RT_CLASS("TF_Nota_Entrada_Detalhe_Novo", framework::TF_DetailGrid2)
  public:
    using framework::TF_DetailGrid2::TF_DetailGrid2;

    // ---------------------------------------------------------------- toolbar and popup
    ui::SpeedButton *b_conferir_nota = nullptr, *btnProtocolo = nullptr;
    ui::MenuItem *N2 = nullptr, *FecharNota1 = nullptr, *N3 = nullptr, *BaixarDivergncias1 = nullptr,
                 *ReabrirDivergncias1 = nullptr, *N4 = nullptr, *Protocolo1 = nullptr;

    // ---------------------------------------------------------------- header panel
    ui::Panel *Panel1 = nullptr;
    ui::Panel *pnTopoEsquerdo = nullptr, *pnTopoDireito = nullptr;
    // company and entry date
    ui::Label *Label5 = nullptr, *Label6 = nullptr;
    ui::DBEdit *DBEdit5 = nullptr; // CODIGO_EMPRESA
    ui::SpeedButton *b_empresa = nullptr;
    ui::DBText *DBText2 = nullptr;         // RAZAO_SOCIAL_EMPRESA
    ui::DBDateEdit *DBDateEdit1 = nullptr; // DATA_ENTRADA
    // partner
    ui::Label *Label1 = nullptr;             // "Fornecedor" / "Cliente"
    ui::DBEdit *DBEdit1 = nullptr;           // CODIGO_FORNECEDOR / CODIGO_CLIENTE
    ui::DBEdit *DBEdtCNPJPessoa = nullptr;   // CGC_FORNECEDOR / CGC_CLIENTE
    ui::Edit *edtCodTransparente = nullptr;  // placeholder "Código"
    ui::Edit *edtCNPJTransparente = nullptr; // placeholder "CNPJ"
    ui::SpeedButton *b_fornecedor = nullptr;
    ui::DBText *DBText1 = nullptr; // RAZAO_SOCIAL_FORNECEDOR / RAZAO_SOCIAL_CLIENTE
    // category
    ui::Label *Label28 = nullptr;
    ui::DBEdit *DBEdit28 = nullptr; // SEQUENCIAL_CATEGORIA_ENTRADA
    ui::SpeedButton *b_categoria = nullptr;
    ui::DBEdit *dbcategoria = nullptr; // NOME_CATEGORIA
    // access key and the tax-authority panel
    ui::Panel *Panel25 = nullptr;
    ui::Label *Label35 = nullptr;
    ui::DBEdit *DBEdit_ChaveAcessoNFe = nullptr; // CHAVE_ACESSO_NFE
    ui::Panel *PnConsultaChaveAcesso = nullptr;
    ui::SpeedButton *SBConsultaSEFAZ = nullptr, *SBSinconizaSEFAZ = nullptr;
    ui::Label *LblResultadoSefaz = nullptr;
    ui::SpeedButton *SBResultadoSefazOk = nullptr, *SBResultadoSefazErro = nullptr;
    ui::Image *imgChaveValidaSefaz = nullptr;
    // currency
    ui::Label *Label31 = nullptr;
    ui::DBEdit *DBEdit31 = nullptr; // CODIGO_INDICE
    ui::SpeedButton *b_moeda = nullptr;
    // destination state, species, series, model, emission date
    ui::Label *Label63 = nullptr;
    ui::DBLookupComboBox *DBLookupComboBox1 = nullptr; // UF_DESTINO over Q_UF
    ui::Label *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    ui::DBEdit *DBEdit2 = nullptr;              // ESPECIE
    ui::DBEdit *DBEdit3 = nullptr;              // SERIE
    ui::DBEdit *DBEdtModeloDocumento = nullptr; // CODIGO_MODELO_DOCUMENTO
    ui::DBDateEdit *dbDataEmissao = nullptr;    // DATA_EMISSAO
    // rural property
    ui::Panel *panel_propriedade = nullptr;
    ui::Label *lblPropriedade = nullptr;
    ui::DBEdit *DBEdit32 = nullptr; // ID_PROPRIEDADE_RURAL
    ui::SpeedButton *b_propriedade = nullptr;
    ui::DBText *DBText4 = nullptr; // DESC_PROPRIEDADE_RURAL
    // document number, document, complement, origin note
    ui::Label *Label9 = nullptr;
    ui::DBEdit *DBEdit4 = nullptr;  // NOTA_ENTRADA
    ui::DBEdit *DBEdit25 = nullptr; // DOCUMENTO
    ui::DBEdit *DBEdit30 = nullptr; // NUMERO_COMPLEMENTO
    ui::Label *Label29 = nullptr;   // "a"
    ui::Label *LblNFOrigem = nullptr, *LblSerieComplemento = nullptr;
    ui::DBEdit *dbNFOrigem = nullptr;    // NOTA_COMPLEMENTO
    ui::DBEdit *dbSerieOrigem = nullptr; // SERIE_COMPLEMENTO
    ui::SpeedButton *b_NF_Origem = nullptr;

    // upper right
    ui::Panel *PnRecepcao = nullptr;
    ui::Label *Label15 = nullptr;
    ui::DBEdit *DBEdit16 = nullptr; // ID_RECEPCAO_PRODUTO
    ui::SpeedButton *SpeedButton7 = nullptr;
    ui::GroupBox *grbContratoDespesas = nullptr;
    ui::DBEdit *edtContrato = nullptr, *edtParcela = nullptr;
    ui::DBDateEdit *edtDataVencimento = nullptr;
    ui::SpeedButton *btnContrato = nullptr, *btnParcela = nullptr;
    ui::DBText *txtValor = nullptr; // VALOR_TITULO
    ui::Panel *PnlContaCorrente = nullptr;
    ui::Label *Lb_ContaCorrente = nullptr;
    ui::DBEdit *DBContaCorrente = nullptr; // ID_CONTA_CORRENTE_AGENTE
    ui::SpeedButton *SbtContaCorrente = nullptr;
    ui::Panel *Pnl_FechamentoComissaEntidade = nullptr;
    ui::Label *Lb_ComissaoEntidade = nullptr;
    ui::DBEdit *DBE_ComissaoEntidade = nullptr; // ID_CONTA_CORRENTE_ENTIDADE
    ui::SpeedButton *b_comissaoentidade = nullptr;
    ui::GroupBox *gbCartaFrete = nullptr;
    ui::DBText *DBTextCartaFrete = nullptr, *DBTextCteCartaFrete = nullptr, *DBTextValorCartaFrete = nullptr;
    ui::GroupBox *GroupBox6 = nullptr; // occurrence reports
    ui::SpeedButton *SpeedButton8 = nullptr, *SpeedButton9 = nullptr;
    ui::GridView *grd_BO = nullptr;
    ui::PopupMenu *PopupMenu10 = nullptr;
    ui::MenuItem *MenuItem9 = nullptr, *MenuItem11 = nullptr;
    ui::GroupBox *GRB_RegraFinanceira = nullptr;
    ui::DBComboBox *cxDB_RegraFinanceira = nullptr; // REGRA_FINANCEIRA_DEVOLUCAO
    ui::GroupBox *groupOrdemCompraAnimais = nullptr;
    ui::SpeedButton *btnAdicionaOc = nullptr, *btnExcluiOc = nullptr;
    ui::GridView *grd_OrdCompAnimais = nullptr;
    ui::GroupBox *GroupBox1 = nullptr; // purchase orders
    ui::SpeedButton *b_add_ordem = nullptr, *b_exclui_ordem = nullptr;
    ui::GridView *grd_OrdemCompra = nullptr;
    ui::GridView *view_OC = nullptr;
    ui::Panel *panel_Solicitante = nullptr;
    ui::DBEdit *DBEdit11 = nullptr; // CODIGO_FUNCIONARIO
    ui::SpeedButton *b_solicitante = nullptr;
    ui::DBText *DBText11 = nullptr; // NOME
    ui::GroupBox *gbOrdemAbastecimento = nullptr;
    ui::SpeedButton *btnAdicionaOrdemAbastecimento = nullptr, *btnExcluiOrdemAbastecimento = nullptr;
    ui::GridView *grd_OrdemAbastecimento = nullptr;
    ui::GridView *view_OrdemAbastecimento = nullptr;
    ui::Label *Label10 = nullptr;  // "Senha"
    ui::DBText *DBText6 = nullptr; // DESCRICAO_SITUACAO
    ui::DBText *DBText7 = nullptr; // SEQUENCIAL_NOTA_ENTRADA

    // ---------------------------------------------------------------- lower header page control
    ui::Panel *pnlPageControl2 = nullptr;
    ui::PageControl *PageControl2 = nullptr;
    ui::TabSheet *tbsTransporte = nullptr, *tbsContabil = nullptr, *tbsEnergia = nullptr;
    // transport
    ui::Panel *PnlTransporte = nullptr, *Panel4 = nullptr, *Pn_ModalidadeFrete = nullptr, *Pn_ModalidadeTransporte = nullptr,
              *Panel41 = nullptr, *PnlQuantVol = nullptr;
    ui::Label *Label17 = nullptr, *Label20 = nullptr, *Label16 = nullptr, *Label18 = nullptr, *lblCidadeOrigem = nullptr,
              *lblCidadeDestino = nullptr, *lblQtdVolumes = nullptr, *lblEspVol = nullptr;
    ui::DBLookupComboBox *DBLookupComboBox2 = nullptr;   // TIPO_FRETE over Q_ModalidadeFrete
    ui::DBEdit *DBEdit17 = nullptr;                      // CODIGO_MODALIDADE_TRANSPORTE
    ui::DBEdit *DBEdit13 = nullptr;                      // SEQUENCIAL_TRANSPORTADORA
    ui::DBEdit *DBEdit14 = nullptr, *DBEdit15 = nullptr; // PLACA_VEICULO, UF_PLACA
    ui::DBEdit *DBEdit19 = nullptr, *DBEdit22 = nullptr; // origin and destination cities
    ui::DBEdit *DBEdit12 = nullptr, *DBEdit18 = nullptr; // QUANTIDADE_VOLUMES, ESPECIE_VOLUMES
    ui::DBText *DBText19 = nullptr, *DBText18 = nullptr, *DBText3 = nullptr, *DBText20 = nullptr;
    ui::SpeedButton *b_modalidade = nullptr, *b_transportadora = nullptr, *btnCidadeOrigem = nullptr, *btnCidadeDestino = nullptr;
    // accounting
    ui::Panel *PnlOBjCustoEmpenho = nullptr;
    ui::Label *L_Empenho = nullptr, *L_ObjetoCusto = nullptr;
    ui::DBEdit *DBEdit23 = nullptr, *DBEdit24 = nullptr; // CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO
    ui::SpeedButton *b_empenho = nullptr, *b_objeto_custo = nullptr;
    // energy
    ui::Panel *pnlNotaEnergiaEletrica = nullptr;
    ui::Label *lblGrupoTensao = nullptr, *lblTipoLigacao = nullptr;
    ui::DBLookupComboBox *DBLookupComboBox3 = nullptr; // CODIGO_GRUPO_TENSAO over qryGrupoTensao
    ui::DBLookupComboBox *DBLookupComboBox4 = nullptr; // CODIGO_TIPO_LIGACAO over qryTipoLigacao

    // ---------------------------------------------------------------- main page control and tabs
    ui::PageControl *PageControl1 = nullptr;
    ui::TabSheet *TabSheetItens = nullptr, *TabSheetImpostos = nullptr, *TabSheetFrete = nullptr, *TabSheetCusto = nullptr,
                 *TabSheetEquipamento = nullptr, *TabInvoice = nullptr, *tsDocumentosRelacionados = nullptr, *tabAnexos = nullptr,
                 *TabSheetConferencia = nullptr;
    // items
    ui::GroupBox *GroupBox2 = nullptr; // item search
    ui::ComboBox *cbCampoPesq = nullptr;
    ui::Edit *edtPesq = nullptr;
    ui::SpeedButton *b_MarcarTodos = nullptr, *b_DesmarcarTodos = nullptr;
    ui::Panel *Panel7 = nullptr;
    ui::SpeedButton *b_add_item = nullptr, *b_modifica_item = nullptr, *b_exclui_item = nullptr, *b_Historico_OC = nullptr;
    ui::GridView *grd_ItensEntrada = nullptr;
    ui::GridView *view_ItensEntrada = nullptr; // the items grid itself
    // taxes
    ui::GroupBox *GrIcmsIpi = nullptr, *GrOutrosImpostos = nullptr;
    ui::Panel *Panel8 = nullptr, *Panel13 = nullptr, *Panel12 = nullptr;
    ui::ComboBox *Edit1 = nullptr; // nature of operation of the taxation rows
    ui::Label *Label32 = nullptr;  // its description
    ui::SpeedButton *SpeedButton1 = nullptr, *b_gera_tributacao = nullptr;
    ui::SpeedButton *b_adiciona_tributacao = nullptr, *b_exclui_tributacao = nullptr;
    ui::SpeedButton *b_add_tributacao = nullptr, *b_modifica_tributacao = nullptr, *b_del_tributacao = nullptr;
    ui::GridView *grd_Tributacao = nullptr, *view_Tributacao = nullptr;
    ui::GridView *grd_OutrosImpostos = nullptr;
    ui::PopupMenu *PopupMenu3 = nullptr;
    ui::MenuItem *MenuItem1 = nullptr, *MenuItem3 = nullptr;
    // freight apportionment
    ui::Panel *panelFrete = nullptr;
    ui::SpeedButton *b_add_frete = nullptr, *b_exclui_frete = nullptr;
    ui::GridView *grd_FreteNota = nullptr;
    // financial
    ui::GroupBox *GrCusto = nullptr, *GrTitulo = nullptr;
    ui::Panel *pnDistribuicaoFinanceiraTopo = nullptr;
    ui::Label *Label39 = nullptr;
    ui::Edit *Edit2 = nullptr; // apportionment table
    ui::SpeedButton *SpeedButton3 = nullptr;
    ui::Panel *Panel16 = nullptr;
    ui::SpeedButton *b_AdicionaCusto = nullptr, *b_ModificaCusto = nullptr, *b_ExcluiCusto = nullptr;
    ui::GridView *grd_DistribuicaoCusto = nullptr, *view_DistribuicaoCusto = nullptr;
    ui::DBText *DBTextValorDistribuido = nullptr, *DBTextADistribuir = nullptr;
    ui::PopupMenu *PopupMenu5 = nullptr;
    ui::MenuItem *MenuItem4 = nullptr, *MenuItem6 = nullptr, *MenuItem5 = nullptr;
    ui::Panel *Panel17 = nullptr;
    ui::SpeedButton *b_add_vencimento = nullptr, *b_modifica_vencimento = nullptr, *b_exclui_vencimento = nullptr;
    ui::GridView *grd_Titulo_Pagar = nullptr, *view_Titulo_Pagar = nullptr;
    ui::PopupMenu *PopupMenu12 = nullptr;
    ui::MenuItem *Adiciona2 = nullptr, *Modifica2 = nullptr, *Exclui2 = nullptr;
    // equipment history
    ui::Panel *Panel20 = nullptr;
    ui::SpeedButton *b_add_equipamento = nullptr, *b_modifica_equipamento = nullptr, *b_exclui_equipamento = nullptr;
    ui::GridView *grd_HistoricoEquip = nullptr;
    // invoices
    ui::Panel *Panel21 = nullptr;
    ui::SpeedButton *b_add_invoice = nullptr, *b_exclui_invoice = nullptr;
    ui::GridView *grd_NotaEntradaInvoice = nullptr, *view_NotaEntradaInvoice = nullptr;
    // related documents
    ui::Panel *Panel22 = nullptr;
    ui::DBLookupComboBox *dbcomboTipo = nullptr; // TIPO_DOCUMENTOS_RELACIONADOS over Q_TipoDocRelacionados
    ui::CheckBox *checkRateioManual = nullptr;
    ui::SpeedButton *b_AdicionaDocRel = nullptr, *b_ModificaDocRel = nullptr, *b_ExcluiDocRel = nullptr;
    ui::GridView *grd_DocRelacionados = nullptr, *view_DocRelacionados = nullptr;
    // attachments
    ui::Panel *Panel26 = nullptr;
    ui::SpeedButton *B_AdicionaAnexos = nullptr, *B_ModificaAnexos = nullptr, *B_ExcluiAnexos = nullptr;
    ui::GridView *grd_Anexos = nullptr;
    // conference
    ui::PageControl *pgcConferencia = nullptr;
    ui::TabSheet *tbsDivergenciaNota = nullptr, *tbsDivergenciaCompra = nullptr, *tbsDivergenciaResolvida = nullptr;
    ui::Panel *Panel27 = nullptr;
    ui::SpeedButton *b_baixar = nullptr, *b_reabrir = nullptr, *b_EnviarAnalise = nullptr;
    ui::GridView *view_Conferencia = nullptr;
    ui::GroupBox *grpRecepcaoFisica = nullptr;
    ui::BandedGridView *view_RecepcaoFisica = nullptr;
    ui::GridView *view_RecepcaoFisicaDet = nullptr;
    ui::GridView *grd_Compra = nullptr, *grd_DivergenciaResolvida = nullptr;
    // the invoice's direct write-off, or the first row of its approval workflow (one of the two shows)
    ui::Panel *Panel36 = nullptr;
    ui::DBText *DBTextDataBaixa = nullptr, *DBTextUsuarioBaixa = nullptr, *DBTextJustificativaBaixa = nullptr;
    ui::Panel *pnlWorkflow = nullptr;
    ui::DBText *DBTextDataWorkflow = nullptr, *DBTextUsuarioWorkflow = nullptr, *DBTextSituacaoWorkflow = nullptr,
               *DBTextJustificativaWorkflow = nullptr;

    // ---------------------------------------------------------------- bottom panel
    ui::Panel *Panel2 = nullptr;
    ui::DBEdit *DBEdit7 = nullptr;  // TOTAL_PRODUTOS
    ui::DBEdit *DBEdit6 = nullptr;  // FRETE
    ui::DBEdit *DBEdit27 = nullptr; // VALOR_IPI
    ui::DBEdit *DBEdit29 = nullptr; // VALOR_SERVICO
    ui::DBEdit *DBEdit8 = nullptr;  // DESCONTOS
    ui::DBEdit *DBEdit9 = nullptr;  // DESPESAS_ACESSORIAS
    ui::DBEdit *DBEdit26 = nullptr; // SUBSTITUICAO_ICMS
    ui::DBEdit *DBEdit10 = nullptr; // VALOR_TOTAL
    ui::Panel *PnlPeso = nullptr;
    ui::DBEdit *DBEdit20 = nullptr, *DBEdit21 = nullptr; // PESO_BRUTO, PESO_LIQUIDO
    ui::DBMemo *DBMemo1 = nullptr;                       // OBSERVACOES

    ui::Timer *TimerSefaz = nullptr;

    // ---------------------------------------------------------------- datasets
    db::DataSource *DS_Nota_Entrada = nullptr; // the list's header rows (set at every opening)
    db::Query *Q_Item_Entrada = nullptr, *Q_Ordem_Compra_Entregue = nullptr, *Q_Titulo_Pagar = nullptr,
              *Q_Grid_Tributacao = nullptr, *Q_Outra_Tributacao = nullptr, *Q_Frete_Nota = nullptr,
              *Q_DistribuicaoCusto = nullptr, *Q_Total_Custo = nullptr, *Q_HistoricoEquip = nullptr,
              *Q_NotaEntradaInvoice = nullptr, *q_DocumentosRelacionados = nullptr, *Q_TipoDocRelacionados = nullptr,
              *Q_NotaEntradaAnexos = nullptr, *qryOrdCompAnimais = nullptr, *Q_OrdemAbastecimento = nullptr, *Q_BO = nullptr,
              *Q_Compra = nullptr, *Q_DivergenciaRecepcaoFisica = nullptr, *Q_DivergenciaRecepcaoFisicaDet = nullptr,
              *Q_CartaFrete = nullptr, *qryTipoLigacao = nullptr, *qryGrupoTensao = nullptr, *Q_Parametros = nullptr,
              *Q_EspecieSerie = nullptr, *Q_UF = nullptr, *Q_NumeroNFe = nullptr, *Q_ModalidadeTransporte = nullptr,
              *Q_ModalidadeFrete = nullptr, *Q_VerificaNotasReferenciadas = nullptr;
    // the account of an expense item (verifica_conta_contabil) and the invoice's approval workflow rows
    db::Query *Q_ContaContabil = nullptr, *qryWorkflow = nullptr;
    db::DataSource *DS_ContaContabil = nullptr, *DS_Workflow = nullptr;
    db::UpdateSQL *Upd_Item_Entrada = nullptr, *Upd_Ordem_Compra_Entregue = nullptr, *Upd_Titulo_Pagar = nullptr,
                  *Upd_Grid_Tributacao = nullptr, *Upd_Outra_Tributacao = nullptr, *Upd_Frete_Nota = nullptr,
                  *Upd_DistribuicaoCusto = nullptr, *Upd_HistoricoEquip = nullptr, *Upd_NotaEntradaInvoice = nullptr,
                  *Upd_DocumentosRelacionados = nullptr, *Upd_NotaEntradaAnexos = nullptr, *Upd_OrdCompAnimais = nullptr;
    db::DataSource *DS_Item_Entrada = nullptr, *DS_Ordem_Compra_Entregue = nullptr, *DS_Titulo_Pagar = nullptr,
                   *DS_Grid_Tributacao = nullptr, *DS_Outra_Tributacao = nullptr, *DS_Frete_Nota = nullptr,
                   *DS_DistribuicaoCusto = nullptr, *DS_Total_Custo = nullptr, *DS_HistoricoEquip = nullptr,
                   *DS_NotaEntradaInvoice = nullptr, *DS_DocumentosRelacionados = nullptr, *DS_TipoDocRelacionados = nullptr,
                   *DS_NotaEntradaAnexos = nullptr, *DS_OrdCompAnimais = nullptr, *DS_OrdemAbastecimento = nullptr,
                   *DS_BO = nullptr, *DS_Compra = nullptr, *DS_DivergenciaRecepcaoFisica = nullptr,
                   *DS_DivergenciaRecepcaoFisicaDet = nullptr, *DS_CartaFrete = nullptr, *DS_TipoLigacao = nullptr,
                   *DS_GrupoTensao = nullptr, *DS_UF = nullptr, *DS_ModalidadeFrete = nullptr;

    // ---------------------------------------------------------------- editor state
    bool V_Carrega_CPF_CNPJ = false;
    unsigned char GERAR_ITEM_ENTRADA = 0;
    int auxT = 0;
    int v_credito_icms_ativo_permanente = 0;
    bool nao_gravou_detalhe = false;
    int v_larguracoluna = 193;
    QString vCGCFornecedorold;
    double codigo_fornecedor_pesquisa_lupa = 0;
    double v_codigo_fornecedor_old = 0, v_codigo_cliente_old = 0;
    double v_sequencial_categoria_entrada_old = 0;
    QString v_codigo_modelo_documento_old;
    int quebraPeso = 0, utilizaQuantidadeCaixa = 0, vNFE_Produtor_Rural = 0, utiliza_registroc100 = 0,
        vObrigatorioTituloPagar = 0, vRealizaApontamentoRetornoNotaRemessa = 0;
    int obriga_ordem_compra = 0, contrato_despesa = 0, solicita_boletim_ocorrencia = 0, exige_ordem_abastecimento = 0;
    bool valida_comissao = false, valida_comissao_compra = false, valida_fechamento_frete_compra = false;
    bool valida_ordem_compra_animais = false;
    int utiliza_workflow = 0;
    int plano_contas_unificado = 0;
    double numero_antigo = 0;
    double new_total_produtos = 0, old_total_produtos = 0, new_descontos = 0, old_descontos = 0, new_despesas_acessorias = 0,
           old_despesas_acessorias = 0;
    bool encontrouDivergencia = false;
    QString Tipo_Operacao, EnviaWebHooks;
    QString Usuario, Log_Morvo;
    rt::Value valor_total_invoice;
    // set by the category exit
    bool v_atualiza_boletim = false;
    int NFE_transferenciaICMS = 0, NFeEstorno = 0, vInformarQtdeAuxMovEstoque = 0, FsolicitarBoletimOcorrencia = 0, Estoque = 0;
    bool v_nf_importacao_cat108 = false;
    // items query opening
    bool vSelecao = false;
    // access-key state
    QString ErroChaveAcessoSefaz = QStringLiteral("N"), v_ChaveAcessoNfe;
    int vContadorSincronizacao = 0;
    // the last partner control left (DBEdit1 or DBEdtCNPJPessoa)
    ui::Control *ctrl = nullptr;
    // the payables list's reading of the editor
    QString flag, InsereDataVencimentoTitulo;
    // set by the imports
    double SequenceNotaEntradaImportacao = 0;

    // ---------------------------------------------------------------- public operations
    void ativaDesativaTela(bool status);
    void habilitaDesabilitaCampos();
    void exibePageControlInferior();
    void HabilitaTelaAnalise(bool habilita);
    void ConfiguraAbaTransporte();
    void BloqueiaCamposTransporte();
    void LiberaCamposTransporte();
    void ConfiguraAbaEnergia();
    void ExibeConsultaChaveSefaz();
    void ExibePlacaVeiculo(bool visivel);
    void HabilitaFornecedorOuCliente(int Devolucao);
    // Whether the partner controls address the customer (return invoices).
    bool ModoCliente() const;
    // Opens Q_ContaContabil for the expense item and the header's company, puts the header in edit and
    // fills or clears its cost object and locks or frees the cost-object field by the account found.
    void verifica_conta_contabil(const rt::Value &codigoEmpenho);
    // Conference panels and the editor's locking from the company's write-off mode and workflow row.
    void verificaWorkflow();
    // b_Historico_OC shows only when the current item's material is among the items of the invoice's
    // delivered purchase orders.
    void AtualizaBotaoHistoricoOC();
    // Stand-ins of routines of the tabs still to come, with the behaviour the frame relies on.
    bool PossuiBoletimPedidoCartao();
    bool UtilizaNovaDevolucaoFinanceira();
    // The access-key edit is enabled (white) for an electronic document model the invoice does not print.
    void ExibeChaveAcesso();
    // Instalment check of an expense contract (states "A" and "D" only).
    void edtParcelaExit(rt::Component *sender);
    void controlaBotoesTitulosPagar();
    void AtualizaTributacao();
    bool existemItensCompostos();
    void VerificaPropriedadeCliente();
    void VerificaPropriedadeFornecedor();
    void DBEdit_ChaveAcessoNFeExit(rt::Component *sender);
    void DBEdit13Exit(rt::Component *sender);
    void DBEdit17Exit(rt::Component *sender);
    void Edit1Exit(rt::Component *sender);
    void b_add_ordemClick(rt::Component *sender);
    void b_exclui_ordemClick(rt::Component *sender);
    void btnAdicionaOcClick(rt::Component *sender);
    void btnExcluiOcClick(rt::Component *sender);
    // The sum of the invoices tab's values, as its footer shows it; an error when it passes the total.
    void view_NotaEntradaInvoiceSummary();

    // ---------------------------------------------------------------- lifecycle
    void FormCreate(rt::Component *sender) override;
    void FormShow(rt::Component *sender) override;
    void FormClose(rt::Component *sender, ui::CloseAction &action) override;
    void FormDestroy(rt::Component *sender);
    void PageControl1Change(rt::Component *sender);

    // ---------------------------------------------------------------- partner and company fields (_Campos)
    void b_fornecedorClick(rt::Component *sender);
    void DBEdit1Enter(rt::Component *sender);
    void DBEdit1Change(rt::Component *sender);
    void DBEdit1KeyDown(rt::Component *sender, int &key, Qt::KeyboardModifiers shift);
    void DBEdit1Exit(rt::Component *sender);
    void DBEdtCNPJPessoaExit(rt::Component *sender);
    void edtCodTransparenteEnter(rt::Component *sender);
    void edtCNPJTransparenteEnter(rt::Component *sender);
    void edtCodTransparenteExit(rt::Component *sender);
    void b_empresaClick(rt::Component *sender);
    void DBEdit5Exit(rt::Component *sender);
    void DBEdit5KeyDown(rt::Component *sender, int &key, Qt::KeyboardModifiers shift);
    void CarregaFornecedor();
    void CarregaCliente();
    // The supplier chosen among those of the CNPJ; all three Null when the choice is cancelled.
    void EscolheFornecedorPorCnpj(const QString &cnpj, rt::Value &codigo, rt::Value &uf, rt::Value &razaoSocial);
    void VerificaTransportadoraParceiro();
    void VerificaPropriedadeParceiro();
    // ---------------------------------------------------------------- category, model, series, dates (_Campos)
    void DBEdit28Exit(rt::Component *sender);
    void b_categoriaClick(rt::Component *sender);
    void DBEdit28KeyDown(rt::Component *sender, int &key, Qt::KeyboardModifiers shift);
    void DBEdtModeloDocumentoExit(rt::Component *sender);
    void Q_EspecieSerieBeforeOpen(db::DataSet &dataSet);
    void DBEdit3Exit(rt::Component *sender);
    void DBDateEdit1Enter(rt::Component *sender);
    void dbDataEmissaoEnter(rt::Component *sender);
    void DBDateEdit1Exit(rt::Component *sender);
    void DBDateEdit1PropertiesCloseUp(rt::Component *sender);
    // Placeholders in front of the partner edits while both are empty and unfocused.
    void ExibeCamposFornecedor();
    void ExibePropriedadeRural(bool visivel);

  protected:
    void CreateComponents() override;

  private:
    void CriaBarraEPopup();
    void CriaCabecalho();
    void CriaTopoEsquerdo();
    void CriaTopoDireito();
    void CriaPaginasInferiores();
    void CriaAbas();
    void CriaRodape();
    void CriaDatasets();
    void LigaDatasets();
    // Reopens a satellite query with the invoice key (and its other parameters as they stand).
    void ReabreComChave(db::Query *q);
    // The header's current value of a column (Null when absent).
    rt::Value Cabecalho(const QString &campo) const;
    void DefineCabecalho(const QString &campo, const rt::Value &valor);
    QString Situacao() const;
    bool CabecalhoEditando() const;
    bool CabecalhoInserindo() const;
    void LeSwitchesCategoria();
    void DefineBotoesOrdem(bool ligaHandlers);
    // Controls and datasets of the routines unit (_Rotinas).
    void CriaRotinas();
    void TravaPorWorkflow();
    void LiberaPorWorkflow();
};

extern rt::ComponentRef<TF_Nota_Entrada_Detalhe_Novo> F_Nota_Entrada_Detalhe_Novo;
