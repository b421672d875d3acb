/*
 * Builds the login confirmation dialog in code and proves the typed user and password by opening
 * Database_Login with a copy of the main connection's parameters: the server comes from
 * ServidorPrincipal, and the user and password are the typed ones. Enter in the password box goes
 * through B_OK's click handler, and Escape and the popup's Cancel go through B_Cancela's, so
 * conectou and the modal result are set in one place each. FormActivate fills the user once and
 * FormShow reopens Query1. After every probe the password is blanked in Database_Login's
 * parameters, and the connection is closed again on close.
 */
#include "framework/U_Login_Confirmacao.h"

#include "services/U_MORVO.h"
#include "ui/Application.h"

void TF_Login_Confirmacao::CreateComponents()
{
    setName(QStringLiteral("F_Login_Confirmacao"));
    SetCaption(QStringLiteral("Login"));
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientWidth(300);
    SetClientHeight(170);

    P_ToolBar = new ui::Panel(this, this);
    P_ToolBar->setName(QStringLiteral("P_ToolBar"));
    P_ToolBar->SetBounds(0, 0, 300, 40);
    P_ToolBar->SetAlign(ui::Align::Top);
    B_OK = new ui::SpeedButton(this, P_ToolBar);
    B_OK->setName(QStringLiteral("B_OK"));
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_OK->SetBounds(2, 2, 80, 36);
    B_Cancela = new ui::SpeedButton(this, P_ToolBar);
    B_Cancela->setName(QStringLiteral("B_Cancela"));
    B_Cancela->SetCaption(QStringLiteral("&Cancela"));
    B_Cancela->SetBounds(84, 2, 80, 36);

    Image1 = new ui::Image(this, this);
    Image1->setName(QStringLiteral("Image1"));
    Image1->SetBounds(8, 50, 48, 48);
    auto rotulo = [&](ui::Label *&l, const char *nome, const char *texto, int x, int y) {
        l = new ui::Label(this, this);
        l->setName(QString::fromLatin1(nome));
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, 220, 16);
    };
    rotulo(Label1, "Label1", "Digite o nome do usuário e a senha", 64, 48);
    rotulo(Label2, "Label2", "Usuário", 64, 74);
    rotulo(Label3, "Label3", "Senha", 64, 118);
    Usuario = new ui::Edit(this, this);
    Usuario->setName(QStringLiteral("Usuario"));
    // Upper case while typing; UsuarioExit upper-cases the text again when the box loses focus.
    Usuario->SetCharCase(ui::CharCase::UpperCase);
    Usuario->SetBounds(64, 90, 220, 22);
    Senha = new ui::Edit(this, this);
    Senha->setName(QStringLiteral("Senha"));
    // kept as typed: a password with capitals must be provable
    Senha->SetPasswordChar(QLatin1Char('*'));
    Senha->SetBounds(64, 134, 220, 22);
    Label2->SetFocusControl(Usuario);
    Label3->SetFocusControl(Senha);

    Query1 = new db::Query(this);
    Query1->setName(QStringLiteral("Query1"));
    // Query1 runs a one-row select on the main connection; FormShow and each probe reopen it
    // before the main connection's parameters are read.
    Query1->setDatabaseName(QString::fromLatin1(db::Database::DefaultName));
    Query1->setSql(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));
    Database_Login = new db::Database(this);
    Database_Login->setName(QStringLiteral("Database_Login"));
    // Database_Login has a connection name of its own, distinct from the db::Database::DefaultName
    // that Query1 and the lookups use.
    Database_Login->setDatabaseName(QStringLiteral("Database_Senha"));

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setName(QStringLiteral("PopupMenu1"));
    Ok1 = PopupMenu1->AddItem(QStringLiteral("Ok"), QKeySequence(Qt::Key_Return));
    Cancel1 = PopupMenu1->AddItem(QStringLiteral("Cancel"), QKeySequence(Qt::Key_Escape));
    SetPopupMenu(PopupMenu1);

    B_OK->OnClick.bind(this, &TF_Login_Confirmacao::B_OKClick);
    B_Cancela->OnClick.bind(this, &TF_Login_Confirmacao::B_CancelaClick);
    // The menu's Cancel reuses B_Cancela's handler, so it also sets conectou to 0 and mrCancel.
    Cancel1->OnClick.set([this](rt::Component *) { B_Cancela->Click(); });
    Senha->OnKeyDown.bind(this, &TF_Login_Confirmacao::SenhaKeyDown);
    Usuario->OnKeyDown.bind(this, &TF_Login_Confirmacao::UsuarioKeyDown);
    Usuario->OnExit.bind(this, &TF_Login_Confirmacao::UsuarioExit);
    OnActivate.bind(this, &TF_Login_Confirmacao::FormActivate);
    OnShow.bind(this, &TF_Login_Confirmacao::FormShow);
    OnClose.bind(this, &TF_Login_Confirmacao::FormClose);
}

void TF_Login_Confirmacao::FormActivate(rt::Component *)
{
    // once: coming back from the error box must not undo the user the operator typed
    if (m_usuarioPreenchido) return;
    m_usuarioPreenchido = true;
    Usuario->SetText(UsuarioAtual());
}

void TF_Login_Confirmacao::FormShow(rt::Component *)
{
    // Close then open re-runs the select even when Query1 is still open from an earlier showing of
    // the form.
    Query1->close();
    Query1->open();
}

QString TF_Login_Confirmacao::ServidorPrincipal(const db::Database &principal)
{
    // Host, port and database are read from the main connection's live libpq handle. For example,
    // host db1, port 5432 and base erp give "db1:5432/erp"; an empty host with that port gives
    // ":5432/erp"; an empty host and port give just "erp".
    if (PGconn *c = principal.handle()) {
        const QString host = QString::fromUtf8(PQhost(c)), porta = QString::fromUtf8(PQport(c)),
                      base = QString::fromUtf8(PQdb(c));
        // Without a database name from the handle (no handle or an empty PQdb), the configured
        // SERVER NAME parameter is returned as it stands.
        if (!base.isEmpty()) {
            QString s = host;
            if (!porta.isEmpty()) s += QLatin1Char(':') + porta;
            return s.isEmpty() ? base : s + QLatin1Char('/') + base;
        }
    }
    return principal.params().value(QStringLiteral("SERVER NAME"));
}

bool TF_Login_Confirmacao::provaCredenciais()
{
    bool ok = false;
    // Declared outside the try so the cleanup below can write the list back with the password
    // blanked, even after a failure.
    rt::StringList parametros;
    try {
        Query1->close();
        Query1->open();
        // Closed first so the new parameters apply to the open below.
        Database_Login->close();
        const db::Database &principal = db::Database::byName(QString::fromLatin1(db::Database::DefaultName));
        // Starts from the whole main parameter list, so every setting but server, user and
        // password is the main connection's.
        parametros = principal.params();
        parametros.setValue(QStringLiteral("SERVER NAME"), ServidorPrincipal(principal));
        parametros.setValue(QStringLiteral("USER NAME"), Usuario->Text());
        parametros.setValue(QStringLiteral("PASSWORD"), Senha->Text());
        Database_Login->setParams(parametros);
        // an empty password would let libpq fall back to the workstation's stored one
        if (!Senha->Text().isEmpty() && !Usuario->Text().isEmpty()) {
            Database_Login->open();
            // Success is read from connected() after open, and any exception from open leaves ok
            // false.
            ok = Database_Login->connected();
        }
    } catch (...) {
        // Every failure gives the same false, whether from bad credentials or an unreachable
        // server, so the dialog shows one message for all of them.
        ok = false;
    }
    // the password does not outlive the probe
    try {
        // Errors here are swallowed so the probe's result stands. If the failure came before the
        // main parameters were copied, the list set back holds only the empty PASSWORD.
        Database_Login->close();
        parametros.setValue(QStringLiteral("PASSWORD"), QString());
        Database_Login->setParams(parametros);
    } catch (...) {
    }
    return ok;
}

void TF_Login_Confirmacao::B_OKClick(rt::Component *)
{
    // On success the typed user becomes current_user, conectou becomes 1 and the form closes
    // through mrOk.
    if (provaCredenciais()) {
        current_user = Usuario->Text();
        conectou = 1;
        SetModalResult(ui::mrOk);
        return;
    }
    // On failure the dialog stays open with focus on the password for another try, and the user
    // box keeps its text.
    conectou = 0;
    ui::MessageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::MsgDlgType::Error, ui::mbOK);
    Senha->SetFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(rt::Component *)
{
    conectou = 0;
    SetModalResult(ui::mrCancel);
}

void TF_Login_Confirmacao::FormClose(rt::Component *, ui::CloseAction &)
{
    // Close errors are swallowed so closing the form is never blocked by the probe connection.
    try {
        Database_Login->close();
    } catch (...) {
    }
}

void TF_Login_Confirmacao::SenhaKeyDown(rt::Component *, int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The key is zeroed so Enter or Escape is consumed once the button has run.
        key = 0;
        B_OK->Click();
    } else if (key == Qt::Key_Escape) {
        key = 0;
        B_Cancela->Click();
    }
}

void TF_Login_Confirmacao::UsuarioKeyDown(rt::Component *, int &key, Qt::KeyboardModifiers)
{
    // Only Escape is handled in the user box; Enter does not submit from here.
    if (key == Qt::Key_Escape) {
        key = 0;
        B_Cancela->Click();
    }
}

void TF_Login_Confirmacao::UsuarioExit(rt::Component *) { Usuario->SetText(Usuario->Text().toUpper()); }

// Looks up the user as the box holds it, on the main connection, and errors from open reach the
// caller. It returns true only when a row exists and its first column is not null and equals 1;
// when several rows match, only the first one read counts.
bool TF_Login_Confirmacao::permiteClienteDevRomaneio()
{
    db::Query q;
    q.setDatabaseName(QString::fromLatin1(db::Database::DefaultName));
    q.sql() = rt::StringList{QStringLiteral("SELECT PERMITE_CLIENTE_DEV_ROMANEIO"), QStringLiteral("  FROM MORVO_RH.FUNCIONARIO"),
                             QStringLiteral(" WHERE USERNAME = :USUARIO")};
    q.paramByName(QStringLiteral("USUARIO")).setAsString(Usuario->Text());
    q.open();
    return !q.isEmpty() && !q.field(0)->isNull() && q.field(0)->value().toInt() == 1;
}
