#pragma once
// TF_FiltroGlobal: the filter dialog of the older list forms. The user builds a criterion with the
// operator buttons (or edits it by hand) and an order list; OK wraps the list's starting SQL:
//   SELECT * FROM ( <SQL_MAINTABLE>) X where <criterion and extra condition>/* Clausula ORDER BY */ order by ...
// and tests it against the database with a condition that returns no rows before accepting it.
// The criterion's literals go as parameters FILTRO_n: ParametersValues holds the list query's own
// parameters followed by them, so the caller that copies ParametersValues into the list's query by
// name binds both.
#include "framework/C_Filter.h"
#include "framework/C_FiltroGlobal_Sql.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"

namespace db {
class Query;
}

namespace framework {

class TF_FiltroGlobal : public TFilter {
    RT_CLASS("TF_FiltroGlobal", TFilter)
public:
    explicit TF_FiltroGlobal(rt::Component *owner = nullptr) : TFilter(owner) {}

    ui::PageControl *PageControl1 = nullptr;
    ui::TabSheet *TabSheet1 = nullptr;
    ui::ListBox *ListFieldWhere = nullptr;
    ui::GroupBox *GroupBox1 = nullptr; // "Operadores"
    ui::SpeedButton *SpeedButton3 = nullptr, *SpeedButton6 = nullptr, *SpeedButton14 = nullptr,
                    *SpeedButton16 = nullptr, *SpeedButton13 = nullptr, *SpeedButton15 = nullptr,
                    *SpeedButton9 = nullptr, *SpeedButton8 = nullptr, *SpeedButton4 = nullptr,
                    *SpeedButton5 = nullptr, *SpeedButton7 = nullptr, *SpeedButton11 = nullptr,
                    *SpeedButton10 = nullptr, *SpeedButton12 = nullptr;
    ui::Memo *MemoWhere = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr; // Limpar
    ui::SpeedButton *SpeedButton2 = nullptr; // Restaurar
    ui::TabSheet *TabSheet2 = nullptr;
    ui::ListBox *ListFieldOrder = nullptr;
    ui::ListBox *ListFieldOrderSelect = nullptr;
    ui::SpeedButton *B_adiciona = nullptr;
    ui::SpeedButton *B_Remove = nullptr;
    ui::CheckBox *ckDesc = nullptr;
    db::Query *Query1 = nullptr;

    QString ResultCommand;
    std::vector<TParametroFiltro> ParametersValues;
    int ParametersCount = 0;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    // Shows the dialog over the list's query (or, hidden, runs the OK step at once: a bad criterion
    // then ends with rt::Abort after its message). Returns the accepted SQL, else the query's own text.
    QString Filtro(db::Query &MainTable, bool Oculto);
    // " "FIELD" op value" for the selected field and a value asked with an input box; empty without one.
    QString Expressao(const QString &titulo, const QString &operador);
    // " "FIELD" like 'pattern'" for option 1 (starts with), 2 (contains), 3 (ends with).
    QString ExpressaoLike(int opcao);

    void B_OKClick(rt::Component *sender) override;
    void B_CancelaClick(rt::Component *sender) override;
    void B_adicionaClick(rt::Component *sender);
    void B_RemoveClick(rt::Component *sender);
    void SpeedButton1Click(rt::Component *sender);
    void SpeedButton2Click(rt::Component *sender);
    void SpeedButton12Click(rt::Component *sender);

protected:
    void CreateComponents() override;

private:
    QString FormataValor(const QString &valor);
    QString campoSelecionado() const;
    void acrescenta(const QString &texto);
    ui::SpeedButton *botao(QWidget *parent, const QString &name, const QString &caption, const QString &hint,
                           int left, int top, int width);

    db::Query *m_tabela = nullptr;
    QString m_strWhere;
    std::vector<TParametroFiltro> m_parametrosLista;
};

} // namespace framework
