#pragma once
// TF_PesquisaGlobal5Report: the fifth-generation lookup that returns a list of values. The caller fills
// parametrosPesquisa before every Open (it returns to its defaults after each use). In multi-select mode
// the caller's SQL has the tick column SEL (0/1) first and the user ticks rows; an active/inactive
// filter is offered when the SQL has an active column.
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal5.h"

#include <memory>

struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch; // kept for the callers; not used
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    RT_CLASS("TF_PesquisaGlobal5Report", TF_PesquisaGlobal5)
public:
    using TF_PesquisaGlobal5::TF_PesquisaGlobal5;

    // Colour of the selected row's background (BGR).
    static constexpr ui::Color CorSelecionada = 6956042;
    // Data columns the list offers; further columns of the SQL are not shown.
    static constexpr int ColunasDeDados = 9;

    TParametrosPesquisa parametrosPesquisa;

    db::UpdateSQL *UPD_Query;
    ui::Panel *pnlAtivo, *pnlMultiplasSelecao;
    ui::CheckBox *chkAtivos, *chkInativos;
    ui::SpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;

    // The chosen values (owned by the caller), or null when the user cancels or something fails.
    std::unique_ptr<rt::StringList> Open();

    void B_PesquisaClick(rt::Component *) override;
    void FormShowReport(rt::Component *);
    void DBGrid1DblClick(rt::Component *);
    void chkSituacaoClick(rt::Component *);
    void b_SelecionarTodosClick(rt::Component *);
    void b_DesmarcarTodosClick(rt::Component *);
    void b_InverterSelecaoClick(rt::Component *);
    void LimpaParametrosPesquisa() { parametrosPesquisa = TParametrosPesquisa(); }
    // The search SQL without a condition (reopened).
    void CarregaSQLPesquisa();

protected:
    void CreateComponents() override;

private:
    void ajustaColunas();
    void marcaTodos(int modo); // 1 tick, 0 untick, -1 invert
    std::unique_ptr<rt::StringList> resultado();
    void corLinha(int linha, bool selecionada, ui::Color &fundo, ui::Color &fonte);
    bool m_ajustando = false;
};
