#include "core/automation_requests.h"

#include "core/ont_change.h"
#include "core/ont_config_template.h"

#include <algorithm>

namespace tervix::core {

namespace {
constexpr int kListPageEntries = 1000;
constexpr qsizetype kListNameLength = 25;
} // namespace

std::optional<AutomationRequest> parseAutomationRequest(const QString &text)
{
    const QStringList parts = text.split(kRequestFieldSeparator);
    if (parts.size() < 4)
        return std::nullopt;
    AutomationRequest r{parts[0], parts[1], parts[2]};
    if (r.code.isEmpty())
        return std::nullopt;
    return r;
}

bool isImmediateRequest(const QString &code)
{
    return code == kListRequest || code == kShortInfoIfListed || code == kShortInfoWithHistory || code == kShortInfo;
}

bool isQueuedRequest(const QString &code)
{
    return code == kFullInfo || code == kActivate || code == kDeactivate || code == kReset || code == kDelete
        || code == kLoadConfiguration || code == kFactoryRestore;
}

QString automationTopic(const QString &host)
{
    QString h = host;
    h.remove(u'.');
    return QStringLiteral("kvx_ho") + h + u'b';
}

QString automationReply(const QString &code, const QString &topic, const QString &id, const QString &body)
{
    return code + kRequestFieldSeparator + topic + kRequestFieldSeparator + replyField(id) + kRequestFieldSeparator
        + body + kReplyItemSeparator + kReplyBodyEnd;
}

QString replyField(const QString &text)
{
    QString s = text;
    for (QChar &c : s) {
        if (c == kRequestFieldSeparator || c == kReplyItemSeparator || c == kReplyBodyEnd || c == kListEntryEnd
            || c == u';' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return s;
}

QString ontListBody(const std::vector<OntRecord> &rows, const QString &from)
{
    const int n = int(rows.size());
    if (n == 0)
        return {};
    bool ok = false;
    int start = from.trimmed().toInt(&ok);
    if (!ok)
        start = 0;
    start = std::clamp(start, 0, n - 1);
    const int end = std::min(start + kListPageEntries - 1, n - 1);
    QString body = QString::number(end) + u';' + QString::number(n - 1) + u';';
    for (int i = start; i <= end; ++i) {
        const OntRecord &r = rows[size_t(i)];
        body += replyField(r.serialOrMac) + u';' + replyField(r.name.left(kListNameLength)) + kListEntryEnd;
    }
    return body;
}

QHash<QString, int> rowsBySerial(const std::vector<OntRecord> &rows)
{
    QHash<QString, int> index;
    index.reserve(qsizetype(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const OntRecord &r = rows[size_t(i)];
        // A freed row keeps no ONT: its "--WOLNY--" must not answer for one.
        if (isFreeRow(r) || r.serialOrMac.isEmpty())
            continue;
        const QString key = r.serialOrMac.toLower();
        if (!index.contains(key))
            index.insert(key, i);
    }
    return index;
}

RequestedOnt requestedOnt(const std::vector<OntRecord> &rows, int row, const QString &host, const QString &requested)
{
    RequestedOnt o;
    o.host = host;
    o.serialOrMac = requested.toLower();
    if (row < 0 || row >= int(rows.size()))
        return o;
    const OntRecord &r = rows[size_t(row)];
    o.row = row;
    o.ponType = interfaceType(r.ponType);
    o.frame = r.frame;
    o.slot = r.slot;
    o.port = r.port;
    o.ontId = r.ontId;
    o.name = r.name;
    o.place = r.frame + u'*' + r.slot + u'*' + r.port + u'*' + r.ontId;
    o.online = QString::number(r.image);
    o.levels = r.levels;
    o.active = r.active;
    return o;
}

QString historyForReply(const QString &history)
{
    if (history.size() <= kHistoryReplyLimit + 1)
        return history;
    QString tail = history.right(kHistoryReplyLimit);
    const qsizetype boundary = tail.indexOf(QStringLiteral("##"));
    if (boundary >= 0)
        tail.remove(0, boundary + 2);
    return tail;
}

QString shortInfoBody(const RequestedOnt &ont)
{
    const QStringList items{ont.host, ont.serialOrMac, ont.name, ont.place, ont.online, ont.levels, ont.active,
                            historyForReply(ont.history)};
    QString body;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i)
            body += kReplyItemSeparator;
        body += replyField(items[i]);
    }
    return body;
}

QString fullInfoBody(const RequestedOnt &ont, bool described, const OntInfo &info, const OntDiagnosis &diagnosis)
{
    const QString state = !described ? QStringLiteral("-1")
                                     : (info.runState.contains(QStringLiteral("online")) ? QStringLiteral("2")
                                                                                          : QStringLiteral("3"));
    QString ports;
    for (const OntServicePortRow &p : diagnosis.servicePorts)
        ports += p.state + u'#' + p.index + u'#' + p.vlan + u'$';
    QString macs;
    for (const OntMacRow &m : diagnosis.macs)
        macs += m.vlan + u'#' + m.mac + u'$';
    const OntOptics &o = diagnosis.optics;
    const QStringList items{ont.serialOrMac, ont.active, state, info.onlineDuration, info.lastUpTime,
                            info.lastDownTime, info.lastDownCause, info.distance, o.ontRx, o.ontTx, o.oltRx,
                            o.temperature, o.bias, ports, macs};
    QString body;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i)
            body += kReplyItemSeparator;
        body += replyField(items[i]);
    }
    return body;
}

QString onuConfigurationFileName(const RequestedOnt &ont)
{
    // Joined without separators, 0/1/11/2 and 0/11/1/2 would name one file.
    return ontConfigFileName(ont.frame, ont.slot, ont.port, ont.ontId);
}

bool describesOnt(const QString &answer)
{
    return answer.contains(QStringLiteral("Run state"), Qt::CaseInsensitive) && refusalIn(answer).isEmpty();
}

namespace {
constexpr int kOperationWaitMs = 200;

OntConfigTarget configTarget(const RequestedOnt &ont)
{
    return {ont.ponType, ont.frame, ont.slot, ont.port, ont.ontId, ont.name};
}

CommandBatch activationBatch(const RequestedOnt &ont, bool activate)
{
    return {
        PacedLine::send(QStringLiteral("config"), kOperationWaitMs, true),
        PacedLine::send(QStringLiteral("interface ") + ont.ponType + u' ' + ont.frame + u'/' + ont.slot,
                        kOperationWaitMs),
        PacedLine::send((activate ? QStringLiteral("ont activate ") : QStringLiteral("ont deactivate ")) + ont.port
                            + u' ' + ont.ontId,
                        kOperationWaitMs),
        PacedLine::send(QStringLiteral("quit"), 0),
    };
}

int lineStartingWith(const BatchAnswers &answers, QStringView start)
{
    for (int i = 0; i < answers.lines.size(); ++i) {
        if (answers.lines[i].typed.startsWith(start))
            return i;
    }
    return -1;
}
} // namespace

CommandBatch ontOperationBatch(const QString &code, const RequestedOnt &ont, const OntRecord &row,
                               const OntConfigSettings &ftp)
{
    if (ont.row < 0)
        return {};
    if (code == kActivate || code == kDeactivate)
        return activationBatch(ont, code == kActivate);
    if (code == kReset)
        return rebootOntBatch(ont.ponType, ont.frame, ont.slot, ont.port, ont.ontId);
    if (code == kDelete)
        return deleteOntBatch(row);
    if (code == kFactoryRestore)
        return factoryRestoreBatch(configTarget(ont));
    if (code == kLoadConfiguration)
        return ontLoadBatch(configTarget(ont), onuConfigurationFileName(ont), ftp);
    return {};
}

OperationResult judgeOntOperation(const QString &code, const BatchAnswers &answers)
{
    if (code == kDelete) {
        const OntActionResult r = judgeDelete(answers);
        return {r.confirmed, r.problem};
    }
    if (code == kReset) {
        const OntActionResult r = judgeReboot(answers);
        return {r.confirmed, r.problem};
    }
    if (code == kFactoryRestore || code == kLoadConfiguration) {
        const QString problem = ontConfigBatchRefusal(answers);
        return {problem.isEmpty(), problem};
    }
    const int at = lineStartingWith(answers, code == kActivate ? u"ont activate " : u"ont deactivate ");
    if (at >= 0 && answers.lines[at].outcome == LineOutcome::Accepted)
        return {true, QString()};
    QString problem = batchProblems(answers);
    if (problem.isEmpty())
        problem = QStringLiteral("(brak odpowiedzi / no answer)");
    return {false, problem};
}

} // namespace tervix::core
