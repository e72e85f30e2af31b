#pragma once

#include "core/batch_answers.h"
#include "core/command_batch.h"
#include "core/ont_config_settings.h"
#include "core/ont_info.h"
#include "core/ont_record.h"

#include <QChar>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace tervix::core {

// The command server's requests and replies. Their fields are separated by
// control characters, so anything the console puts into a field (an ONT's
// name above all) is kept free of them.
inline constexpr QChar kRequestFieldSeparator{0x06};
inline constexpr QChar kReplyItemSeparator{0x05};
inline constexpr QChar kReplyBodyEnd{0x1f};
inline constexpr QChar kListEntryEnd{0x03};

// Requests that only read the local list: answered at once, even while a
// queued request is working on the OLT.
inline constexpr QLatin1StringView kListRequest{"SFTTH.P"};
inline constexpr QLatin1StringView kShortInfoIfListed{"SFTTH0X"};
inline constexpr QLatin1StringView kShortInfoWithHistory{"SFTTH0"};
inline constexpr QLatin1StringView kShortInfo{"SFTTH0B"};
// Requests that go to the OLT, one at a time through the queue.
inline constexpr QLatin1StringView kFullInfo{"SFTTH1"};
inline constexpr QLatin1StringView kActivate{"SFTTH2A"};
inline constexpr QLatin1StringView kDeactivate{"SFTTH2B"};
inline constexpr QLatin1StringView kReset{"SFTTH2C"};
inline constexpr QLatin1StringView kDelete{"SFTTH2D"};
inline constexpr QLatin1StringView kLoadConfiguration{"SFTTH3A"};
inline constexpr QLatin1StringView kFactoryRestore{"SFTTH3B"};

// Reply codes.
inline constexpr QLatin1StringView kListReply{"xFTTH.P"};
inline constexpr QLatin1StringView kShortInfoReply{"xFTTH0"};
inline constexpr QLatin1StringView kFullInfoReply{"xFTTH1"};

struct AutomationRequest
{
    QString code;
    QString id;      // chosen by the sibling, echoed in the reply
    QString target;  // the ONT's MAC/SN, or the first entry wanted of the list
    friend bool operator==(const AutomationRequest &, const AutomationRequest &) = default;
};

// Code, id, target and a fourth field, each followed by the field separator.
// Nothing for a text without the three separators (its code would be empty).
std::optional<AutomationRequest> parseAutomationRequest(const QString &text);
bool isImmediateRequest(const QString &code);
// The codes the queue takes; anything else is ignored on arrival.
bool isQueuedRequest(const QString &code);

// "kvx_ho" + the OLT host without its dots + "b".
QString automationTopic(const QString &host);

// code, topic, id and body separated by the field separator, then the item
// separator and the body end.
QString automationReply(const QString &code, const QString &topic, const QString &id, const QString &body);

// A text put into a reply field: the separators of replies (and ";" of the
// list body) become spaces.
QString replyField(const QString &text);

// The page of the list starting at the entry `from` names (not a number: 0),
// at most 1000 entries: "last;total-1;" then "MAC;name" (name cut to 25
// characters) closed by the entry end, for every row of the page. Empty for
// an empty list.
QString ontListBody(const std::vector<OntRecord> &rows, const QString &from);

// The rows by lower-cased MAC/SN: the first row of each, free rows left out.
QHash<QString, int> rowsBySerial(const std::vector<OntRecord> &rows);

// An ONT as the replies describe it, from its list row.
struct RequestedOnt
{
    int row = -1;           // -1: not in the list
    QString ponType;        // "gpon" / "epon"
    QString host;
    QString frame, slot, port, ontId, name;
    QString place;          // "F*S*P*ID"
    QString online = QStringLiteral("-1"); // the row's image as a number, "-1" when not listed
    QString levels;
    QString active;
    QString serialOrMac;    // as requested, lower-cased
    QString history;        // the ONT's history text, when asked for
};
RequestedOnt requestedOnt(const std::vector<OntRecord> &rows, int row, const QString &host, const QString &requested);

// The longest history text a reply carries; a longer one is cut at a record
// boundary to its newest part.
inline constexpr qsizetype kHistoryReplyLimit = 53100;
QString historyForReply(const QString &history);

// host, MAC, name, place, online, levels, active, history, separated by the item separator.
QString shortInfoBody(const RequestedOnt &ont);

// The full information body: MAC, active, then the state ("2" online, "3"
// otherwise, "-1" when the OLT did not describe the ONT at all), online
// duration, last up, last down, down cause, distance, ONT rx, tx, OLT rx,
// temperature, bias, the service ports "state#index#vlan$..." and the MAC
// addresses "vlan#mac$...", separated by the item separator.
QString fullInfoBody(const RequestedOnt &ont, bool described, const OntInfo &info, const OntDiagnosis &diagnosis);

// The file a load request has the ONT load: the same name the ONT
// configuration generator gives the ONT's file.
QString onuConfigurationFileName(const RequestedOnt &ont);

// Whether the OLT's answer to "display ont info P ID" describes the ONT at
// all: a refusal ("Failure: The ONT does not exist") or no answer does not,
// and then nothing may be reported about its state.
bool describesOnt(const QString &answer);

// The lines a queued request types for a listed ONT; empty for a code that
// changes nothing on the OLT. A load needs the operator's FTP settings.
CommandBatch ontOperationBatch(const QString &code, const RequestedOnt &ont, const OntRecord &row,
                               const OntConfigSettings &ftp);

// How the OLT took an operation's batch: done only when the line that does
// it (and a confirmation it asked for) was accepted; otherwise problem says
// which lines it refused or left unanswered.
struct OperationResult
{
    bool done = false;
    QString problem;
};
OperationResult judgeOntOperation(const QString &code, const BatchAnswers &answers);

} // namespace tervix::core
