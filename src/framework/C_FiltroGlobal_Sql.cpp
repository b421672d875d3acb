/*
 * Turns a typed criterion into a parameterized SQL condition and supplies the helpers around it.
 * TraduzCriterio builds a Leitor, which tokenizes the text once, keeps only the significant
 * tokens, and walks them with a recursive-descent reader: expressao, termo, then campo, operador
 * and valor. The reader appends the rewritten SQL pieces to m_sql and each literal to
 * m_parametros, naming it through the shared TNomesParametros. Any unexpected token throws
 * rt::Exception quoting up to 30 characters from where reading stopped. ListaOrdem checks order
 * items against the query's fields, and CapturaParametros and AplicaParametros copy a query's
 * parameters out and back by name.
 */
#include "framework/C_FiltroGlobal_Sql.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "db/DataSet.h"
#include "db/Dialect.h"
#include "db/Field.h"
#include "db/Query.h"

#include <QRegularExpression>

namespace framework {

// The counter persists across calls, so one TNomesParametros never repeats a name; if the query
// already uses FILTRO_1, the first call returns FILTRO_2.
QString TNomesParametros::proximo()
{
    QString nome;
    do {
        nome = QStringLiteral("FILTRO_%1").arg(++m_n);
    } while (m_emUso.contains(nome, Qt::CaseInsensitive));
    return nome;
}

namespace filtro {

QString Identificador(const db::Field &campo)
{
    // Lower-cased and then quoted, with inner double quotes doubled, so a field named Nome becomes
    // "nome".
    QString n = campo.fieldName().toLower();
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString EscapaLike(const QString &valor)
{
    QString out;
    for (QChar c : valor) {
        // Each of the three characters gets a backslash, so 50%_a\b becomes 50\%\_a\\b, which
        // matches the ESCAPE '\' clause that the reader writes after LIKE.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString Aspas(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

bool LeData(const QString &texto, rt::DateTime &data)
{
    // The pattern allows one or two digits for day and month, four for the year, and surrounding
    // spaces; the captures are passed to tryEncodeDate in year, month, day order.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(texto);
    if (!m.hasMatch()) return false;
    return rt::DateTime::tryEncodeDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(), data);
}

namespace {

using db::sql::TokenKind;

class Leitor {
public:
    Leitor(const QString &texto, const db::DataSet &campos, TNomesParametros &nomes)
        : m_texto(texto), m_campos(campos), m_nomes(nomes)
    {
        for (const db::sql::Token &t : db::sql::tokenize(texto))
            if (db::sql::significant(t)) m_tokens.push_back(t);
    }

    TCondicaoFiltro le()
    {
        // An empty or whitespace-only criterion yields an empty condition with no parameters.
        if (m_tokens.empty()) return {};
        expressao();
        // Reading stops after one expression, so leftover tokens such as a stray ")" are rejected
        // rather than dropped.
        if (m_i < m_tokens.size()) falha(QStringLiteral("texto inesperado"));
        return {m_sql.join(QLatin1Char(' ')), m_parametros};
    }

private:
    [[noreturn]] void falha(const QString &oque) const
    {
        const QString perto = m_i < m_tokens.size() ? m_texto.mid(m_tokens[m_i].pos, 30) : QStringLiteral("fim");
        throw rt::Exception(QStringLiteral("Critério inválido: %1 em \"%2\"").arg(oque, perto));
    }
    bool fim() const { return m_i >= m_tokens.size(); }
    const db::sql::Token &atual() const { return m_tokens[m_i]; }
    QString texto(const db::sql::Token &t) const { return m_texto.mid(t.pos, t.len); }
    bool simbolo(const char *s) const
    {
        return !fim() && atual().kind == TokenKind::Symbol && texto(atual()) == QLatin1String(s);
    }
    bool palavra(const char *w) const
    {
        return !fim() && atual().kind == TokenKind::Word && texto(atual()).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    // True when the previous token ends exactly where the current one starts, with no whitespace
    // between them.
    bool colado() const { return m_i > 0 && !fim() && m_tokens[m_i - 1].pos + m_tokens[m_i - 1].len == atual().pos; }
    void espera(const char *s)
    {
        if (!simbolo(s)) falha(QStringLiteral("esperado %1").arg(QLatin1String(s)));
        ++m_i;
    }

    void expressao()
    {
        termo();
        // Connectors keep the user's order and parentheses and are only upper-cased, so precedence
        // is left to the database.
        while (palavra("AND") || palavra("OR")) {
            m_sql << texto(atual()).toUpper();
            ++m_i;
            termo();
        }
    }

    void termo()
    {
        if (simbolo("(")) {
            ++m_i;
            m_sql << QStringLiteral("(");
            expressao();
            espera(")");
            m_sql << QStringLiteral(")");
            return;
        }
        // Every non-parenthesized term starts with a field, and only names found in campos are
        // accepted.
        const db::Field &f = campo();
        const QString id = filtro::Identificador(f);
        if (palavra("LIKE")) {
            ++m_i;
            const QString padrao = textoLiteral();
            const bool texto = db::isStringType(f.dataType());
            // Non-text fields are cast to VARCHAR so LIKE can compare them; the pattern is bound
            // unescaped, so % and _ remain wildcards.
            m_sql << (texto ? id : QStringLiteral("CAST(%1 AS VARCHAR)").arg(id)) << QStringLiteral("LIKE")
                  << parametro(padrao, db::ParamType::String) << QStringLiteral("ESCAPE '\\'");
        } else if (palavra("BETWEEN")) {
            ++m_i;
            m_sql << id << QStringLiteral("BETWEEN");
            valor();
            // The AND of BETWEEN is consumed here, so that expressao does not read it as a
            // connector.
            if (!palavra("AND")) falha(QStringLiteral("esperado AND"));
            ++m_i;
            m_sql << QStringLiteral("AND");
            valor();
        } else if (palavra("IS")) {
            ++m_i;
            m_sql << id << QStringLiteral("IS");
            if (palavra("NOT")) {
                ++m_i;
                m_sql << QStringLiteral("NOT");
            }
            if (!palavra("NULL")) falha(QStringLiteral("esperado NULL"));
            ++m_i;
            m_sql << QStringLiteral("NULL");
        } else {
            m_sql << id << operador();
            valor();
        }
    }

    const db::Field &campo()
    {
        if (fim()) falha(QStringLiteral("esperado um campo"));
        QString nome;
        if (atual().kind == TokenKind::QuotedIdent) {
            // Strips the outer double quotes and undoubles the inner ones.
            nome = texto(atual()).mid(1).chopped(1).replace(QLatin1String("\"\""), QLatin1String("\""));
        } else if (atual().kind == TokenKind::Word) {
            nome = texto(atual());
        } else {
            falha(QStringLiteral("esperado um campo"));
        }
        const db::Field *f = m_campos.findField(nome);
        if (!f) falha(QStringLiteral("campo desconhecido"));
        ++m_i;
        return *f;
    }

    QString operador()
    {
        for (const char *op : {"<=", ">=", "<>", "!="}) {
            // Two-character operators arrive as two one-character symbol tokens and count only
            // when adjacent, so "< =" is refused; they are tried before "<" so that "<=" is not
            // read as "<" followed by "=".
            if (simbolo(QByteArray(op, 1).constData()) && m_i + 1 < m_tokens.size() &&
                texto(m_tokens[m_i + 1]) == QLatin1Char(op[1]) && m_tokens[m_i + 1].pos == atual().pos + 1) {
                m_i += 2;
                // "!=" is written out as "<>".
                return QString::fromLatin1(op) == QLatin1String("!=") ? QStringLiteral("<>") : QString::fromLatin1(op);
            }
        }
        for (const char *op : {"=", "<", ">"}) {
            if (simbolo(op)) {
                ++m_i;
                return QString::fromLatin1(op);
            }
        }
        // falha never returns, so no return statement is needed after it.
        falha(QStringLiteral("operador inválido"));
    }

    QString textoLiteral()
    {
        if (fim() || atual().kind != TokenKind::String || !texto(atual()).startsWith(QLatin1Char('\'')))
            falha(QStringLiteral("esperado um texto entre aspas"));
        // Removes the surrounding single quotes and turns each doubled quote back into one.
        QString t = texto(atual()).mid(1).chopped(1).replace(QLatin1String("''"), QLatin1String("'"));
        ++m_i;
        return t;
    }

    void valor()
    {
        if (!fim() && atual().kind == TokenKind::String) {
            // A quoted literal is bound as a String whatever the field's type.
            m_sql << parametro(textoLiteral(), db::ParamType::String);
            return;
        }
        if (palavra("TO_DATE")) {
            ++m_i;
            espera("(");
            const QString d = textoLiteral();
            espera(",");
            // This is the only date format accepted; the date text itself must then be dd/mm/yyyy
            // for LeData.
            if (textoLiteral().compare(QLatin1String("DD-MM-YYYY"), Qt::CaseInsensitive) != 0)
                falha(QStringLiteral("formato de data"));
            espera(")");
            rt::DateTime data;
            if (!LeData(d, data)) falha(QStringLiteral("data inválida"));
            m_sql << parametro(rt::Value(data), db::ParamType::DateTime);
            return;
        }
        QString n;
        if (simbolo("-")) {
            n = QStringLiteral("-");
            ++m_i;
        }
        if (fim() || atual().kind != TokenKind::Number) falha(QStringLiteral("esperado um valor"));
        n += texto(atual());
        ++m_i;
        // a decimal comma as the user types it
        if (simbolo(",") && colado() && m_i + 1 < m_tokens.size() && m_tokens[m_i + 1].kind == TokenKind::Number &&
            m_tokens[m_i + 1].pos == atual().pos + 1 && !n.contains(QLatin1Char('.'))) {
            n += QLatin1Char('.') + texto(m_tokens[m_i + 1]);
            m_i += 2;
        }
        bool ok = false;
        // Every number, integer or not, is bound as a Float parameter.
        const double v = n.toDouble(&ok);
        if (!ok) falha(QStringLiteral("número inválido"));
        m_sql << parametro(v, db::ParamType::Float);
    }

    QString parametro(const rt::Value &v, db::ParamType tipo)
    {
        // The returned ":FILTRO_n" is what goes into the SQL; the value travels separately in
        // m_parametros.
        const QString nome = m_nomes.proximo();
        m_parametros.push_back({nome, v, tipo});
        return QLatin1Char(':') + nome;
    }

    const QString &m_texto;
    const db::DataSet &m_campos;
    TNomesParametros &m_nomes;
    std::vector<db::sql::Token> m_tokens;
    size_t m_i = 0;
    QStringList m_sql;
    std::vector<TParametroFiltro> m_parametros;
};

} // namespace

TCondicaoFiltro TraduzCriterio(const QString &criterio, const db::DataSet &campos, TNomesParametros &nomes)
{
    return Leitor(criterio, campos, nomes).le();
}

QString ListaOrdem(const QStringList &itens, const db::DataSet &campos)
{
    QStringList out;
    for (const QString &item : itens) {
        QString nome = item.trimmed();
        // " desc" is matched with its leading space, so "NOME desc" gives the name NOME in
        // descending order.
        const bool desc = nome.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
        if (desc) nome = nome.chopped(5).trimmed();
        // Quotes are stripped only when both ends have one, and the field is then looked up by
        // name.
        if (nome.startsWith(QLatin1Char('"')) && nome.endsWith(QLatin1Char('"')) && nome.size() > 1)
            nome = nome.mid(1).chopped(1);
        const db::Field *f = campos.findField(nome);
        if (!f) throw rt::Exception(QStringLiteral("Campo de classificação desconhecido: %1").arg(nome));
        out << Identificador(*f) + (desc ? QStringLiteral(" desc") : QString());
    }
    return out.join(QStringLiteral(", "));
}

std::vector<TParametroFiltro> CapturaParametros(db::Query &query)
{
    std::vector<TParametroFiltro> out;
    db::Params &ps = query.params();
    // Records name, value and data type in the query's parameter order.
    for (int i = 0; i < ps.count(); ++i) out.push_back({ps[i].name(), ps[i].value(), ps[i].dataType()});
    return out;
}

void AplicaParametros(db::Query &query, const std::vector<TParametroFiltro> &parametros)
{
    // a value whose name left the text (a previous filter's) has nothing to bind
    for (const TParametroFiltro &p : parametros) {
        db::Param *param = query.params().findParam(p.nome);
        // A skipped name leaves that parameter as the query already had it.
        if (!param) continue;
        param->setValue(p.valor);
        param->setDataType(p.tipo);
    }
}

} // namespace filtro

} // namespace framework
