#include "automation/sibling_link_controller.h"

#include "core/timing.h"
#include "core/windows1250.h"
#include "session/trace_log.h"

#include <QHostAddress>
#include <QRandomGenerator>

namespace tervix::automation {

SiblingLinkController::SiblingLinkController(session::TraceLog *traceLog, QObject *parent)
    : QObject(parent)
    , m_trace(traceLog)
{
    m_attempt.setInterval(timing::scaled(timing::kSiblingFirstAttemptMs));
    connect(&m_attempt, &QTimer::timeout, this, &SiblingLinkController::onAttemptTick);
    m_reopen.setSingleShot(true);
    m_reopen.setInterval(timing::scaled(timing::kSiblingReopenPauseMs));
    connect(&m_reopen, &QTimer::timeout, this, &SiblingLinkController::open);
    m_gap.setSingleShot(true);
    m_gap.setInterval(timing::scaled(timing::kSiblingListGapMs));
    connect(&m_gap, &QTimer::timeout, this, &SiblingLinkController::sendNext);

    connect(&m_socket, &QTcpSocket::readyRead, this, &SiblingLinkController::onReadyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, &SiblingLinkController::onDisconnected);
    // A failed attempt changes nothing: the state stays and no retry is planned.
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        trace(QStringLiteral("link error: ") + m_socket.errorString());
    });
}

SiblingLinkController::~SiblingLinkController()
{
    // The socket outlives the timers it would restart as it closes.
    m_socket.disconnect(this);
    m_socket.abort();
}

void SiblingLinkController::trace(const QString &text) const
{
    if (m_trace)
        m_trace->add(text);
}

void SiblingLinkController::setState(const QString &state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

void SiblingLinkController::onWorkingSessionReady()
{
    m_attempt.start();
}

void SiblingLinkController::closeForNewSession()
{
    m_reopen.stop();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
}

void SiblingLinkController::connectOrReconnect()
{
    if (!m_hooks.sessionReady || !m_hooks.sessionReady())
        return;
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        // Closing a connected link runs the lost-link handling at once.
        m_socket.abort();
    }
    m_reopen.start();
}

void SiblingLinkController::open()
{
    trace(QStringLiteral("a10"));
    m_reader.clear();
    m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
    trace(QStringLiteral("a10-end"));
}

void SiblingLinkController::onAttemptTick()
{
    trace(QStringLiteral("a9"));
    if (m_state == kStartState) {
        setState(QString());
        m_attempt.stop();
        connectOrReconnect();
    } else if (m_state == kLostState) {
        connectOrReconnect();
        trace(QStringLiteral("a9-end"));
    } else {
        m_attempt.stop();
    }
}

void SiblingLinkController::onDisconnected()
{
    m_outgoing.clear();
    m_gap.stop();
    m_reader.clear();
    if (m_hooks.sessionReady && m_hooks.sessionReady()) {
        const int r = int(QRandomGenerator::global()->bounded(timing::kSiblingRetrySpreadSeconds));
        m_attempt.stop();
        m_attempt.setInterval(timing::scaled(timing::kSiblingRetryBaseMs + r * 1000));
        m_attempt.start();
    }
    setState(kLostState);
}

void SiblingLinkController::onReadyRead()
{
    const QString text = core::decodeWindows1250(m_socket.readAll());
    for (const core::LinkMessage &m : m_reader.feed(text))
        handle(m);
}

void SiblingLinkController::handle(const core::LinkMessage &message)
{
    const QString host = m_hooks.host ? m_hooks.host() : QString();
    if (message.code == u"w1") {
        setState(message.fields.value(0));
        enqueue({core::greetingAnswer(host)});
        Q_EMIT greeted(message.fields.value(0));
    } else if (message.code == u"p1") {
        if (m_hooks.refreshWaiting)
            m_hooks.refreshWaiting();
    } else if (message.code == u"p2") {
        sendWaitingOnts();
    } else if (message.code == u"d2") {
        sendTemplateNames();
    } else if (message.code == u"d3") {
        handleAdd(message);
    }
}

void SiblingLinkController::handleAdd(const core::LinkMessage &message)
{
    trace(QStringLiteral("a22"));
    const auto request = core::parseAddRequest(message);
    if (!request) {
        trace(QStringLiteral("a22-end"));
        return;
    }
    if (m_hooks.isWaiting && m_hooks.isWaiting(request->serialOrMac, request->port) && m_hooks.prepareAdd) {
        m_addPending = true;
        m_hooks.prepareAdd(*request);
    } else {
        enqueue({core::notWaitingMessage(m_hooks.host ? m_hooks.host() : QString())});
    }
    trace(QStringLiteral("a22-end"));
}

void SiblingLinkController::sendWaitingOnts()
{
    if (!isConnected() || !m_hooks.waitingOnts)
        return;
    trace(QStringLiteral("a27"));
    enqueue(core::waitingOntsMessages(m_hooks.host ? m_hooks.host() : QString(), m_hooks.waitingOnts()));
    trace(QStringLiteral("a27-end"));
}

void SiblingLinkController::sendTemplateNames()
{
    if (!isConnected() || !m_hooks.templateMessages)
        return;
    trace(QStringLiteral("a25"));
    enqueue(m_hooks.templateMessages(m_hooks.host ? m_hooks.host() : QString()));
    trace(QStringLiteral("a25-end"));
}

bool SiblingLinkController::onOntIdProposed(const QString &ontId, const QString &serialOrMac)
{
    if (!m_state.isEmpty())
        enqueue({core::proposedIdMessage(m_hooks.host ? m_hooks.host() : QString(), ontId, serialOrMac)});
    const bool press = m_addPending;
    m_addPending = false;
    return press;
}

void SiblingLinkController::onDuplicateRefused()
{
    enqueue({core::duplicateMessage(m_hooks.host ? m_hooks.host() : QString())});
}

void SiblingLinkController::enqueue(const QStringList &messages)
{
    if (!isConnected())
        return;
    for (const QString &m : messages) {
        if (m_outgoing.size() >= kMaxOutgoing)
            break;
        m_outgoing << m;
    }
    if (!m_gap.isActive())
        sendNext();
}

void SiblingLinkController::sendNext()
{
    if (m_outgoing.isEmpty() || !isConnected())
        return;
    trace(QStringLiteral("a24"));
    m_socket.write(core::encodeWindows1250(m_outgoing.takeFirst()));
    trace(QStringLiteral("a24-end"));
    // Every message is followed by the gap, so the next one, whichever
    // transfer it belongs to, goes out as a write of its own.
    m_gap.start();
}

} // namespace tervix::automation
