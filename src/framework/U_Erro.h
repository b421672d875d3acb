#pragma once
// TF_Erro: the module's exception handler. Translate shows the user's message that the database's error
// package gives for a failure (the technical text is kept and copied on request); failures raised by the
// online accounting ("CTB_ONLINE") instead record the session's inconsistencies, list them and clear them.
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <exception>

namespace framework {

class TF_Erro : public ui::Form {
    RT_CLASS("TF_Erro", ui::Form)
public:
    using ui::Form::Form;

    ui::Image *Image1 = nullptr; // background
    ui::Image *Image2 = nullptr; // icon
    ui::Memo *Memo1 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr;
    ui::PopupMenu *PopupMenu1 = nullptr;
    ui::MenuItem *CopiarInformacoesTecnicas1 = nullptr;
    ui::MenuItem *Fechar1 = nullptr;

    // The application's exception handler (bind it to ui::Application::OnException).
    void Translate(rt::Component *sender, const std::exception &e);

    void SpeedButton1Click(rt::Component *sender);
    void Fechar1Click(rt::Component *sender);
    void CopiarInformacoesTecnicas1Click(rt::Component *sender);

    // Technical text of the last failure shown.
    const QString &MensagemTecnica() const { return sMensagemTecnica; }
    // The five lines the copy item puts on the clipboard.
    QString TextoParaCopiar() const;

protected:
    void CreateComponents() override;

private:
    void MostraMensagem(const QString &mensagem, const QString &tecnica);
    void ProcessaInconsistencias();
    QString sMensagemTecnica;
};

// Message of a failure as the handler sees it, and the technical text kept for the copy (for a database
// failure: the server's full text with the statement).
QString MensagemDaFalha(const std::exception &e);
QString TextoTecnicoDaFalha(const std::exception &e);

} // namespace framework
