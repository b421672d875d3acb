#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies of the current session, listed
// in a grid and printed straight to the printer. Created only by the error form's handler.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Form5.h"
#include "report/Report.h"

namespace framework {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    RT_CLASS("TF_ProcessarContabilizacaoInconsistencia", TF_Single_Form5)
public:
    using TF_Single_Form5::TF_Single_Form5;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    db::Query *Q_Inconsistencia = nullptr;
    db::DataSource *DS_Inconsistencia = nullptr;
    ui::SpeedButton *B_Imprime = nullptr;
    report::Report *Relatorio = nullptr;
    report::Label *pplbEmpresa = nullptr;
    report::Label *pplbPeriodo = nullptr;

    void FormCreate(rt::Component *sender) override;
    void B_ImprimeClick(rt::Component *sender);
    void RelatorioBeforePrint(report::Report &r);

protected:
    void CreateComponents() override;

private:
    void CriaRelatorio();
    void PreencheCabecalho();
};

} // namespace framework
