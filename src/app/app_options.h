#pragma once

#include <QString>
#include <QStringList>

namespace tervix::app {

// Operators' shortcuts and scripted runs:
//   --data-dir DIR   where the .ph files live (default: the program's folder, or TERVIX_DATA_DIR)
//   --host ADDR      OLT address ("host" or "host:port")
//   --login USER, --password PASS
//   --connect        press "Polacz" once the window is shown
//   --sibling-port N the subscriber-management program's TCP port (default 8690, or TERVIX_SIBLING_PORT)
//   --socket-dir DIR the folder of the automation's local sockets (or TERVIX_SOCKET_DIR; default
//                    "tervix-automation" in the temporary folder)
//   --lang-url URL   the language server's folder holding lang.txt and the language files
//                    (default kDefaultLanguageUrl, or TERVIX_LANG_URL; "none" offers the built-in languages only)
inline const QString kDefaultLanguageUrl = QStringLiteral("https://lang.tervix.net/tvq/lang/");
struct AppOptions
{
    QString dataDir;
    QString host;
    QString login;
    QString password;
    bool connect = false;
    quint16 siblingPort = 8690;
    QString socketDir; // empty: the default folder
    QString languageUrl; // empty: no language server
    bool loginGiven = false;
    bool passwordGiven = false;
    QString error; // set when the arguments could not be understood
};

AppOptions parseAppOptions(const QStringList &arguments, const QString &programDir);

} // namespace tervix::app
