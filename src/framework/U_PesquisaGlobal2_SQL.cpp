// Search SQL of the lookup dialogs (generations 2 and 5 and the report lookup).
#include "framework/U_PesquisaGlobal2.h"

namespace pesquisa {

namespace {
// Also the table OperadorDoTexto scans; it holds all nine operators.
const Operador kGeracao2[] = {Operador::Contendo, Operador::Iniciado,   Operador::Finalizado,
                              Operador::Igual,    Operador::Menor,      Operador::MenorIgual,
                              Operador::Maior,    Operador::MaiorIgual, Operador::Diferente};
// The same nine operators with the LIKE ones reordered, so DefaultOperator 1 means Iniciado in the
// fifth generation.
const Operador kGeracao5[] = {Operador::Iniciado, Operador::Finalizado, Operador::Contendo,
                              Operador::Igual,    Operador::Menor,      Operador::MenorIgual,
                              Operador::Maior,    Operador::MaiorIgual, Operador::Diferente};

// Searches from the end, so the wrapper's marker is found even when the caller's text contains the
// same comment; returns -1 when it is absent.
int ultimaLinha(const rt::StringList &sql, const char *marca)
{
    const QString m = QString::fromLatin1(marca);
    for (int i = sql.count() - 1; i >= 0; --i)
        if (sql[i].contains(m)) return i;
    return -1;
}

} // namespace

QString TextoOperador(Operador op)
{
    switch (op) {
    case Operador::Contendo: return QStringLiteral("Contendo");
    case Operador::Iniciado: return QStringLiteral("Iniciado");
    case Operador::Finalizado: return QStringLiteral("Finalizado");
    case Operador::Igual: return QStringLiteral("=");
    case Operador::Menor: return QStringLiteral("<");
    case Operador::MenorIgual: return QStringLiteral("<=");
    case Operador::Maior: return QStringLiteral(">");
    case Operador::MaiorIgual: return QStringLiteral(">=");
    case Operador::Diferente: return QStringLiteral("<>");
    }
    // Reached only for a value outside the enum, which gets an empty text.
    return {};
}

// Since kGeracao2 holds every operator, fifth-generation texts match too; on unknown text it
// returns false and op keeps its value.
bool OperadorDoTexto(const QString &texto, Operador &op)
{
    for (Operador o : kGeracao2)
        if (TextoOperador(o) == texto) {
            op = o;
            return true;
        }
    return false;
}

QStringList OperadoresGeracao2()
{
    QStringList l;
    for (Operador o : kGeracao2) l << TextoOperador(o);
    return l;
}

QStringList OperadoresGeracao5()
{
    QStringList l;
    for (Operador o : kGeracao5) l << TextoOperador(o);
    return l;
}

// For example a"b becomes "a""b".
QString Citado(const QString &nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

namespace {
// For example {ID, NOME} gives ") PESQUISA ("ID", "NOME")"; with no columns only ") PESQUISA".
QString linhaApelido(const QStringList &colunas)
{
    QString l = QStringLiteral(") ") + QLatin1String(Apelido);
    if (colunas.isEmpty()) return l;
    QStringList citadas;
    for (const QString &c : colunas) citadas << Citado(c);
    return l + QStringLiteral(" (") + citadas.join(QStringLiteral(", ")) + QLatin1Char(')');
}
} // namespace

rt::StringList MontaSQL(const QString &sql, const QStringList &colunas, const QString &campoOrdem)
{
    rt::StringList l{QStringLiteral("SELECT * FROM ("), sql, linhaApelido(colunas), QString::fromLatin1(MarcaWhere),
                     QString::fromLatin1(MarcaOrderBy)};
    // The order line comes after the ORDER BY marker, so ColocaOrdem later deletes it with the
    // marker.
    if (!campoOrdem.trimmed().isEmpty()) l.add(QStringLiteral("ORDER BY ") + Citado(campoOrdem.trimmed()));
    return l;
}

void NomeiaColunas(rt::StringList &sql, const QStringList &colunas)
{
    const QString prefixo = QStringLiteral(") ") + QLatin1String(Apelido);
    const int where = ultimaLinha(sql, MarcaWhere);
    // Only lines before the WHERE marker are searched, so a line appended at the end is never
    // taken for the alias; if no line matches, nothing changes.
    for (int i = (where < 0 ? sql.count() : where) - 1; i >= 0; --i)
        if (sql[i].startsWith(prefixo)) {
            sql.set(i, linhaApelido(colunas));
            return;
        }
}

Condicao Predicado(const QString &campo, Operador op, Caixa caixa, const QString &texto)
{
    // Trimmed before it is cased and wrapped, so " abc " searched as Iniciado in upper case binds
    // ABC% against Upper(CAST("NOME" AS text)) LIKE :VALOR_PESQUISA.
    QString valor = texto.trimmed();
    const bool like = op == Operador::Contendo || op == Operador::Iniciado || op == Operador::Finalizado;
    QString expr = Citado(campo);
    switch (caixa) {
    case Caixa::Maiusculas:
        expr = QStringLiteral("Upper(CAST(%1 AS text))").arg(expr);
        valor = valor.toUpper();
        break;
    case Caixa::Minusculas:
        expr = QStringLiteral("Lower(CAST(%1 AS text))").arg(expr);
        valor = valor.toLower();
        break;
    case Caixa::Identico:
        // An exact comparison in Identico mode leaves the column uncast, so it compares in its own
        // type.
        if (like) expr = QStringLiteral("CAST(%1 AS text)").arg(expr);
        break;
    }
    const QString param = QLatin1Char(':') + QLatin1String(Parametro);
    QString predicado;
    if (like) {
        const QString v = EscapaLike(valor);
        valor = op == Operador::Contendo  ? QLatin1Char('%') + v + QLatin1Char('%')
                : op == Operador::Iniciado ? v + QLatin1Char('%')
                                           : QLatin1Char('%') + v;
        predicado = QStringLiteral("LIKE ") + param;
    } else {
        // For example Maior gives "> :VALOR_PESQUISA".
        predicado = TextoOperador(op) + QLatin1Char(' ') + param;
    }
    return {QStringLiteral("WHERE ") + expr + QLatin1Char(' ') + predicado, valor};
}

void ColocaCondicao(rt::StringList &sql, const QString &linha)
{
    int where = ultimaLinha(sql, MarcaWhere);
    int order = ultimaLinha(sql, MarcaOrderBy);
    if (where < 0) {
        // no marker: the condition goes before the order marker (or at the end)
        where = order < 0 ? sql.count() : order;
    } else {
        // An ORDER BY marker that is missing or lies before the WHERE marker means the old
        // condition runs to the end of the statement.
        if (order < where) order = sql.count();
        // Removes lines from the end backwards so the indexes stay valid; on MontaSQL's five
        // lines, index 3 goes, the marker and line go into 3 and 4, and the order marker moves to
        // 5.
        for (int i = order - 1; i >= where; --i) sql.remove(i);
    }
    sql.insert(where, QString::fromLatin1(MarcaWhere));
    sql.insert(where + 1, linha);
}

void ColocaOrdem(rt::StringList &sql, const QString &campo)
{
    const int order = ultimaLinha(sql, MarcaOrderBy);
    // Everything from the marker on is dropped, including the old ORDER BY line and any line added
    // after it.
    if (order >= 0)
        while (sql.count() > order) sql.remove(sql.count() - 1);
    sql.add(QString::fromLatin1(MarcaOrderBy));
    sql.add(QStringLiteral("ORDER BY ") + Citado(campo));
}

} // namespace pesquisa
