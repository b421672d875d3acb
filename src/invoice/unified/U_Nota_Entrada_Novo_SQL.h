#pragma once
// The list's invoice-header query (Q_Nota_Entrada): its SQL text and the parameter values the list sets
// when it shows (the chosen company, the last 60 days of the server date, the open, warning, divergent,
// awaiting-analysis and analysed states).
#include "core/DateTime.h"
#include "core/Value.h"

#include <QColor>
#include <QString>

namespace db {
class Query;
}

// The SQL of Q_Nota_Entrada, with the "/*FILTRO*/" marker and the CHAVE and DATA blocks.
QString SQLNotaEntrada();

// The state boxes of the list, 'S' or 'N' each.
struct TFiltroSituacao {
    bool Aberta = true, Divergente = true, Advertencia = true, AgAnalise = true, Analisado = true;
    bool Fechada = false, Cancelada = false, Denegada = false;
};

// Sets every parameter of the list's query: company (0 = every company), states, key (0 = none) and the
// entry period; the DATA block is switched on only when no key is given.
void DefineParametrosNotaEntrada(db::Query &q, const rt::Value &empresa, const TFiltroSituacao &situacoes,
                                 rt::DateTime dataInicial, rt::DateTime dataFinal, double chave = 0);

// The state caption the list shows: "FECHADA" for a divergence write-off, else by state.
QString DescricaoSituacaoNota(const QString &situacao, bool baixaDivergencia);

// Text colour of a listed invoice by its state (the state boxes of the list use the same colours).
QColor CorSituacaoNota(const QString &situacao);

namespace db {
class UpdateSQL;
}
// The statements of Upd_Nota_Entrada: insert, change and delete of MORVO_MAT.NOTA_ENTRADA by its key
// (codes of 0 stored as Null, amounts Null as 0). The key typed on an imported invoice, or on one whose
// category prints it, is kept as stored.
void ConfiguraUpdNotaEntrada(db::UpdateSQL &upd);
