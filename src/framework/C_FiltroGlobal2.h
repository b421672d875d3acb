#pragma once
// TF_FiltroGlobal2: the filter dialog of the newer list forms. The user edits criteria rows (connector,
// field, operator, one or two values); on OK the list query's SQL is rewritten between the markers
// "/* Clausula WHERE */" and "/* Clausula ORDER BY */", tested with a condition that returns no rows and
// reopened. Field names come only from the query's fields, operators from the dialog's list, and every
// value is a bound parameter (an IN list binds each of its items).
#include "framework/C_Filter.h"
#include "framework/C_FiltroGlobal_Sql.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"

#include <array>

namespace db {
class MemTable;
class Query;
} // namespace db

namespace framework {

// One criteria row.
struct TLinhaCriterio {
    QString conector; // "E", "OU"
    QString campo;
    QString operador; // "IGUAL", "CONTENDO", ...
    QString valor1;
    QString valor2;
};

// The list SQL rewritten with the criteria: the lines up to the new WHERE part, the ORDER BY tail, the values.
struct TSqlCriterio {
    QStringList linhas;
    QStringList cauda;
    std::vector<TParametroFiltro> parametros;
};

class TF_FiltroGlobal2 : public TFilter {
    RT_CLASS("TF_FiltroGlobal2", TFilter)
  public:
    explicit TF_FiltroGlobal2(rt::Component *owner = nullptr) : TFilter(owner) {}

    static constexpr int LinhasVisiveis = 8;
    // The operators of the field combo, sorted.
    static QStringList Operadores();

    ui::Panel *DBNavigator1 = nullptr;
    ui::SpeedButton *NavInsere = nullptr;
    ui::SpeedButton *NavExclui = nullptr;
    ui::Panel *DBCtrlGrid1 = nullptr;
    // The editors of the current criteria row.
    ui::ComboBox *DBComboBox3 = nullptr; // CONECTOR
    ui::ComboBox *DBComboBox1 = nullptr; // CAMPO
    ui::ComboBox *DBComboBox2 = nullptr; // OPERADOR
    ui::Edit *DBEdit1 = nullptr;         // VALOR1
    ui::Edit *DBEdit2 = nullptr;         // VALOR2
    db::MemTable *Q_Criterio = nullptr;
    db::Query *QryTeste = nullptr;

    // The last Filtro call accepted and applied criteria.
    bool OK = false;

    // Shows the dialog over the rows already in Q_Criterio; on OK rewrites, tests and reopens MTable.
    void Filtro(db::Query &MTable);
    // The list SQL with the criteria in place of the previous filter (raises rt::Exception for a field or
    // operator that is not the dialog's, rt::Abort after the message for a bad date).
    static TSqlCriterio MontaSql(const QStringList &sql, const std::vector<TLinhaCriterio> &criterios, const db::DataSet &campos,
                                 TNomesParametros &nomes);
    // An in-memory table of criteria rows (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2), closed.
    static db::MemTable *CriaTabelaCriterio(rt::Component *owner, const QString &nome);
    // The criteria rows of Q_Criterio, in order.
    std::vector<TLinhaCriterio> Criterios() const;

    void B_OK1Click(rt::Component *sender);
    void B_Cancela1Click(rt::Component *sender);
    void Q_CriterioAfterInsert(db::DataSet &ds);
    void DBComboBox2Change(rt::Component *sender);
    void DBEdit1Click(rt::Component *sender);
    void DBEdit2Click(rt::Component *sender);
    // Insert and delete of the navigator (delete without confirmation).
    void Insere();
    void Exclui();
    // The grid row (0-based among all rows) whose editors are current.
    void VaiParaLinha(int linha);

  protected:
    void CreateComponents() override;

  private:
    struct Linha {
        ui::ComboBox *conector, *campo, *operador;
        ui::Edit *valor1, *valor2;
    };
    void MostraLinhas();
    void GravaLinha(int r);
    bool TesteCriterio(const QStringList &linhas, bool comCriterios, const std::vector<TParametroFiltro> &parametros);

    std::array<Linha, LinhasVisiveis> m_linhas{};
    int m_topo = 0;
    bool m_mostrando = false;
    QString m_campoDefault;
    std::vector<TParametroFiltro> m_parametrosValores;
};

} // namespace framework
