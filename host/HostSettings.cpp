/*
 * Reads the host program's start-up settings in three layers, the command line first, then
 * environment variables, then the [connection] section of an ini file. The kOptions table drives
 * both passes, tying each option to a HostSettings member pointer, an environment variable and an
 * ini key. parseHostSettings records which options came on the command line so the second pass
 * leaves those fields alone, and only then checks screen, language and company. hostUsage returns
 * the matching help text.
 */
#include "HostSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// A null env or ini turns that layer off for the option: --screen has no environment variable, and
// --screenshot can only come from the command line.
struct Option {
    const char *name;
    QString HostSettings::*field;
    const char *env;
    const char *ini;
};

const Option kOptions[] = {
    {"--host", &HostSettings::host, "PGHOST", "host"},
    {"--port", &HostSettings::port, "PGPORT", "port"},
    {"--dbname", &HostSettings::dbname, "PGDATABASE", "dbname"},
    {"--user", &HostSettings::user, "PGUSER", "user"},
    {"--password-file", &HostSettings::passwordFile, "NE_PASSWORD_FILE", "password-file"},
    {"--company", &HostSettings::company, "NE_COMPANY", "company"},
    {"--language", &HostSettings::language, "NE_LANGUAGE", "language"},
    {"--screen", &HostSettings::screen, nullptr, "screen"},
    {"--screenshot", &HostSettings::screenshot, nullptr, nullptr},
};

} // namespace

QString hostUsage()
{
    return QStringLiteral(
        "uso: nota-entrada [opções]\n"
        "Abre o módulo de notas de entrada sobre uma conexão PostgreSQL.\n\n"
        "  --host H            servidor ou pasta do socket (PGHOST)\n"
        "  --port P            porta (PGPORT)\n"
        "  --dbname D          banco de dados (PGDATABASE)\n"
        "  --user U            usuário (PGUSER)\n"
        "  --password-file F   arquivo com a senha (NE_PASSWORD_FILE); sem ele vale PGPASSWORD ou ~/.pgpass\n"
        "  --company N         empresa inicial (NE_COMPANY, padrão 1)\n"
        "  --language N        idioma: 1 português, 2 espanhol, 3 inglês (NE_LANGUAGE, padrão 1)\n"
        "  --screen unified|classic   tela de notas de entrada (padrão unified)\n"
        "  --config F          arquivo ini, seção [connection] (NE_CONFIG)\n"
        "  --screenshot F.png  grava uma imagem da tela aberta e a fecha\n"
        "  --help              esta ajuda\n");
}

std::optional<HostSettings> parseHostSettings(const QStringList &args, QString &error)
{
    HostSettings s;
    QString config = qEnvironmentVariable("NE_CONFIG");
    QSet<QString> given;
    // Starts at 1 because args[0] is the program name.
    for (int i = 1; i < args.size(); ++i) {
        QString a = args[i];
        QString value;
        int eq = int(a.indexOf(QLatin1Char('=')));
        // Splits the "--port=5432" form into a = "--port" and value = "5432"; an argument without
        // the "--" prefix keeps any '=' and later fails as an unknown option.
        if (a.startsWith(QLatin1String("--")) && eq > 0) { value = a.mid(eq + 1); a = a.left(eq); }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) { s.help = true; continue; }
        // With the '=' form the value is already taken, even when empty ("--host=" sets an empty
        // host); otherwise the next argument is consumed, so "--port 5432" moves i past "5432".
        auto takeValue = [&]() -> bool {
            if (eq > 0) return true;
            if (i + 1 >= args.size()) { error = QStringLiteral("falta o valor de %1").arg(a); return false; }
            value = args[++i];
            return true;
        };
        // --config is not in kOptions because it chooses the ini file rather than filling a field;
        // the command line overrides NE_CONFIG.
        if (a == QLatin1String("--config")) {
            if (!takeValue()) return std::nullopt;
            config = value;
            continue;
        }
        if (a == QLatin1String("--password")) {
            error = QStringLiteral("a senha não é aceita na linha de comando; use --password-file ou PGPASSWORD");
            return std::nullopt;
        }
        bool known = false;
        // Names in kOptions are distinct, so at most one entry matches; a repeated option simply
        // overwrites, and the last one wins.
        for (const Option &o : kOptions) {
            if (a == QLatin1String(o.name)) {
                if (!takeValue()) return std::nullopt;
                s.*(o.field) = value;
                given.insert(QLatin1String(o.name));
                known = true;
            }
        }
        if (!known) { error = QStringLiteral("opção desconhecida: %1 (veja --help)").arg(a); return std::nullopt; }
    }

    // With no path given, the per-user file is used only if it exists; a path given explicitly
    // must exist or parsing fails.
    if (config.isEmpty()) {
        QString home = QDir::homePath() + QStringLiteral("/.config/nota-entrada/nota-entrada.ini");
        if (QFileInfo::exists(home)) config = home;
    } else if (!QFileInfo::exists(config)) {
        error = QStringLiteral("arquivo de configuração não encontrado: %1").arg(config);
        return std::nullopt;
    }
    // When config is still empty, the check on config below keeps this object from being read.
    QSettings ini(config, QSettings::IniFormat);
    for (const Option &o : kOptions) {
        if (given.contains(QLatin1String(o.name))) continue;
        // A variable that is set counts even when its value is empty, so PGPORT="" gives an empty
        // port and hides the ini value and the default.
        if (o.env && qEnvironmentVariableIsSet(o.env)) { s.*(o.field) = qEnvironmentVariable(o.env); continue; }
        if (o.ini && !config.isEmpty()) {
            // The "connection/" prefix reads the key from the ini section [connection].
            QVariant v = ini.value(QStringLiteral("connection/") + QLatin1String(o.ini));
            if (v.isValid()) s.*(o.field) = v.toString();
        }
    }
    // Checked after every layer is applied, so an invalid value from the environment or the ini is
    // rejected too; the comparison is case-sensitive.
    if (s.screen != QLatin1String("unified") && s.screen != QLatin1String("classic")) {
        error = QStringLiteral("tela desconhecida: %1 (unified ou classic)").arg(s.screen);
        return std::nullopt;
    }
    bool ok = false;
    int lang = s.language.toInt(&ok);
    // "2" passes; "4", "0" or "pt" fail.
    if (!ok || lang < 1 || lang > 3) { error = QStringLiteral("idioma inválido: %1 (1, 2 ou 3)").arg(s.language); return std::nullopt; }
    // The company only has to parse as a number ("1.5" passes); the field keeps the original text.
    s.company.toDouble(&ok);
    if (!ok) { error = QStringLiteral("empresa inválida: %1").arg(s.company); return std::nullopt; }
    return s;
}
