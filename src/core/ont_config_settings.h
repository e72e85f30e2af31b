#pragma once

#include "core/batch_answers.h"
#include "core/command_batch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tervix::core {

// The per-OLT settings of the ONT configuration window: the operator's FTP
// server as the OLT must reach it, the local folder that server publishes,
// and the two VLANs. Kept in "xml-" + OLT key + ".ph" of the data folder.
struct OntConfigSettings
{
    QString ftpAddress = QStringLiteral("This IP");
    QString ftpUser = QStringLiteral("user");
    QString ftpPassword = QStringLiteral("haslo");
    QString ftpFolder = QStringLiteral("c:\\MyFtpServer\\");
    QString internetVlan = QStringLiteral("100");
    QString iptvVlan = QStringLiteral("200");
};

QString ontConfigSettingsFileName(const QString &oltKey);

// One line: the six fields, each followed by the control character 6, ended
// by CR LF. The password is in clear, as the file has always held it; the
// writer keeps the file readable by its owner only.
QByteArray encodeOntConfigSettings(const OntConfigSettings &settings);
// The first six fields of the file over `base`; fields the file lacks keep
// base's values.
OntConfigSettings decodeOntConfigSettings(const QByteArray &bytes, OntConfigSettings base = {});

// An IPv4 address or a DNS host name.
bool isHostAddress(QStringView text);

// Why the FTP fields cannot reach the OLT's command line or the settings file:
// the address an IPv4 address or host name, user and password one word
// without quotes, control characters, "?" (the CLI's help key) or characters
// the OLT's code page cannot hold; the folder free of control characters.
QStringList ftpSettingsProblems(const OntConfigSettings &settings);

// Where an ONT sits, as typed in a form or read from the list.
struct OntConfigTarget
{
    QString ponType; // the list's "E/G PON" text: its first letter picks gpon or epon
    QString frame, slot, port, ontId;
    QString name;

    // "gpon" when the type text begins with g (either case), else "epon".
    QString ponWord() const;
};
// Frame, slot, port and id are plain numbers (a free row's "-" is not).
bool isOntConfigTarget(const OntConfigTarget &place);

// The OLT resets the ONT to its factory settings; the OLT asks first.
CommandBatch factoryRestoreBatch(const OntConfigTarget &place);
// The ONT restarts (with its factory settings, after the restore).
CommandBatch ontResetBatch(const OntConfigTarget &place);
// The OLT fetches the file from the FTP server and loads it into the ONT.
CommandBatch ontLoadBatch(const OntConfigTarget &place, const QString &fileName, const OntConfigSettings &settings);

// The OLT's refusal of a batch, one "typed -> answer" per refused or
// unanswered line; empty when the OLT accepted what matters: the confirmed
// restore or reset, or every "ont-load" line.
QString ontConfigBatchRefusal(const BatchAnswers &answers);

} // namespace tervix::core
