#pragma once

#include "core/olt_config_batches.h"
#include "core/olt_config_tables.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace tervix::provisioning {
class ControllerContext;
}

namespace tervix::registry {
class TemplatesController;
}

namespace tervix::oltconfig {

// The OLT configuration window's logic: it reads the OLT's boards, the VLANs
// of each uplink port, the VLANs, DBA and ONT profiles, time and autosave
// through the main session, and changes the OLT in batches.
//
// The window is blocked while anything runs, so a second action cannot start
// under the first. Every reading ends by itself: when its listing comes, when
// another request takes its step, when the line drops, or when the OLT stops
// answering; the window is released each time. Every batch is judged by the
// OLT's answers once typed: "[OK]" is shown only for what the OLT accepted,
// otherwise the status names the refused line and the OLT's reason.
//
// The first opening in a working session reads everything in a chain
// (boards, uplink ports, VLANs, DBA, service and line profiles, then time
// and autosave); later openings in the same session only show the window.
class OltConfigController : public QObject
{
    Q_OBJECT
public:
    enum class StatusKind { Ok, Busy, Failed };

    struct Hooks
    {
        std::function<int()> sessionNumber;  // changes with every working session
        // The OLT accepted "reboot system": the program ends soon (after the
        // ONT list is saved), asking nothing.
        std::function<void()> oltRebooting;
    };

    OltConfigController(provisioning::ControllerContext &context, registry::TemplatesController &templates,
                        QObject *parent = nullptr);

    Hooks &hooks() { return m_hooks; }

    // ">> OLT conf!": false (and a box) without a working session; otherwise
    // the window may show, and the lists are read unless this session has
    // read them already.
    bool open();
    bool loaded() const;
    bool blocked() const { return m_activity != Activity::Idle; }
    QString statusText() const { return m_status; }
    StatusKind statusKind() const { return m_statusKind; }

    // Reads. False (and a box) without a working session or while blocked.
    bool refreshBoards() { return refresh(&OltConfigController::readBoards); }
    bool refreshVlans() { return refresh(&OltConfigController::readVlans); }
    bool refreshDba() { return refresh(&OltConfigController::readDba); }
    bool refreshProfiles() { return refresh(&OltConfigController::readProfiles); }
    bool refreshInfo() { return refresh(&OltConfigController::readInfo); }

    // VLANs and uplinks.
    bool createVlan(const core::VlanCreate &v);
    bool changeVlanAddress(const QString &vlan, const QString &address);
    bool changeMulticastUplink(const QString &vlan, const QString &board, int port);
    bool undoVlanInterface(const QString &vlan);
    bool deleteVlan(const QString &vlan);
    bool changeUplinkPort(const QString &vlan, const QString &board, int port, bool add);

    // Profiles.
    bool addDba(const core::DbaAdd &d);
    bool deleteDba(const QString &id);
    // Ids left at "Auto-ID" become the first free ids of the lists last read.
    bool createProfilePair(core::ProfilePair p);
    bool deleteServiceProfile(const QString &id);
    bool deleteLineProfile(const QString &id);

    // Boards and the OLT as a whole; slot as the board list shows it.
    bool resetSlot(const QString &slot);
    bool deleteSlot(const QString &slot);
    bool confirmNewSlots();
    bool setAutofindFec(const QString &slot, bool enable);
    bool saveConfiguration();
    bool rebootOlt();
    bool setTime(const QString &typed);
    bool setAutosave(bool daily, const QString &time);

    // What was read last.
    const QList<core::BoardRow> &boards() const { return m_boards; }
    // The "vlans" column of board row i: "--", then the text of each uplink port read.
    QString boardVlanText(int row) const { return m_boardVlanTexts.value(row); }
    // The board whose "0/S" is `board`, or -1.
    int boardRowOf(const QString &board) const;
    QStringList uplinkChoices() const { return core::uplinkChoices(m_boards); }
    const QList<core::VlanRow> &vlans() const { return m_vlans; }
    QStringList vlanChoices() const { return core::vlanChoices(m_vlans); }
    const QList<core::DbaRow> &dbaProfiles() const { return m_dba; }
    const QList<core::ProfileRow> &serviceProfiles() const { return m_services; }
    const QList<core::ProfileRow> &lineProfiles() const { return m_lines; }
    const core::TimeAndAutosave &timeInfo() const { return m_timeInfo; }

Q_SIGNALS:
    void statusChanged(const QString &text, tervix::oltconfig::OltConfigController::StatusKind kind);
    void blockedChanged(bool blocked);
    // ">> OLT conf!" is off while the first reading chain runs.
    void openEnabledChanged(bool enabled);
    void boardsChanged();
    void vlansChanged();
    // bestRow: the DBA preselected for a T-CONT, -1 for none.
    void dbaChanged(int bestRow);
    // The first free ids, written into the id fields.
    void profilesChanged(const QString &freeServiceId, const QString &freeLineId);
    void timeInfoChanged();
    // A profile pair is on the OLT and stored as a template: the form resets.
    void profilePairCreated();

private:
    enum class Activity { Idle, Reading, Batch };
    using Verdict = core::ConfigVerdict;
    using AfterBatch = std::function<void(const Verdict &)>;

    // Refused while blocked; without a working session with a box.
    bool mayAct();
    bool refresh(void (OltConfigController::*read)());
    // A change: as mayAct, with that box text, and only over the lists read
    // in this working session (otherwise they are read again first).
    bool mayChange(const QString &notConnectedText);
    bool listsCurrent();
    void setStatus(const QString &text, StatusKind kind);
    void begin(Activity a);
    void release();
    void keepAlive();

    // Reads: one listing at a time, each with its step.
    void startRead(const QString &command, int step, const QString &busyText);
    void readFailed(const QString &reason);
    // A reading ended: the list's text, or the text of the change it followed.
    void finishRead(const QString &okText);
    void restartStall();
    void readBoards();
    void readVlans();
    void readDba();
    void readProfiles();
    void readInfo();
    // A list read again shortly after a change; keepStatus (the change's
    // "[OK]") stays on the status line when the read ends.
    void readSoon(void (OltConfigController::*read)(), const QString &keepStatus);
    void onBoards(const QString &listing);
    void readNextUplinkPort();
    void onUplinkPort(const QString &listing);
    void onVlans(const QString &listing);
    void onDba(const QString &listing);
    void onServiceProfiles(const QString &listing);
    void onLineProfiles(const QString &listing);
    void onTimeInfo(const QString &text);
    void endChain(bool complete);

    // Batches.
    bool runBatch(core::ConfigBatch batch, const QString &busyText, AfterBatch after);
    void judge(quint64 batch, const QString &output);
    bool report(const Verdict &v, const QString &okText);
    QString failureText(const Verdict &v) const;
    bool deleteProfile(const QString &id, bool service);
    void storePendingTemplate();

    void appendVlanToBoard(const QString &board, int port, const QString &vlan);
    void forgetVlanOnPorts(const QString &vlan, const QStringList &ports);
    static QString slotPath(const QString &slot) { return QStringLiteral("0/") + slot; }

    provisioning::ControllerContext &m_context;
    registry::TemplatesController &m_templates;
    Hooks m_hooks;

    Activity m_activity = Activity::Idle;
    QString m_status;
    StatusKind m_statusKind = StatusKind::Ok;
    int m_readStep = -1;
    QTimer m_stall;
    QString m_afterReadStatus;

    int m_loadedSession = -1;
    bool m_chain = false;

    QList<core::BoardRow> m_boards;
    QStringList m_boardVlanTexts;
    QStringList m_portQueue;
    QHash<QString, QList<core::PortVlanRow>> m_portVlans; // "0/S/P" -> its VLAN rows
    QList<core::VlanRow> m_vlans;
    QList<core::DbaRow> m_dba;
    QList<core::ProfileRow> m_services;
    QList<core::ProfileRow> m_lines;
    core::TimeAndAutosave m_timeInfo;

    quint64 m_batch = 0;
    core::ConfigBatch m_running;
    AfterBatch m_after;
    quint64 m_droppedBefore = 0;

    // A profile pair created: stored as a template once a re-read shows it.
    bool m_templatePending = false;
    core::ProfilePair m_pendingPair;
    // A clock set: compared with the OLT's clock at the next information read.
    bool m_clockPending = false;
    qint64 m_clockWanted = 0;   // the time set, in seconds since the epoch
    qint64 m_clockSentAt = 0;   // when it was sent, monotonic ms
    QString m_clockText;
};

} // namespace tervix::oltconfig
