#pragma once
// TF_PesquisaGlobal: the first-generation lookup. The caller fills Query's SQL (with a LIKE on the
// parameter WordSearch when it offers the search panel), sets ResultField and WordSearch and calls Open;
// the chosen row's ResultField-th column comes back, Null on cancel. OrdenaGridPesquisa sorts any
// lookup list over a query by a clicked column.
//
// TGradePesquisa is the list the lookups show: the data set's rows, one column per field, the current
// row following the data set's, read-only but for an optional "1"/"0" tick column.
#include "core/Value.h"
#include "db/Query.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <QSet>
#include <QTableWidget>
#include <functional>
#include <vector>

class TGradePesquisa : public ui::ControlOf<QTableWidget> {
    RT_CLASS("TDBGrid", ui::Control)
public:
    TGradePesquisa(rt::Component *owner, QWidget *parent);

    db::DataSet *DataSet() const { return m_dataSet.get(); }
    void SetDataSet(db::DataSet *ds) { m_dataSet = ds; }
    // Rebuilds the rows from the data set (reading every row) and follows its current row.
    void Recarrega();
    int Linhas() const { return rowCount(); }
    QString Celula(int linha, int campo) const;
    bool ColunaVisivel(int campo) const { return !m_ocultas.contains(campo); }
    void SetColunaVisivel(int campo, bool on)
    {
        if (on) m_ocultas.remove(campo);
        else m_ocultas.insert(campo);
        if (campo < columnCount()) setColumnHidden(campo, !on);
    }
    // Title caption of a field's column (the field name unless set).
    void SetTitulo(int campo, const QString &titulo);
    QString Titulo(int campo) const;
    // Field shown as a check box that edits the data set in memory ("1" ticked, "0" not); -1 for none.
    void SetCampoMarca(int campo) { m_campoMarca = campo; }
    int CampoMarca() const { return m_campoMarca; }
    // Toggles the tick of the current row (edit and post in memory).
    void AlternaMarca();
    // Colours of a row: background and text (the report lookup's custom draw).
    std::function<void(int linha, bool selecionada, ui::Color &fundo, ui::Color &fonte)> OnCorLinha;
    ui::Color CorFundo(int linha) const;
    ui::Color CorFonte(int linha) const;
    // Title click: the field index of the clicked column.
    rt::Event<void(rt::Component *sender, int campo)> OnTitleClick;
    void ClicaTitulo(int campo) { OnTitleClick(this, campo); }
    void Pinta();

private:
    void linhaAtual(int linha);
    bool selecionada(int linha) const; // the data set's current row
    rt::ComponentRef<db::DataSet> m_dataSet;
    int m_campoMarca = -1;
    bool m_carregando = false;
    QStringList m_titulos;
    QSet<int> m_ocultas;
};

// What every lookup dialog has: the query on "Data_Base" shown in DBGrid1, the toolbar (B_OK,
// B_Cancela, the hidden B_Tabela), the search panel with Word_Search and B_Pesquisa, and the popup menus
// ("&Pesquisar" F3, "OK" Enter, "Cancela" Esc on the grid and form; "&Localizar" Enter on the panel).
class TPesquisaBase : public ui::Form {
    RT_CLASS("TPesquisaBase", ui::Form)
public:
    using ui::Form::Form;

    db::Query *Query;
    db::DataSource *DataSource1;
    TGradePesquisa *DBGrid1;
    ui::Panel *Panel1;
    ui::Edit *Word_Search;
    ui::SpeedButton *B_Pesquisa, *B_OK, *B_Cancela, *B_Tabela;
    ui::PopupMenu *PopupMenu1, *PopupMenu2;
    ui::MenuItem *Pesquisar1, *OK1, *Cancela1, *Localizar1;

    virtual void B_PesquisaClick(rt::Component *) = 0;

protected:
    void CreateComponents() override;
    // Shows the dialog; on OK the ResultField-th column (1-based) of the current row, else Null. The row's
    // columns go to linha when given. The query is closed either way.
    rt::Value mostraModal(int resultField, std::vector<rt::Value> *linha = nullptr);
};

class TF_PesquisaGlobal : public TPesquisaBase {
    RT_CLASS("TF_PesquisaGlobal", TPesquisaBase)
public:
    using TPesquisaBase::TPesquisaBase;

    bool WordSearch = false;
    int ResultField = 1;
    std::vector<rt::Value> Results;

    ui::RadioButton *RadioButton1, *RadioButton2, *RadioButton3;

    // Shows the dialog; the ResultField-th column of the chosen row, Null on cancel.
    rt::Value Open();
    // Column of the last accepted row (1-based); Null outside the row.
    rt::Value GetResults(int index) const;

    void FormShow(rt::Component *);
    void B_PesquisaClick(rt::Component *) override;
    void DBGrid1TitleClick(rt::Component *, int campo);

protected:
    void CreateComponents() override;

private:
    void abreConsulta();
};

// Sorts the list's query by the clicked field, ascending and descending in turn; the SQL keeps its first
// "where" condition. A statement that fails to reopen shows "Erro no filtro!" and gets its text back.
void OrdenaGridPesquisa(TGradePesquisa *grid, int campo);

namespace pesquisa {
// The title-click ordering of a plain statement: its head, its first "where" condition, then
// " order by <column> ASC|DESC" toggling on each click on the same column. The column is written as
// given (a quoted name or a position).
QString OrdenaSQL(const QString &sql, const QString &coluna);
// The text with the LIKE wildcards and the escape character escaped, so that it matches literally.
QString EscapaLike(const QString &texto);
} // namespace pesquisa
