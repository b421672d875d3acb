#pragma once
// TF_Login_Confirmacao: asks for a user name and password and proves them by opening a second database
// connection with them (the main connection's parameters, server and database, another user). The caller
// shows it modally, then reads conectou (1 proved, 0 not) and current_user, and releases it.
// The typed password is used only for the probe: it is neither kept, shown nor logged.
#include "db/Database.h"
#include "db/Query.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

class TF_Login_Confirmacao : public ui::Form {
    RT_CLASS("TF_Login_Confirmacao", ui::Form)
public:
    using ui::Form::Form;

    int conectou = 0;
    QString current_user;

    ui::Panel *P_ToolBar;
    ui::SpeedButton *B_OK, *B_Cancela;
    ui::Label *Label1, *Label2, *Label3;
    ui::Image *Image1;
    ui::Edit *Usuario, *Senha;
    db::Query *Query1;
    db::Database *Database_Login;
    ui::PopupMenu *PopupMenu1;
    ui::MenuItem *Ok1, *Cancel1;

    // Whether the user typed here may attach a customer return to a shipment list.
    bool permiteClienteDevRomaneio();

    void FormActivate(rt::Component *);
    void FormShow(rt::Component *);
    void FormClose(rt::Component *, ui::CloseAction &action);
    void B_OKClick(rt::Component *);
    void B_CancelaClick(rt::Component *);
    void SenhaKeyDown(rt::Component *, int &key, Qt::KeyboardModifiers);
    void UsuarioKeyDown(rt::Component *, int &key, Qt::KeyboardModifiers);
    void UsuarioExit(rt::Component *);

    // Where the probe connects: the main connection's own host, port and database ("SERVER NAME" form),
    // else the main parameter list's server name.
    static QString ServidorPrincipal(const db::Database &principal);

protected:
    void CreateComponents() override;

private:
    // True when the typed credentials open a connection; the connection is closed again at once.
    bool provaCredenciais();
    bool m_usuarioPreenchido = false;
};
