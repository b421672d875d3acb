/*
 * Turns application failures into what the user sees. rt::Abort is dropped silently. A message
 * containing the accounting marker goes to ProcessaInconsistencias, and every other failure goes
 * to MostraMensagem. MostraMensagem asks a database function for the user's text, falls back to
 * the raw message, and keeps the technical text for the copy menu item. ProcessaInconsistencias
 * records the inconsistencies, lists them in a modal form when there are any, then clears them
 * before rethrowing any failure caught in between.
 */
#include "framework/U_Erro.h"

#include "core/Exception.h"
#include "db/Database.h"
#include "db/Query.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "ui/Application.h"
#include "ui/Icons.h"

#include <memory>

namespace framework {

namespace {

// The marker is matched case-sensitively anywhere in the message.
const QString MarcaContabil = QStringLiteral("CTB_ONLINE");

// Runs one block on the default database through a temporary query. Failures are not caught here.
void executaBloco(const QString &texto)
{
    db::Query q;
    q.setDatabaseName(QString::fromLatin1(db::Database::DefaultName));
    q.setSql(texto);
    q.execSQL();
}

} // namespace

QString MensagemDaFalha(const std::exception &e)
{
    // An rt::Exception gives its message(); any other exception gives what() decoded as UTF-8.
    if (const auto *re = dynamic_cast<const rt::Exception *>(&e)) return re->message();
    return QString::fromUtf8(e.what());
}

QString TextoTecnicoDaFalha(const std::exception &e)
{
    // Only an rt::DatabaseError has a technical text different from its message.
    if (const auto *de = dynamic_cast<const rt::DatabaseError *>(&e)) return de->technicalText();
    return MensagemDaFalha(e);
}

void TF_Erro::CreateComponents()
{
    ui::Form::CreateComponents();
    setName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::ScreenCenter);
    SetColor(ui::clWhite);
    SetClientWidth(420);
    SetClientHeight(180);

    Image1 = new ui::Image(this, this);
    Image1->setName(QStringLiteral("Image1"));
    Image1->SetAlign(ui::Align::Client);
    Image1->SetStretch(true);
    Image2 = new ui::Image(this, this);
    Image2->setName(QStringLiteral("Image2"));
    Image2->SetBounds(12, 12, 48, 48);
    Image2->SetPicture(ui::icon(ui::IconKind::Error, 48).pixmap(48, 48).toImage());

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setName(QStringLiteral("PopupMenu1"));
    CopiarInformacoesTecnicas1 = PopupMenu1->AddItem(QStringLiteral("Copiar informações técnicas"));
    CopiarInformacoesTecnicas1->setName(QStringLiteral("CopiarInformacoesTecnicas1"));
    // Return closes the form through this item. With WantReturns off, the memo does not take
    // Return as a new line.
    Fechar1 = PopupMenu1->AddItem(QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return));
    Fechar1->setName(QStringLiteral("Fechar1"));

    Memo1 = new ui::Memo(this, this);
    Memo1->setName(QStringLiteral("Memo1"));
    Memo1->SetBounds(72, 12, 336, 120);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->SetReadOnly(true);
    Memo1->SetWantReturns(false);
    Memo1->SetPopupMenu(PopupMenu1);

    SpeedButton1 = new ui::SpeedButton(this, this);
    SpeedButton1->setName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetCaption(QStringLiteral("&OK"));
    SpeedButton1->SetBounds(328, 144, 80, 26);
    SpeedButton1->setCursor(Qt::PointingHandCursor);

    // The OK button and the Fechar item both end the modal loop with mrOk.
    SpeedButton1->OnClick.bind(this, &TF_Erro::SpeedButton1Click);
    Fechar1->OnClick.bind(this, &TF_Erro::Fechar1Click);
    CopiarInformacoesTecnicas1->OnClick.bind(this, &TF_Erro::CopiarInformacoesTecnicas1Click);
}

void TF_Erro::Translate(rt::Component *, const std::exception &e)
{
    // rt::Abort, which TNumEdit::DoExit raises to keep the focus, shows nothing.
    if (dynamic_cast<const rt::Abort *>(&e)) return;
    const QString mensagem = MensagemDaFalha(e);
    if (mensagem.contains(MarcaContabil, Qt::CaseSensitive)) {
        ProcessaInconsistencias();
        return;
    }
    MostraMensagem(mensagem, TextoTecnicoDaFalha(e));
}

void TF_Erro::MostraMensagem(const QString &mensagem, const QString &tecnica)
{
    // Stored before the lookup, so the copy item has the technical text even when the lookup
    // fails.
    sMensagemTecnica = tecnica;
    QString usuario;
    try {
        // the failure may have left the session's transaction unusable; the lookup needs it back
        if (db::Database *base = db::Database::find(QString::fromLatin1(db::Database::DefaultName)))
            base->recoverAbortedTransaction();
        auto q = std::make_unique<db::Query>(this);
        q->setDatabaseName(QString::fromLatin1(db::Database::DefaultName));
        // the runtime's parameters are named, so ":1" is written ":MENSAGEM"
        q->setSql(QStringLiteral("select morvo.pkg_erro.mensagem_erro(:MENSAGEM) mensagem from dual"));
        q->paramByName(QStringLiteral("MENSAGEM")).setValue(rt::Value(mensagem));
        q->open();
        // Reads the alias given in the select, not the parameter.
        usuario = q->fieldByName(QStringLiteral("MENSAGEM"))->asString();
    } catch (...) {
        // the error package cannot be reached: the failure's own text is all there is to show
        usuario = mensagem;
    }
    Memo1->SetText(usuario);
    if (Visible()) return; // a failure while the form is up only updates it
    ShowModal();
}

void TF_Erro::ProcessaInconsistencias()
{
    // The record block runs outside the try, so if it fails nothing else runs and its exception
    // propagates.
    executaBloco(QStringLiteral("BEGIN") + QStringLiteral("  MORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"));
    // The failure is held so the form is freed and the clearing block runs before it is rethrown.
    std::exception_ptr falha;
    rt::ComponentRef<TF_ProcessarContabilizacaoInconsistencia> f;
    try {
        f = ui::Form::Create<TF_ProcessarContabilizacaoInconsistencia>(&ui::App());
        f->Q_Inconsistencia->close();
        f->Q_Inconsistencia->open();
        // The list is shown modally only when the query returns rows.
        if (!f->Q_Inconsistencia->isEmpty()) f->ShowModal();
    } catch (...) {
        falha = std::current_exception();
    }
    if (f) f->Free();
    // Deletes only the rows of the current connection, which the server identifies by
    // pg_backend_pid().
    executaBloco(QStringLiteral("BEGIN") + QStringLiteral("  MORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                 QStringLiteral("  DELETE MORVO_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE SESSAO = pg_backend_pid();") +
                 QStringLiteral("END;"));
    if (falha) std::rethrow_exception(falha);
}

void TF_Erro::SpeedButton1Click(rt::Component *) { SetModalResult(ui::mrOk); }

void TF_Erro::Fechar1Click(rt::Component *) { SetModalResult(ui::mrOk); }

QString TF_Erro::TextoParaCopiar() const
{
    return QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->Text() + QStringLiteral("\n\n") +
           QStringLiteral("****** Mensagem Técnica ******\n") + sMensagemTecnica;
}

void TF_Erro::CopiarInformacoesTecnicas1Click(rt::Component *) { ui::ClipboardSetText(TextoParaCopiar()); }

} // namespace framework
