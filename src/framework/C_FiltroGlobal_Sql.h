#pragma once
// What the filter dialogs send to the database. The criterion the user sees (and may edit) is never run
// as typed: it is read by a small grammar (fields of the list's query, the dialogs' operators, AND, OR,
// parentheses, literals) and written again with every literal as a bound parameter, so a value with a
// quote or a percent sign finds exactly its rows and nothing typed changes the statement.
//
// Criterion grammar (case-insensitive words):
//   expr  := term { (AND | OR) term }          term := '(' expr ')' | field test
//   test  := op value | LIKE text | BETWEEN value AND value | IS [NOT] NULL
//   op    := = <> != < > <= >=                 field := "NAME" or NAME, a field of the query
//   value := 'text' (quotes doubled) | number (decimal point or comma) | TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY')
// LIKE patterns keep % and _ as wildcards; a backslash makes the next character literal.
#include "core/Value.h"
#include "db/Params.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class DataSet;
class Field;
class Query;
}

namespace framework {

// One parameter: of the list's query (kept across the filter) or a value of the criterion.
struct TParametroFiltro {
    QString nome;
    rt::Value valor;
    db::ParamType tipo = db::ParamType::Unknown;
};

// Names the criterion's parameters FILTRO_1, FILTRO_2 ... skipping names the query already uses.
class TNomesParametros {
public:
    explicit TNomesParametros(QStringList emUso = {}) : m_emUso(std::move(emUso)) {}
    QString proximo();

private:
    QStringList m_emUso;
    int m_n = 0;
};

struct TCondicaoFiltro {
    QString sql;                              // the condition with :FILTRO_n parameters
    std::vector<TParametroFiltro> parametros; // their values
};

namespace filtro {

// The condition of a criterion text; raises rt::Exception naming what it could not read.
TCondicaoFiltro TraduzCriterio(const QString &criterio, const db::DataSet &campos, TNomesParametros &nomes);
// The column as the statement names it (PostgreSQL folds unquoted names to lower case).
QString Identificador(const db::Field &campo);
// ", "-joined order items ("NOME", "CODIGO desc") checked against the query's fields.
QString ListaOrdem(const QStringList &itens, const db::DataSet &campos);
// A typed value made literal inside a LIKE pattern (\, % and _ escaped).
QString EscapaLike(const QString &valor);
// A criterion literal of a text: in single quotes, inner quotes doubled.
QString Aspas(const QString &texto);
// dd/mm/yyyy strictly (a day that does not exist is refused).
bool LeData(const QString &texto, rt::DateTime &data);
// The parameters of a query (value, name, data type) and back, by name (names not in the text are skipped).
std::vector<TParametroFiltro> CapturaParametros(db::Query &query);
void AplicaParametros(db::Query &query, const std::vector<TParametroFiltro> &parametros);

} // namespace filtro

} // namespace framework
