/*
 * Creates the module's data module with its connection, language dispatcher and grid localizer,
 * loads the localizer's translation file, and, on each connection it opens, checks the user's
 * role, then sets the session's language settings and company. LoadFromFile parses an INI-style
 * file into one text map per section. Text looks ids up in the map chosen by the language index,
 * but only once the localizer is active. DataModuleCreate must run after construction to load that
 * file. SetEmpresa changes the company of a session that is already connected.
 */
#include "services/U_DataModule_Library.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "db/Query.h"
#include "ui/Application.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

rt::ComponentRef<TDataModule_Library> DataModule_Library;

void TcxLocalizer::LoadFromFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw rt::Exception(QStringLiteral("Não foi possível ler o arquivo de tradução %1: %2").arg(fileName, f.errorString()));
    // The old languages and texts are cleared only after the file has opened, so a failed open
    // leaves the previous contents in place.
    m_languages.clear();
    m_texts.clear();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A "[name]" line adds the bracket-free name and an empty map at the same index, which
            // keeps m_languages and m_texts the same length.
            m_languages << line.mid(1, line.size() - 2);
            m_texts.append(QMap<QString, QString>());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The key is the trimmed text before the first '=' and the value is the rest as written,
        // so "Ok=Aceitar=x" maps Ok to "Aceitar=x". Lines before any section, or lines starting
        // with '=', are dropped. A repeated key keeps its last value.
        if (eq > 0 && !m_texts.isEmpty()) m_texts.last().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
}

QString TcxLocalizer::Text(const QString &id, const QString &defaultText) const
{
    // SetLanguageIndex accepts any int, so the index is checked against the map list here; index 1
    // with a single section falls back to the default.
    if (!m_active || m_language < 0 || m_language >= m_texts.size()) return defaultText;
    return m_texts[m_language].value(id, defaultText);
}

TDataModule_Library::TDataModule_Library(rt::Component *owner) : rt::Component(owner)
{
    setName(QStringLiteral("DataModule_Library"));
    Database1 = new db::Database(this);
    Database1->setName(QStringLiteral("Database1"));
    Database1->setDatabaseName(QString::fromLatin1(db::Database::DefaultName));
    // design-time parameters: replaced by the host's session rows in DBSync
    Database1->setParams(rt::StringList{
        QStringLiteral("NET PROTOCOL=TNS"), QStringLiteral("OPEN MODE=READ/WRITE"), QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"), QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"), QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"), QStringLiteral("BATCH COUNT=200"), QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="), QStringLiteral("ENABLE BCD=FALSE"), QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"), QStringLiteral("ROWSET SIZE=20"), QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"), QStringLiteral("DEFAULT COMPANY=1")});
    // Once bound, the handler runs each time Database1 connects.
    Database1->afterConnect.bind(this, &TDataModule_Library::Database1AfterConnect);
    siLangDispatcher_Main = new rt::LangDispatcher(this);
    siLangDispatcher_Main->setName(QStringLiteral("siLangDispatcher_Main"));
    cxLocalizer = new TcxLocalizer(this);
    cxLocalizer->setName(QStringLiteral("cxLocalizer"));
}

TDataModule_Library::~TDataModule_Library()
{
    // the host's connection is only let go, never closed
    Database1->detach();
    destroyComponents();
}

QString TDataModule_Library::LocalizerFileName(const QString &folder)
{
    // An empty folder means the running program's directory; the folder "/tmp/t" gives
    // "/tmp/t/traducaodevexpress.ini".
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return dir + QStringLiteral("/traducaodevexpress.ini");
}

void TDataModule_Library::DataModuleCreate(const QString &folder)
{
    const QString file = LocalizerFileName(folder);
    // A missing file is not an error: the localizer stays inactive and Text returns the defaults.
    if (!QFileInfo::exists(file)) return;
    try {
        cxLocalizer->LoadFromFile(file);
        // With two or more sections the second (index 1) is chosen, else the first; an empty file
        // leaves index 0 with no map, which Text treats as unknown.
        cxLocalizer->SetLanguageIndex(cxLocalizer->Languages().size() > 1 ? 1 : 0);
        cxLocalizer->SetActive(true);
    } catch (const rt::Exception &e) {
        // A read failure goes to the application's exception handler instead of propagating out of
        // DataModuleCreate.
        ui::App().HandleException(e, this);
    }
}

void TDataModule_Library::Database1AfterConnect(db::Database &sender)
{
    auto q = std::make_unique<db::Query>();
    // The query takes the name of the connection that just connected, so it runs inside that
    // session.
    q->setDatabaseName(sender.databaseName());
    // the application role is reached through membership: SET ROLE would change the current user
    q->setSql(QStringLiteral("SELECT pg_has_role('MORVO_USER', 'USAGE') OR upper(session_user::text) = 'MORVO' PAPEL FROM DUAL"));
    q->open();
    // A false answer raises a database error before any session setting runs.
    if (!q->field(0)->asBoolean())
        throw rt::DatabaseError(QStringLiteral("O usuário não tem o papel MORVO_USER."), QStringLiteral("42501"));
    q->close();
    q->setSql(QStringLiteral("BEGIN MORVO.SET_NLS_PARAMETERS; END;"));
    q->execSQL();
    double empresa = 1;
    // The default is set again after a failed parse so that a partly written value cannot survive;
    // "7" gives 7 and "abc" gives 1.
    if (!rt::tryStrToFloat(sender.params().value(QStringLiteral("DEFAULT COMPANY")), empresa)) empresa = 1;
    q->setSql(QStringLiteral("BEGIN MORVO.PKG_MORVO.SET_EMPRESA(:empresa); END;"));
    q->paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q->execSQL();
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    auto q = std::make_unique<db::Query>();
    // Unlike the after-connect handler, this uses the default database name, so it acts on
    // whatever session is registered under that name at the time.
    q->setDatabaseName(QString::fromLatin1(db::Database::DefaultName));
    q->setSql(QStringLiteral("BEGIN MORVO.PKG_MORVO.SET_EMPRESA(:empresa); END;"));
    q->paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q->execSQL();
}
