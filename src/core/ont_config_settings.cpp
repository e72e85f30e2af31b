#include "core/ont_config_settings.h"

#include "core/ont_change.h"
#include "core/ont_config_template.h"
#include "core/ont_data_file.h"
#include "core/windows1250.h"

namespace tervix::core {

namespace {

constexpr QChar kFieldEnd = QChar(6);

// The waits of the sequence, as the OLT has always been given them.
constexpr int kConfigWaitMs = 200;
constexpr int kRestoreInterfaceWaitMs = 300;
constexpr int kRestoreWaitMs = 300;
constexpr int kResetInterfaceWaitMs = 200;
constexpr int kResetWaitMs = 200;
constexpr int kConfirmWaitMs = 200;
constexpr int kLoadLineWaitMs = 250;
constexpr int kLoadSelectWaitMs = 300;

bool isNumber(QStringView s)
{
    if (s.isEmpty() || s.size() > 4)
        return false;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool isHostLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    for (QChar c : label) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
        if (!ok)
            return false;
    }
    return true;
}

// One word the OLT's command line takes as typed.
bool isCliWord(QStringView s)
{
    if (s.isEmpty() || s.size() > 64)
        return false;
    for (QChar c : s) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == u'"' || c == u'\'' || c == u'?' || c == u'\\'
            || c.category() == QChar::Other_Control || !isWindows1250Encodable(c))
            return false;
    }
    return true;
}

PacedLine send(QString line, int waitMs, bool clearFirst = false)
{
    return PacedLine::send(std::move(line), waitMs, clearFirst);
}

QString interfaceLine(const OntConfigTarget &p)
{
    return QStringLiteral("interface ") + p.ponWord() + u' ' + p.frame + u'/' + p.slot;
}

} // namespace

QString ontConfigSettingsFileName(const QString &oltKey)
{
    return QStringLiteral("xml-") + oltKey + QStringLiteral(".ph");
}

QByteArray encodeOntConfigSettings(const OntConfigSettings &s)
{
    QString line;
    for (const QString *f : {&s.ftpAddress, &s.ftpUser, &s.ftpPassword, &s.ftpFolder, &s.internetVlan, &s.iptvVlan}) {
        QString field = *f;
        // A stored field can never split the record.
        field.remove(kFieldEnd).remove(u'\r').remove(u'\n');
        line += field + kFieldEnd;
    }
    return encodeDataFile(line + QStringLiteral("\r\n"));
}

OntConfigSettings decodeOntConfigSettings(const QByteArray &bytes, OntConfigSettings base)
{
    QString text = decodeDataFile(bytes);
    const qsizetype eol = text.indexOf(u'\r') >= 0 ? text.indexOf(u'\r') : text.indexOf(u'\n');
    if (eol >= 0)
        text.truncate(eol);
    QStringList fields = text.split(kFieldEnd);
    // Every field is followed by the separator: what follows the last one is no field.
    fields.removeLast();
    QString *targets[] = {&base.ftpAddress, &base.ftpUser, &base.ftpPassword,
                          &base.ftpFolder, &base.internetVlan, &base.iptvVlan};
    for (int i = 0; i < 6 && i < fields.size(); ++i)
        *targets[i] = fields[i];
    return base;
}

bool isHostAddress(QStringView text)
{
    if (isIpv4Address(text))
        return true;
    if (text.isEmpty() || text.size() > 253)
        return false;
    const auto labels = text.split(u'.');
    for (QStringView l : labels) {
        if (!isHostLabel(l))
            return false;
    }
    // All-digit dotted text that is not an IPv4 address is no host name either.
    for (QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

QStringList ftpSettingsProblems(const OntConfigSettings &s)
{
    QStringList out;
    if (!isHostAddress(s.ftpAddress))
        out << QStringLiteral("Adres FTP: IPv4 lub nazwa hosta / FTP address: an IPv4 address or a host name");
    if (!isCliWord(s.ftpUser))
        out << QStringLiteral("Uzytkownik FTP: jedno slowo bez cudzyslowow i \"?\" / FTP user: one word without quotes or \"?\"");
    if (!isCliWord(s.ftpPassword))
        out << QStringLiteral("Haslo FTP: jedno slowo bez cudzyslowow i \"?\" / FTP password: one word without quotes or \"?\"");
    bool folderOk = !s.ftpFolder.trimmed().isEmpty();
    for (QChar c : s.ftpFolder) {
        if (c.category() == QChar::Other_Control)
            folderOk = false;
    }
    if (!folderOk)
        out << QStringLiteral("Folder FTP / FTP folder");
    return out;
}

QString OntConfigTarget::ponWord() const
{
    return ponType.startsWith(u'g', Qt::CaseInsensitive) ? QStringLiteral("gpon") : QStringLiteral("epon");
}

bool isOntConfigTarget(const OntConfigTarget &p)
{
    return isNumber(p.frame) && isNumber(p.slot) && isNumber(p.port) && isNumber(p.ontId);
}

CommandBatch factoryRestoreBatch(const OntConfigTarget &p)
{
    return {
        send(QStringLiteral("config"), kConfigWaitMs, true),
        send(interfaceLine(p), kRestoreInterfaceWaitMs),
        send(QStringLiteral("ont factory-setting-restore ") + p.port + u' ' + p.ontId, kRestoreWaitMs),
        send(QStringLiteral("y"), kConfirmWaitMs),
        send(QStringLiteral("quit"), 0),
    };
}

CommandBatch ontResetBatch(const OntConfigTarget &p)
{
    return {
        send(QStringLiteral("config"), kConfigWaitMs, true),
        send(interfaceLine(p), kResetInterfaceWaitMs),
        send(QStringLiteral("ont reset ") + p.port + u' ' + p.ontId, kResetWaitMs),
        send(QStringLiteral("y"), kConfirmWaitMs),
        send(QStringLiteral("quit"), 0),
    };
}

CommandBatch ontLoadBatch(const OntConfigTarget &p, const QString &fileName, const OntConfigSettings &s)
{
    return {
        send(QStringLiteral("diagnose"), kLoadLineWaitMs, true),
        send(QStringLiteral("ont-load stop"), kLoadLineWaitMs),
        send(QStringLiteral("ont-load info configuration ") + fileName + QStringLiteral(" ftp ") + s.ftpAddress + u' '
                 + s.ftpUser + u' ' + s.ftpPassword,
             kLoadLineWaitMs),
        send(QStringLiteral("ont-load select ") + p.frame + u'/' + p.slot + u' ' + p.port + u' ' + p.ontId,
             kLoadSelectWaitMs),
        send(QStringLiteral("ont-load start"), kLoadSelectWaitMs),
        send(QStringLiteral("quit"), 0),
    };
}

QString ontConfigBatchRefusal(const BatchAnswers &answers)
{
    // A restore or reset is done once the OLT took the question and its "y";
    // an "ont-load" sequence once it took every line but the closing "quit".
    bool accepted = !answers.lines.isEmpty();
    for (int i = 0; i < answers.lines.size(); ++i) {
        const LineAnswer &a = answers.lines[i];
        if (a.typed == u"quit" && i == answers.lines.size() - 1)
            continue;
        if (a.outcome != LineOutcome::Accepted)
            accepted = false;
    }
    if (accepted)
        return {};
    const QString problems = batchProblems(answers);
    return problems.isEmpty() ? QStringLiteral("(brak odpowiedzi / no answer)") : problems;
}

} // namespace tervix::core
