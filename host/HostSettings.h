#pragma once
// Connection and start-up settings of the host program: command line first, then the environment
// (PGHOST, PGPORT, PGDATABASE, PGUSER, NE_PASSWORD_FILE, NE_COMPANY, NE_LANGUAGE), then an ini file
// (--config, NE_CONFIG, or ~/.config/nota-entrada/nota-entrada.ini, section [connection]).
#include <QString>
#include <QStringList>
#include <optional>

struct HostSettings {
    QString host, port, dbname, user, passwordFile;
    QString company = QStringLiteral("1");
    QString language = QStringLiteral("1");
    QString screen = QStringLiteral("unified");
    QString screenshot;      // save a picture of the screen and close it (docs, headless runs)
    int screenshotDelayMs = 2500;
    bool help = false;
};

// Parses the arguments; on a bad argument returns nullopt and fills error (one line, Portuguese).
std::optional<HostSettings> parseHostSettings(const QStringList &args, QString &error);
QString hostUsage();
