#pragma once
// Global routines of the module, used by every screen:
//  - session, configuration and lookups: each call runs a temporary query on "Data_Base" in the current
//    session, copies the answer out and frees the query (nothing is cached);
//  - SQL text services: optional blocks, text replacement, value lists for IN clauses (rows private to
//    the database session) and the audit log;
//  - control states: editable or read-only looks of whole containers, focusing a control on a hidden
//    page, toolbar layout, whether the current record really changed.
// Table, column, field and sequence names that reach SQL are checked to be plain identifiers (letters,
// digits, "_", "$", "#", dotted for schema and table); values always travel as bound parameters.
#include "core/DateTime.h"
#include "core/StringList.h"
#include "core/Value.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class DataSet;
class Params;
class Query;
} // namespace db
namespace ui {
class Control;
class ToolBar;
} // namespace ui

// --- identifiers --------------------------------------------------------------------------------------
// Whether the text is one identifier, optionally dotted (schema.table.column).
bool IdentificadorSQLValido(const QString &texto);
// The trimmed identifier; raises "Identificador SQL inválido: <texto>" otherwise.
QString ValidaIdentificadorSQL(const QString &texto);
// A comma-separated list of identifiers (or "*"), as written; raises like the above.
QString ValidaListaCamposSQL(const QString &texto);

// --- session, configuration and lookups ---------------------------------------------------------------
// Column of the first row of MORVO.CONFIG_MORVO; Null without a row; an unknown column raises.
rt::Value ParametroSistema(const QString &coluna);
rt::Value EmpresaAtual();
// The session user, upper case ("MORVO" for the schema owner).
QString UsuarioAtual();
int CodigoUsuarioAtual();
rt::DateTime DataHoraServidor();
// First column of the first row of "SELECT field FROM table WHERE key = :CHAVE [AND (condition)]"; Null when
// there is no row. The result is also written to `resultado`.
rt::Value BuscaCampo(const QString &tabela, const QString &campo, const QString &campoChave, rt::Value &resultado,
                     const rt::Value &valorChave, const QString &condicao = {});
// The row as parameters named like its columns (values as text, "" for Null); null when there is no row.
std::unique_ptr<db::Params> BuscaRegistro(const QString &tabela, const QString &campos, const QString &campoChave,
                                          const rt::Value &valorChave, const QString &condicao = {});
// Next value of a sequence; any failure becomes "Sequence <name> não existe!" (the server's text kept as
// the technical text).
double ProximoSequencial(const QString &sequence);
// A new query without owner on "Data_Base", opened on the text; the caller frees it.
db::Query *AbreQuery(db::Query *&query, const QString &sql);
// Closes and reopens the query and returns to the remembered record, found again by the values of its
// key fields (the given fields, ";"-separated, else every field of the row); stays on the first row when
// the record is gone.
void ReabreQuery(db::Query &query, const QString &campoChave = {});
QString RazaoSocialEmpresa(double codigoEmpresa);
// The current company's logo; nothing when there is no row, no picture or any step fails.
std::optional<QImage> LogotipoEmpresa();
QString RamoAtividadeEmpresa(double codigoEmpresa);
QString NomeBancoDados();
// "ClientName" of the environment when usable, else the host name; upper case.
QString NomeEstacao();
// NomeEstacao with the environment and host name given (for tests).
QString NomeEstacao(const QString &clientName, const QString &hostName);
// `ativa` of the entity; 0 when there is no row.
int EntidadeAtiva(double idEntidade);
QString MensagemErroUsuario(const QString &textoTecnico);
bool RecursoApiConfigurado(const QString &nomeApi, const QString &nomeRecurso);
bool PermiteAcao(const QString &acao, const QString &form);
rt::Value IIf(const rt::Value &condicao, const rt::Value &seVerdadeiro, const rt::Value &seFalso);
rt::Value ValorOuPadrao(const rt::Value &valor, const rt::Value &padrao);

// --- SQL text, value lists and audit log --------------------------------------------------------------
void LimpaClausulaIn(int chave);
// One value into the list of the key: numbers (any integer width, floats, currency) go to NUMERO, dates to
// DATA, texts to CARACTER, typed; anything else raises "Tipo de dado inválido!".
void InsereClausulaIn(int chave, const rt::Value &valor);
// Switches the optional blocks of each name (see the unit's .cpp). A closing marker before its opening
// marker raises "Bloco SQL <name> malformado." and leaves the query unchanged.
void AtivaBlocosSQL(db::Query &query, const QStringList &nomes, bool ativar);
QString AtivaBlocosSQL(const QString &sql, const QStringList &nomes, bool ativar);
void SubstituiTextoSQL(db::Query &query, const QString &textoAntigo, const QString &textoNovo);
QString SubstituiTexto(const QString &texto, const QString &textoAntigo, const QString &textoNovo);
QString TextoEmUmaLinha(const QString &texto);
// Writes an audit row when ativa_log_auditoria is 0, the user is not MORVO and LogAuditoriaAtivo is on.
// Never commits the caller's work; a database failure of its own is swallowed.
void GravaLogAuditoria(const QString &log, const QString &acao, const QString &form);
// Switched on by the list bases' creation; nothing switches it off.
extern bool LogAuditoriaAtivo;

// --- control states -----------------------------------------------------------------------------------
void HabilitaControles(ui::Control *container, bool habilita);
void HabilitaControles(QWidget *container, bool habilita);
void HabilitaEdicaoControles(ui::Control *container, int modo);
void HabilitaEdicaoControles(QWidget *container, int modo);
void HabilitaEdicaoControle(ui::Control *controle, int editavel);
void HabilitaEdicao(ui::Control *controle, bool editavel);
// Whether the current record really changed (see the .cpp); false for no, a closed or an empty data set.
bool RegistroAlterado(db::DataSet *dataSet);
void FocaControle(ui::Control *controle);
void OrganizaToolBar(ui::ToolBar *toolBar);
