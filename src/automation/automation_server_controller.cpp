#include "automation/automation_server_controller.h"

#include "core/batch_answers.h"
#include "core/cli_prompt.h"
#include "core/login_answer.h"
#include "core/ont_change.h"
#include "core/paging.h"
#include "core/timing.h"
#include "registry/ont_list.h"
#include "session/login_sequence.h"
#include "session/trace_log.h"

namespace tervix::automation {

using core::PacedLine;
using StepOutcome = session::StepEngine::Outcome;

namespace {
// The server's own step codes (its engine is its own).
constexpr int kLoginAnswer = 1;
constexpr int kLoginRecheck = 2;
constexpr int kReady = 3;
constexpr int kOperationAnswered = 4;
constexpr int kInfoAnswer = 5;
constexpr int kDiagnosisAnswer = 6;

// The idle time-out the OLT is asked for: the line stays up between requests.
constexpr int kIdleTimeoutMinutes = 255;
const QChar kCr = u'\r';
// The log is kept to its tail; the line is used for days.
constexpr qsizetype kLogLimit = 200'000;
} // namespace

AutomationServerController::AutomationServerController(registry::OntList &list, MessageTransport &transport,
                                                       session::TraceLog *trace, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_transport(transport)
    , m_trace(trace)
    , m_session(timing::kExtraConnectionQuietMs)
    , m_engine(m_session, trace, QStringLiteral("a22s"))
{
    m_engine.registerBranch(kLoginAnswer, [this](int c) { return checkLogin(c); });
    m_engine.registerBranch(kLoginRecheck, [this](int c) { return checkLogin(c); });
    m_engine.registerBranch(kReady, [this](int) { return checkReady(); });
    m_engine.registerBranch(kOperationAnswered, [this](int) { return onOperationAnswered(); });
    m_engine.registerBranch(kInfoAnswer, [this](int) { return onInfoAnswer(); });
    m_engine.registerBranch(kDiagnosisAnswer, [this](int) { return onDiagnosisAnswer(); });

    connect(&m_session.connection(), &session::OltConnection::connected, this,
            &AutomationServerController::onConnected);
    connect(&m_session.connection(), &session::OltConnection::connectFailed, this,
            [this] { lineLost(QStringLiteral("Brak polaczenia / Cannot connect")); });
    connect(&m_session.connection(), &session::OltConnection::disconnected, this, [this] {
        if (m_lineOpen)
            lineLost(QStringLiteral("Rozlaczono / The line dropped"));
    });
    connect(&transport, &MessageTransport::messageReceived, this, &AutomationServerController::onMessage);

    // Any change of rows may move an ONT to another row or free it.
    const auto stale = [this] { m_indexStale = true; };
    connect(&m_list, &registry::OntList::reset, this, stale);
    connect(&m_list, &registry::OntList::rowsInserted, this, stale);
    connect(&m_list, &registry::OntList::rowsRemoved, this, stale);
    connect(&m_list, &registry::OntList::advancedRowChanged, this, stale);
    connect(&m_list, &registry::OntList::rowsChanged, this, stale);

    m_pump.setSingleShot(true);
    m_pump.setInterval(timing::scaled(timing::kAutomationQueueTickMs));
    connect(&m_pump, &QTimer::timeout, this, &AutomationServerController::pump);
    m_keepAlive.setInterval(timing::scaled(timing::kAutomationKeepAliveMs));
    connect(&m_keepAlive, &QTimer::timeout, this, [this] {
        if (m_loggedIn && !busy())
            m_session.sendLine(QStringLiteral("y"), true);
    });
    m_watchdog.setInterval(timing::scaled(timing::kAutomationWatchdogTickMs));
    connect(&m_watchdog, &QTimer::timeout, this, &AutomationServerController::onWatchdogTick);
}

AutomationServerController::~AutomationServerController() = default;

QString AutomationServerController::host() const
{
    return m_hooks.credentials ? m_hooks.credentials().address : QString();
}

// ---- The line --------------------------------------------------------------

void AutomationServerController::start()
{
    if (busy()) {
        // The program greeted again while a request works on the OLT: the
        // line is reopened once that request is done, not under it.
        m_restartWanted = true;
        return;
    }
    m_restartWanted = false;
    m_started = true;
    m_oltHost = host();
    if (m_topic.isEmpty())
        publishTopic();
    openLine();
}

void AutomationServerController::oltChanged()
{
    // A new login to the same OLT changes nothing here.
    const QString now = host();
    if (!m_started || now == m_oltHost)
        return;
    m_oltHost = now;
    publishTopic();
    m_queue.clear();
    if (m_current) {
        addLog(QStringLiteral("Zmiana OLT, przerwane / OLT changed, dropped: ") + m_current->code + u' '
               + m_current->target);
        m_current.reset();
    }
    m_restartWanted = false;
    openLine();
}

void AutomationServerController::stop()
{
    m_started = false;
    m_lineOpen = false;
    m_queue.clear();
    m_current.reset();
    m_pump.stop();
    m_keepAlive.stop();
    m_watchdog.stop();
    m_engine.cancel();
    m_session.pacer().clear();
    m_session.connection().disconnectFromOlt();
    setLoggedIn(false);
    m_transport.unpublish();
    m_topic.clear();
}

void AutomationServerController::publishTopic()
{
    m_topic = core::automationTopic(host());
    if (!m_transport.publish(kService, m_topic))
        addLog(QStringLiteral("Nie mozna opublikowac / Cannot publish ") + kService + u'-' + m_topic);
}

void AutomationServerController::openLine()
{
    m_engine.cancel();
    m_session.pacer().clear();
    m_lineOpen = false;
    m_session.connection().disconnectFromOlt();
    setLoggedIn(false);
    m_keepAlive.stop();
    restartWatchdog();
    m_lineOpen = true;
    m_promptLooks = 0;
    const QString address = host();
    addLog(QStringLiteral("Polaczenie / Connecting to ") + address);
    m_session.connection().connectTo(address);
}

void AutomationServerController::onConnected()
{
    const session::LoginCredentials c = m_hooks.credentials ? m_hooks.credentials() : session::LoginCredentials{};
    session::LoginPacing pacing;
    pacing.waitBeforeMs = c.safeMode ? timing::kAutomationLoginSlowWaitMs : timing::kAutomationLoginWaitMs;
    pacing.gapAfterUserMs = timing::kAutomationLoginGapMs;
    pacing.clearsBuffer = true;
    session::enqueueLogin(m_session, c, pacing,
                          [this] { m_engine.arm(kLoginAnswer, timing::scaled(timing::kScanStepTickMs)); });
}

StepOutcome AutomationServerController::checkLogin(int code)
{
    const QString answer = m_session.buffer();
    const QString refusal = core::loginRefusal(answer);
    if (!refusal.isEmpty()) {
        // Typing on into a refused login would give the OLT requests as user
        // names; the next greeting tries again.
        addLog(answer);
        addLog(QStringLiteral("Logowanie odrzucone / Login refused: ") + refusal);
        m_lineOpen = false;
        m_watchdog.stop();
        m_session.pacer().clear();
        m_session.connection().disconnectFromOlt();
        return StepOutcome::SkipFrameEnd;
    }
    const core::CliMode mode = core::lastPromptMode(answer);
    if (mode != core::CliMode::User && mode != core::CliMode::Privileged) {
        // The banner may still be coming; the watchdog ends a login that never does.
        if (code == kLoginAnswer || m_promptLooks < timing::kScanLoginLooks) {
            ++m_promptLooks;
            m_engine.arm(kLoginRecheck, timing::scaled(timing::kStepTickMs));
            return StepOutcome::Rerun;
        }
        return StepOutcome::SkipFrameEnd;
    }
    addLog(answer);
    QStringList preparation = session::terminalPreparation(kIdleTimeoutMinutes);
    // Every request enters configuration mode itself.
    preparation.removeAll(QStringLiteral("config"));
    m_session.send(core::batchOf(preparation, timing::kAutomationLoginGapMs, true));
    m_engine.arm(kReady, timing::scaled(timing::kScanStepTickMs));
    return StepOutcome::Done;
}

StepOutcome AutomationServerController::checkReady()
{
    addLog(m_session.buffer());
    m_watchdog.stop();
    m_watchdogCount = 0;
    m_keepAlive.start();
    setLoggedIn(true);
    schedulePump();
    return StepOutcome::Done;
}

void AutomationServerController::setLoggedIn(bool on)
{
    if (m_loggedIn == on)
        return;
    m_loggedIn = on;
    Q_EMIT loggedInChanged(on);
}

void AutomationServerController::lineLost(const QString &why)
{
    addLog(why);
    m_lineOpen = false;
    setLoggedIn(false);
    m_keepAlive.stop();
    m_engine.cancel();
    m_session.pacer().clear();
    if (m_current) {
        // What the request typed may or may not have reached the OLT; its row
        // is left alone. It is run again once after the line is back.
        const core::AutomationRequest again = *m_current;
        const bool retried = m_currentRetried;
        m_current.reset();
        if (!retried) {
            m_queue.push_front(again);
            m_currentRetried = true;
        } else {
            m_currentRetried = false;
            Q_EMIT requestFinished({again.code, again.target, false, why});
        }
    }
    if (m_started && !m_watchdog.isActive())
        restartWatchdog();
}

void AutomationServerController::restartWatchdog()
{
    m_watchdog.stop();
    m_watchdogCount = 0;
    m_watchdog.start();
}

void AutomationServerController::onWatchdogTick()
{
    if (++m_watchdogCount <= timing::kAutomationWatchdogLimit)
        return;
    m_watchdog.stop();
    m_watchdogCount = 0;
    addLog(QStringLiteral("Restart bo zzwiecha!"));
    if (m_current) {
        m_restartWanted = false;
        lineLost(QStringLiteral("Zawieszone / Stalled: ") + m_current->code);
    }
    m_restartWanted = false;
    m_started = true;
    openLine();
}

// ---- Requests --------------------------------------------------------------

void AutomationServerController::onMessage(const QString &text)
{
    const std::optional<core::AutomationRequest> request = core::parseAutomationRequest(text);
    if (!request)
        return;
    if (core::isImmediateRequest(request->code)) {
        answerAtOnce(*request);
        return;
    }
    if (!core::isQueuedRequest(request->code))
        return;
    if (int(m_queue.size()) >= timing::kAutomationQueueLimit) {
        addLog(QStringLiteral("Kolejka pelna, odrzucone / Queue full, dropped: ") + request->code + u' '
               + request->target);
        return;
    }
    m_queue.push_back(*request);
    schedulePump();
}

void AutomationServerController::answerAtOnce(const core::AutomationRequest &r)
{
    if (r.code == core::kListRequest) {
        sendReply(core::kListReply, r.id, core::ontListBody(m_list.rows(), r.target));
        return;
    }
    core::RequestedOnt ont = lookUp(r.target);
    if (r.code == core::kShortInfoIfListed && ont.row < 0)
        return;
    if (r.code == core::kShortInfoWithHistory && ont.row >= 0 && m_hooks.history)
        ont.history = m_hooks.history(ont);
    sendReply(core::kShortInfoReply, r.id, core::shortInfoBody(ont));
}

void AutomationServerController::schedulePump()
{
    if (!m_pump.isActive())
        m_pump.start();
}

void AutomationServerController::pump()
{
    // Nothing goes out before the login ended: it would be typed as a user name.
    if (!m_loggedIn || busy() || m_queue.empty())
        return;
    const core::AutomationRequest r = m_queue.front();
    m_queue.pop_front();
    m_keepAlive.start();
    run(r);
}

void AutomationServerController::run(const core::AutomationRequest &r)
{
    m_current = r;
    m_ont = lookUp(r.target);
    if (r.code == core::kFullInfo) {
        if (m_ont.row < 0) {
            // Nothing to ask the OLT about: the program learns at once that
            // the ONT is unknown instead of reading an empty place.
            sendReply(core::kFullInfoReply, r.id, core::fullInfoBody(m_ont, false, {}, {}));
            finish(false, QStringLiteral("Brak na liscie / Not in the list"));
            return;
        }
        beginInfo();
        return;
    }
    if (m_ont.row < 0) {
        finish(false, QStringLiteral("Brak na liscie / Not in the list"));
        return;
    }
    core::OntConfigSettings ftp;
    if (r.code == core::kLoadConfiguration) {
        ftp = m_hooks.ftpSettings ? m_hooks.ftpSettings() : core::OntConfigSettings{};
        const QStringList problems = core::ftpSettingsProblems(ftp);
        if (!problems.isEmpty()) {
            finish(false, QStringLiteral("Ustawienia FTP / FTP settings: ") + problems.join(u' '));
            return;
        }
    }
    m_batch = core::ontOperationBatch(r.code, m_ont, m_list.record(m_ont.row), ftp);
    if (m_batch.isEmpty()) {
        finish(false, QStringLiteral("Nic do zrobienia / Nothing to do"));
        return;
    }
    m_session.send(m_batch);
    m_engine.arm(kOperationAnswered, timing::scaled(timing::kScanStepTickMs));
}

StepOutcome AutomationServerController::onOperationAnswered()
{
    if (!m_current)
        return StepOutcome::Done;
    const core::BatchAnswers answers = core::checkBatchAnswers(core::linesOf(m_batch), m_session.buffer());
    const core::OperationResult result = core::judgeOntOperation(m_current->code, answers);
    if (result.done) {
        // The list may have changed while the OLT answered: the row is found again.
        const int row = rowOf(m_current->target);
        if (row >= 0) {
            const QString &code = m_current->code;
            if (code == core::kActivate || code == core::kDeactivate) {
                m_list.setActive(row, code == core::kActivate ? QStringLiteral("0") : QStringLiteral("1"));
                m_list.restartDeferredSave();
            } else if (code == core::kDelete) {
                m_list.setRecord(row, core::freedOntRow(m_list.record(row)));
                m_list.restartDeferredSave();
            }
        }
    }
    finish(result.done, result.problem);
    return StepOutcome::Done;
}

void AutomationServerController::finish(bool done, const QString &problem)
{
    if (!m_current)
        return;
    const RequestOutcome outcome{m_current->code, m_current->target, done, problem};
    addLog(m_current->code + u' ' + m_current->target + (done ? QStringLiteral(": OK") : QStringLiteral(": ") + problem));
    m_current.reset();
    m_currentRetried = false;
    m_watchdog.stop();
    m_watchdogCount = 0;
    Q_EMIT requestFinished(outcome);
    if (m_restartWanted) {
        start();
        return;
    }
    schedulePump();
}

// ---- The full information read ------------------------------------------------

void AutomationServerController::beginInfo()
{
    restartWatchdog();
    m_infoPhase = InfoPhase::Info;
    m_described = false;
    m_info = {};
    m_joined.clear();
    m_opticsLooks = 0;
    m_session.send({PacedLine::send(QStringLiteral("config"), timing::kOntInfoConfigWaitMs, true),
                    PacedLine::send(QStringLiteral("interface ") + m_ont.ponType + u' ' + m_ont.frame + u'/'
                                        + m_ont.slot,
                                    timing::kOntInfoInterfaceWaitMs, true),
                    PacedLine::send(QStringLiteral("display ont info ") + m_ont.port + u' ' + m_ont.ontId, 0, true)});
    m_engine.arm(kInfoAnswer, timing::scaled(timing::kScanStepTickMs));
}

StepOutcome AutomationServerController::onInfoAnswer()
{
    if (!m_current)
        return StepOutcome::Done;
    restartWatchdog();
    // The whole answer is read: a "quit" inside it (a description such as
    // "Equitel") is text, not the end of the answer.
    const QString answer = m_session.buffer();
    m_described = core::describesOnt(answer);
    m_info = core::parseOntInfo(answer);
    m_infoPhase = InfoPhase::ServicePorts;
    m_session.send({PacedLine::send(QStringLiteral("quit"), timing::kOntInfoQuitWaitMs, true),
                    PacedLine::send(QStringLiteral("display service-port port ") + m_ont.frame + u'/' + m_ont.slot
                                        + u'/' + m_ont.port + QStringLiteral(" ont ") + m_ont.ontId,
                                    0, true)});
    m_engine.arm(kDiagnosisAnswer, timing::scaled(timing::kScanStepTickMs));
    return StepOutcome::Done;
}

StepOutcome AutomationServerController::onDiagnosisAnswer()
{
    if (!m_current)
        return StepOutcome::Done;
    restartWatchdog();
    const QString memo = m_session.buffer();
    const int tick = timing::scaled(timing::kScanStepTickMs);
    if (memo.contains(QStringLiteral("MORE ( PRESS"), Qt::CaseInsensitive)) {
        core::collectPage(memo, m_joined);
        m_session.send({PacedLine::wait(timing::kPageContinueWaitMs),
                        PacedLine::send(QString(core::kPageContinueKey), 0, true)});
        m_engine.arm(kDiagnosisAnswer, tick);
        return StepOutcome::Done;
    }
    const QString place = m_ont.frame + u'/' + m_ont.slot + u'/' + m_ont.port;
    switch (m_infoPhase) {
    case InfoPhase::Info:
        break;
    case InfoPhase::ServicePorts:
        core::collectPage(memo, m_joined);
        m_joined += kCr + QString(core::kAddressesMarker) + kCr;
        m_session.send({PacedLine::send(QStringLiteral("display mac-address port ") + place + QStringLiteral(" ont ")
                                            + m_ont.ontId,
                                        0, true)});
        m_infoPhase = InfoPhase::Macs;
        m_engine.arm(kDiagnosisAnswer, tick);
        break;
    case InfoPhase::Macs:
        core::collectPage(memo, m_joined);
        m_joined += kCr + QString(core::kOpticsMarker) + kCr;
        m_session.send({PacedLine::send(QStringLiteral("interface ") + m_ont.ponType + u' ' + m_ont.frame + u'/'
                                            + m_ont.slot,
                                        timing::kOntInfoQuitWaitMs, true),
                        PacedLine::send(QStringLiteral("display ont optical-info ") + m_ont.port + u' ' + m_ont.ontId,
                                        0, true)});
        m_infoPhase = InfoPhase::Optics;
        m_opticsLooks = 0;
        m_engine.arm(kDiagnosisAnswer, timing::scaled(timing::kOpticsRecheckMs));
        break;
    case InfoPhase::Optics: {
        QString joined = m_joined;
        core::collectPage(memo, joined);
        if (!core::opticsComplete(joined) && ++m_opticsLooks < timing::kOpticsMaxLooks)
            return StepOutcome::Rerun;
        // An optical answer that never completed still ends the read: the
        // levels it lacks are reported empty.
        m_joined = joined + kCr + QString(core::kEndMarker);
        finishInfo();
        break;
    }
    }
    return StepOutcome::Done;
}

void AutomationServerController::finishInfo()
{
    const core::OntDiagnosis diagnosis =
        core::parseOntDiagnosis(m_joined, m_ont.frame + u'/' + m_ont.slot, m_ont.ponType);
    m_session.send({PacedLine::send(QStringLiteral("quit"), 0, true)});
    sendReply(core::kFullInfoReply, m_current->id, core::fullInfoBody(m_ont, m_described, m_info, diagnosis));
    m_joined.clear();
    finish(true, QString());
}

// ---- Lookup and replies ------------------------------------------------------

int AutomationServerController::rowOf(const QString &serialOrMac)
{
    const QString key = serialOrMac.toLower();
    if (key.isEmpty())
        return -1;
    if (m_indexStale) {
        m_rowsBySerial = core::rowsBySerial(m_list.rows());
        m_indexStale = false;
    }
    const int row = m_rowsBySerial.value(key, -1);
    if (row >= 0 && m_list.record(row).serialOrMac.toLower() == key)
        return row;
    if (row < 0)
        return -1;
    // A change the list did not announce as a row change: read it again.
    m_rowsBySerial = core::rowsBySerial(m_list.rows());
    return m_rowsBySerial.value(key, -1);
}

core::RequestedOnt AutomationServerController::lookUp(const QString &serialOrMac)
{
    return core::requestedOnt(m_list.rows(), rowOf(serialOrMac), host(), serialOrMac);
}

void AutomationServerController::sendReply(const QString &code, const QString &id, const QString &body)
{
    const QString reply = core::automationReply(code, m_topic, id, body);
    m_transport.send(kReplyService, kReplyTopic, reply);
    Q_EMIT replySent(reply);
}

void AutomationServerController::addLog(const QString &text)
{
    if (text.isEmpty())
        return;
    if (m_trace)
        m_trace->add(QStringLiteral("a22"));
    if (m_log.size() + text.size() > kLogLimit)
        m_log = m_log.right(kLogLimit / 2);
    m_log += text;
    if (!text.endsWith(u'\n'))
        m_log += u'\n';
    Q_EMIT logAppended(text);
}

} // namespace tervix::automation
