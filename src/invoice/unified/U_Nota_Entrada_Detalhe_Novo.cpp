// Header editor: the form (regions, tabs, datasets) and its create, show, close and destroy.
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"

#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_Global_Form.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Campos.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_SQL.h"
#include "invoice/unified/U_Nota_Entrada_Novo.h"
#include "invoice/unified_items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/GridView.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

// Global reference to the header editor; FormShow and FormClose reach the list screen through
// owner(), not through this reference.
rt::ComponentRef<TF_Nota_Entrada_Detalhe_Novo> F_Nota_Entrada_Detalhe_Novo;

namespace {

// Builds the controls of one container with the form as owner.
struct Montador {
    // Owner of every control made through this helper, so the form frees them with itself and
    // components() finds them in LigaDatasets.
    TF_Nota_Entrada_Detalhe_Novo *form;

    // Creates a control of type T owned by the form and parented to pai, then sets its bounds. The
    // name is set only when nome is non-empty, so the unnamed labels made with "" in
    // CriaTopoDireito, CriaRodape and CriaAbas keep no name.
    template <class T> T *cria(QWidget *pai, const char *nome, int x, int y, int w, int h)
    {
        auto *c = new T(form, pai);
        if (nome && *nome) c->setName(QString::fromLatin1(nome));
        c->SetBounds(x, y, w, h);
        return c;
    }
    // A panel with no outer bevel and the given alignment. Aligned panels let the framework size
    // them, so x, y, w and h are only the starting geometry.
    ui::Panel *painel(QWidget *pai, const char *nome, ui::Align a, int x, int y, int w, int h)
    {
        auto *p = cria<ui::Panel>(pai, nome, x, y, w, h);
        p->SetBevelOuter(ui::BevelCut::None);
        p->SetAlign(a);
        return p;
    }
    // Labels start 10 by 14 pixels. The caption is read as UTF-8 so accented captions such as
    // "Espécie" show correctly.
    ui::Label *rotulo(QWidget *pai, const char *nome, const char *caption, int x, int y)
    {
        auto *l = cria<ui::Label>(pai, nome, x, y, 10, 14);
        l->SetCaption(QString::fromUtf8(caption));
        return l;
    }
    // Data-bound edit, 21 pixels high. It gets no data source here; LigaDatasets later binds it to
    // DS_Nota_Entrada because it has a data field and no source.
    ui::DBEdit *edit(QWidget *pai, const char *nome, const char *campo, int x, int y, int w)
    {
        auto *e = cria<ui::DBEdit>(pai, nome, x, y, w, 21);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    }
    // Read-only text bound to a field. Like edit, it gets its data source later unless a caller
    // sets one first.
    ui::DBText *texto(QWidget *pai, const char *nome, const char *campo, int x, int y, int w)
    {
        auto *t = cria<ui::DBText>(pai, nome, x, y, w, 17);
        t->SetDataField(QString::fromLatin1(campo));
        // Auto-size is switched off and the bounds are set again, so the text keeps the given
        // width and 17-pixel height whatever its content.
        t->SetAutoSize(false);
        t->SetBounds(x, y, w, 17);
        return t;
    }
    // Speed button, 22 pixels high. The defaults give the 22-pixel-wide "..." lookup button placed
    // beside most code edits.
    ui::SpeedButton *botao(QWidget *pai, const char *nome, int x, int y, const char *caption = "...", int w = 22)
    {
        auto *b = cria<ui::SpeedButton>(pai, nome, x, y, w, 22);
        b->SetCaption(QString::fromUtf8(caption));
        return b;
    }
    ui::GroupBox *grupo(QWidget *pai, const char *nome, const char *caption, ui::Align a, int x, int y, int w, int h)
    {
        auto *g = cria<ui::GroupBox>(pai, nome, x, y, w, h);
        g->SetCaption(QString::fromUtf8(caption));
        g->SetAlign(a);
        return g;
    }
    // Data-bound date edit, 21 pixels high and 100 pixels wide by default.
    ui::DBDateEdit *data(QWidget *pai, const char *nome, const char *campo, int x, int y, int w = 100)
    {
        auto *d = cria<ui::DBDateEdit>(pai, nome, x, y, w, 21);
        d->SetDataField(QString::fromLatin1(campo));
        return d;
    }
    // A grid over a data source with its columns: field name, caption, width.
    ui::GridView *grade(QWidget *pai, const char *nome, const char *prefixoColunas, db::DataSource *ds,
                        std::initializer_list<std::tuple<const char *, const char *, int>> colunas)
    {
        // The grid fills its parent, and editing is turned off, so its rows are changed only
        // through the buttons and menus beside it.
        auto *g = cria<ui::GridView>(pai, nome, 0, 0, 400, 150);
        g->SetAlign(ui::Align::Client);
        g->SetEditing(false);
        for (const auto &[campo, caption, largura] : colunas) {
            // Each column is named prefix plus field, for example "view_ItensEntrada" plus
            // "QUANTIDADE" gives "view_ItensEntradaQUANTIDADE". ColumnByName calls elsewhere rely
            // on this exact form.
            ui::GridColumn *c = g->CreateColumn(QString::fromLatin1(prefixoColunas) + QString::fromLatin1(campo));
            c->SetFieldName(QString::fromLatin1(campo));
            c->SetCaption(QString::fromUtf8(caption));
            c->SetWidth(largura);
        }
        // The data source is attached only after all columns exist.
        g->SetDataSource(ds);
        return g;
    }
};

} // namespace

// The order matters. The datasets come first because CriaTopoDireito and CriaAbas hand DS_
// pointers to their grids. LigaDatasets runs after every control exists, so its final loop reaches
// all of them. Field events are bound last.
void TF_Nota_Entrada_Detalhe_Novo::CreateComponents()
{
    // Runs before the Cria steps, which add buttons to ToolBar1 and items to PopupMenu1.
    framework::TF_DetailGrid2::CreateComponents();
    setName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    SetClientWidth(1280);
    SetClientHeight(820);
    CriaDatasets();
    CriaBarraEPopup();
    CriaCabecalho();
    CriaPaginasInferiores();
    CriaRodape();
    CriaAbas();
    CriaRotinas();
    LigaDatasets();
    // Timer owned by the form. It ticks every 6000 ms, which is 6 seconds, and starts disabled;
    // FormClose disables it again.
    TimerSefaz = new ui::Timer(this);
    TimerSefaz->setName(QStringLiteral("TimerSefaz"));
    TimerSefaz->SetInterval(6000);
    TimerSefaz->SetEnabled(false);
    OnDestroy.bind(this, &TF_Nota_Entrada_Detalhe_Novo::FormDestroy);
    LigaEventosCampos(*this);
}

void TF_Nota_Entrada_Detalhe_Novo::CriaBarraEPopup()
{
    // Toolbar buttons, 90 and 76 pixels wide and 26 high. The popup items below forward their
    // clicks to these buttons.
    b_conferir_nota = framework::CriaBotao(this, ToolBar1, QStringLiteral("b_conferir_nota"), QStringLiteral("&Fechar Nota"),
                                           QStringLiteral("Fecha/Reabre a Nota"), 90, 26);
    btnProtocolo = framework::CriaBotao(this, ToolBar1, QStringLiteral("btnProtocolo"), QStringLiteral("Protocolo"),
                                        QStringLiteral("Protocolo"), 76, 26);
    // Creates one PopupMenu1 item and stores it through the reference, so each call fills the
    // named member.
    auto item = [this](ui::MenuItem *&m, const char *nome, const char *caption) {
        m = framework::CriaItem(this, PopupMenu1, QString::fromLatin1(nome), QString::fromUtf8(caption));
    };
    // The items captioned "-" (N2, N3 and N4) sit between the groups of real items.
    item(N2, "N2", "-");
    item(FecharNota1, "FecharNota1", "Fechar Nota");
    item(N3, "N3", "-");
    item(BaixarDivergncias1, "BaixarDivergncias1", "Baixar Divergências");
    item(ReabrirDivergncias1, "ReabrirDivergncias1", "Reabrir Divergências");
    item(N4, "N4", "-");
    item(Protocolo1, "Protocolo1", "Protocolo");
    // Both popup items only click their toolbar buttons. The menu and the toolbar therefore run
    // the same handler, and the menu gets whatever the button's handler does.
    FecharNota1->OnClick.set([this](rt::Component *) { b_conferir_nota->Click(); });
    Protocolo1->OnClick.set([this](rt::Component *) { btnProtocolo->Click(); });
}

void TF_Nota_Entrada_Detalhe_Novo::CriaCabecalho()
{
    Montador m{this};
    // The header strip starts at y 40 and is 220 pixels high. It ends at y 260, where
    // CriaPaginasInferiores starts its panel.
    Panel1 = m.painel(this, "Panel1", ui::Align::Top, 0, 40, 1280, 220);
    // The left half is 800 pixels fixed. The right half takes the rest of Panel1, which is 480
    // pixels at the starting width of 1280.
    pnTopoEsquerdo = m.painel(Panel1, "pnTopoEsquerdo", ui::Align::Left, 0, 0, 800, 220);
    pnTopoDireito = m.painel(Panel1, "pnTopoDireito", ui::Align::Client, 800, 0, 480, 220);
    CriaTopoEsquerdo();
    CriaTopoDireito();
}

void TF_Nota_Entrada_Detalhe_Novo::CriaTopoEsquerdo()
{
    Montador m{this};
    QWidget *p = pnTopoEsquerdo;
    // line 1: company and entry date
    Label5 = m.rotulo(p, "Label5", "Empresa", 8, 4);
    DBEdit5 = m.edit(p, "DBEdit5", "CODIGO_EMPRESA", 8, 20, 50);
    b_empresa = m.botao(p, "b_empresa", 60, 19);
    DBText2 = m.texto(p, "DBText2", "RAZAO_SOCIAL_EMPRESA", 86, 22, 420);
    Label6 = m.rotulo(p, "Label6", "Data Entrada", 520, 4);
    DBDateEdit1 = m.data(p, "DBDateEdit1", "DATA_ENTRADA", 520, 20, 110);
    Label7 = m.rotulo(p, "Label7", "Data Emissão", 640, 4);
    dbDataEmissao = m.data(p, "dbDataEmissao", "DATA_EMISSAO", 640, 20, 110);
    // line 2: partner
    Label1 = m.rotulo(p, "Label1", "Fornecedor", 8, 46);
    DBEdit1 = m.edit(p, "DBEdit1", "CODIGO_FORNECEDOR", 8, 62, 70);
    // Plain edit with exactly the bounds of DBEdit1 and the text "Código". The CNPJ pair below
    // repeats the same overlay on DBEdtCNPJPessoa.
    edtCodTransparente = m.cria<ui::Edit>(p, "edtCodTransparente", 8, 62, 70, 21);
    edtCodTransparente->SetText(QStringLiteral("Código"));
    DBEdtCNPJPessoa = m.edit(p, "DBEdtCNPJPessoa", "CGC_FORNECEDOR", 80, 62, 130);
    edtCNPJTransparente = m.cria<ui::Edit>(p, "edtCNPJTransparente", 80, 62, 130, 21);
    edtCNPJTransparente->SetText(QStringLiteral("CNPJ"));
    // Gray text marks the two overlay edits as hints rather than data.
    for (ui::Edit *e : {edtCodTransparente, edtCNPJTransparente})
        e->SetFontColor(ui::clGray);
    b_fornecedor = m.botao(p, "b_fornecedor", 212, 61);
    DBText1 = m.texto(p, "DBText1", "RAZAO_SOCIAL_FORNECEDOR", 238, 64, 270);
    // category
    Label28 = m.rotulo(p, "Label28", "Categoria", 520, 46);
    DBEdit28 = m.edit(p, "DBEdit28", "SEQUENCIAL_CATEGORIA_ENTRADA", 520, 62, 50);
    b_categoria = m.botao(p, "b_categoria", 572, 61);
    // Shows the category name next to the code. It is made read-only, skipped by Tab and painted
    // in the menu colour, so only the code edit and the button change the category.
    dbcategoria = m.edit(p, "dbcategoria", "NOME_CATEGORIA", 596, 62, 200);
    dbcategoria->SetReadOnly(true);
    dbcategoria->SetTabStop(false);
    dbcategoria->SetColor(ui::clMenu);
    // line 3: model, species, series, number, document, complement, origin note
    Label8 = m.rotulo(p, "Label8", "Mod.", 8, 88);
    DBEdtModeloDocumento = m.edit(p, "DBEdtModeloDocumento", "CODIGO_MODELO_DOCUMENTO", 8, 104, 40);
    Label2 = m.rotulo(p, "Label2", "Espécie", 52, 88);
    DBEdit2 = m.edit(p, "DBEdit2", "ESPECIE", 52, 104, 50);
    Label3 = m.rotulo(p, "Label3", "Série", 106, 88);
    DBEdit3 = m.edit(p, "DBEdit3", "SERIE", 106, 104, 40);
    Label9 = m.rotulo(p, "Label9", "Número", 164, 88);
    DBEdit4 = m.edit(p, "DBEdit4", "NOTA_ENTRADA", 164, 104, 70);
    DBEdit25 = m.edit(p, "DBEdit25", "DOCUMENTO", 240, 104, 70);
    // The "a" label stands between DOCUMENTO and NUMERO_COMPLEMENTO. FormShow shows, hides and
    // moves these three by system parameter.
    Label29 = m.rotulo(p, "Label29", "a", 308, 107);
    DBEdit30 = m.edit(p, "DBEdit30", "NUMERO_COMPLEMENTO", 316, 104, 70);
    LblNFOrigem = m.rotulo(p, "LblNFOrigem", "NF Origem", 400, 88);
    dbNFOrigem = m.edit(p, "dbNFOrigem", "NOTA_COMPLEMENTO", 400, 104, 70);
    b_NF_Origem = m.botao(p, "b_NF_Origem", 472, 103);
    LblSerieComplemento = m.rotulo(p, "LblSerieComplemento", "Série", 498, 88);
    dbSerieOrigem = m.edit(p, "dbSerieOrigem", "SERIE_COMPLEMENTO", 498, 104, 40);
    // currency and destination state
    Label31 = m.rotulo(p, "Label31", "Moeda", 560, 88);
    DBEdit31 = m.edit(p, "DBEdit31", "CODIGO_INDICE", 560, 104, 40);
    b_moeda = m.botao(p, "b_moeda", 602, 103);
    Label63 = m.rotulo(p, "Label63", "UF Destino", 640, 88);
    // Its data field is set here; LigaDatasets gives it the DS_UF list, keyed and shown by UF.
    DBLookupComboBox1 = m.cria<ui::DBLookupComboBox>(p, "DBLookupComboBox1", 640, 104, 70, 21);
    DBLookupComboBox1->SetDataField(QStringLiteral("UF_DESTINO"));
    // line 4: access key with the tax-authority panel
    Panel25 = m.painel(p, "Panel25", ui::Align::None, 0, 128, 800, 46);
    Label35 = m.rotulo(Panel25, "Label35", "Chave de Acesso", 8, 2);
    DBEdit_ChaveAcessoNFe = m.edit(Panel25, "DBEdit_ChaveAcessoNFe", "CHAVE_ACESSO_NFE", 8, 18, 330);
    // 18-by-18 image beside the access key, placed just right of the 330-pixel edit.
    imgChaveValidaSefaz = m.cria<ui::Image>(Panel25, "imgChaveValidaSefaz", 342, 20, 18, 18);
    PnConsultaChaveAcesso = m.painel(Panel25, "PnConsultaChaveAcesso", ui::Align::None, 364, 14, 430, 30);
    // Tax-authority buttons inside PnConsultaChaveAcesso. FormShow disables the query and sync
    // buttons and hides both result buttons.
    SBConsultaSEFAZ = m.botao(PnConsultaChaveAcesso, "SBConsultaSEFAZ", 2, 4, "Consultar SEFAZ", 110);
    SBSinconizaSEFAZ = m.botao(PnConsultaChaveAcesso, "SBSinconizaSEFAZ", 114, 4, "Sincronizar", 80);
    // The OK and error result buttons share the same position, 198,4. FormShow hides both, so at
    // most what later code shows is visible there.
    SBResultadoSefazOk = m.botao(PnConsultaChaveAcesso, "SBResultadoSefazOk", 198, 4, "OK", 30);
    SBResultadoSefazErro = m.botao(PnConsultaChaveAcesso, "SBResultadoSefazErro", 198, 4, "!", 30);
    // Empty caption. FormCreate clears it again, and it gets text only from the tax-authority
    // routines.
    LblResultadoSefaz = m.rotulo(PnConsultaChaveAcesso, "LblResultadoSefaz", "", 232, 8);
    // line 5: rural property
    panel_propriedade = m.painel(p, "panel_propriedade", ui::Align::None, 0, 176, 520, 42);
    lblPropriedade = m.rotulo(panel_propriedade, "lblPropriedade", "Propriedade Rural", 8, 0);
    DBEdit32 = m.edit(panel_propriedade, "DBEdit32", "ID_PROPRIEDADE_RURAL", 8, 16, 70);
    b_propriedade = m.botao(panel_propriedade, "b_propriedade", 80, 15);
    // Rural property description, filled from DESC_PROPRIEDADE_RURAL on the header row.
    DBText4 = m.texto(panel_propriedade, "DBText4", "DESC_PROPRIEDADE_RURAL", 106, 18, 400);
}

void TF_Nota_Entrada_Detalhe_Novo::CriaTopoDireito()
{
    Montador m{this};
    QWidget *p = pnTopoDireito;
    // state and ticket at the bottom of the column
    auto *pnSituacao = m.painel(p, "pnSituacao", ui::Align::Bottom, 0, 190, 480, 30);
    // Situation description and ticket number are shown in bold. They read DESCRICAO_SITUACAO and
    // SEQUENCIAL_NOTA_ENTRADA from the header.
    DBText6 = m.texto(pnSituacao, "DBText6", "DESCRICAO_SITUACAO", 8, 6, 260);
    DBText6->SetFontStyle(ui::fsBold);
    Label10 = m.rotulo(pnSituacao, "Label10", "Senha", 280, 6);
    DBText7 = m.texto(pnSituacao, "DBText7", "SEQUENCIAL_NOTA_ENTRADA", 330, 6, 120);
    DBText7->SetFontStyle(ui::fsBold);

    // The top-aligned panels stack in creation order: reception, expense contract, commission,
    // entity closing and freight letter.
    PnRecepcao = m.painel(p, "PnRecepcao", ui::Align::Top, 0, 0, 480, 26);
    Label15 = m.rotulo(PnRecepcao, "Label15", "Recepção", 8, 5);
    DBEdit16 = m.edit(PnRecepcao, "DBEdit16", "ID_RECEPCAO_PRODUTO", 80, 2, 80);
    SpeedButton7 = m.botao(PnRecepcao, "SpeedButton7", 162, 1);

    grbContratoDespesas = m.grupo(p, "grbContratoDespesas", "Contrato Despesas", ui::Align::Top, 0, 26, 480, 64);
    // Unnamed label, since cria skips setName for "". Only the edits and buttons of this group get
    // members.
    m.rotulo(grbContratoDespesas, "", "Contrato", 8, 16);
    edtContrato = m.edit(grbContratoDespesas, "edtContrato", "ID_CONTRATO", 8, 32, 70);
    btnContrato = m.botao(grbContratoDespesas, "btnContrato", 80, 31);
    m.rotulo(grbContratoDespesas, "", "Parcela", 110, 16);
    edtParcela = m.edit(grbContratoDespesas, "edtParcela", "NUMERO_TITULO", 110, 32, 90);
    btnParcela = m.botao(grbContratoDespesas, "btnParcela", 202, 31);
    m.rotulo(grbContratoDespesas, "", "Vencimento", 232, 16);
    edtDataVencimento = m.data(grbContratoDespesas, "edtDataVencimento", "VENCIMENTO_PARCELA", 232, 32);

    PnlContaCorrente = m.painel(p, "PnlContaCorrente", ui::Align::Top, 0, 90, 480, 26);
    Lb_ContaCorrente = m.rotulo(PnlContaCorrente, "Lb_ContaCorrente", "Fechamento Comissão Venda", 8, 5);
    DBContaCorrente = m.edit(PnlContaCorrente, "DBContaCorrente", "ID_CONTA_CORRENTE_AGENTE", 180, 2, 80);
    SbtContaCorrente = m.botao(PnlContaCorrente, "SbtContaCorrente", 262, 1);
    Pnl_FechamentoComissaEntidade = m.painel(p, "Pnl_FechamentoComissaEntidade", ui::Align::Top, 0, 116, 480, 26);
    Lb_ComissaoEntidade = m.rotulo(Pnl_FechamentoComissaEntidade, "Lb_ComissaoEntidade", "Fechamento Frete Compra", 8, 5);
    DBE_ComissaoEntidade =
        m.edit(Pnl_FechamentoComissaEntidade, "DBE_ComissaoEntidade", "ID_CONTA_CORRENTE_ENTIDADE", 180, 2, 80);
    b_comissaoentidade = m.botao(Pnl_FechamentoComissaEntidade, "b_comissaoentidade", 262, 1);

    gbCartaFrete = m.grupo(p, "gbCartaFrete", "Carta Frete", ui::Align::Top, 0, 142, 480, 44);
    DBTextCartaFrete = m.texto(gbCartaFrete, "DBTextCartaFrete", "NUMERO_CARTA_FRETE", 8, 20, 120);
    DBTextCteCartaFrete = m.texto(gbCartaFrete, "DBTextCteCartaFrete", "NUMERO_CTE", 140, 20, 120);
    DBTextValorCartaFrete = m.texto(gbCartaFrete, "DBTextValorCartaFrete", "VALOR_CARTA_FRETE", 270, 20, 120);

    // GroupBox6, groupOrdemCompraAnimais, GroupBox1 and gbOrdemAbastecimento are all
    // Client-aligned in pnTopoDireito. They compete for the same space left between the top panels
    // and the bottom ones.
    GroupBox6 = m.grupo(p, "GroupBox6", "Boletim Ocorrência", ui::Align::Client, 0, 0, 480, 100);
    // Left strip 28 pixels wide holding the "+" and "-" buttons at y 4 and 28. The order-purchase
    // groups below repeat this layout.
    auto *pnBO = m.painel(GroupBox6, "pnBO", ui::Align::Left, 0, 0, 28, 80);
    SpeedButton8 = m.botao(pnBO, "SpeedButton8", 3, 4, "+");
    SpeedButton9 = m.botao(pnBO, "SpeedButton9", 3, 28, "-");
    // Columns come out named view_BO plus the field, for example view_BOID_BOLETIM_OCORRENCIA_DEV.
    grd_BO = m.grade(GroupBox6, "grd_BO", "view_BO", DS_BO,
                     {{"ID_BOLETIM_OCORRENCIA_DEV", "B.O.", 70}, {"NF", "NF Saída", 80}, {"DATA", "Data", 80}});
    // Right-click menu of the occurrence grid, with Adiciona and Exclui items.
    PopupMenu10 = new ui::PopupMenu(this);
    PopupMenu10->setName(QStringLiteral("PopupMenu10"));
    MenuItem9 = framework::CriaItem(this, PopupMenu10, QStringLiteral("MenuItem9"), QStringLiteral("Adiciona"));
    MenuItem11 = framework::CriaItem(this, PopupMenu10, QStringLiteral("MenuItem11"), QStringLiteral("Exclui"));
    grd_BO->SetPopupMenu(PopupMenu10);
    // Bottom-aligned, so it takes its 44 pixels before the Client groups share what remains. Step
    // 31 of FormShow decides whether its combo can be used.
    GRB_RegraFinanceira = m.grupo(p, "GRB_RegraFinanceira", "Regra Financeira", ui::Align::Bottom, 0, 0, 480, 44);
    cxDB_RegraFinanceira = m.cria<ui::DBComboBox>(GRB_RegraFinanceira, "cxDB_RegraFinanceira", 8, 16, 250, 21);
    cxDB_RegraFinanceira->SetDataField(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"));

    groupOrdemCompraAnimais = m.grupo(p, "groupOrdemCompraAnimais", "Ordem Compra Animais", ui::Align::Client, 0, 0, 480, 100);
    auto *pnOCA = m.painel(groupOrdemCompraAnimais, "pnOCA", ui::Align::Left, 0, 0, 28, 80);
    btnAdicionaOc = m.botao(pnOCA, "btnAdicionaOc", 3, 4, "+");
    btnExcluiOc = m.botao(pnOCA, "btnExcluiOc", 3, 28, "-");
    grd_OrdCompAnimais =
        m.grade(groupOrdemCompraAnimais, "grd_OrdCompAnimais", "view_OrdCompAnimais", DS_OrdCompAnimais,
                {{"ID_ORDEM_COMPRA_GADO", "Ordem", 70}, {"PECUARISTA", "Pecuarista", 180}, {"VALOR_TOTAL", "Valor", 80}});

    GroupBox1 = m.grupo(p, "GroupBox1", "Ordem Compra", ui::Align::Client, 0, 0, 480, 100);
    // Requester row inside the purchase-order group. FormShow step 22 shows it only with workflow
    // on and neither purchase-order nor expense-contract switch set.
    panel_Solicitante = m.painel(GroupBox1, "panel_Solicitante", ui::Align::Top, 0, 0, 470, 26);
    m.rotulo(panel_Solicitante, "", "Solicitante", 8, 5);
    DBEdit11 = m.edit(panel_Solicitante, "DBEdit11", "CODIGO_FUNCIONARIO", 80, 2, 60);
    b_solicitante = m.botao(panel_Solicitante, "b_solicitante", 142, 1);
    DBText11 = m.texto(panel_Solicitante, "DBText11", "NOME", 168, 5, 290);
    auto *pnOC = m.painel(GroupBox1, "pnOC", ui::Align::Left, 0, 0, 28, 80);
    b_add_ordem = m.botao(pnOC, "b_add_ordem", 3, 4, "+");
    b_exclui_ordem = m.botao(pnOC, "b_exclui_ordem", 3, 28, "-");
    grd_OrdemCompra =
        m.grade(GroupBox1, "grd_OrdemCompra", "view_OC", DS_Ordem_Compra_Entregue,
                {{"ANO_ORDEM_COMPRA", "Ano", 45}, {"NUMERO_ORDEM_COMPRA", "Ordem", 70}, {"PRAZO_PAGAMENTO", "Pagamento", 200}});
    // view_OC is the same object as grd_OrdemCompra, kept under a second member.
    view_OC = grd_OrdemCompra;

    gbOrdemAbastecimento = m.grupo(p, "gbOrdemAbastecimento", "Ordem Abastecimento", ui::Align::Client, 0, 0, 480, 100);
    auto *pnOA = m.painel(gbOrdemAbastecimento, "pnOA", ui::Align::Left, 0, 0, 28, 80);
    btnAdicionaOrdemAbastecimento = m.botao(pnOA, "btnAdicionaOrdemAbastecimento", 3, 4, "+");
    btnExcluiOrdemAbastecimento = m.botao(pnOA, "btnExcluiOrdemAbastecimento", 3, 28, "-");
    grd_OrdemAbastecimento =
        m.grade(gbOrdemAbastecimento, "grd_OrdemAbastecimento", "view_OrdemAbastecimento", DS_OrdemAbastecimento,
                {{"CODIGO_ORDEM_ABASTECIMENTO", "Ordem", 70}, {"ID_CTE_VIAGEM", "Viagem", 70}, {"DATA_EMISSAO", "Emissão", 80}});
    view_OrdemAbastecimento = grd_OrdemAbastecimento;
}

void TF_Nota_Entrada_Detalhe_Novo::CriaPaginasInferiores()
{
    Montador m{this};
    // Panel of 92 pixels at y 260, right under the header. PageControl1 starts at 260 + 92 = 352.
    pnlPageControl2 = m.painel(this, "pnlPageControl2", ui::Align::Top, 0, 260, 1280, 92);
    PageControl2 = m.cria<ui::PageControl>(pnlPageControl2, "PageControl2", 0, 0, 1280, 92);
    PageControl2->SetAlign(ui::Align::Client);
    // Creates a tab page in PageControl2, owned by the form, and stores it through the reference.
    auto pagina = [&](ui::TabSheet *&t, const char *nome, const char *caption) {
        t = new ui::TabSheet(this, PageControl2);
        t->setName(QString::fromLatin1(nome));
        t->SetCaption(QString::fromUtf8(caption));
    };
    pagina(tbsTransporte, "tbsTransporte", "Transporte");
    pagina(tbsContabil, "tbsContabil", "Contábil");
    pagina(tbsEnergia, "tbsEnergia", "Energia");

    PnlTransporte = m.painel(tbsTransporte, "PnlTransporte", ui::Align::Client, 0, 0, 1270, 64);
    Panel4 = m.painel(PnlTransporte, "Panel4", ui::Align::Left, 0, 0, 640, 64);
    // Two unaligned panels side by side, 200 and 220 pixels wide. Each can be hidden as a whole
    // without moving the transporter fields that follow at x 424.
    Pn_ModalidadeFrete = m.painel(Panel4, "Pn_ModalidadeFrete", ui::Align::None, 0, 0, 200, 42);
    Label17 = m.rotulo(Pn_ModalidadeFrete, "Label17", "Tipo Frete", 8, 0);
    DBLookupComboBox2 = m.cria<ui::DBLookupComboBox>(Pn_ModalidadeFrete, "DBLookupComboBox2", 8, 16, 185, 21);
    DBLookupComboBox2->SetDataField(QStringLiteral("TIPO_FRETE"));
    Pn_ModalidadeTransporte = m.painel(Panel4, "Pn_ModalidadeTransporte", ui::Align::None, 200, 0, 220, 42);
    Label20 = m.rotulo(Pn_ModalidadeTransporte, "Label20", "Modalidade Transporte", 4, 0);
    DBEdit17 = m.edit(Pn_ModalidadeTransporte, "DBEdit17", "CODIGO_MODALIDADE_TRANSPORTE", 4, 16, 40);
    b_modalidade = m.botao(Pn_ModalidadeTransporte, "b_modalidade", 46, 15);
    DBText19 = m.texto(Pn_ModalidadeTransporte, "DBText19", "DESCRICAO_MODALIDADE_TRANSP", 70, 18, 145);
    Label16 = m.rotulo(Panel4, "Label16", "Transportadora", 424, 0);
    DBEdit13 = m.edit(Panel4, "DBEdit13", "SEQUENCIAL_TRANSPORTADORA", 424, 16, 50);
    b_transportadora = m.botao(Panel4, "b_transportadora", 476, 15);
    DBText18 = m.texto(Panel4, "DBText18", "RAZAO_SOCIAL", 500, 18, 136);
    // Plate and state of the vehicle. FormShow step 23 passes UTILIZA_PLACA to ExibePlacaVeiculo
    // while the transport tab is visible.
    Label18 = m.rotulo(Panel4, "Label18", "Placa Veículo / UF", 8, 42);
    DBEdit14 = m.edit(Panel4, "DBEdit14", "PLACA_VEICULO", 120, 40, 80);
    DBEdit15 = m.edit(Panel4, "DBEdit15", "UF_PLACA", 204, 40, 30);
    Panel41 = m.painel(PnlTransporte, "Panel41", ui::Align::Left, 640, 0, 420, 64);
    lblCidadeOrigem = m.rotulo(Panel41, "lblCidadeOrigem", "Cidade Origem", 4, 0);
    DBEdit19 = m.edit(Panel41, "DBEdit19", "ID_CIDADE_ORIGEM", 4, 16, 60);
    btnCidadeOrigem = m.botao(Panel41, "btnCidadeOrigem", 66, 15);
    DBText3 = m.texto(Panel41, "DBText3", "CIDADE_ORIGEM", 90, 18, 120);
    lblCidadeDestino = m.rotulo(Panel41, "lblCidadeDestino", "Cidade Destino", 214, 0);
    DBEdit22 = m.edit(Panel41, "DBEdit22", "ID_CIDADE_DESTINO", 214, 16, 60);
    btnCidadeDestino = m.botao(Panel41, "btnCidadeDestino", 276, 15);
    DBText20 = m.texto(Panel41, "DBText20", "CIDADE_DESTINO", 300, 18, 116);
    // Client-aligned, so it takes what remains of PnlTransporte after the two left panels of 640
    // and 420 pixels. That is 210 pixels at the starting width.
    PnlQuantVol = m.painel(PnlTransporte, "PnlQuantVol", ui::Align::Client, 1060, 0, 210, 64);
    lblQtdVolumes = m.rotulo(PnlQuantVol, "lblQtdVolumes", "Qtd. Volumes", 4, 0);
    DBEdit12 = m.edit(PnlQuantVol, "DBEdit12", "QUANTIDADE_VOLUMES", 4, 16, 80);
    lblEspVol = m.rotulo(PnlQuantVol, "lblEspVol", "Espécie", 90, 0);
    DBEdit18 = m.edit(PnlQuantVol, "DBEdit18", "ESPECIE_VOLUMES", 90, 16, 100);

    // Contábil tab holding the commitment and cost-object codes. FormShow step 12 hides the tab
    // unless Utiliza_Objeto_Custo_Entrada is "1".
    PnlOBjCustoEmpenho = m.painel(tbsContabil, "PnlOBjCustoEmpenho", ui::Align::Client, 0, 0, 1270, 64);
    L_Empenho = m.rotulo(PnlOBjCustoEmpenho, "L_Empenho", "Empenho", 8, 0);
    DBEdit23 = m.edit(PnlOBjCustoEmpenho, "DBEdit23", "CODIGO_EMPENHO", 8, 16, 120);
    b_empenho = m.botao(PnlOBjCustoEmpenho, "b_empenho", 130, 15);
    L_ObjetoCusto = m.rotulo(PnlOBjCustoEmpenho, "L_ObjetoCusto", "Objeto de Custo", 170, 0);
    DBEdit24 = m.edit(PnlOBjCustoEmpenho, "DBEdit24", "CODIGO_OBJETO_CUSTO", 170, 16, 120);
    b_objeto_custo = m.botao(PnlOBjCustoEmpenho, "b_objeto_custo", 292, 15);

    pnlNotaEnergiaEletrica = m.painel(tbsEnergia, "pnlNotaEnergiaEletrica", ui::Align::Client, 0, 0, 1270, 64);
    lblGrupoTensao = m.rotulo(pnlNotaEnergiaEletrica, "lblGrupoTensao", "Grupo de Tensão", 8, 0);
    // The list sources of DBLookupComboBox3 and 4 are set in LigaDatasets, from qryGrupoTensao and
    // qryTipoLigacao.
    DBLookupComboBox3 = m.cria<ui::DBLookupComboBox>(pnlNotaEnergiaEletrica, "DBLookupComboBox3", 8, 16, 260, 21);
    DBLookupComboBox3->SetDataField(QStringLiteral("CODIGO_GRUPO_TENSAO"));
    lblTipoLigacao = m.rotulo(pnlNotaEnergiaEletrica, "lblTipoLigacao", "Tipo de Ligação", 280, 0);
    DBLookupComboBox4 = m.cria<ui::DBLookupComboBox>(pnlNotaEnergiaEletrica, "DBLookupComboBox4", 280, 16, 260, 21);
    DBLookupComboBox4->SetDataField(QStringLiteral("CODIGO_TIPO_LIGACAO"));
}

void TF_Nota_Entrada_Detalhe_Novo::CriaRodape()
{
    Montador m{this};
    // Footer docked at the bottom, 80 pixels high, at y 740 of the 820-pixel client.
    Panel2 = m.painel(this, "Panel2", ui::Align::Bottom, 0, 740, 1280, 80);
    int x = 8;
    // Lays out one total: a caption at the current x and a right-aligned edit of 108 pixels under
    // it. x then moves 116 pixels, leaving an 8-pixel gap.
    auto total = [&](ui::DBEdit *&e, const char *nome, const char *campo, const char *caption) {
        m.rotulo(Panel2, "", caption, x, 2);
        e = m.edit(Panel2, nome, campo, x, 18, 108);
        e->setAlignment(Qt::AlignRight);
        x += 116;
    };
    total(DBEdit7, "DBEdit7", "TOTAL_PRODUTOS", "Total Produtos");
    total(DBEdit6, "DBEdit6", "FRETE", "Frete");
    total(DBEdit27, "DBEdit27", "VALOR_IPI", "Valor IPI");
    total(DBEdit29, "DBEdit29", "VALOR_SERVICO", "Valor Serviço");
    total(DBEdit8, "DBEdit8", "DESCONTOS", "Descontos");
    total(DBEdit9, "DBEdit9", "DESPESAS_ACESSORIAS", "Desp. Acessórias");
    total(DBEdit26, "DBEdit26", "SUBSTITUICAO_ICMS", "ICMS Subst.");
    total(DBEdit10, "DBEdit10", "VALOR_TOTAL", "Valor Total");
    DBEdit10->SetFontStyle(ui::fsBold);
    // After the eight totals x is 8 + 8 × 116 = 936, so the weight panel starts right after the
    // Valor Total edit.
    PnlPeso = m.painel(Panel2, "PnlPeso", ui::Align::None, x, 0, 190, 44);
    m.rotulo(PnlPeso, "", "Peso Bruto", 0, 2);
    DBEdit20 = m.edit(PnlPeso, "DBEdit20", "PESO_BRUTO", 0, 18, 85);
    m.rotulo(PnlPeso, "", "Peso Líquido", 90, 2);
    DBEdit21 = m.edit(PnlPeso, "DBEdit21", "PESO_LIQUIDO", 90, 18, 85);
    m.rotulo(Panel2, "", "Observações", 8, 42);
    // Notes memo on the second footer line, bound to OBSERVACOES. It gets DS_Nota_Entrada in
    // LigaDatasets like the edits.
    DBMemo1 = m.cria<ui::DBMemo>(Panel2, "DBMemo1", 90, 42, 1180, 34);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACOES"));
}

void TF_Nota_Entrada_Detalhe_Novo::CriaAbas()
{
    Montador m{this};
    // Client-aligned, so the tab set fills the space between the lower pages, ending at y 352, and
    // the footer starting at y 740.
    PageControl1 = m.cria<ui::PageControl>(this, "PageControl1", 0, 352, 1280, 388);
    PageControl1->SetAlign(ui::Align::Client);
    // Same as the lower-page lambda but with the page control as a parameter. It is reused for the
    // pgcConferencia pages.
    auto pagina = [&](ui::TabSheet *&t, ui::PageControl *pc, const char *nome, const char *caption) {
        t = new ui::TabSheet(this, pc);
        t->setName(QString::fromLatin1(nome));
        t->SetCaption(QString::fromUtf8(caption));
    };
    pagina(TabSheetItens, PageControl1, "TabSheetItens", "I&tens");
    pagina(TabSheetImpostos, PageControl1, "TabSheetImpostos", "Imp&ostos");
    pagina(TabSheetFrete, PageControl1, "TabSheetFrete", "Rateio de Frete");
    pagina(TabSheetCusto, PageControl1, "TabSheetCusto", "Fin&anceiro");
    pagina(TabSheetEquipamento, PageControl1, "TabSheetEquipamento", "Histórico do Bem");
    pagina(TabInvoice, PageControl1, "TabInvoice", "Invoices");
    pagina(tsDocumentosRelacionados, PageControl1, "tsDocumentosRelacionados", "Documentos Relacionados");
    pagina(tabAnexos, PageControl1, "tabAnexos", "Anexos");
    pagina(TabSheetConferencia, PageControl1, "TabSheetConferencia", "Conferência");
    // Tab changes run PageControl1Change. FormShow step 34 calls it directly after switching to
    // the conference tab.
    PageControl1->OnChange.bind(this, &TF_Nota_Entrada_Detalhe_Novo::PageControl1Change);
    // the tabs of optional features appear when the invoice's category asks for them
    for (ui::TabSheet *t : {TabSheetFrete, TabSheetEquipamento, TabInvoice, tsDocumentosRelacionados})
        t->SetTabVisible(false);

    // a strip of buttons down the left side of a tab
    auto faixa = [&](ui::Panel *&p, QWidget *pai, const char *nome,
                     std::initializer_list<std::pair<ui::SpeedButton **, const char *>> botoes,
                     std::initializer_list<const char *> captions) {
        // Left strip 90 pixels wide. Its buttons are 82 pixels wide and 26 apart, at y 4, 30, 56
        // and 82 for four buttons.
        p = m.painel(pai, nome, ui::Align::Left, 0, 0, 90, 200);
        int y = 4;
        auto c = captions.begin();
        for (const auto &[b, nomeBotao] : botoes) {
            *b = m.botao(p, nomeBotao, 4, y, *c++, 82);
            y += 26;
        }
    };

    // items
    GroupBox2 = m.grupo(TabSheetItens, "GroupBox2", "Pesquisa", ui::Align::Top, 0, 0, 1270, 46);
    cbCampoPesq = m.cria<ui::ComboBox>(GroupBox2, "cbCampoPesq", 8, 16, 150, 21);
    for (const char *campo : {"Material", "Descrição", "CFOP"})
        cbCampoPesq->AddItem(QString::fromUtf8(campo));
    // Starts on the first search field, Material.
    cbCampoPesq->SetItemIndex(0);
    edtPesq = m.cria<ui::Edit>(GroupBox2, "edtPesq", 162, 16, 300, 21);
    b_MarcarTodos = m.botao(GroupBox2, "b_MarcarTodos", 470, 15, "Marcar Todos", 110);
    b_DesmarcarTodos = m.botao(GroupBox2, "b_DesmarcarTodos", 584, 15, "Desmarcar Todos", 130);
    faixa(Panel7, TabSheetItens, "Panel7",
          {{&b_add_item, "b_add_item"},
           {&b_modifica_item, "b_modifica_item"},
           {&b_exclui_item, "b_exclui_item"},
           {&b_Historico_OC, "b_Historico_OC"}},
          {"Adiciona", "Modifica", "Exclui", "Histórico OC"});
    grd_ItensEntrada = m.grade(TabSheetItens, "grd_ItensEntrada", "view_ItensEntrada", DS_Item_Entrada,
                               {{"SEQUENCIAL_ITEM_ENTRADA", "Item", 60},
                                {"CODIGO_MATERIAL", "Material", 70},
                                {"NOME_MATERIAL", "Descrição", 260},
                                {"CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
                                {"QUANTIDADE", "Quantidade", 80},
                                {"UNIDADE_ESTOQUE", "Un.", 35},
                                {"VALOR_UNITARIO", "Valor Unitário", 90},
                                {"VALOR_TOTAL", "Valor Total", 90},
                                {"VALOR_ICMS_NFE", "ICMS", 70},
                                {"VALOR_IPI", "IPI", 70},
                                {"NOTA_REMESSA", "Nota Remessa", 80}});
    view_ItensEntrada = grd_ItensEntrada;
    // Each pair names a column by prefix plus field, so "QUANTIDADE" finds
    // view_ItensEntradaQUANTIDADE. A field missing from the grid list above would make
    // ColumnByName find no column.
    for (const auto &[coluna, formato] :
         {std::pair{"QUANTIDADE", ",0.####"}, std::pair{"VALOR_UNITARIO", ",0.00####"}, std::pair{"VALOR_TOTAL", ",0.00"},
          std::pair{"VALOR_ICMS_NFE", ",0.00"}, std::pair{"VALOR_IPI", ",0.00"}})
        view_ItensEntrada->ColumnByName(QStringLiteral("view_ItensEntrada") + QString::fromLatin1(coluna))
            ->SetDisplayFormat(QString::fromLatin1(formato));

    // taxes
    GrIcmsIpi = m.grupo(TabSheetImpostos, "GrIcmsIpi", "ICMS/IPI/PIS/COFINS/ISS", ui::Align::Top, 0, 0, 1270, 180);
    Panel8 = m.painel(GrIcmsIpi, "Panel8", ui::Align::Top, 0, 0, 1260, 28);
    m.rotulo(Panel8, "", "Natureza Operação", 8, 6);
    // Combo for the operation nature. FormShow fills its text from the first tax row's
    // codigo_natureza_operacao when that query has rows.
    Edit1 = m.cria<ui::ComboBox>(Panel8, "Edit1", 120, 3, 80, 21);
    SpeedButton1 = m.botao(Panel8, "SpeedButton1", 202, 2);
    Label32 = m.rotulo(Panel8, "Label32", "", 230, 6);
    b_gera_tributacao = m.botao(Panel8, "b_gera_tributacao", 600, 2, "Processar", 80);
    faixa(Panel13, GrIcmsIpi, "Panel13",
          {{&b_adiciona_tributacao, "b_adiciona_tributacao"}, {&b_exclui_tributacao, "b_exclui_tributacao"}},
          {"Adiciona", "Exclui"});
    grd_Tributacao = m.grade(GrIcmsIpi, "grd_Tributacao", "view_Tributacao", DS_Grid_Tributacao,
                             {{"CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
                              {"TIPO_IMPOSTO", "Imposto", 90},
                              {"BASE_CALCULO", "Base Cálculo", 100},
                              {"ALIQUOTA", "Alíquota", 70},
                              {"IMPOSTO_CREDITADO", "Imposto Creditado", 100},
                              {"ISENTAS", "Isentas", 90},
                              {"OUTRAS", "Outras", 90}});
    view_Tributacao = grd_Tributacao;
    // Right-click menu of the tax grid. MenuItem1 and MenuItem3 mirror the Adiciona and Exclui
    // buttons of Panel13.
    PopupMenu3 = new ui::PopupMenu(this);
    PopupMenu3->setName(QStringLiteral("PopupMenu3"));
    MenuItem1 = framework::CriaItem(this, PopupMenu3, QStringLiteral("MenuItem1"), QStringLiteral("Adiciona"));
    MenuItem3 = framework::CriaItem(this, PopupMenu3, QStringLiteral("MenuItem3"), QStringLiteral("Exclui"));
    grd_Tributacao->SetPopupMenu(PopupMenu3);
    // Client-aligned under the 180-pixel ICMS group, so other taxes take the rest of the Impostos
    // tab.
    GrOutrosImpostos = m.grupo(TabSheetImpostos, "GrOutrosImpostos", "Outros Impostos", ui::Align::Client, 0, 180, 1270, 180);
    faixa(Panel12, GrOutrosImpostos, "Panel12",
          {{&b_add_tributacao, "b_add_tributacao"},
           {&b_modifica_tributacao, "b_modifica_tributacao"},
           {&b_del_tributacao, "b_del_tributacao"}},
          {"Adiciona", "Modifica", "Exclui"});
    grd_OutrosImpostos = m.grade(GrOutrosImpostos, "grd_OutrosImpostos", "view_OutrosImpostos", DS_Outra_Tributacao,
                                 {{"NOME_IMPOSTO", "Imposto", 160},
                                  {"BASE_CALCULO", "Base Cálculo", 100},
                                  {"ALIQUOTA", "Alíquota", 70},
                                  {"VALOR_IMPOSTO", "Valor", 90},
                                  {"ORIGEM", "Origem", 50}});

    // freight apportionment
    faixa(panelFrete, TabSheetFrete, "panelFrete", {{&b_add_frete, "b_add_frete"}, {&b_exclui_frete, "b_exclui_frete"}},
          {"Adiciona", "Exclui"});
    grd_FreteNota = m.grade(TabSheetFrete, "grd_FreteNota", "view_FreteNota", DS_Frete_Nota,
                            {{"NOTA_ENTRADA", "Nota", 80},
                             {"SERIE", "Série", 45},
                             {"ESPECIE", "Espécie", 50},
                             {"DATA_ENTRADA", "Entrada", 80},
                             {"VALOR_TOTAL", "Valor Total", 90},
                             {"RAZAO_SOCIAL", "Fornecedor", 240}});

    // financial
    GrCusto = m.grupo(TabSheetCusto, "GrCusto", " Distribuição Financeira ", ui::Align::Top, 0, 0, 1270, 180);
    pnDistribuicaoFinanceiraTopo = m.painel(GrCusto, "pnDistribuicaoFinanceiraTopo", ui::Align::Top, 0, 0, 1260, 28);
    Label39 = m.rotulo(pnDistribuicaoFinanceiraTopo, "Label39", "Tabela de Rateio", 8, 6);
    Edit2 = m.cria<ui::Edit>(pnDistribuicaoFinanceiraTopo, "Edit2", 110, 3, 60, 21);
    SpeedButton3 = m.botao(pnDistribuicaoFinanceiraTopo, "SpeedButton3", 172, 2);
    faixa(Panel16, GrCusto, "Panel16",
          {{&b_AdicionaCusto, "b_AdicionaCusto"}, {&b_ModificaCusto, "b_ModificaCusto"}, {&b_ExcluiCusto, "b_ExcluiCusto"}},
          {"Adiciona", "Modifica", "Exclui"});
    // Totals strip at the bottom of the cost group. It shows distributed and still-to-distribute
    // values.
    auto *pnTotalCusto = m.painel(GrCusto, "pnTotalCusto", ui::Align::Bottom, 0, 0, 1260, 22);
    m.rotulo(pnTotalCusto, "", "Distribuído", 100, 3);
    DBTextValorDistribuido = m.texto(pnTotalCusto, "DBTextValorDistribuido", "VALOR_DISTRIBUIDO", 170, 3, 100);
    m.rotulo(pnTotalCusto, "", "A Distribuir", 290, 3);
    DBTextADistribuir = m.texto(pnTotalCusto, "DBTextADistribuir", "A_DISTRIBUIR", 370, 3, 100);
    // These two read DS_Total_Custo, not the header. They are set before LigaDatasets, whose last
    // loop only binds controls that still have no data source.
    DBTextValorDistribuido->SetDataSource(DS_Total_Custo);
    DBTextADistribuir->SetDataSource(DS_Total_Custo);
    grd_DistribuicaoCusto = m.grade(GrCusto, "grd_DistribuicaoCusto", "view_DistribuicaoCusto", DS_DistribuicaoCusto,
                                    {{"CODIGO_EMPENHO", "Empenho", 90},
                                     {"DESCRICAO_EMPENHO", "Empenho", 200},
                                     {"CONTA", "Conta", 90},
                                     {"DESCRICAO_CONTA_CONTABIL", "Conta Contábil", 200},
                                     {"DESCRICAO_OBJETO_CUSTO", "Objeto de Custo", 200},
                                     {"VALOR", "Valor", 90},
                                     {"ORIGEM", "Origem", 50}});
    view_DistribuicaoCusto = grd_DistribuicaoCusto;
    // Right-click menu of the distribution grid. FormShow step 9 disables MenuItem5 together with
    // b_ExcluiCusto.
    PopupMenu5 = new ui::PopupMenu(this);
    PopupMenu5->setName(QStringLiteral("PopupMenu5"));
    MenuItem4 = framework::CriaItem(this, PopupMenu5, QStringLiteral("MenuItem4"), QStringLiteral("Adiciona"));
    MenuItem6 = framework::CriaItem(this, PopupMenu5, QStringLiteral("MenuItem6"), QStringLiteral("Modifica"));
    MenuItem5 = framework::CriaItem(this, PopupMenu5, QStringLiteral("MenuItem5"), QStringLiteral("Exclui"));
    grd_DistribuicaoCusto->SetPopupMenu(PopupMenu5);
    GrTitulo = m.grupo(TabSheetCusto, "GrTitulo", " Títulos a Pagar ", ui::Align::Client, 0, 180, 1270, 180);
    faixa(Panel17, GrTitulo, "Panel17",
          {{&b_add_vencimento, "b_add_vencimento"},
           {&b_modifica_vencimento, "b_modifica_vencimento"},
           {&b_exclui_vencimento, "b_exclui_vencimento"}},
          {"Adiciona", "Modifica", "Exclui"});
    grd_Titulo_Pagar = m.grade(GrTitulo, "grd_Titulo_Pagar", "view_Titulo_Pagar", DS_Titulo_Pagar,
                               {{"NUMERO_TITULO", "Título", 110},
                                {"DATA_VENCIMENTO", "Vencimento", 90},
                                {"VALOR_TITULO", "Valor", 100},
                                {"VALOR_TOTAL", "Acumulado", 100},
                                {"SITUACAO", "Situação", 60}});
    view_Titulo_Pagar = grd_Titulo_Pagar;
    // Menu of the payables grid. FormShow step 13 enables and disables these items together with
    // the three due-date buttons.
    PopupMenu12 = new ui::PopupMenu(this);
    PopupMenu12->setName(QStringLiteral("PopupMenu12"));
    Adiciona2 = framework::CriaItem(this, PopupMenu12, QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"));
    Modifica2 = framework::CriaItem(this, PopupMenu12, QStringLiteral("Modifica2"), QStringLiteral("Modifica"));
    Exclui2 = framework::CriaItem(this, PopupMenu12, QStringLiteral("Exclui2"), QStringLiteral("Exclui"));
    grd_Titulo_Pagar->SetPopupMenu(PopupMenu12);

    // equipment history
    faixa(Panel20, TabSheetEquipamento, "Panel20",
          {{&b_add_equipamento, "b_add_equipamento"},
           {&b_modifica_equipamento, "b_modifica_equipamento"},
           {&b_exclui_equipamento, "b_exclui_equipamento"}},
          {"Adiciona", "Modifica", "Exclui"});
    grd_HistoricoEquip = m.grade(TabSheetEquipamento, "grd_HistoricoEquip", "view_HistoricoEquip", DS_HistoricoEquip,
                                 {{"CODIGO_BEM", "Bem", 80}, {"DESCRICAO", "Descrição", 260}, {"OBSERVACAO", "Histórico", 300}});

    // invoices
    faixa(Panel21, TabInvoice, "Panel21", {{&b_add_invoice, "b_add_invoice"}, {&b_exclui_invoice, "b_exclui_invoice"}},
          {"Adiciona", "Exclui"});
    grd_NotaEntradaInvoice =
        m.grade(TabInvoice, "grd_NotaEntradaInvoice", "view_NotaEntradaInvoice", DS_NotaEntradaInvoice,
                {{"NUMERO_INVOICE", "Invoice", 120}, {"DESCRICAO", "Ordem de Venda", 200}, {"VALOR", "Valor", 100}});
    view_NotaEntradaInvoice = grd_NotaEntradaInvoice;
    // Footer on, with a sum over VALOR formatted as ",0.00".
    view_NotaEntradaInvoice->SetFooter(true);
    view_NotaEntradaInvoice->ColumnByName(QStringLiteral("view_NotaEntradaInvoiceVALOR"))
        ->SetSummary(ui::SummaryKind::Sum, QStringLiteral(",0.00"));
    // Any summary event ignores its arguments and recomputes the total from the query in
    // view_NotaEntradaInvoiceSummary.
    view_NotaEntradaInvoice->OnSummary.set(
        [this](ui::GridView *, ui::GridColumn *, const rt::Value &, QString &) { view_NotaEntradaInvoiceSummary(); });

    // related documents
    Panel22 = m.painel(tsDocumentosRelacionados, "Panel22", ui::Align::Top, 0, 0, 1270, 30);
    m.rotulo(Panel22, "", "Tipo", 8, 7);
    // Document type lookup. FormShow step 8 disables it once related documents exist.
    dbcomboTipo = m.cria<ui::DBLookupComboBox>(Panel22, "dbcomboTipo", 40, 4, 200, 21);
    dbcomboTipo->SetDataField(QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"));
    // Manual apportionment switch. FormShow step 8 enables it only when there are no related
    // documents and the type query's row has codigo "NE".
    checkRateioManual = m.cria<ui::CheckBox>(Panel22, "checkRateioManual", 250, 6, 140, 18);
    checkRateioManual->SetCaption(QStringLiteral("Rateio Manual"));
    b_AdicionaDocRel = m.botao(Panel22, "b_AdicionaDocRel", 400, 4, "Adiciona", 80);
    b_ModificaDocRel = m.botao(Panel22, "b_ModificaDocRel", 484, 4, "Modifica", 80);
    b_ExcluiDocRel = m.botao(Panel22, "b_ExcluiDocRel", 568, 4, "Exclui", 80);
    grd_DocRelacionados =
        m.grade(tsDocumentosRelacionados, "grd_DocRelacionados", "view_DocRelacionados", DS_DocumentosRelacionados,
                {{"TIPO", "Tipo", 40},
                 {"NUMERO_DOCUMENTO", "Documento", 90},
                 {"SERIE", "Série", 45},
                 {"DataEntrada", "Entrada", 80},
                 {"DataEmissao", "Emissão", 80},
                 {"VALOR_TOTAL", "Valor", 90},
                 {"VALOR_FRETE", "Valor Frete", 90},
                 {"Rateio", "Rateio", 80}});
    view_DocRelacionados = grd_DocRelacionados;
    // column names follow the resource (the entry and emission columns read fields of other names)
    view_DocRelacionados->ColumnByName(QStringLiteral("view_DocRelacionadosDataEntrada"))
        ->SetFieldName(QStringLiteral("DATA_ENTRADA"));
    view_DocRelacionados->ColumnByName(QStringLiteral("view_DocRelacionadosDataEmissao"))
        ->SetFieldName(QStringLiteral("DATA_EMISSAO"));
    view_DocRelacionados->ColumnByName(QStringLiteral("view_DocRelacionadosRateio"))
        ->SetFieldName(QStringLiteral("VALOR_RATEIO"));

    // attachments
    faixa(Panel26, tabAnexos, "Panel26",
          {{&B_AdicionaAnexos, "B_AdicionaAnexos"}, {&B_ModificaAnexos, "B_ModificaAnexos"}, {&B_ExcluiAnexos, "B_ExcluiAnexos"}},
          {"Adiciona", "Modifica", "Exclui"});
    grd_Anexos = m.grade(tabAnexos, "grd_Anexos", "view_Anexos", DS_NotaEntradaAnexos,
                         {{"TIPO", "Tipo", 40}, {"NOME_ARQUIVO", "Arquivo", 300}, {"DESCRICAO", "Descrição", 300}});

    // conference
    Panel27 = m.painel(TabSheetConferencia, "Panel27", ui::Align::Top, 0, 0, 1270, 30);
    // Conference actions. FormShow step 16 enables b_baixar by situation, and step 36 keeps
    // b_EnviarAnalise enabled under the analysis lock.
    b_baixar = m.botao(Panel27, "b_baixar", 4, 4, "Baixar Divergências", 130);
    b_reabrir = m.botao(Panel27, "b_reabrir", 138, 4, "Reabrir Divergências", 130);
    b_EnviarAnalise = m.botao(Panel27, "b_EnviarAnalise", 272, 4, "Enviar para Análise", 130);
    pgcConferencia = m.cria<ui::PageControl>(TabSheetConferencia, "pgcConferencia", 0, 30, 1270, 320);
    pgcConferencia->SetAlign(ui::Align::Client);
    pagina(tbsDivergenciaNota, pgcConferencia, "tbsDivergenciaNota", "Divergências Nota");
    pagina(tbsDivergenciaCompra, pgcConferencia, "tbsDivergenciaCompra", "Divergências Compra");
    pagina(tbsDivergenciaResolvida, pgcConferencia, "tbsDivergenciaResolvida", "Divergências Resolvidas");
    // Bottom-docked group, 160 pixels high, for the physical reception grid. The divergence grid
    // fills the rest of the tab.
    grpRecepcaoFisica = m.grupo(tbsDivergenciaNota, "grpRecepcaoFisica", "Recepção Física", ui::Align::Bottom, 0, 0, 1260, 160);
    // view_Conferencia, grd_Compra and grd_DivergenciaResolvida all read DS_Compra. They share one
    // query and one current row.
    view_Conferencia = m.grade(tbsDivergenciaNota, "view_Conferencia", "view_Conferencia", DS_Compra,
                               {{"OCORRENCIA", "Divergência", 400}, {"SITUACAO", "Situação", 80}});
    view_RecepcaoFisica = m.cria<ui::BandedGridView>(grpRecepcaoFisica, "view_RecepcaoFisica", 0, 0, 1250, 100);
    view_RecepcaoFisica->SetAlign(ui::Align::Client);
    view_RecepcaoFisica->SetEditing(false);
    // Band indices 0 to 9 follow this order. The colunasRF table below refers to bands by these
    // indices, so inserting a band shifts every later index.
    const char *bandas[] = {"Produto",       "Nota Fiscal", "Recepção",  "Refaturamento", "Ajus.Entrada(-)",
                            "Ajus.Saída(+)", "NF Saída",    "NF Compl.", "NF Dev.",       "Diferença"};
    for (const char *b : bandas)
        view_RecepcaoFisica->AddBand(QString::fromUtf8(b));
    // One row per physical-reception column: column name, field, caption, band index and width.
    const struct {
        const char *nome, *campo, *caption;
        int banda, largura;
    } colunasRF[] = {{"RecepcaoFisicaDBProduto", "DESCRICAO_PRODUTO", "Produto", 0, 193},
                     {"RecepcaoFisicaDBTolerancia", "TOLERANCIA", "Tolerância", 0, 60},
                     {"RecepcaoFisicaDBQtdeNota", "QTDE_NOTA", "Qtde", 1, 60},
                     {"RecepcaoFisicaDBPesoNota", "PESO_NOTA", "Kg", 1, 60},
                     {"RecepcaoFisicaDBQtdeRecepcao", "QTDE_RECEPCAO", "Qtde", 2, 60},
                     {"RecepcaoFisicaDBPesoRecepcao", "PESO_RECEPCAO", "Kg", 2, 60},
                     {"RecepcaoFisicaDBQtdeSaida", "QTDE_SAIDA", "Qtde", 6, 60},
                     {"RecepcaoFisicaDBPesoSaida", "PESO_SAIDA", "Kg", 6, 60},
                     {"RecepcaoFisicaDBQtdeCompl", "QTDE_COMPL", "Qtde", 7, 60},
                     {"RecepcaoFisicaDBPesoCompl", "PESO_COMPL", "Kg", 7, 60},
                     {"RecepcaoFisicaDBQtdeDev", "QTDE_DEV", "Qtde", 8, 60},
                     {"RecepcaoFisicaDBPesoDev", "PESO_DEV", "Kg", 8, 60},
                     {"RecepcaoFisicaDBQtdeDiferenca", "QTDE_DIFERENCA", "Qtde", 9, 60},
                     {"RecepcaoFisicaDBPesoDiferenca", "PESO_DIFERENCA", "Kg", 9, 60}};
    for (const auto &c : colunasRF) {
        ui::GridColumn *col = view_RecepcaoFisica->CreateColumn(QString::fromLatin1(c.nome));
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->SetCaption(QString::fromUtf8(c.caption));
        col->SetBand(c.banda);
        col->SetWidth(c.largura);
    }
    view_RecepcaoFisica->SetDataSource(DS_DivergenciaRecepcaoFisica);
    // Detail rows from Q_DivergenciaRecepcaoFisicaDet are tied to each master row through
    // SEQUENCIAL_PRODUTO on both sides.
    view_RecepcaoFisicaDet = view_RecepcaoFisica->AddDetailLevel(
        DS_DivergenciaRecepcaoFisicaDet, QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"));
    grd_Compra = m.grade(tbsDivergenciaCompra, "grd_Compra", "view_Compra", DS_Compra,
                         {{"OCORRENCIA", "Divergência", 400}, {"TIPO", "Tipo", 80}});
    grd_DivergenciaResolvida = m.grade(tbsDivergenciaResolvida, "grd_DivergenciaResolvida", "view_DivergenciaResolvida",
                                       DS_Compra, {{"OCORRENCIA", "Divergência", 400}, {"SITUACAO", "Situação", 90}});
}

// ---------------------------------------------------------------- datasets

void TF_Nota_Entrada_Detalhe_Novo::CriaDatasets()
{
    // Every query is owned by the form and runs on the Data_Base database; its SQL comes later in
    // LigaDatasets.
    auto consulta = [this](db::Query *&q, const char *nome) {
        q = new db::Query(this);
        q->setName(QString::fromLatin1(nome));
        q->setDatabaseName(QStringLiteral("Data_Base"));
    };
    auto fonte = [this](db::DataSource *&ds, const char *nome, db::Query *q) {
        ds = new db::DataSource(this);
        ds->setName(QString::fromLatin1(nome));
        ds->setDataSet(q);
    };
    // Attaches an update object and turns on cached updates. Edits in that query are held until
    // they are applied through the update object.
    auto atualiza = [this](db::UpdateSQL *&u, const char *nome, db::Query *q) {
        u = new db::UpdateSQL(this);
        u->setName(QString::fromLatin1(nome));
        q->setCachedUpdates(true);
        q->setUpdateObject(u);
    };
    // The header source gets no dataset here. FormShow attaches MainTable to it on every show.
    DS_Nota_Entrada = new db::DataSource(this);
    DS_Nota_Entrada->setName(QStringLiteral("DS_Nota_Entrada"));
    consulta(Q_Item_Entrada, "Q_Item_Entrada");
    consulta(Q_Ordem_Compra_Entregue, "Q_Ordem_Compra_Entregue");
    consulta(Q_Titulo_Pagar, "Q_Titulo_Pagar");
    consulta(Q_Grid_Tributacao, "Q_Grid_Tributacao");
    consulta(Q_Outra_Tributacao, "Q_Outra_Tributacao");
    consulta(Q_Frete_Nota, "Q_Frete_Nota");
    consulta(Q_DistribuicaoCusto, "Q_DistribuicaoCusto");
    consulta(Q_Total_Custo, "Q_Total_Custo");
    consulta(Q_HistoricoEquip, "Q_HistoricoEquip");
    consulta(Q_NotaEntradaInvoice, "Q_NotaEntradaInvoice");
    consulta(q_DocumentosRelacionados, "q_DocumentosRelacionados");
    consulta(Q_TipoDocRelacionados, "Q_TipoDocRelacionados");
    consulta(Q_NotaEntradaAnexos, "Q_NotaEntradaAnexos");
    consulta(qryOrdCompAnimais, "qryOrdCompAnimais");
    consulta(Q_OrdemAbastecimento, "Q_OrdemAbastecimento");
    consulta(Q_BO, "Q_BO");
    consulta(Q_Compra, "Q_Compra");
    consulta(Q_DivergenciaRecepcaoFisica, "Q_DivergenciaRecepcaoFisica");
    consulta(Q_DivergenciaRecepcaoFisicaDet, "Q_DivergenciaRecepcaoFisicaDet");
    consulta(Q_CartaFrete, "Q_CartaFrete");
    consulta(qryTipoLigacao, "qryTipoLigacao");
    consulta(qryGrupoTensao, "qryGrupoTensao");
    consulta(Q_Parametros, "Q_Parametros");
    consulta(Q_EspecieSerie, "Q_EspecieSerie");
    consulta(Q_UF, "Q_UF");
    consulta(Q_NumeroNFe, "Q_NumeroNFe");
    consulta(Q_ModalidadeTransporte, "Q_ModalidadeTransporte");
    consulta(Q_ModalidadeFrete, "Q_ModalidadeFrete");
    consulta(Q_VerificaNotasReferenciadas, "Q_VerificaNotasReferenciadas");

    // Only these twelve queries get an update object. The rest have none, and LigaDatasets skips
    // the update setup for them.
    atualiza(Upd_Item_Entrada, "Upd_Item_Entrada", Q_Item_Entrada);
    atualiza(Upd_Ordem_Compra_Entregue, "Upd_Ordem_Compra_Entregue", Q_Ordem_Compra_Entregue);
    atualiza(Upd_Titulo_Pagar, "Upd_Titulo_Pagar", Q_Titulo_Pagar);
    atualiza(Upd_Grid_Tributacao, "Upd_Grid_Tributacao", Q_Grid_Tributacao);
    atualiza(Upd_Outra_Tributacao, "Upd_Outra_Tributacao", Q_Outra_Tributacao);
    atualiza(Upd_Frete_Nota, "Upd_Frete_Nota", Q_Frete_Nota);
    atualiza(Upd_DistribuicaoCusto, "Upd_DistribuicaoCusto", Q_DistribuicaoCusto);
    atualiza(Upd_HistoricoEquip, "Upd_HistoricoEquip", Q_HistoricoEquip);
    atualiza(Upd_NotaEntradaInvoice, "Upd_NotaEntradaInvoice", Q_NotaEntradaInvoice);
    atualiza(Upd_DocumentosRelacionados, "Upd_DocumentosRelacionados", q_DocumentosRelacionados);
    atualiza(Upd_NotaEntradaAnexos, "Upd_NotaEntradaAnexos", Q_NotaEntradaAnexos);
    atualiza(Upd_OrdCompAnimais, "Upd_OrdCompAnimais", qryOrdCompAnimais);

    // Data sources for the grids and lookups. Q_Parametros, Q_EspecieSerie, Q_NumeroNFe,
    // Q_ModalidadeTransporte and Q_VerificaNotasReferenciadas get none.
    fonte(DS_Item_Entrada, "DS_Item_Entrada", Q_Item_Entrada);
    fonte(DS_Ordem_Compra_Entregue, "DS_Ordem_Compra_Entregue", Q_Ordem_Compra_Entregue);
    fonte(DS_Titulo_Pagar, "DS_Titulo_Pagar", Q_Titulo_Pagar);
    fonte(DS_Grid_Tributacao, "DS_Grid_Tributacao", Q_Grid_Tributacao);
    fonte(DS_Outra_Tributacao, "DS_Outra_Tributacao", Q_Outra_Tributacao);
    fonte(DS_Frete_Nota, "DS_Frete_Nota", Q_Frete_Nota);
    fonte(DS_DistribuicaoCusto, "DS_DistribuicaoCusto", Q_DistribuicaoCusto);
    fonte(DS_Total_Custo, "DS_Total_Custo", Q_Total_Custo);
    fonte(DS_HistoricoEquip, "DS_HistoricoEquip", Q_HistoricoEquip);
    fonte(DS_NotaEntradaInvoice, "DS_NotaEntradaInvoice", Q_NotaEntradaInvoice);
    fonte(DS_DocumentosRelacionados, "DS_DocumentosRelacionados", q_DocumentosRelacionados);
    fonte(DS_TipoDocRelacionados, "DS_TipoDocRelacionados", Q_TipoDocRelacionados);
    fonte(DS_NotaEntradaAnexos, "DS_NotaEntradaAnexos", Q_NotaEntradaAnexos);
    fonte(DS_OrdCompAnimais, "DS_OrdCompAnimais", qryOrdCompAnimais);
    fonte(DS_OrdemAbastecimento, "DS_OrdemAbastecimento", Q_OrdemAbastecimento);
    fonte(DS_BO, "DS_BO", Q_BO);
    fonte(DS_Compra, "DS_Compra", Q_Compra);
    fonte(DS_DivergenciaRecepcaoFisica, "DS_DivergenciaRecepcaoFisica", Q_DivergenciaRecepcaoFisica);
    fonte(DS_DivergenciaRecepcaoFisicaDet, "DS_DivergenciaRecepcaoFisicaDet", Q_DivergenciaRecepcaoFisicaDet);
    fonte(DS_CartaFrete, "DS_CartaFrete", Q_CartaFrete);
    fonte(DS_TipoLigacao, "DS_TipoLigacao", qryTipoLigacao);
    fonte(DS_GrupoTensao, "DS_GrupoTensao", qryGrupoTensao);
    fonte(DS_UF, "DS_UF", Q_UF);
    fonte(DS_ModalidadeFrete, "DS_ModalidadeFrete", Q_ModalidadeFrete);
}

void TF_Nota_Entrada_Detalhe_Novo::LigaDatasets()
{
    // Every query created in CriaDatasets appears in this list, so each gets its SQL before any is
    // opened.
    for (db::Query *q : {Q_Item_Entrada,
                         Q_Ordem_Compra_Entregue,
                         Q_Titulo_Pagar,
                         Q_Grid_Tributacao,
                         Q_Outra_Tributacao,
                         Q_Frete_Nota,
                         Q_DistribuicaoCusto,
                         Q_Total_Custo,
                         Q_HistoricoEquip,
                         Q_NotaEntradaInvoice,
                         q_DocumentosRelacionados,
                         Q_TipoDocRelacionados,
                         Q_NotaEntradaAnexos,
                         qryOrdCompAnimais,
                         Q_OrdemAbastecimento,
                         Q_BO,
                         Q_Compra,
                         Q_DivergenciaRecepcaoFisica,
                         Q_DivergenciaRecepcaoFisicaDet,
                         Q_CartaFrete,
                         qryTipoLigacao,
                         qryGrupoTensao,
                         Q_Parametros,
                         Q_EspecieSerie,
                         Q_UF,
                         Q_NumeroNFe,
                         Q_ModalidadeTransporte,
                         Q_ModalidadeFrete,
                         Q_VerificaNotasReferenciadas}) {
        // The SQL is looked up by the query's object name. Renaming a query in CriaDatasets
        // without changing SQLDatasetEditor's key breaks the lookup.
        q->setSql(SQLDatasetEditor(q->name()));
        // Only queries that got an update object in CriaDatasets have their update statements set.
        if (q->updateObject()) ConfiguraUpdDatasetEditor(q->name(), *q->updateObject());
    }
    // lists of the lookup combos
    auto lista = [](ui::DBLookupComboBox *c, db::DataSource *ds, const char *chave, const char *texto) {
        c->SetListSource(ds);
        c->SetKeyField(QString::fromLatin1(chave));
        c->SetListField(QString::fromLatin1(texto));
    };
    lista(DBLookupComboBox1, DS_UF, "UF", "UF");
    lista(DBLookupComboBox2, DS_ModalidadeFrete, "CODIGO", "DESCRICAO");
    lista(DBLookupComboBox3, DS_GrupoTensao, "CODIGO", "DESCRICAO");
    lista(DBLookupComboBox4, DS_TipoLigacao, "CODIGO", "DESCRICAO");
    lista(dbcomboTipo, DS_TipoDocRelacionados, "CODIGO", "DESCRICAO");
    // The freight-letter texts read DS_CartaFrete. FormShow step 29 reopens it for the header's
    // letter.
    DBTextCartaFrete->SetDataSource(DS_CartaFrete);
    DBTextCteCartaFrete->SetDataSource(DS_CartaFrete);
    DBTextValorCartaFrete->SetDataSource(DS_CartaFrete);
    // every header control shows the list's current row
    for (rt::Component *c : components())
        if (auto *b = dynamic_cast<ui::FieldBinding *>(c); b && !b->DataField().isEmpty() && !b->DataSource())
            b->SetDataSource(DS_Nota_Entrada);
}

// ---------------------------------------------------------------- helpers

rt::Value TF_Nota_Entrada_Detalhe_Novo::Cabecalho(const QString &campo) const
{
    // Gives null when there is no main table, when it is not open, or when it has no field of that
    // name. Callers such as the numero lambda in FormShow then read 0.
    if (!MainTable || !MainTable->active()) return rt::Value::null();
    const db::Field *f = MainTable->findField(campo);
    return f ? f->value() : rt::Value::null();
}

void TF_Nota_Entrada_Detalhe_Novo::DefineCabecalho(const QString &campo, const rt::Value &valor)
{
    // Writes the value only when the field exists; an unknown name is ignored silently.
    if (db::Field *f = MainTable ? MainTable->findField(campo) : nullptr) f->setValue(valor);
}

QString TF_Nota_Entrada_Detalhe_Novo::Situacao() const
{
    return Cabecalho(QStringLiteral("SITUACAO")).toString();
}

bool TF_Nota_Entrada_Detalhe_Novo::CabecalhoEditando() const
{
    // True while the main table is being edited or inserted; false with no main table.
    return MainTable && (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert);
}

bool TF_Nota_Entrada_Detalhe_Novo::CabecalhoInserindo() const
{
    return MainTable && MainTable->state() == db::DataSetState::Insert;
}

bool TF_Nota_Entrada_Detalhe_Novo::ModoCliente() const
{
    // True only when DBEdit1 exists and its data field differs from codigo_fornecedor, compared
    // without case. CriaTopoEsquerdo binds it to CODIGO_FORNECEDOR, so it starts false.
    return DBEdit1 && DBEdit1->DataField().compare(QLatin1String("codigo_fornecedor"), Qt::CaseInsensitive) != 0;
}

// ---------------------------------------------------------------- lifecycle

void TF_Nota_Entrada_Detalhe_Novo::FormCreate(rt::Component *sender)
{
    // Base create first, then the form's own setup.
    framework::TF_DetailGrid2::FormCreate(sender);
    LblResultadoSefaz->SetCaption(QString());
    // the child dialogs that exist so far; the others come with their tabs
    if (!F_Nota_Entrada_Detalhe_Item_Novo)
        F_Nota_Entrada_Detalhe_Item_Novo = ui::Form::Create<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
    codigo_fornecedor_pesquisa_lupa = 0;
    // The financial group takes half the tab height, rounded. A 361-pixel tab gives qRound(180.5)
    // = 181.
    GrCusto->SetHeight(qRound(TabSheetCusto->Height() / 2.0));
}

void TF_Nota_Entrada_Detalhe_Novo::FormDestroy(rt::Component *)
{
    // Frees the item dialog FormCreate made, if it is still there.
    if (TF_Nota_Entrada_Detalhe_Item_Novo *item = F_Nota_Entrada_Detalhe_Item_Novo) item->Free();
}

// Closes the query, puts the header's SEQUENCIAL_NOTA_ENTRADA into whichever of the three
// parameter names it has, and opens it again. A query with none of these names opens without a key
// value. With a blank header key the parameters get null.
void TF_Nota_Entrada_Detalhe_Novo::ReabreComChave(db::Query *q)
{
    q->close();
    const rt::Value chave = Cabecalho(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    // The queries use different names for the same key, so each name is tried and missing ones are
    // skipped.
    for (const char *nome : {"sequencial_nota_entrada", "P_SEQUENCIAL_NOTA_ENTRADA", "p_sequencial_nota"})
        if (db::Param *p = q->params().findParam(QString::fromLatin1(nome))) p->setValue(chave);
    q->open();
}

void TF_Nota_Entrada_Detalhe_Novo::LeSwitchesCategoria()
{
    // Reads the switches of the header's current category. Each flag below is overwritten,
    // including the three that step 1 of FormShow zeroes.
    const TChavesCategoria c = LeChavesCategoria(Cabecalho(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")));
    obriga_ordem_compra = c.ObrigaOrdemCompra;
    contrato_despesa = c.ContratoDespesa;
    valida_comissao = c.ValidaComissao;
    valida_comissao_compra = c.ValidaComissaoCompra;
    valida_fechamento_frete_compra = c.ValidaFechamentoFreteCompra;
    solicita_boletim_ocorrencia = c.SolicitaBoletimOcorrencia;
    exige_ordem_abastecimento = c.ExigeOrdemAbastecimento;
    utiliza_registroc100 = c.UtilizaRegistroC100;
    vObrigatorioTituloPagar = c.ObrigatorioTituloPagar;
    vRealizaApontamentoRetornoNotaRemessa = c.RealizaApontamentoRetornoNotaRemessa;
}

void TF_Nota_Entrada_Detalhe_Novo::FormShow(rt::Component *sender)
{
    // Null when the owner is not the list screen. Step 37 then writes null into NUMERO_TITULO.
    auto *lista = dynamic_cast<TF_Nota_Entrada_Novo *>(owner());
    // Binds all header controls to the list's current row before any value is read.
    DS_Nota_Entrada->setDataSet(MainTable);
    const QString situacao = Situacao();
    const bool inserindo = CabecalhoInserindo();
    // Header number, with a blank or missing field read as 0. For example, an empty EH_FRETE gives
    // 0.0.
    auto numero = [this](const char *campo) {
        const rt::Value v = Cabecalho(QString::fromLatin1(campo));
        return v.isBlank() ? 0.0 : v.toDouble();
    };
    // 1
    V_Carrega_CPF_CNPJ = false;
    SetWindowState(ui::WindowState::Maximized);
    v_credito_icms_ativo_permanente = 0;
    nao_gravou_detalhe = false;
    v_larguracoluna = 193;
    utiliza_registroc100 = vObrigatorioTituloPagar = vRealizaApontamentoRetornoNotaRemessa = 0;
    // DBEdit1 is the first field for the tab order of the base form.
    FirstTabField = DBEdit1;
    vCGCFornecedorold = Cabecalho(QStringLiteral("CODIGO_FORNECEDOR")).toString();
    // 2
    framework::TF_DetailGrid2::FormShow(sender);
    // 3
    quebraPeso = utilizaQuantidadeCaixa = vNFE_Produtor_Rural = 0;
    // auxT is 0 when inserting and 1 otherwise.
    auxT = inserindo ? 0 : 1;
    v_codigo_cliente_old = numero("CODIGO_CLIENTE");
    v_codigo_fornecedor_old = numero("CODIGO_FORNECEDOR");
    // 4
    const rt::Value gerar = ParametroSistema(QStringLiteral("GERAR_ITEM_ENTRADA"));
    // A blank parameter gives 0. Otherwise the integer is cut to one byte, so 1 stays 1 but 256
    // would become 0.
    GERAR_ITEM_ENTRADA = gerar.isBlank() ? 0 : static_cast<unsigned char>(gerar.toInt());
    // 5
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("codigo_empresa")).setValue(Cabecalho(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametros->open();
    ReabreComChave(Q_NotaEntradaAnexos);
    ReabreComChave(Q_Ordem_Compra_Entregue);
    ReabreComChave(Q_Titulo_Pagar);
    vSelecao = true;
    // vSelecao is true only while the items reopen. If the reopen throws, the flag is reset before
    // the error passes on.
    try {
        ReabreComChave(Q_Item_Entrada);
    } catch (...) {
        vSelecao = false;
        throw;
    }
    vSelecao = false;
    ReabreComChave(Q_Frete_Nota);
    // The frete parameter is set before the reopen, because ReabreComChave fills only the key
    // parameters.
    Q_Grid_Tributacao->paramByName(QStringLiteral("frete")).setValue(numero("EH_FRETE"));
    ReabreComChave(Q_Grid_Tributacao);
    // The energy lists open once and stay open on later shows.
    for (db::Query *q : {qryTipoLigacao, qryGrupoTensao})
        if (!q->active()) q->open();
    ConfiguraAbaEnergia();
    // 6
    for (const auto &[campo, formato] :
         {std::pair{"base_calculo", "#,###,###,##0.00"}, std::pair{"IMPOSTO_CREDITADO", "#,###,###,##0.00"},
          std::pair{"ALIQUOTA", "#,###,###,##0.0000"}})
        if (db::Field *f = Q_Grid_Tributacao->findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QString::fromLatin1(formato));
    // With tax rows present, the combo shows the operation nature of the row the query is on after
    // reopening.
    if (!Q_Grid_Tributacao->isEmpty())
        if (db::Field *f = Q_Grid_Tributacao->findField(QStringLiteral("codigo_natureza_operacao")))
            Edit1->SetText(f->asString());
    // 7
    Q_Outra_Tributacao->paramByName(QStringLiteral("codigo_pais"))
        .setValue(CodigoPaisEmpresa(Cabecalho(QStringLiteral("CODIGO_EMPRESA"))));
    Q_Outra_Tributacao->paramByName(QStringLiteral("frete")).setValue(numero("EH_FRETE"));
    ReabreComChave(Q_Outra_Tributacao);
    ReabreComChave(Q_DistribuicaoCusto);
    ReabreComChave(q_DocumentosRelacionados);
    Q_TipoDocRelacionados->close();
    Q_TipoDocRelacionados->open();
    // 8
    if (!q_DocumentosRelacionados->isEmpty()) {
        dbcomboTipo->SetEnabled(false);
        checkRateioManual->SetEnabled(false);
    } else {
        const db::Field *codigo = Q_TipoDocRelacionados->findField(QStringLiteral("codigo"));
        checkRateioManual->SetVisible(true);
        checkRateioManual->SetEnabled(codigo && codigo->asString() == QLatin1String("NE"));
    }
    // The apportionment column shows only when the header's RATEIO_MANUAL is non-zero.
    view_DocRelacionados->ColumnByName(QStringLiteral("view_DocRelacionadosRateio"))->SetVisible(numero("RATEIO_MANUAL") != 0);
    // Related-document controls are enabled unless the situation is "F" or "C".
    HabilitaControles(static_cast<ui::Control *>(tsDocumentosRelacionados),
                      situacao != QLatin1String("F") && situacao != QLatin1String("C"));
    // 9
    const db::Field *origemCusto = Q_DistribuicaoCusto->findField(QStringLiteral("ORIGEM"));
    // Automatic cost is true only when the query has rows, has an ORIGEM field and its current row
    // is "A". Deleting cost is then blocked from both button and menu.
    const bool custoAutomatico = origemCusto && !Q_DistribuicaoCusto->isEmpty() && origemCusto->asString() == QLatin1String("A");
    b_ExcluiCusto->SetEnabled(!custoAutomatico);
    MenuItem5->SetEnabled(!custoAutomatico);
    ReabreComChave(Q_Total_Custo);
    ReabreComChave(Q_NotaEntradaInvoice);
    // 10
    if (!Edit1->Text().isEmpty() && MainTable->state() == db::DataSetState::Edit && Edit1->CanFocus())
        Edit1Exit(Edit1);
    else
        Label32->SetCaption(QString());
    // 11
    PageControl1->SetActivePage(TabSheetItens);
    pgcConferencia->SetActivePageIndex(0);
    // 12
    const bool complemento = ParametroSistema(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toString() == QLatin1String("1");
    // The complement edit and its "a" label show only when VISUALIZA_NUMERO_COMPLEMENTO is "1".
    DBEdit30->SetVisible(complemento);
    Label29->SetVisible(complemento);
    // With Documento_Nota_Entrada "1", DOCUMENTO sits at x 240 with tab order 3 and the complement
    // follows at 316. Otherwise the two swap places and tab orders, and DOCUMENTO is hidden.
    if (ParametroSistema(QStringLiteral("Documento_Nota_Entrada")).toString() == QLatin1String("1")) {
        DBEdit25->SetVisible(true);
        Label29->SetVisible(DBEdit30->Visible());
        DBEdit25->SetLeft(240);
        DBEdit25->SetTabOrder(3);
        DBEdit30->SetLeft(316);
        DBEdit30->SetTabOrder(4);
    } else {
        DBEdit25->SetVisible(false);
        Label29->SetVisible(false);
        DBEdit30->SetLeft(240);
        DBEdit30->SetTabOrder(3);
        DBEdit25->SetLeft(316);
        DBEdit25->SetTabOrder(4);
    }
    if (ParametroSistema(QStringLiteral("Utiliza_Objeto_Custo_Entrada")).toString() != QLatin1String("1"))
        tbsContabil->SetTabVisible(false);
    // 13
    auto botoesVencimento = [this](bool on) {
        for (ui::SpeedButton *b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento})
            b->SetEnabled(on);
        for (ui::MenuItem *m : {Adiciona2, Modifica2, Exclui2})
            m->SetEnabled(on);
    };
    // "R" in ORIGEM marks a return note. Due dates, the purchase-order group and item add and
    // delete are then disabled, while the payables grid stays enabled.
    const bool retorno = Cabecalho(QStringLiteral("ORIGEM")).toString() == QLatin1String("R");
    // Due dates also need v_credito_icms_ativo_permanente at 0, the value step 1 gives it.
    botoesVencimento(!retorno && v_credito_icms_ativo_permanente == 0);
    grd_Titulo_Pagar->SetEnabled(true);
    for (ui::Control *c : std::initializer_list<ui::Control *>{GroupBox1, b_add_item, b_exclui_item})
        c->SetEnabled(!retorno);
    // 14
    DBEdit28Exit(this);
    // 15
    if (inserindo) {
        for (ui::Control *c : std::initializer_list<ui::Control *>{DBEdit28, b_categoria, DBEdit31, b_moeda})
            c->SetEnabled(true);
        DBEdit28->SetColor(ui::clWindow);
        DBEdit31->SetColor(ui::clWindow);
        for (ui::Control *c : std::initializer_list<ui::Control *>{DBEdit28, DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30,
                                                                   dbNFOrigem, dbSerieOrigem})
            if (c->CanFocus()) {
                SetActiveControl(c);
                break;
            }
    } else {
        for (ui::Control *c : std::initializer_list<ui::Control *>{DBEdit28, b_categoria, DBEdit31, b_moeda})
            c->SetEnabled(false);
        DBEdit28->SetColor(ui::clMenu);
        DBEdit31->SetColor(ui::clMenu);
        if (DBEdit4->CanFocus())
            SetActiveControl(DBEdit4);
        else
            PageControl1->SetActivePage(TabSheetItens);
    }
    // 16
    const QString sit = Situacao();
    // b_baixar needs situation "V" and b_reabrir disabled at this moment, so it reads whatever
    // state b_reabrir was left in.
    b_baixar->SetEnabled(sit == QLatin1String("V") && !b_reabrir->Enabled());
    BaixarDivergncias1->SetEnabled(sit == QLatin1String("V"));
    ReabrirDivergncias1->SetEnabled(false);
    // Closing is refused for situations "C" and "R"; the protocol button and item work only for
    // "F".
    b_conferir_nota->SetEnabled(sit != QLatin1String("C") && sit != QLatin1String("R"));
    btnProtocolo->SetEnabled(sit == QLatin1String("F"));
    Protocolo1->SetEnabled(sit == QLatin1String("F"));
    // 17
    if (MainTable->state() == db::DataSetState::Edit) numero_antigo = numero("NOTA_ENTRADA");
    // 18
    const rt::Value inicioCusto = ParametroSistema(QStringLiteral("Data_Sistema_Custo_NE"));
    if (inserindo) {
        GrCusto->SetVisible(!inicioCusto.isBlank());
        if (!inicioCusto.isBlank()) {
            grd_Titulo_Pagar->SetEnabled(true);
            botoesVencimento(false);
        }
    } else {
        const rt::Value entrada = Cabecalho(QStringLiteral("DATA_ENTRADA"));
        GrCusto->SetVisible(!inicioCusto.isBlank() && !entrada.isBlank() && inicioCusto.toDateTime() <= entrada.toDateTime());
    }
    // 19
    const rt::Value unificado = ParametroSistema(QStringLiteral("plano_contas_unificado"));
    // A blank parameter counts as 0, which is the non-unified layout.
    plano_contas_unificado = unificado.isBlank() ? 0 : unificado.toInt();
    ui::GridColumn *colEmpenho = view_DistribuicaoCusto->ColumnByName(QStringLiteral("view_DistribuicaoCustoDESCRICAO_EMPENHO"));
    ui::GridColumn *colConta = view_DistribuicaoCusto->ColumnByName(QStringLiteral("view_DistribuicaoCustoCONTA"));
    ui::GridColumn *colDescConta =
        view_DistribuicaoCusto->ColumnByName(QStringLiteral("view_DistribuicaoCustoDESCRICAO_CONTA_CONTABIL"));
    // With the unified chart, the commitment caption becomes "Conta Contábil" and the two account
    // columns hide. The top rateio panel shows only when the items tab is hidden.
    if (plano_contas_unificado == 1) {
        pnDistribuicaoFinanceiraTopo->SetVisible(!TabSheetItens->TabVisible());
        L_Empenho->SetCaption(QStringLiteral("Conta Contábil"));
        colEmpenho->SetCaption(QStringLiteral("Conta Contábil"));
        colConta->SetVisible(false);
        colDescConta->SetVisible(false);
        // In edit, the stored codigo_empenho is checked as an accounting account.
        if (MainTable->state() == db::DataSetState::Edit) verifica_conta_contabil(Cabecalho(QStringLiteral("codigo_empenho")));
    } else {
        pnDistribuicaoFinanceiraTopo->SetVisible(false);
        L_Empenho->SetCaption(QStringLiteral("Empenho"));
        colEmpenho->SetCaption(QStringLiteral("Empenho"));
        colConta->SetVisible(true);
        colDescConta->SetVisible(true);
    }
    // 20
    LeSwitchesCategoria();
    // 21
    const bool alterando = MainTable->state() == db::DataSetState::Edit;
    // The occurrence buttons work only in edit and when the category asks for a police report
    // (value 1).
    SpeedButton8->SetEnabled(alterando && solicita_boletim_ocorrencia == 1);
    SpeedButton9->SetEnabled(alterando && solicita_boletim_ocorrencia == 1);
    // 22
    utiliza_workflow = UtilizaWorkflow();
    panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    // 23
    if (tbsTransporte->TabVisible()) ExibePlacaVeiculo(numero("UTILIZA_PLACA") == 1);
    // 24
    if (valida_comissao) {
        PnlContaCorrente->SetVisible(true);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    } else if (valida_comissao_compra || valida_fechamento_frete_compra) {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(true);
        Pnl_FechamentoComissaEntidade->SetAlign(ui::Align::Top);
        Lb_ComissaoEntidade->SetCaption(valida_comissao_compra ? QStringLiteral("Fechamento Comissão Compra")
                                                               : QStringLiteral("Fechamento Frete Compra"));
    } else {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    }
    // 25
    ReabreComChave(Q_BO);
    ReabreComChave(Q_OrdemAbastecimento);
    ReabreComChave(qryOrdCompAnimais);
    valida_ordem_compra_animais = true;
    // Old and new copies of three totals start equal, so later edits can be measured against the
    // loaded values.
    new_despesas_acessorias = old_despesas_acessorias = numero("DESPESAS_ACESSORIAS");
    new_total_produtos = old_total_produtos = numero("TOTAL_PRODUTOS");
    new_descontos = old_descontos = numero("DESCONTOS");
    // 26
    if (TF_Nota_Entrada_Detalhe_Item_Novo *item = F_Nota_Entrada_Detalhe_Item_Novo)
        item->configurarCampoDesconto(QStringLiteral("N"), 0, 0);
    // 27
    const rt::Value pais = ParametroSistema(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    // A blank country parameter or any code other than 5860 keeps the standard tax caption. 5860
    // relabels the tax group and the item total column "IVA".
    if (pais.isBlank() || pais.toInt() != 5860) {
        GrIcmsIpi->SetCaption(QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    } else {
        view_ItensEntrada->ColumnByName(QStringLiteral("view_ItensEntradaVALOR_TOTAL"))->SetCaption(QStringLiteral("IVA"));
        GrIcmsIpi->SetCaption(QStringLiteral("IVA"));
    }
    // 28
    if (Cabecalho(QStringLiteral("tipo_entidade")).toString() == QLatin1String("E"))
        if (db::Field *f = MainTable->findField(QStringLiteral("nota_entrada"))) {
            f->setDisplayFormat(QString());
            f->setEditMask(QString());
        }
    // 29
    ReabreComChave(Q_VerificaNotasReferenciadas);
    const rt::Value cartaFrete = Cabecalho(QStringLiteral("SEQUENCIAL_CARTA_FRETE"));
    if (cartaFrete.isBlank()) {
        Q_CartaFrete->close();
        gbCartaFrete->SetVisible(false);
    } else {
        Q_CartaFrete->close();
        Q_CartaFrete->paramByName(QStringLiteral("sequencial_carta_frete")).setValue(cartaFrete);
        Q_CartaFrete->open();
        gbCartaFrete->SetVisible(true);
    }
    // 30
    ExibeCamposFornecedor();
    verificaWorkflow();
    habilitaDesabilitaCampos();
    // Editing is allowed unless the situation is "F", "C", "R" or "O". ativaDesativaTela gets that
    // flag after the field enabling above.
    const bool editavel =
        sit != QLatin1String("F") && sit != QLatin1String("C") && sit != QLatin1String("R") && sit != QLatin1String("O");
    ativaDesativaTela(editavel);
    exibePageControlInferior();
    // 31
    Q_EspecieSerie->close();
    // the before-open event sets it as well; a model never typed reads as an empty code
    Q_EspecieSerie->paramByName(QStringLiteral("CODIGO"))
        .setValue(Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO")).toString());
    Q_EspecieSerie->open();
    // The financial rule combo is locked when the note already has a card order slip. This is
    // checked only while its group is visible.
    if (GRB_RegraFinanceira->Visible()) cxDB_RegraFinanceira->SetEnabled(!PossuiBoletimPedidoCartao());
    // 32
    v_codigo_modelo_documento_old = Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO")).toString();
    v_sequencial_categoria_entrada_old = numero("SEQUENCIAL_CATEGORIA_ENTRADA");
    // Tax-authority state is reset on each show: no error, no key, sync counter 0, both result
    // buttons hidden and both actions disabled until ExibeConsultaChaveSefaz runs.
    ErroChaveAcessoSefaz = QStringLiteral("N");
    v_ChaveAcessoNfe.clear();
    vContadorSincronizacao = 0;
    SBResultadoSefazOk->SetVisible(false);
    SBResultadoSefazErro->SetVisible(false);
    SBSinconizaSEFAZ->SetEnabled(false);
    SBConsultaSEFAZ->SetEnabled(false);
    // 33
    ExibeConsultaChaveSefaz();
    AtualizaBotaoHistoricoOC();
    VerificaPropriedadeParceiro();
    // 34
    if (encontrouDivergencia) {
        PageControl1->SetActivePage(TabSheetConferencia);
        PageControl1Change(PageControl1);
    }
    // 35
    V_Carrega_CPF_CNPJ = true;
    // 36
    if (Cabecalho(QStringLiteral("SITUACAO_NOTA")).toString() == QLatin1String("O")) {
        HabilitaTelaAnalise(false);
        ativaDesativaTela(false);
        // the send-to-analysis button stays usable under the analysis lock
        b_EnviarAnalise->SetEnabled(true);
        b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
        FecharNota1->SetCaption(QStringLiteral("Fechar Nota"));
    } else {
        HabilitaTelaAnalise(true);
    }
    // 37
    if (vNotaImportadaXML && contrato_despesa == 1) {
        if (!CabecalhoEditando()) MainTable->edit();
        DefineCabecalho(QStringLiteral("NUMERO_TITULO"), lista ? rt::Value(lista->v_numero_titulo) : rt::Value::null());
        edtParcelaExit(edtParcela);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::FormClose(rt::Component *sender, ui::CloseAction &action)
{
    // Null when the owner is not the list screen; step 2 then always asks about divergences.
    auto *lista = dynamic_cast<TF_Nota_Entrada_Novo *>(owner());
    // 1
    if (TabInvoice->TabVisible() && !valor_total_invoice.isBlank()) {
        const rt::Value total = Cabecalho(QStringLiteral("VALOR_TOTAL"));
        // Blank VALOR_TOTAL counts as 0. Invoices of 300 against a note of 450 therefore ask; 450
        // against 450 do not.
        if (valor_total_invoice.toDouble() != (total.isBlank() ? 0.0 : total.toDouble()) &&
            ui::MessageDlg(
                QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"),
                ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrNo) {
            action = ui::CloseAction::None;
            return;
        }
    }
    // 2
    if (!(lista && lista->v_AprovacaoTituloPagar) && Situacao() == QLatin1String("D") &&
        ui::MessageDlg(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                       ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrNo) {
        action = ui::CloseAction::None;
        if (!CabecalhoEditando()) MainTable->edit();
        return;
    }
    // 3
    framework::TF_DetailGrid2::FormClose(sender, action);
    // 4
    for (db::Query *q : {Q_Item_Entrada, Q_DivergenciaRecepcaoFisica, Q_DivergenciaRecepcaoFisicaDet})
        q->close();
    // 5
    if (action != ui::CloseAction::None && MainTable) {
        if (CabecalhoEditando()) MainTable->cancel();
        MainTable->close();
        MainTable->open();
    }
    // 6
    TimerSefaz->SetEnabled(false);
}

// Sums VALOR over every row of the invoice query, with blanks as 0, and stores the sum in
// valor_total_invoice for FormClose. Nothing happens if the query is closed or has no VALOR field.
void TF_Nota_Entrada_Detalhe_Novo::view_NotaEntradaInvoiceSummary()
{
    if (!Q_NotaEntradaInvoice->active()) return;
    // All rows are fetched first, so the held rows cover the whole result rather than the part
    // already read.
    Q_NotaEntradaInvoice->fetchAll();
    double soma = 0;
    const db::Field *valor = Q_NotaEntradaInvoice->findField(QStringLiteral("VALOR"));
    if (!valor) return;
    for (int r = 0; r < Q_NotaEntradaInvoice->heldRowCount(); ++r)
        soma += Q_NotaEntradaInvoice->heldValue(r, valor->index()).isBlank()
                    ? 0
                    : Q_NotaEntradaInvoice->heldValue(r, valor->index()).toDouble();
    valor_total_invoice = soma;
    const rt::Value total = Cabecalho(QStringLiteral("VALOR_TOTAL"));
    // The error shows only for a positive sum above the note total. Invoices of 300 and 200
    // against a total of 450 give 500 > 450. Focus then goes to the grid if it can take it.
    if (soma > 0 && soma > (total.isBlank() ? 0.0 : total.toDouble())) {
        ui::MessageDlg(QStringLiteral("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! "),
                       ui::MsgDlgType::Error, ui::mbOK);
        if (grd_NotaEntradaInvoice->CanFocus()) grd_NotaEntradaInvoice->SetFocus();
    }
}

// ---------------------------------------------------------------- routines of the tabs
// The ones whose behaviour belongs to tabs still to come are empty here; the small ones the frame
// relies on are complete.

void TF_Nota_Entrada_Detalhe_Novo::controlaBotoesTitulosPagar() {}
void TF_Nota_Entrada_Detalhe_Novo::AtualizaTributacao() {}
void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(rt::Component *) {}
void TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit(rt::Component *) {}
void TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit(rt::Component *) {}
void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(rt::Component *) {}
void TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick(rt::Component *) {}
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick(rt::Component *) {}
void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick(rt::Component *) {}
void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick(rt::Component *) {}

bool TF_Nota_Entrada_Detalhe_Novo::PossuiBoletimPedidoCartao()
{
    // A blank note key means no slip, without querying.
    const rt::Value chave = Cabecalho(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    return !chave.isBlank() && ::PossuiBoletimPedidoCartao(chave.toDouble());
}

bool TF_Nota_Entrada_Detalhe_Novo::UtilizaNovaDevolucaoFinanceira()
{
    // Decided by the header's entry date, which may be null.
    return ::UtilizaNovaDevolucaoFinanceira(Cabecalho(QStringLiteral("DATA_ENTRADA")));
}

// True as soon as a fetched item row has POSSUI_COMPOSICAO equal to 1. It is false for a closed
// query, a missing field or only blank and other values.
bool TF_Nota_Entrada_Detalhe_Novo::existemItensCompostos()
{
    if (!Q_Item_Entrada->active()) return false;
    const db::Field *composto = Q_Item_Entrada->findField(QStringLiteral("POSSUI_COMPOSICAO"));
    if (!composto) return false;
    Q_Item_Entrada->fetchAll();
    for (int r = 0; r < Q_Item_Entrada->heldRowCount(); ++r) {
        const rt::Value v = Q_Item_Entrada->heldValue(r, composto->index());
        if (!v.isBlank() && v.toDouble() == 1) return true;
    }
    return false;
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeCliente()
{
    // Passes true for a client code; VerificaPropriedadeFornecedor passes false with the supplier
    // code. Both show or hide the property by the result.
    ExibePropriedadeRural(PossuiPropriedadeRural(Cabecalho(QStringLiteral("CODIGO_CLIENTE")), true));
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeFornecedor()
{
    ExibePropriedadeRural(PossuiPropriedadeRural(Cabecalho(QStringLiteral("CODIGO_FORNECEDOR")), false));
}
