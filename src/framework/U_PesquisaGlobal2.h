#pragma once
// TF_PesquisaGlobal2: the second-generation lookup. Open takes the caller's SQL (column aliases become the
// searchable names and the titles), wraps it with the WHERE and ORDER BY marker lines and lets the user
// search any column with an operator and a case mode; the chosen row's ResultField-th column comes back,
// Null on cancel.
//
// The search SQL below is shared by the later generations. The typed text never enters the SQL: the
// search line names the parameter VALOR_PESQUISA and the dialog binds the value that goes with it.
#include "core/StringList.h"
#include "framework/U_PesquisaGlobal.h"

#include <QString>
#include <QStringList>

enum pgStyle { pgSingle, pgWordSearch };

namespace pesquisa {

inline constexpr const char *MarcaWhere = "/* Clausula WHERE */";
inline constexpr const char *MarcaOrderBy = "/* Clausula ORDER BY */";
inline constexpr const char *Apelido = "PESQUISA";
inline constexpr const char *Parametro = "VALOR_PESQUISA";

enum class Operador { Contendo, Iniciado, Finalizado, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };
enum class Caixa { Maiusculas, Minusculas, Identico };

// Operator texts as the combo boxes show them; the generations list them in different orders.
QString TextoOperador(Operador op);
bool OperadorDoTexto(const QString &texto, Operador &op);
QStringList OperadoresGeracao2();
QStringList OperadoresGeracao5();

// An identifier in double quotes (inner quotes doubled).
QString Citado(const QString &nome);

// "SELECT * FROM (", sql, ") PESQUISA", the WHERE marker, the ORDER BY marker. With columns the alias
// names them, so the quoted names of the search and the order match whatever case the statement used.
// With an order field a sixth line "ORDER BY" plus the quoted field follows.
rt::StringList MontaSQL(const QString &sql, const QStringList &colunas = {}, const QString &campoOrdem = {});
// Replaces the alias line (the one after the caller's text) to name the columns.
void NomeiaColunas(rt::StringList &sql, const QStringList &colunas);

struct Condicao {
    QString linha; // "WHERE <field expression> <predicate>"
    QString valor; // the value to bind to VALOR_PESQUISA
};
// The search line and its value (trimmed, cased by the mode; LIKE wildcards of the text escaped so it is
// found literally). Upper-/lower-cased and LIKE searches compare the column as text, so numbers and dates
// can be searched too; an exact comparison with the modes off leaves the column as it is.
Condicao Predicado(const QString &campo, Operador op, Caixa caixa, const QString &texto);
// Deletes from the last WHERE marker up to the ORDER BY marker, then inserts the marker and the line.
void ColocaCondicao(rt::StringList &sql, const QString &linha);
// Deletes from the last ORDER BY marker to the end, then adds the marker and "ORDER BY <quoted field>".
void ColocaOrdem(rt::StringList &sql, const QString &campo);
// Appends a line to the statement (the active filter of the report lookup).
inline void AcrescentaLinha(rt::StringList &sql, const QString &linha) { sql.add(linha); }

} // namespace pesquisa

// What a caller passes to Open (one signature for every caller; 1-based numbers). OrderField is used by
// the fifth generation only.
struct ParametrosPesquisaGlobal {
    QString Sql;
    int ResultField = 1;
    int DefaultField = 1;
    int DefaultOperator = 1;
    pgStyle Style = pgWordSearch;
    QString OrderField;
};

class TF_PesquisaGlobal2 : public TPesquisaBase {
    RT_CLASS("TF_PesquisaGlobal2", TPesquisaBase)
public:
    using TPesquisaBase::TPesquisaBase;

    ui::ComboBox *ComboBox1, *ComboBox2;
    ui::RadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;

    // Builds the list (an SQL error rises before the dialog shows), shows it; Null on cancel.
    virtual rt::Value Open(const ParametrosPesquisaGlobal &p);

    void B_PesquisaClick(rt::Component *) override;
    void DBGrid1TitleClick(rt::Component *, int campo);
    void FormShow(rt::Component *);
    void Word_SearchKeyDown(rt::Component *, int &key, Qt::KeyboardModifiers);
    void DBGrid1KeyDown(rt::Component *, int &key, Qt::KeyboardModifiers);

    pesquisa::Caixa CaixaEscolhida() const;

protected:
    void CreateComponents() override;
    virtual QStringList Operadores() const { return pesquisa::OperadoresGeracao2(); }
    // Opens the list with the wrapped SQL; names the columns for the later searches.
    void abreLista(const QString &sql, const QString &campoOrdem = {});
    // Places the search line of the panel's choices, binds the value and reopens.
    void aplicaPesquisa();
    void preparaPainel(const ParametrosPesquisaGlobal &p);
    QStringList m_colunas;
};
