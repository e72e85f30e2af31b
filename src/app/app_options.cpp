#include "app/app_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QUrl>

namespace tervix::app {

AppOptions parseAppOptions(const QStringList &arguments, const QString &programDir)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Tervix - Huawei OLT console"));
    p.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder of the console's files."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("OLT address (host or host:port)."),
                                  QStringLiteral("ADDR"));
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("OLT user name."), QStringLiteral("USER"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("OLT password."),
                                      QStringLiteral("PASS"));
    const QCommandLineOption connect(QStringLiteral("connect"), QStringLiteral("Connect once the window is shown."));
    const QCommandLineOption siblingPort(QStringLiteral("sibling-port"),
                                         QStringLiteral("TCP port of the subscriber-management program."),
                                         QStringLiteral("PORT"));
    const QCommandLineOption socketDir(QStringLiteral("socket-dir"),
                                       QStringLiteral("Folder of the automation's local sockets."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption languageUrl(QStringLiteral("lang-url"),
                                         QStringLiteral("Folder URL of the language server (\"none\": no server)."),
                                         QStringLiteral("URL"));
    p.addOptions({dataDir, host, login, password, connect, siblingPort, socketDir, languageUrl});

    AppOptions o;
    if (!p.parse(arguments)) {
        o.error = p.errorText();
        return o;
    }
    QString dir = p.value(dataDir);
    if (dir.isEmpty())
        dir = qEnvironmentVariable("TERVIX_DATA_DIR");
    if (dir.isEmpty())
        dir = programDir;
    // Exactly one separator at the end: file names are appended to it, and a
    // folder typed with its trailing slash (as shells complete it) would
    // otherwise end in two.
    o.dataDir = QDir::cleanPath(QDir(dir).absolutePath());
    if (!o.dataDir.endsWith(QLatin1Char('/')))
        o.dataDir += QLatin1Char('/');
    o.host = p.value(host);
    o.login = p.value(login);
    o.loginGiven = p.isSet(login);
    o.password = p.value(password);
    o.passwordGiven = p.isSet(password);
    o.connect = p.isSet(connect);
    o.socketDir = p.isSet(socketDir) ? p.value(socketDir) : qEnvironmentVariable("TERVIX_SOCKET_DIR");
    if (!o.socketDir.isEmpty())
        o.socketDir = QDir::cleanPath(QDir(o.socketDir).absolutePath());
    QString language = p.isSet(languageUrl) ? p.value(languageUrl) : qEnvironmentVariable("TERVIX_LANG_URL");
    if (language.isEmpty())
        language = kDefaultLanguageUrl;
    if (language == QLatin1String("none")) {
        language.clear();
    } else {
        const QUrl url(language, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
            o.error = QStringLiteral("Invalid language server URL: ") + language;
            return o;
        }
    }
    o.languageUrl = language;
    const QString port = p.isSet(siblingPort) ? p.value(siblingPort) : qEnvironmentVariable("TERVIX_SIBLING_PORT");
    if (!port.isEmpty()) {
        bool ok = false;
        const uint n = port.toUInt(&ok);
        if (!ok || n == 0 || n > 65535) {
            o.error = QStringLiteral("Invalid sibling port: ") + port;
            return o;
        }
        o.siblingPort = quint16(n);
    }
    return o;
}

} // namespace tervix::app
