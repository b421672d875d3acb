/*
 * Base of the generation-2 record editors. Each entry operation stores the caller's query in
 * MainTable, opens the form modally and afterwards cancels any insert or edit still pending. Save
 * and delete run a transaction on the query's database, call OnCommit inside it, and call
 * commitUpdates only once the commit has succeeded. When update permission is missing,
 * AlteraRegistro sets SaveObjectsNow, and the next activation disables the buttons and menu items
 * and makes the grids read-only. The prior states go into SavedObjects, with the form's OnShow in
 * entry 0. RestauraObjetos hands those states back before a new record or a new lock.
 */
#include "framework/C_DetailGrid2.h"

#include "db/Database.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"
#include "ui/DBGrid.h"

#include <memory>

namespace framework {

// Runs one single-row query against DUAL that calls the three package functions; NVL turns a null
// result into 0. The unique_ptr frees the query on every path, so an error from open() still
// propagates without a leak.
Permissoes LePermissoes()
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(QStringLiteral("SELECT NVL(morvo.pkg_morvo.get_NO_INSERT,0) NO_INSERT, "
                             "NVL(morvo.pkg_morvo.get_NO_UPDATE,0) NO_UPDATE, "
                             "NVL(morvo.pkg_morvo.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q->open();
    auto proibido = [&](const char *coluna) {
        const rt::Value v = q->fieldByName(QLatin1String(coluna))->value();
        // A right is forbidden only when its value is present and equals 1, so 0, 2 or a blank
        // value all leave it allowed.
        return !v.isBlank() && v.toDouble() == 1;
    };
    Permissoes p;
    p.NO_Insert = proibido("NO_INSERT");
    p.NO_Update = proibido("NO_UPDATE");
    p.NO_Delete = proibido("NO_DELETE");
    return p;
}

bool GradeSomenteLeitura(rt::Component *grade)
{
    // dynamic_cast accepts TDBGrid and its descendants; for any other component, or for null, the
    // result is false.
    auto *g = dynamic_cast<ui::DBGrid *>(grade);
    return g && g->ReadOnly();
}

void DefineGradeSomenteLeitura(rt::Component *grade, bool somenteLeitura)
{
    if (auto *g = dynamic_cast<ui::DBGrid *>(grade)) g->SetReadOnly(somenteLeitura);
}

void TF_DetailGrid2::CreateComponents()
{
    // Builds from ui::Form directly, so this method creates the toolbar panel, the buttons and
    // both popup menus itself.
    ui::Form::CreateComponents();
    setName(QStringLiteral("F_DetailGrid2"));
    SetCaption(QStringLiteral("F_DetailGrid2"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    MontaPainelFerramentas(this, 67, 26);
    B_Novo = CriaBotao(this, ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                       QStringLiteral("Grava e insere um novo registro"), 76, 26);
    B_Grava = CriaBotao(this, ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                        QStringLiteral("Grava e fecha a tela"), 76, 26);
    B_Sair =
        CriaBotao(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"), 76, 26);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setName(QStringLiteral("PopupMenu1"));
    // Only PopupMenu1 becomes the form's context menu; PopupMenu2's items get no handlers in this
    // method.
    SetPopupMenu(PopupMenu1);
    Novo1 = CriaItem(this, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 =
        CriaItem(this, PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(QStringLiteral("Ctrl+S")));
    N1 = CriaItem(this, PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = CriaItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));

    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setName(QStringLiteral("PopupMenu2"));
    Adiciona1 =
        CriaItem(this, PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = CriaItem(this, PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                         QKeySequence(QStringLiteral("Alt+Return")));
    Exclui1 = CriaItem(this, PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                       QKeySequence(QStringLiteral("Ctrl+Del")));

    // Handlers are bound only after every component exists, because they touch the buttons and
    // menu items directly.
    B_Novo->OnClick.bind(this, &TF_DetailGrid2::B_NovoClick);
    B_Grava->OnClick.bind(this, &TF_DetailGrid2::B_GravaClick);
    B_Sair->OnClick.bind(this, &TF_DetailGrid2::B_SairClick);
    Novo1->OnClick.bind(this, &TF_DetailGrid2::Novo1Click);
    Grava1->OnClick.bind(this, &TF_DetailGrid2::Grava1Click);
    Sair1->OnClick.bind(this, &TF_DetailGrid2::Sair1Click);
    OnActivate.bind(this, &TF_DetailGrid2::FormActivate);
    OnClose.bind(this, &TF_DetailGrid2::FormClose);
    OnCreate.bind(this, &TF_DetailGrid2::FormCreate);
    OnKeyPress.bind(this, &TF_DetailGrid2::FormKeyPress);
    OnShow.bind(this, &TF_DetailGrid2::FormShow);
}

// --- entry operations ------------------------------------------------------------------------------------

void TF_DetailGrid2::LePermissoesDoUsuario()
{
    // Read again on every opening that calls it, so a change of rights made between two openings
    // takes effect.
    const Permissoes p = LePermissoes();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

void TF_DetailGrid2::EncerraEdicao()
{
    // Does nothing without a query or when the query is browsing, so after a successful save,
    // Close finds nothing to cancel.
    if (!MainTable) return;
    const db::DataSetState s = MainTable->state();
    if (s == db::DataSetState::Insert || s == db::DataSetState::Edit) MainTable->cancel();
}

void TF_DetailGrid2::NovoRegistro(db::Query &MTable)
{
    // The order matters: RestauraObjetos reads SavedObjects, so the vector is cleared only after
    // the controls locked by an earlier read-only opening are unlocked.
    LePermissoesDoUsuario();
    RestauraObjetos();
    SavedObjectsCount = 0;
    SavedObjects.clear();
    MainTable = &MTable;
    // A new record never locks the form, even when updates are forbidden.
    SaveObjectsNow = false;
    Novo();
    ShowModal();
    // Whatever way the modal form closed, an insert still pending in the caller's query is
    // cancelled here.
    EncerraEdicao();
}

void TF_DetailGrid2::AlteraRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    LePermissoesDoUsuario();
    // Read-only mode clears the form's OnShow and keeps it in entry 0; it is taken back from there
    // only if nothing has reset the count to zero.
    if (!OnShow && SavedObjectsCount > 0) OnShow = SavedObjects[0].OnShow;
    // With updates forbidden, the first FormActivate after ShowModal locks the controls; otherwise
    // activation leaves them alone.
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    EncerraEdicao();
}

void TF_DetailGrid2::ExcluiRegistro(db::Query &MTable)
{
    // Only an explicit Yes deletes; No, or closing the dialog, leaves the record untouched.
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    ExcluiTransacao(MTable);
}

void TF_DetailGrid2::ExcluiTransacao(db::Query &MTable)
{
    MainTable = &MTable;
    db::Database &base = MainTable->database();
    // An already open transaction is reused, and the commit or rollback below then ends that
    // transaction as well.
    if (!base.inTransaction()) base.startTransaction();
    try {
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        // Operation code 1 tells OnCommit handlers that a delete is being committed, inside the
        // same transaction.
        OnCommit(1);
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        // Discards the cached delete so the dataset shows the row again; the error is then
        // rethrown to the caller.
        Cancela();
        throw;
    }
    // Clearing the update cache only after the commit keeps the cache consistent with the
    // database.
    MainTable->commitUpdates();
}

void TF_DetailGrid2::ConsultaRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    // Viewing only: save and new are disabled for the modal session and afterwards set back to
    // enabled, whatever they were before.
    for (auto *b : {B_Grava, B_Novo})
        b->SetEnabled(false);
    for (auto *m : {Grava1, Novo1})
        m->SetEnabled(false);
    ShowModal();
    for (auto *b : {B_Grava, B_Novo})
        b->SetEnabled(true);
    for (auto *m : {Grava1, Novo1})
        m->SetEnabled(true);
}

// --- operations ------------------------------------------------------------------------------------------

void TF_DetailGrid2::Novo()
{
    // Requires MainTable to be set; only the entry operations set it.
    MainTable->insert();
}

void TF_DetailGrid2::Altera()
{
    MainTable->edit();
}

void TF_DetailGrid2::Cancela()
{
    MainTable->cancelUpdates();
}

void TF_DetailGrid2::Grava()
{
    // Posts the focused edit's text and runs its exit handler first, so the save includes the last
    // value typed.
    ExecutaOnExit();
    GravaTransacao();
}

void TF_DetailGrid2::GravaTransacao()
{
    db::Database &base = MainTable->database();
    if (!base.inTransaction()) base.startTransaction();
    try {
        const db::DataSetState s = MainTable->state();
        // In browse state there is nothing to post, and only the cached updates already pending
        // are applied.
        if (s == db::DataSetState::Insert || s == db::DataSetState::Edit) MainTable->post();
        MainTable->applyUpdates();
        // Operation code 0 lets descendants write their own tables inside the transaction before
        // it commits.
        OnCommit(0);
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        // back to editing; an insert that failed to post is still an insert
        if (MainTable->state() == db::DataSetState::Browse && !MainTable->isEmpty()) Altera();
        throw;
    }
    // only now: after a failure the cache keeps the changes for the next save
    MainTable->commitUpdates();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    SaiDoControleAtivo(false);
}

void TF_DetailGrid2::SaiDoControleAtivo(bool todos)
{
    ui::Control *ativo = ActiveControl();
    const bool edicao = ativo && ativo->inheritsFrom(QStringLiteral("TDBEdit"));
    if (!edicao && !todos) return;
    // The guarded reference becomes null if the control is destroyed while its exit handler runs,
    // so the code below can tell.
    rt::ComponentRef<ui::Control> controle(ativo);
    ui::NotifyEvent saida;
    if (edicao) {
        // The handler is taken off before the focus is cleared, so the normal exit does not fire
        // it; it is called once, explicitly, after the text has been posted.
        saida = ativo->OnExit;
        ativo->OnExit.clear();
    }
    // Runs on both the normal path and the error path: it gives the edit its handler back and
    // returns the focus when the control can take it.
    auto devolve = [&] {
        if (!controle) return;
        if (edicao) controle->OnExit = saida;
        if (controle->CanFocus()) controle->SetFocus();
    };
    try {
        SetActiveControl(nullptr); // the edit posts its text to the field
        if (edicao) saida(ativo);
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

// --- handlers --------------------------------------------------------------------------------------------

void TF_DetailGrid2::B_NovoClick(rt::Component *sender)
{
    // Save, then start a new record, then run OnShow again to reset the form; if the save throws,
    // no new record is inserted.
    Grava();
    Novo();
    OnShow(sender);
}

void TF_DetailGrid2::B_GravaClick(rt::Component *)
{
    // Close is reached only when the save did not throw, so a failed save keeps the form open with
    // the data still in it.
    Grava();
    Close();
}

void TF_DetailGrid2::B_SairClick(rt::Component *)
{
    Close();
}

void TF_DetailGrid2::Novo1Click(rt::Component *)
{
    // The menu items go through the buttons' Click, so any override of the button handlers runs
    // for the shortcuts too.
    B_Novo->Click();
}

void TF_DetailGrid2::Grava1Click(rt::Component *)
{
    B_Grava->Click();
}

void TF_DetailGrid2::Sair1Click(rt::Component *)
{
    B_Sair->Click();
}

void TF_DetailGrid2::FormShow(rt::Component *)
{
    try {
        // Focus goes only to a first field that is enabled and focusable; any error while setting
        // it is swallowed so the form still shows.
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus()) SetActiveControl(FirstTabField);
    } catch (...) {
    }
}

void TF_DetailGrid2::FormKeyPress(rt::Component *, QChar &key)
{
    TrataEnter(*this, key, EnterSingleForm5);
}

void TF_DetailGrid2::FormCreate(rt::Component *)
{
    // Installs do-nothing handlers at creation, so the transactions can always call OnCommit, even
    // when a descendant never sets it.
    OnCommit.set([](unsigned char) {}); // CommitPadrao
    OnCancel.set([](unsigned char) {});
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::FormClose(rt::Component *, ui::CloseAction &action)
{
    // No question is asked without a query, or when updates are forbidden, because in that case
    // the form was read-only.
    if (!MainTable || NO_Update) return;
    PerguntaGravarAoFechar(QStringLiteral("Dados alterados. Deseja gravar o registro?"), action);
}

void TF_DetailGrid2::PerguntaGravarAoFechar(const QString &pergunta, ui::CloseAction &action)
{
    // Only a cached-updates query is checked; the question appears when updates are pending or the
    // current record was altered.
    if (!MainTable->cachedUpdates()) return;
    if (!MainTable->updatesPending() && !RegistroAlterado(MainTable)) return;
    switch (ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYesNoCancel)) {
    case ui::mrYes:
        // A save that throws stops the close with the error; No discards the cached changes and
        // lets the form close.
        Grava();
        break;
    case ui::mrNo:
        Cancela();
        break;
    default:
        // Cancel, or dismissing the dialog, keeps the form open.
        action = ui::CloseAction::None;
        break;
    }
}

// --- read-only mode --------------------------------------------------------------------------------------

void TF_DetailGrid2::FormActivate(rt::Component *)
{
    // Acts once per restricted opening: the flag is reset below, so later activations of the same
    // session do not lock again.
    if (!SaveObjectsNow) return;
    raise();
    GravaObjetosSomenteLeitura();
    SaveObjectsNow = false;
}

void TF_DetailGrid2::GravaObjetosSomenteLeitura()
{
    // a second read-only opening before any new one finds the controls already locked: give them their
    // own states back first so that those, not the locked ones, are what a new record restores
    RestauraObjetos();
    SavedObjects.clear();
    // Entry 0 is always the form itself and carries its OnShow; RestauraObjetos skips the control
    // handling for index 0.
    TSavedObject formulario;
    formulario.SavedObject = this;
    formulario.SavedClass = className();
    formulario.OnShow = OnShow;
    SavedObjects.push_back(formulario);
    // OnShow is cleared so a re-show, such as the one after B_NovoClick, does not run the
    // descendant's initialisation while the form is locked.
    OnShow.clear();
    for (rt::Component *c : components()) {
        const QString cls = c->className();
        TSavedObject s;
        s.SavedObject = c;
        s.SavedClass = cls;
        // Matching is by exact class name, so components of subclasses with other names are
        // skipped. B_Sair and Sair1 stay enabled so the user can still close the form.
        if (cls == QLatin1String("TSpeedButton") && c != B_Sair) {
            auto *b = static_cast<ui::SpeedButton *>(c);
            s.Enabled = b->Enabled();
            b->SetEnabled(false);
        } else if (cls == QLatin1String("TMenuItem") && c != Sair1) {
            auto *m = static_cast<ui::MenuItem *>(c);
            s.Enabled = m->Enabled();
            m->SetEnabled(false);
        } else if (cls == QLatin1String("TDBGrid")) {
            s.ReadOnly = GradeSomenteLeitura(c);
            DefineGradeSomenteLeitura(c, true);
        } else {
            continue;
        }
        SavedObjects.push_back(s);
    }
    // Counts entry 0 too; for the base form alone this is 1 + 2 buttons + 6 menu items = 9, plus
    // one entry for each grid.
    SavedObjectsCount = int(SavedObjects.size());
}

void TF_DetailGrid2::RestauraObjetos()
{
    // Bounded by both the count and the vector's size, so a count of 0 restores nothing even if
    // entries are still stored.
    for (int i = 0; i < SavedObjectsCount && i < int(SavedObjects.size()); ++i) {
        TSavedObject &s = SavedObjects[size_t(i)];
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        rt::Component *c = s.SavedObject.get();
        if (!c) continue;
        // A component is restored only when its live type and its recorded class name both match;
        // destroyed components are skipped above.
        if (auto *b = dynamic_cast<ui::SpeedButton *>(c); b && s.SavedClass == QLatin1String("TSpeedButton"))
            b->SetEnabled(s.Enabled);
        else if (auto *m = dynamic_cast<ui::MenuItem *>(c); m && s.SavedClass == QLatin1String("TMenuItem"))
            m->SetEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            DefineGradeSomenteLeitura(c, s.ReadOnly);
    }
    // Zero makes a second call a no-op, and AlteraRegistro can then no longer take OnShow back
    // from entry 0.
    SavedObjectsCount = 0;
}

} // namespace framework
