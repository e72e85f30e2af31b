#pragma once

#include "automation/message_transport.h"
#include "core/automation_requests.h"
#include "core/ont_config_settings.h"
#include "session/login_credentials.h"
#include "session/olt_session.h"
#include "session/step_engine.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

namespace tervix::session {
class TraceLog;
}
namespace tervix::registry {
class OntList;
}

namespace tervix::automation {

// The command server of the subscriber-management program: it answers the
// program's requests about the ONT list at once, and runs the requests that
// read or change an ONT on the OLT one after another over a connection of
// its own, so automation never types into the operator's session.
//
// Requests arrive through a MessageTransport addressed to service "tervix"
// and the topic of the OLT; replies go to the program's own server. The
// queue is held while the connection logs in; an ONT's list row changes only
// after the OLT accepted the line that changes it; an ONT the list does not
// hold gets nothing typed for it. A watchdog reopens a line that stalled or
// dropped while it was logging in or working, and the request it was
// working on is run again once.
class AutomationServerController : public QObject
{
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("tervix");
    static inline const QString kReplyService = QStringLiteral("Bilvora_Server");
    static inline const QString kReplyTopic = QStringLiteral("dde_srv_kvx1");

    struct Hooks
    {
        std::function<session::LoginCredentials()> credentials;
        // The ONT's signal history text (empty when it has none).
        std::function<QString(const core::RequestedOnt &ont)> history;
        // The operator's FTP settings for the current OLT (for loading a configuration).
        std::function<core::OntConfigSettings()> ftpSettings;
    };

    // What became of a request taken from the queue.
    struct RequestOutcome
    {
        QString code;
        QString target;
        bool done = false;
        QString problem;
    };

    AutomationServerController(registry::OntList &list, MessageTransport &transport,
                               session::TraceLog *trace = nullptr, QObject *parent = nullptr);
    ~AutomationServerController() override;

    Hooks &hooks() { return m_hooks; }
    session::OltSession &session() { return m_session; }
    MessageTransport &transport() { return m_transport; }

    // Opens the line (again) and logs in; the first time it also publishes
    // the topic. Called on the program's greeting and by the watchdog. A
    // request being worked on is finished first.
    void start();
    // The working session logged in: when that is another OLT, the topic
    // follows it, the queue and the work on the old OLT are dropped, and a
    // started server logs into the new one.
    void oltChanged();
    // Stops the line and the queue (the program is closing).
    void stop();

    bool started() const { return m_started; }
    bool loggedIn() const { return m_loggedIn; }
    // A queued request is being worked on.
    bool busy() const { return m_current.has_value(); }
    int queued() const { return int(m_queue.size()); }
    const QString &topic() const { return m_topic; }
    // The login exchanges, restarts and what became of each request.
    const QString &log() const { return m_log; }

    // One request text as the transport delivered it.
    void onMessage(const QString &text);

Q_SIGNALS:
    void logAppended(const QString &text);
    void loggedInChanged(bool loggedIn);
    void requestFinished(const tervix::automation::AutomationServerController::RequestOutcome &outcome);
    void replySent(const QString &reply);

private:
    enum class InfoPhase { Info, ServicePorts, Macs, Optics };

    void publishTopic();
    void openLine();
    void onConnected();
    session::StepEngine::Outcome checkLogin(int code);
    session::StepEngine::Outcome checkReady();
    void setLoggedIn(bool on);
    void lineLost(const QString &why);
    void onWatchdogTick();
    void restartWatchdog();

    void answerAtOnce(const core::AutomationRequest &request);
    void schedulePump();
    void pump();
    void run(const core::AutomationRequest &request);
    session::StepEngine::Outcome onOperationAnswered();
    void beginInfo();
    session::StepEngine::Outcome onInfoAnswer();
    session::StepEngine::Outcome onDiagnosisAnswer();
    void finishInfo();
    void finish(bool done, const QString &problem);

    core::RequestedOnt lookUp(const QString &serialOrMac);
    int rowOf(const QString &serialOrMac);
    void sendReply(const QString &code, const QString &id, const QString &body);
    void addLog(const QString &text);
    QString host() const;

    registry::OntList &m_list;
    MessageTransport &m_transport;
    session::TraceLog *m_trace;
    Hooks m_hooks;
    session::OltSession m_session;
    session::StepEngine m_engine;

    QString m_topic;
    QString m_oltHost; // the OLT the line and the topic belong to
    bool m_started = false;
    bool m_lineOpen = false;
    bool m_loggedIn = false;
    bool m_restartWanted = false; // a greeting came while a request was being worked on
    int m_promptLooks = 0;

    std::deque<core::AutomationRequest> m_queue;
    std::optional<core::AutomationRequest> m_current;
    bool m_currentRetried = false;
    core::RequestedOnt m_ont;
    core::CommandBatch m_batch;

    // The full information read.
    InfoPhase m_infoPhase = InfoPhase::Info;
    bool m_described = false;
    core::OntInfo m_info;
    QString m_joined;
    int m_opticsLooks = 0;

    // The list's rows by MAC/SN, rebuilt after the list changed.
    QHash<QString, int> m_rowsBySerial;
    bool m_indexStale = true;

    QTimer m_pump;
    QTimer m_keepAlive;
    QTimer m_watchdog;
    int m_watchdogCount = 0;
    QString m_log;
};

} // namespace tervix::automation
