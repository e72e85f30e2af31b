#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tervix::core {

// The OLT's own inventory as the configuration window shows it: boards, VLANs,
// the VLANs each uplink port carries, DBA and ONT profiles, time and autosave.
//
// The tables are read the way the console always read them: the text is
// upper-cased, everything up to the header marker and a fixed number of lines
// after it is cut off, and the rows run up to the closing separator line
// (" ------------"). Every value read is therefore upper case. A line ends at
// CR LF (as the OLT sends it over Telnet), CR CR LF or LF alone (captured
// copies), each counting as one line break. A listing
// without its header marker or without its closing separator is not a table
// the console can trust: the readers return nothing for it (std::nullopt),
// while a whole table without rows is an empty list.
//
// Each reader walks the listing once, so a table of thousands of rows costs
// no more than its length.

// ---------------------------------------------------------------- boards

struct BoardRow
{
    QString slot;   // as printed ("0", "12")
    QString name;   // "H801MCUD1", empty for an empty slot
    QString status; // "NORMAL", "ACTIVE_NORMAL", empty for an empty slot

    friend bool operator==(const BoardRow &, const BoardRow &) = default;
};

// "display board 0": marker "SlotID". Columns are split at runs of blanks, so
// a nine-character board name followed by only two blanks keeps its status.
std::optional<QList<BoardRow>> parseBoardTable(QStringView listing);

// An uplink (control or uplink interface) board: its upper-cased name contains
// "CF", "CS", "MPLA" or "MCUD".
bool isUplinkBoard(QStringView name);
// Its uplink ports, "0/S/0" and "0/S/1", and "0/S/2", "0/S/3" on an MCUD board;
// empty for any other board.
QStringList uplinkPortsOf(const BoardRow &board);
// The uplink ports of all boards, in board order: the ports whose VLANs are read.
QStringList uplinkPortQueue(const QList<BoardRow> &boards);
// "- ?? -" followed by "0/S" for every uplink board, in board order (just
// "- ?? -" without boards).
QStringList uplinkChoices(const QList<BoardRow> &boards);
inline constexpr QStringView kNoUplinkChoice = u"- ?? -";

// A GPON service board and its number of PON ports, known from the board's
// name ("H805GPFD": 16, "H806GPBD": 8). 0 for any board that is not a GPON
// board the console knows (EPON, uplink, empty slots, unknown names): the
// per-port actions refuse those rather than guess.
int gponPortCount(QStringView boardName);

// ---------------------------------------------------------------- uplink VLANs

// One row of "display port vlan 0/S/P": the VLAN id (first token) and at most
// nine further columns.
struct PortVlanRow
{
    QString vlan;
    QStringList columns;

    friend bool operator==(const PortVlanRow &, const PortVlanRow &) = default;
};

// "display port vlan P": marker "display port vlan", the echo line and the
// separator under it cut off. Rows whose first token is not a number (a
// header line some firmware prints) are left out.
std::optional<QList<PortVlanRow>> parsePortVlans(QStringView listing);

// The text a board's "vlans" column gets for one uplink port, the way the
// console always wrote it: for each row ":" + port + ":" + (text so far) +
// "*" + id + "*", each further column as "*" + column + "*", and "#" at the
// end. A VLAN v is carried by the board when "*v*" occurs in its column.
QString boardVlanText(const QString &port, const QList<PortVlanRow> &rows);

// ---------------------------------------------------------------- VLANs

struct VlanRow
{
    QString id;
    QString type; // "SMART", "MUX", ...
    // The fourth column after the type (the VLAN-connect count), read as a
    // field ended by two blanks: the OLT prints nothing after that last
    // column, so on its real layout this reads empty, as it always did.
    QString bind;

    friend bool operator==(const VlanRow &, const VlanRow &) = default;
};

// "display vlan all": marker "VLAN-Con".
std::optional<QList<VlanRow>> parseVlanTable(QStringView listing);
// "VLAN?" (no VLAN chosen) followed by every VLAN id, in table order.
QStringList vlanChoices(const QList<VlanRow> &vlans);
inline constexpr QStringView kNoVlanChoice = u"VLAN?";

// ---------------------------------------------------------------- DBA profiles

struct DbaRow
{
    QString id, type, fix, assure, max;

    friend bool operator==(const DbaRow &, const DbaRow &) = default;
};

// "display dba-profile all": marker "Profile-ID", three lines cut (the rest of
// the two-line header and its separator).
std::optional<QList<DbaRow>> parseDbaTable(QStringView listing);
// The first row whose max is above 550000 kbit/s (a max that is no number
// counts as 0), or -1.
int bestDbaRow(const QList<DbaRow> &rows);
// "- DBA? -" followed by every DBA id.
QStringList dbaChoices(const QList<DbaRow> &rows);
inline constexpr QStringView kNoDbaChoice = u"- DBA? -";

// ---------------------------------------------------------------- ONT profiles

struct ProfileRow
{
    QString id, name, bindings;

    friend bool operator==(const ProfileRow &, const ProfileRow &) = default;
};

// "display ont-srvprofile gpon all" and "display ont-lineprofile gpon all":
// marker "Profile-name".
std::optional<QList<ProfileRow>> parseProfileTable(QStringView listing);
// The first id from 20 up to 8192 that no row has, as text; empty when all are taken.
QString firstFreeProfileId(const QList<ProfileRow> &rows);
bool hasProfileId(const QList<ProfileRow> &rows, QStringView id);

// ---------------------------------------------------------------- time and autosave

struct TimeAndAutosave
{
    QString timeLine;             // the line after the "display time" echo, lower case
    bool intervalSave = false;    // "interval switch: on"
    bool modificationSave = false; // "...ation switch: on"
    bool dailySave = false;       // "autosave time switch: on"
    QString dailyTime;            // the daily time, when dailySave

    friend bool operator==(const TimeAndAutosave &, const TimeAndAutosave &) = default;
};

// The answers of "display time" and "display autosave configuration" typed
// one after the other, as the receive buffer holds them. The text is
// lower-cased; the time line is the line after the echo of the first
// "display" (empty without one), the switches are looked for after that echo,
// and the daily time is the line after the time switch from after its first
// ":" and the blank that follows (empty when that line has no ":").
TimeAndAutosave parseTimeAndAutosave(QStringView text);

} // namespace tervix::core
