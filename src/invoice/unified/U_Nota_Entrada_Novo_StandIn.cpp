/*
 * Builds the incoming-invoice list form in code and runs its life cycle. CreateComponents lays out
 * a white header panel of session labels, the header query with cached updates and its update
 * statements, a data source, and a read-only grid whose text is coloured by state. FormCreate
 * fills the labels and closes the form when the system switch is 0. Otherwise it opens the query
 * for the last 60 days and only then binds the grid. Inserting a row fills defaults through
 * Q_Nota_EntradaAfterInsert, posting one runs VerificaCabecalhoNota, and a non-modal close frees
 * the form.
 */
#include "invoice/unified/U_Nota_Entrada_Novo_StandIn.h"

#include "core/Format.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "ui/DBGrid.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"
#include "invoice/unified/U_Nota_Entrada_Novo_Verificacoes.h"
#include "ui/Application.h"
#include "services/U_MORVO.h"
#include "ui/StdCtrls.h"

rt::ComponentRef<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;

void TF_Nota_Entrada_Novo::CreateComponents()
{
    setName(QStringLiteral("F_Nota_Entrada_Novo"));
    SetCaption(QStringLiteral("Notas Fiscais de Entrada"));
    SetClientWidth(1231);
    SetClientHeight(629);
    SetPosition(ui::Position::ScreenCenter);
    // The panel is 96 high so that it holds the three session labels at tops 10, 36 and 62, each
    // 20 high; the last one ends at 82.
    P_Cabecalho = new ui::Panel(this, this);
    P_Cabecalho->setName(QStringLiteral("P_Cabecalho"));
    P_Cabecalho->SetBounds(0, 0, 1231, 96);
    P_Cabecalho->SetAlign(ui::Align::Top);
    P_Cabecalho->SetColor(ui::clWhite);
    // Each entry holds the address of a label member, so the loop can store the new label in it.
    // The three labels share left 16 and width 720 and differ only in their top.
    const struct {
        ui::Label **label;
        const char *name;
        int top;
    } labels[] = {{&L_Empresa, "L_Empresa", 10}, {&L_Usuario, "L_Usuario", 36}, {&L_Data, "L_Data", 62}};
    for (const auto &l : labels) {
        *l.label = new ui::Label(this, P_Cabecalho);
        (*l.label)->setName(QString::fromLatin1(l.name));
        (*l.label)->SetBounds(16, l.top, 720, 20);
    }
    L_Aviso = new ui::Label(this, P_Cabecalho);
    L_Aviso->setName(QStringLiteral("L_Aviso"));
    // Left 740 places the notice just right of the session labels, which end at 16 + 720 = 736.
    // Its caption is replaced in FormCreate by the row count.
    L_Aviso->SetBounds(740, 10, 480, 20);
    L_Aviso->SetCaption(QStringLiteral("Lista unificada de notas de entrada (provisória)."));
    Q_Nota_Entrada = new db::Query(this);
    Q_Nota_Entrada->setName(QStringLiteral("Q_Nota_Entrada"));
    Q_Nota_Entrada->setDatabaseName(QStringLiteral("Data_Base"));
    // The query text carries parameters that are set only in FormCreate by
    // DefineParametrosNotaEntrada, just before the query is opened.
    Q_Nota_Entrada->setSql(SQLNotaEntrada());
    Q_Nota_Entrada->BeforePost.bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost);
    Q_Nota_Entrada->AfterInsert.bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert);
    Upd_Nota_Entrada = new db::UpdateSQL(this);
    Upd_Nota_Entrada->setName(QStringLiteral("Upd_Nota_Entrada"));
    ConfiguraUpdNotaEntrada(*Upd_Nota_Entrada);
    // With cached updates and Upd_Nota_Entrada as update object, posted rows stay in the query and
    // are written through the statements set by ConfiguraUpdNotaEntrada. The two before/after
    // hooks above run on the cached row.
    Q_Nota_Entrada->setCachedUpdates(true);
    Q_Nota_Entrada->setUpdateObject(Upd_Nota_Entrada);
    DS_Nota_Entrada = new db::DataSource(this);
    DS_Nota_Entrada->setName(QStringLiteral("DS_Nota_Entrada"));
    DS_Nota_Entrada->setDataSet(Q_Nota_Entrada);
    grd_NotasEntrada = new ui::DBGrid(this, this);
    grd_NotasEntrada->setName(QStringLiteral("grd_NotasEntrada"));
    grd_NotasEntrada->SetAlign(ui::Align::Client);
    grd_NotasEntrada->SetReadOnly(true);
    grd_NotasEntrada->SetRowSelect(true);
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"CODIGO_EMPRESA", "Emp.", 40},
                   {"CODIGO_MODELO_DOCUMENTO", "Mod.", 40},
                   {"ESPECIE", "Esp.", 45},
                   {"SERIE", "Série", 40},
                   {"NOTA_ENTRADA", "Documento", 75},
                   {"DESC_SITUACAO", "Situação", 95},
                   {"DESC_FORMA_EMISSAO", "Modo", 60},
                   {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria", 65},
                   {"CODIGO_CLIENTE_FORNECEDOR", "Remetente", 70},
                   {"NOME_CLIENTE_FORNECEDOR", "Razão Social", 230},
                   {"DATA_EMISSAO", "Emissão", 80},
                   {"DATA_ENTRADA", "Entrada", 80},
                   {"VALOR_TOTAL", "Valor Total", 90},
                   {"CHAVE_ACESSO_NFE", "Chave de Acesso", 120},
                   {"CRIACAO", "Criação", 110},
                   {"IMPORTADA_D", "Importada", 65},
                   {"ULTIMO_EVENTO", "MDe", 80}};
    for (const auto &c : colunas)
        grd_NotasEntrada->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // text colour by the invoice's state
    grd_NotasEntrada->OnDrawColumnCell.set([this](rt::Component *, int linha, ui::DBGridColumn *, ui::CellStyle &estilo) {
        // A selected cell keeps the grid's selection colours. Other cells take the colour that
        // CorSituacaoNota gives for the row's SITUACAO.
        if (estilo.selected) return;
        estilo.text = CorSituacaoNota(grd_NotasEntrada->RowValue(linha, QStringLiteral("SITUACAO")).toString());
    });
    OnCreate.bind(this, &TF_Nota_Entrada_Novo::FormCreate);
    OnClose.bind(this, &TF_Nota_Entrada_Novo::FormClose);
}

void TF_Nota_Entrada_Novo::FormCreate(rt::Component *)
{
    const rt::Value empresa = EmpresaAtual();
    L_Empresa->SetCaption(QStringLiteral("Empresa: %1 - %2").arg(empresa.toString(), RazaoSocialEmpresa(empresa.toDouble())));
    L_Usuario->SetCaption(QStringLiteral("Usuário: %1    Estação: %2").arg(UsuarioAtual(), NomeEstacao()));
    L_Data->SetCaption(QStringLiteral("Servidor: %1    Banco: %2")
                           .arg(rt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), DataHoraServidor()), NomeBancoDados()));
    // only one of the two incoming-invoice screens may be used at a time
    const rt::Value ativa = ParametroSistema(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA"));
    // A blank parameter counts as switched on; only an explicit 0 blocks the screen. For example,
    // an unset parameter opens the list, while "0" shows the error and releases the form.
    if (!ativa.isBlank() && ativa.toDouble() == 0) {
        vAtivaCadNotaEntrada = false;
        ui::MessageDlg(QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o "
                                      "parâmetro \"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "),
                       ui::MsgDlgType::Error, ui::mbOK);
        Release();
        // Returning right after Release keeps the query from being opened and the grid from being
        // bound on a form that is going away.
        return;
    }
    vAtivaCadNotaEntrada = true;
    // the last 60 days of the server date, open, warning, divergent and analysis states
    const rt::DateTime hoje = DataHoraServidor().datePart();
    // The start date is the server day number minus 60, so server day N lists entries from N-60 to
    // N. The default filter turns on open, divergent, warning, awaiting-analysis and analysed
    // states, and with no key the date block applies.
    DefineParametrosNotaEntrada(*Q_Nota_Entrada, empresa, TFiltroSituacao{}, rt::DateTime(hoje.days() - 60), hoje);
    Q_Nota_Entrada->open();
    L_Aviso->SetCaption(QStringLiteral("Notas de entrada dos últimos 60 dias: %1").arg(Q_Nota_Entrada->recordCount()));
    // Display formats can only be set once the query is open and its fields exist. A column the
    // query does not return is skipped because fieldByName yields null.
    for (const char *campo :
         {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI", "VALOR_SERVICO"})
        if (db::Field *f = Q_Nota_Entrada->fieldByName(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
    // bound once the rows are held, so the grid starts with all of them
    grd_NotasEntrada->SetDataSource(DS_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::DataSet &dataSet)
{
    // The wrapper lets the checks read and write the live fields of the row being posted. Only the
    // list company and country code are filled in the context; every other member keeps its
    // default.
    TRegistroCabecalhoDataSet registro(dataSet);
    TContextoCabecalho contexto;
    contexto.EmpresaLista = EmpresaAtual();
    const rt::Value pais = ParametroSistema(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    // A blank country parameter becomes 0, so any check tied to a given country code is skipped.
    contexto.CodigoPaisEmpresa = pais.isBlank() ? 0 : pais.toInt();
    VerificaCabecalhoNota(registro, contexto);
}

void TF_Nota_Entrada_Novo::FormClose(rt::Component *, ui::CloseAction &action)
{
    // A modal run keeps the default action so that the caller still owns the form; a non-modal run
    // frees it.
    if (!Modal()) action = ui::CloseAction::Free;
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::DataSet &ds)
{
    auto define = [&ds](const char *campo, const rt::Value &v) {
        // The helper silently skips any default whose field the query does not return.
        if (db::Field *f = ds.fieldByName(QString::fromLatin1(campo))) f->setValue(v);
    };
    define("TIPO_FRETE", QStringLiteral("C"));
    // The sequential key is drawn at insert time. The duplicate check later excludes the row by
    // this key, and the password comes from a second sequence.
    define("SEQUENCIAL_NOTA_ENTRADA", ProximoSequencial(QStringLiteral("MORVO_MAT.SQ_NOTA_ENTRADA")));
    const rt::Value empresa = EmpresaAtual();
    define("CODIGO_EMPRESA", empresa);
    define("CONFERIDA", QStringLiteral("N"));
    define("DATA_ENTRADA", DataHoraServidor().datePart());
    define("SENHA", ProximoSequencial(QStringLiteral("Morvo_Mat.SQ_Senha_Nota")));
    // Amounts and flags start at 0 rather than Null, so later checks such as the negative-total
    // test read real numbers.
    for (const char *zero : {"SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO",
                             "TRANSFERENCIA", "IMPORTADA", "RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO"})
        define(zero, 0);
    define("CODIGO_INDICE", 1);
    define("SITUACAO", QStringLiteral("A"));
    define("DESCRICAO_SITUACAO", QStringLiteral("ABERTA"));
    define("ORIGEM", QStringLiteral("M"));
    define("TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE"));
}
