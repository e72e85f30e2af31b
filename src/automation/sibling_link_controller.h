#pragma once

#include "core/automation_link.h"

#include <QObject>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace tervix::session {
class TraceLog;
}

namespace tervix::automation {

// The console's link to the subscriber-management program on this machine:
// a TCP client that connects once the working session is ready, retries a
// lost link at a random interval, answers the program's greeting (which also
// restarts the automation connection), sends it the waiting ONTs and the
// template names, and takes its add requests into the add form.
//
// What arrives is buffered and cut into whole messages by each code's field
// count, so messages joined into one read or split over two are read as
// sent. Lists go out through one queue with a short gap after each message,
// so two transfers never interleave.
class SiblingLinkController : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 8690;
    // Messages waiting to go out; a flood of requests cannot grow it beyond this.
    static constexpr int kMaxOutgoing = 4096;

    // The link state as the add form reads it: "-start-" until the first
    // timed attempt, empty after it, "-err-" after the link was lost, else
    // the token of the last greeting.
    static inline const QString kStartState = QStringLiteral("-start-");
    static inline const QString kLostState = QStringLiteral("-err-");

    struct Hooks
    {
        std::function<bool()> sessionReady;
        // The OLT host as the operator typed it.
        std::function<QString()> host;
        // The waiting ONTs not yet added, in list order.
        std::function<QList<core::WaitingOntEntry>()> waitingOnts;
        std::function<QStringList(const QString &host)> templateMessages;
        // "p1": ask the OLT for its waiting ONTs again.
        std::function<void()> refreshWaiting;
        // A waiting ONT with exactly this MAC/SN and port, not yet added.
        std::function<bool(const QString &serialOrMac, const QString &port)> isWaiting;
        // Fill the add form from the request and start the proposals.
        std::function<void(const core::AddRequest &request)> prepareAdd;
    };

    explicit SiblingLinkController(session::TraceLog *trace = nullptr, QObject *parent = nullptr);
    ~SiblingLinkController() override;

    Hooks &hooks() { return m_hooks; }
    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }

    const QString &state() const { return m_state; }
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    // An add the program asked for is waiting for its proposed id.
    bool addPending() const { return m_addPending; }
    QTimer &attemptTimer() { return m_attempt; }

    // "kvx", and the timed attempts: closes a connected link and opens it
    // again a moment later. Nothing without a ready working session.
    void connectOrReconnect();
    // The working session is ready: the timed attempts run.
    void onWorkingSessionReady();
    // A new working session is being opened: the link goes and comes back
    // after the new login.
    void closeForNewSession();

    // "d1" with the waiting ONTs (on "p2" and after each refresh of the list).
    void sendWaitingOnts();
    void sendTemplateNames();
    // The add form received the next free id. Returns true when the add the
    // program asked for should now be pressed.
    bool onOntIdProposed(const QString &ontId, const QString &serialOrMac);
    // The add the program asked for was refused as a duplicate.
    void onDuplicateRefused();

Q_SIGNALS:
    // A greeting arrived: the automation connection (re)starts.
    void greeted(const QString &token);
    void stateChanged(const QString &state);

private:
    void onAttemptTick();
    void open();
    void onReadyRead();
    void onDisconnected();
    void handle(const core::LinkMessage &message);
    void handleAdd(const core::LinkMessage &message);
    void enqueue(const QStringList &messages);
    void sendNext();
    void setState(const QString &state);
    void trace(const QString &text) const;

    session::TraceLog *m_trace;
    Hooks m_hooks;
    QTcpSocket m_socket;
    core::LinkMessageReader m_reader;
    quint16 m_port = kDefaultPort;
    QString m_state = kStartState;
    bool m_addPending = false;
    bool m_firstIntervalUsed = false;
    QTimer m_attempt;
    QTimer m_reopen;
    QStringList m_outgoing;
    QTimer m_gap;
};

} // namespace tervix::automation
