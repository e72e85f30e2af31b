#pragma once

#include "core/batch_answers.h"
#include "core/command_batch.h"
#include "core/form_input_rules.h"
#include "core/olt_config_tables.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tervix::core {

// The command lines of the configuration window's actions, the checks that run
// before any of them is typed, and how their answers are judged.
//
// Each check returns why the action cannot run, in the operator's words, or an
// empty text when it can. Anything typed by the operator (names, descriptions,
// addresses, times) passes a check before it reaches a line: names follow the
// form's rules (no double quote, control character, "?" or character outside
// Windows-1250), addresses are IPv4, numbers are numbers in the OLT's range.
//
// Waits follow the pacing the OLT has always been given for these lines. The
// first line of every batch empties the receive buffer, so that afterwards it
// holds this batch's answers and nothing older, ready for checkBatchAnswers.

// A batch together with the lines whose refusal does not fail it: clean-up
// lines that remove what may never have existed (the multicast setting of a
// VLAN that had none, the confirmation typed after it).
struct ConfigBatch
{
    CommandBatch lines;
    QList<int> mayBeRefused; // indexes into linesOf(lines)
    // The OLT ends the connection after the last line (a reboot): that line's
    // answer is never closed by a prompt, so it counts as taken when the line
    // before it was.
    bool closesConnection = false;
};

// How the OLT took a batch: ok, or the first line it refused or never answered
// (reason empty then), so the window can name it. A refusal of a line in
// mayBeRefused is no failure; a line never answered always is (it may never
// have reached the OLT), except the last line of a batch that closesConnection.
// A batch whose lines were all typed has one answer per typed line; answers
// missing at the end count as never answered.
struct ConfigVerdict
{
    bool ok = true;
    QString line;
    QString reason;
};
ConfigVerdict judgeConfigBatch(const ConfigBatch &batch, const BatchAnswers &answers);

// ---------------------------------------------------------------- VLANs

struct VlanCreate
{
    int id = 7;              // 2..4093
    QString type = QStringLiteral("smart"); // smart, standard, mux, super
    QString description;
    QString uplink;          // "0/9", or kNoUplinkChoice
    int port = 0;            // 0..99
    bool withAddress = false;
    QString address;         // IPv4, prefix length 24
    bool multicast = false;
    bool igmpDefaultUplink = false;
    bool igmpUplink = false;
    bool igmpMatch = false;
    QString igmpMatchMode = QStringLiteral("disable"); // enable, disable
    bool igmpMode = false;
    QString igmpModeValue = QStringLiteral("snooping"); // snooping, proxy, off
    bool igmpVersion = false;
    QString igmpVersionValue = QStringLiteral("v2"); // v2, v3
};
// Refuses an id already in the VLAN list as last read ("VLAN Exists!/VLAN
// Istnieje"), an uplink not chosen, an unfit description, a bad address.
QString vlanCreateError(const VlanCreate &v, const QList<VlanRow> &known);
// Switching IGMP off before the chosen mode is set, and the "y" typed after
// each IGMP change, may be refused: the OLT asks only when something changes.
ConfigBatch vlanCreateBatch(const VlanCreate &v);

// Four decimal parts 0-255 separated by dots and nothing else: no blanks, no
// prefix length, no leading zeros.

// "Change IP": config, interface vlanif V, ip address A 24, quit.
ConfigBatch vlanAddressBatch(const QString &vlan, const QString &address);
// The multicast VLAN's IGMP uplink port ("0/9/1").
ConfigBatch multicastUplinkBatch(const QString &vlan, const QString &port);
// "Undo interface": config, undo interface vlanif V.
ConfigBatch undoVlanInterfaceBatch(const QString &vlan);
// Deletes a VLAN: removes it from each uplink port that carries it (ports as
// "0/S/P", as the port listings showed them), then its multicast setting, its
// interface and the VLAN itself. The multicast and interface removals may be
// refused (the VLAN may have neither); the port removals and "undo vlan" may not.
ConfigBatch vlanDeleteBatch(const QString &vlan, const QStringList &carryingPorts);
// The uplink ports ("0/S/P") whose listings carry the VLAN.
QStringList portsCarryingVlan(const QString &vlan, const QList<QString> &ports,
                              const QList<QList<PortVlanRow>> &listings);
// Adds the VLAN to, or removes it from, one uplink port: board "0/S", port 0..99.
ConfigBatch uplinkPortBatch(const QString &vlan, const QString &board, int port, bool add);

// ---------------------------------------------------------------- DBA profiles

struct DbaAdd
{
    int id = 500;        // 10..512
    int type = 4;        // 1..5: fixed, assured, assured+max, max, fixed+assured+max
    QString name;
    qint64 fix = 0;      // kbit/s, for types 1 and 5
    qint64 assure = 0;   // kbit/s, for types 2, 3 and 5
    qint64 max = 800000; // kbit/s, for types 3, 4 and 5
    bool antiRogue = false;
};
// Which bandwidths a type needs.
bool dbaTypeNeedsFix(int type);
bool dbaTypeNeedsAssure(int type);
bool dbaTypeNeedsMax(int type);
// Refuses an id already listed ("DBA Exists!/DBA Istnieje"), a type outside
// 1..5, a missing or unordered bandwidth (assure above max, fix + assure above
// max), an unfit name.
QString dbaAddError(const DbaAdd &d, const QList<DbaRow> &known);
// "dba-profile add profile-id N profile-name "X" typeK" with the bandwidths
// the type takes ("fix F", "assure A", "max M"), and the anti-rogue line.
ConfigBatch dbaAddBatch(const DbaAdd &d);
ConfigBatch dbaDeleteBatch(const QString &id);

// ---------------------------------------------------------------- line and service profiles

struct ServiceVlan
{
    bool on = false;
    int ethPort = 1;
    QString vlan = QStringLiteral("VLAN?");
    bool translate = false;
    int userVlan = 7;
};

struct ProfilePair
{
    QString serviceId = QStringLiteral("Auto-ID");
    QString serviceName;
    QString lineId = QStringLiteral("Auto-ID");
    QString lineName;
    bool ethPorts = false;
    int ethPortCount = 1;
    bool pots = false;
    bool igmpForward = false;
    bool multicastForward = false;
    bool multicastMode = false;
    bool portMulticastVlan = false;
    int multicastEthPort = 1;
    QString multicastVlan = QStringLiteral("VLAN?");
    std::array<ServiceVlan, 4> serviceVlans;
    bool fec = false;
    QString fecMode = QStringLiteral("enable");
    bool tcont = false;
    int tcontId = 1;
    QString dbaId = QStringLiteral("- DBA? -");
    bool gem = false;
    int gemId = 100;
    std::array<QString, 4> lineVlans{QStringLiteral("VLAN?"), QStringLiteral("VLAN?"), QStringLiteral("VLAN?"),
                                     QStringLiteral("VLAN?")};

    // The line VLANs chosen, in order: each becomes one GEM mapping.
    QStringList chosenLineVlans() const;
};
// Refuses ids that are no number in 0..8192 or already listed (an id in use
// would open that profile and "commit" would rewrite it), unfit names, a
// chosen option without its value ("VLAN?" or "- DBA? -" is never sent), and a
// line profile without a GEM port or without any GEM mapping. "Auto-ID" must
// have been resolved (firstFreeProfileId) before.
QString profilePairError(const ProfilePair &p, const QList<ProfileRow> &services, const QList<ProfileRow> &lines);
// The service profile, "commit", "quit", then the line profile, "commit", "quit".
ConfigBatch profilePairBatch(const ProfilePair &p);
ConfigBatch serviceProfileDeleteBatch(const QString &id);
ConfigBatch lineProfileDeleteBatch(const QString &id);

// ---------------------------------------------------------------- boards and the OLT

// slot is the board's slot as listed; the lines address "0/S".
ConfigBatch boardResetBatch(const QString &slot);
ConfigBatch boardDeleteBatch(const QString &slot);
ConfigBatch boardConfirmBatch();
// Auto-find and FEC on the board's ports 0..portCount-1.
ConfigBatch autofindFecBatch(const QString &slot, int portCount, bool enable);
ConfigBatch saveConfigurationBatch();
ConfigBatch rebootBatch();

// The clock as the operator types it: "HH:MM:SS YYYY-MM-DD" (a real time of
// day and date), blanks around it ignored; held as UTC. nullopt for anything else.
std::optional<QDateTime> parseOltTimeInput(QStringView text);
// config, "time HH:MM:SS YYYY-MM-DD", "y" (the OLT asks before changing its
// clock; the "y" may be refused where it does not, so read the clock after).
ConfigBatch setTimeBatch(const QDateTime &when);
// The OLT's clock from the time line of "display time" ("2018-06-27 11:00:12+08:00"):
// its wall-clock date and time, the offset dropped, held as UTC like the typed
// input so the two compare as they read.
std::optional<QDateTime> oltClockOf(QStringView timeLine);

// The daily autosave time "hh:mm:ss"; its check.
bool isAutosaveTime(QStringView text);
// Daily at a time, or off; the interval autosave is always switched off.
ConfigBatch autosaveBatch(bool daily, const QString &time);
// "display time", 120 ms, "display autosave configuration". The first line
// empties the receive buffer (the reader takes its first "display" as the echo).
CommandBatch timeInfoReadBatch();

} // namespace tervix::core
