#include "oltconfig/olt_config_controller.h"

#include "core/timing.h"
#include "core/ui_texts.h"
#include "locale/current_texts.h"
#include "provisioning/controller_context.h"
#include "registry/templates_controller.h"
#include "session/main_steps.h"
#include "session/olt_session.h"
#include "session/step_engine.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace tervix::oltconfig {

namespace MainStep = session::MainStep;
using core::PacedLine;

namespace {

const QString kMustConnect = QStringLiteral("Aby wykonac operacje najpierw sie polacz / You Must Connect to OLT!");
const QString kConnectionCaption = QStringLiteral("Blad polaczenia!");
const QString kInputCaption = QStringLiteral("Blad! / Invalid input");

// The operator's language may change while the program runs.
QString connectFirst()
{
    return locale::uiText(core::text::NotConnected);
}

bool isReadStep(int code)
{
    return code == MainStep::kConfigVlans || code == MainStep::kConfigBoards || code == MainStep::kConfigUplinkPort
        || code == MainStep::kConfigDba || code == MainStep::kConfigServiceProfiles
        || code == MainStep::kConfigLineProfiles || code == MainStep::kConfigTimeInfo;
}

bool isOurStep(int code)
{
    return isReadStep(code) || code == MainStep::kConfigAnswers;
}

qint64 monotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

OltConfigController::OltConfigController(provisioning::ControllerContext &context,
                                         registry::TemplatesController &templates, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_templates(templates)
{
    session::StepEngine &engine = m_context.engine();
    engine.registerPagedBranch(MainStep::kConfigBoards, [this](const QString &l) { onBoards(l); });
    engine.registerPagedBranch(MainStep::kConfigUplinkPort, [this](const QString &l) { onUplinkPort(l); });
    engine.registerPagedBranch(MainStep::kConfigVlans, [this](const QString &l) { onVlans(l); });
    engine.registerPagedBranch(MainStep::kConfigDba, [this](const QString &l) { onDba(l); });
    engine.registerPagedBranch(MainStep::kConfigServiceProfiles, [this](const QString &l) { onServiceProfiles(l); });
    engine.registerPagedBranch(MainStep::kConfigLineProfiles, [this](const QString &l) { onLineProfiles(l); });
    engine.registerBranch(MainStep::kConfigTimeInfo, [this](int) {
        if (m_activity == Activity::Reading && m_readStep == MainStep::kConfigTimeInfo)
            onTimeInfo(m_context.session().buffer());
        return session::StepEngine::Outcome::Done;
    });
    engine.registerBranch(MainStep::kConfigAnswers, [this](int) {
        if (m_activity == Activity::Batch)
            judge(m_batch, m_context.session().buffer());
        return session::StepEngine::Outcome::Done;
    });

    // Pages of a listing keep a reading alive.
    connect(&engine, &session::StepEngine::stepRan, this, [this](int code) {
        if (isReadStep(code) && m_activity == Activity::Reading)
            restartStall();
    });
    // Another request took our step: a reading ends, a batch is judged from
    // what the OLT had printed by then.
    connect(&engine, &session::StepEngine::stepReplaced, this, [this](int code, const QString &text) {
        if (!isOurStep(code))
            return;
        if (code == MainStep::kConfigAnswers && m_activity == Activity::Batch)
            judge(m_batch, text);
        else if (m_activity == Activity::Reading)
            readFailed(QStringLiteral("Przerwane przez inne polecenie / Interrupted by another request"));
    });
    connect(&m_context.session().connection(), &session::OltConnection::disconnected, this, [this] {
        if (m_activity == Activity::Reading)
            readFailed(QStringLiteral("Rozlaczono / The line dropped"));
        else if (m_activity == Activity::Batch)
            judge(m_batch, m_context.session().buffer());
    });
    m_stall.setSingleShot(true);
    connect(&m_stall, &QTimer::timeout, this, [this] {
        if (m_activity == Activity::Reading) {
            readFailed(QStringLiteral("OLT przestal odpowiadac / The OLT stopped answering"));
        } else if (m_activity == Activity::Batch) {
            if (m_context.engine().pending() == MainStep::kConfigAnswers)
                m_context.engine().cancel();
            judge(m_batch, m_context.session().buffer());
        }
    });
}

// ---------------------------------------------------------------- frame

bool OltConfigController::loaded() const
{
    return m_hooks.sessionNumber && m_loadedSession == m_hooks.sessionNumber();
}

bool OltConfigController::open()
{
    if (!m_context.isReady()) {
        m_context.error(kConnectionCaption, kMustConnect);
        return false;
    }
    if (!loaded() && !m_chain && !blocked()) {
        m_chain = true;
        Q_EMIT openEnabledChanged(false);
        startRead(QStringLiteral("display board 0"), MainStep::kConfigBoards,
                  QStringLiteral("Wait/Czekaj.. Board Information Upadte / Zbieram Informacje o Plycie"));
    }
    return true;
}

bool OltConfigController::mayAct()
{
    if (blocked())
        return false;
    if (!m_context.isReady()) {
        m_context.error(kConnectionCaption, connectFirst());
        return false;
    }
    return true;
}

bool OltConfigController::mayChange(const QString &notConnectedText)
{
    if (blocked())
        return false;
    if (!m_context.isReady()) {
        m_context.error(kConnectionCaption, notConnectedText);
        return false;
    }
    return listsCurrent();
}

bool OltConfigController::listsCurrent()
{
    if (loaded())
        return true;
    // Checks and lines are built from the lists: those of an earlier
    // connection (maybe another OLT) must not decide what is typed now.
    m_context.error(kInputCaption, QStringLiteral("Listy OLT sa odczytywane, sprobuj za chwile / "
                                                  "The OLT's lists are being read for this connection, try again in a moment"));
    open();
    return false;
}

void OltConfigController::setStatus(const QString &text, StatusKind kind)
{
    m_status = text;
    m_statusKind = kind;
    Q_EMIT statusChanged(text, kind);
}

void OltConfigController::begin(Activity a)
{
    const bool was = blocked();
    m_activity = a;
    if (!was)
        Q_EMIT blockedChanged(true);
}

void OltConfigController::release()
{
    m_stall.stop();
    m_readStep = -1;
    if (m_activity == Activity::Idle)
        return;
    m_activity = Activity::Idle;
    Q_EMIT blockedChanged(false);
}

void OltConfigController::keepAlive()
{
    m_context.keepAlive();
}

void OltConfigController::restartStall()
{
    m_stall.start(timing::scaled(timing::kConfigStallMs));
}

// ---------------------------------------------------------------- reading

void OltConfigController::startRead(const QString &command, int step, const QString &busyText)
{
    begin(Activity::Reading);
    m_readStep = step;
    setStatus(busyText, StatusKind::Busy);
    keepAlive();
    m_context.session().send({PacedLine::send(command, 0, true)});
    m_context.engine().arm(step);
    restartStall();
}

void OltConfigController::readFailed(const QString &reason)
{
    if (isReadStep(m_context.engine().pending()))
        m_context.engine().cancel();
    m_portQueue.clear();
    m_afterReadStatus.clear();
    release();
    setStatus(QStringLiteral("[X] ") + reason, StatusKind::Failed);
    if (m_chain)
        endChain(false);
}

void OltConfigController::finishRead(const QString &okText)
{
    release();
    if (!m_afterReadStatus.isEmpty())
        setStatus(std::exchange(m_afterReadStatus, QString()), StatusKind::Ok);
    else
        setStatus(okText, StatusKind::Ok);
}

bool OltConfigController::refresh(void (OltConfigController::*read)())
{
    if (!mayAct())
        return false;
    (this->*read)();
    return true;
}

void OltConfigController::readBoards()
{
    startRead(QStringLiteral("display board 0"), MainStep::kConfigBoards,
              QStringLiteral("Wait/Czekaj.. Board Information Upadte / Zbieram Informacje o Plycie"));
}

void OltConfigController::readVlans()
{
    startRead(QStringLiteral("display vlan all"), MainStep::kConfigVlans,
              QStringLiteral("Wait/Czekaj .. Board Listing / Czytam Plyte"));
}

void OltConfigController::readDba()
{
    startRead(QStringLiteral("display dba-profile all"), MainStep::kConfigDba,
              QStringLiteral("Wait/Czekaj.. DBA Upadte List/ Zbieram Informacje o DBA"));
}

void OltConfigController::readProfiles()
{
    startRead(QStringLiteral("display ont-srvprofile gpon all"), MainStep::kConfigServiceProfiles,
              QStringLiteral("Wait/Czekaj.. Profile Upadte / Zbieram Informacje o Profilach"));
}

void OltConfigController::readInfo()
{
    begin(Activity::Reading);
    m_readStep = MainStep::kConfigTimeInfo;
    setStatus(QStringLiteral("Wait/Czekaj.. Info Time"), StatusKind::Busy);
    keepAlive();
    core::CommandBatch lines = core::timeInfoReadBatch();
    if (!lines.isEmpty())
        lines.first().clearFirst = true;
    m_context.session().send(lines);
    m_context.engine().arm(MainStep::kConfigTimeInfo);
    restartStall();
}

void OltConfigController::readSoon(void (OltConfigController::*read)(), const QString &keepStatus)
{
    // The OLT settles its change before the list is read again; the window
    // stays free meanwhile, and a read is skipped when something else runs.
    QTimer::singleShot(timing::scaled(timing::kConfigRefreshAfterMs), this, [this, read, keepStatus] {
        if (blocked() || !m_context.isReady())
            return;
        m_afterReadStatus = keepStatus;
        (this->*read)();
    });
}

void OltConfigController::onBoards(const QString &listing)
{
    if (m_readStep != MainStep::kConfigBoards)
        return;
    const auto rows = core::parseBoardTable(listing);
    if (!rows) {
        readFailed(QStringLiteral("Nie mozna odczytac listy plyt / The board listing could not be read"));
        return;
    }
    m_boards = *rows;
    m_boardVlanTexts = QStringList(m_boards.size(), QStringLiteral("--"));
    m_portVlans.clear();
    m_portQueue = core::uplinkPortQueue(m_boards);
    Q_EMIT boardsChanged();
    if (!m_portQueue.isEmpty()) {
        readNextUplinkPort();
        return;
    }
    finishRead(QStringLiteral("[OK] Board Upadte / Plyta zaktulizowana :-)"));
    if (m_chain)
        readVlans();
}

void OltConfigController::readNextUplinkPort()
{
    startRead(QStringLiteral("display port vlan ") + m_portQueue.first(), MainStep::kConfigUplinkPort,
              QStringLiteral("Wait/Czekaj .. Board vlans uplink Listing / Czytam vlan na portach uplinkowych!"));
}

void OltConfigController::onUplinkPort(const QString &listing)
{
    if (m_readStep != MainStep::kConfigUplinkPort || m_portQueue.isEmpty())
        return;
    const auto rows = core::parsePortVlans(listing);
    const QString port = m_portQueue.takeFirst();
    if (!rows) {
        readFailed(QStringLiteral("Nie mozna odczytac VLAN portu / The VLAN listing of port ") + port
                   + QStringLiteral(" could not be read"));
        return;
    }
    m_portVlans.insert(port, *rows);
    const int row = boardRowOf(port.section(u'/', 0, 1));
    if (row >= 0)
        m_boardVlanTexts[row] += core::boardVlanText(port, *rows);
    Q_EMIT boardsChanged();
    if (!m_portQueue.isEmpty()) {
        readNextUplinkPort();
        return;
    }
    finishRead(QStringLiteral("[OK] Vlans Uplink Board / Vlany w Uplinkach na plycie:-)"));
    if (m_chain)
        readVlans();
}

void OltConfigController::onVlans(const QString &listing)
{
    if (m_readStep != MainStep::kConfigVlans)
        return;
    const auto rows = core::parseVlanTable(listing);
    if (!rows) {
        readFailed(QStringLiteral("Nie mozna odczytac listy VLAN / The VLAN listing could not be read"));
        return;
    }
    m_vlans = *rows;
    Q_EMIT vlansChanged();
    finishRead(QStringLiteral("[OK] VLAN OK :-)"));
    if (m_chain)
        readDba();
}

void OltConfigController::onDba(const QString &listing)
{
    if (m_readStep != MainStep::kConfigDba)
        return;
    const auto rows = core::parseDbaTable(listing);
    if (!rows) {
        readFailed(QStringLiteral("Nie mozna odczytac profili DBA / The DBA listing could not be read"));
        return;
    }
    m_dba = *rows;
    Q_EMIT dbaChanged(core::bestDbaRow(m_dba));
    finishRead(QStringLiteral("[OK] DBA Profile List :-)"));
    if (m_chain)
        readProfiles();
}

void OltConfigController::onServiceProfiles(const QString &listing)
{
    if (m_readStep != MainStep::kConfigServiceProfiles)
        return;
    const auto rows = core::parseProfileTable(listing);
    if (!rows) {
        readFailed(QStringLiteral("Nie mozna odczytac profili / The service profile listing could not be read"));
        return;
    }
    m_services = *rows;
    m_readStep = MainStep::kConfigLineProfiles;
    m_context.session().send({PacedLine::send(QStringLiteral("display ont-lineprofile gpon all"), 0, true)});
    m_context.engine().arm(MainStep::kConfigLineProfiles);
    restartStall();
}

void OltConfigController::onLineProfiles(const QString &listing)
{
    if (m_readStep != MainStep::kConfigLineProfiles)
        return;
    const auto rows = core::parseProfileTable(listing);
    if (!rows) {
        readFailed(QStringLiteral("Nie mozna odczytac profili / The line profile listing could not be read"));
        return;
    }
    m_lines = *rows;
    Q_EMIT profilesChanged(core::firstFreeProfileId(m_services), core::firstFreeProfileId(m_lines));
    finishRead(QStringLiteral("[OK] SRV LINE Profile :-)"));
    if (m_templatePending)
        storePendingTemplate();
    if (m_chain)
        endChain(true);
}

void OltConfigController::onTimeInfo(const QString &text)
{
    m_timeInfo = core::parseTimeAndAutosave(text);
    Q_EMIT timeInfoChanged();
    if (!m_clockPending) {
        finishRead(QStringLiteral("[OK] Info Time"));
        return;
    }
    m_clockPending = false;
    m_afterReadStatus.clear();
    release();
    const auto clock = core::oltClockOf(m_timeInfo.timeLine);
    const qint64 expected = m_clockWanted + (monotonicMs() - m_clockSentAt) / 1000;
    if (clock && qAbs(clock->toSecsSinceEpoch() - expected) <= timing::kConfigClockToleranceS) {
        setStatus(QStringLiteral("[OK] ") + m_clockText + QStringLiteral(" DateTime OLT / Data Godz OLT"), StatusKind::Ok);
    } else {
        setStatus(QStringLiteral("[X] Czas OLT sie nie zmienil / The OLT's clock did not change: ")
                      + m_timeInfo.timeLine,
                  StatusKind::Failed);
    }
}

void OltConfigController::endChain(bool complete)
{
    m_chain = false;
    if (complete) {
        if (m_hooks.sessionNumber)
            m_loadedSession = m_hooks.sessionNumber();
        setStatus(QStringLiteral("[OK] Ready to work :-) / Gotowy do pracy :-)"), StatusKind::Ok);
        readInfo();
    }
    Q_EMIT openEnabledChanged(true);
}

int OltConfigController::boardRowOf(const QString &board) const
{
    for (int i = 0; i < m_boards.size(); ++i) {
        if (slotPath(m_boards.at(i).slot) == board)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- batches

bool OltConfigController::runBatch(core::ConfigBatch batch, const QString &busyText, AfterBatch after)
{
    for (PacedLine &l : batch.lines) {
        if (l.typesLine) {
            l.clearFirst = true; // the buffer then starts with this batch's first echo
            break;
        }
    }
    begin(Activity::Batch);
    setStatus(busyText, StatusKind::Busy);
    keepAlive();
    m_running = batch;
    m_after = std::move(after);
    const quint64 id = ++m_batch;
    m_context.sendForJudging(
        this, batch.lines, MainStep::kConfigAnswers,
        [this, id] { return id == m_batch && m_activity == Activity::Batch; },
        [this, id] { judge(id, m_context.session().buffer()); });
    restartStall();
    return true;
}

void OltConfigController::judge(quint64 batch, const QString &output)
{
    if (batch != m_batch || m_activity != Activity::Batch)
        return;
    const core::BatchAnswers answers = core::checkBatchAnswers(core::linesOf(m_running.lines), output);
    const Verdict verdict = core::judgeConfigBatch(m_running, answers);
    AfterBatch after = std::exchange(m_after, AfterBatch());
    ++m_batch; // a late step or drop finds nothing to judge
    release();
    if (after)
        after(verdict);
}

QString OltConfigController::failureText(const Verdict &v) const
{
    if (v.reason.isEmpty())
        return QStringLiteral("[X] OLT nie odpowiedzial na / The OLT did not answer: ") + v.line;
    return QStringLiteral("[X] OLT odrzucil / The OLT refused: ") + v.line + QStringLiteral(" -> ") + v.reason;
}

bool OltConfigController::report(const Verdict &v, const QString &okText)
{
    if (v.ok)
        setStatus(okText, StatusKind::Ok);
    else
        setStatus(failureText(v), StatusKind::Failed);
    return v.ok;
}

// ---------------------------------------------------------------- VLANs

bool OltConfigController::createVlan(const core::VlanCreate &v)
{
    if (blocked())
        return false;
    if (!m_context.isReady()) {
        m_context.error(kConnectionCaption, kMustConnect);
        return false;
    }
    if (!listsCurrent())
        return false;
    const QString id = QString::number(v.id);
    for (const core::VlanRow &row : std::as_const(m_vlans)) {
        if (row.id == id) {
            m_context.error(kConnectionCaption, QStringLiteral("VLAN Exists!/VLAN Istnieje"));
            return false;
        }
    }
    keepAlive();
    if (v.uplink.isEmpty() || v.uplink == core::kNoUplinkChoice) {
        setStatus(QStringLiteral("Chose Uplink Port from List \"- ?? -\" / Wybierz z Listy \"\"- ?? -\"\""),
                  StatusKind::Busy);
        return false;
    }
    const QString error = core::vlanCreateError(v, m_vlans);
    if (!error.isEmpty()) {
        m_context.error(kInputCaption, error);
        return false;
    }
    const QString uplink = v.uplink;
    const int port = v.port;
    return runBatch(core::vlanCreateBatch(v),
                    QStringLiteral("Wait/Czekaj .. Adding VLAN with Uplink port / Dodaje Vlan z Uplink portem"),
                    [this, id, uplink, port](const Verdict &verdict) {
                        if (verdict.ok)
                            appendVlanToBoard(uplink, port, id);
                        const QString ok = QStringLiteral("[OK] VLAN ") + id + QStringLiteral(" Add OK! / VLAN dodany :-)");
                        if (report(verdict, ok))
                            readSoon(&OltConfigController::readVlans, ok);
                    });
}

bool OltConfigController::changeVlanAddress(const QString &vlan, const QString &address)
{
    if (vlan.isEmpty() || !mayChange(connectFirst()))
        return false;
    if (!core::isIpv4Address(address)) {
        m_context.error(kInputCaption, QStringLiteral("Niepoprawny adres IP / Not an IPv4 address: ") + address);
        return false;
    }
    if (!m_context.askYes(QStringLiteral("VlanIP?"),
                          QStringLiteral("Set/Ustaw IP: ") + address + QStringLiteral(" vlan: ") + vlan + QStringLiteral(" ?")))
        return false;
    const QString done = QStringLiteral("[OK] vlanIP: ") + address + QStringLiteral(" -> vlan ") + vlan;
    return runBatch(core::vlanAddressBatch(vlan, address),
                    QStringLiteral("Wait/Czekaj .. vlanIP: ") + address + QStringLiteral(" -> vlan ") + vlan,
                    [this, done](const Verdict &verdict) { report(verdict, done); });
}

bool OltConfigController::changeMulticastUplink(const QString &vlan, const QString &board, int port)
{
    if (vlan.isEmpty() || !mayChange(connectFirst()))
        return false;
    if (board.isEmpty() || board == core::kNoUplinkChoice) {
        m_context.information(QStringLiteral("- UPLINK PORT IGMP!?"), QStringLiteral("First Chose/Wybierz Uplink PORT"));
        return false;
    }
    const QString p = board + u'/' + QString::number(port);
    if (!m_context.askYes(QStringLiteral("- UPLINK PORT IGMP!?"),
                          QStringLiteral("Change/Zmienic Uplink Multicast IGMP port [") + p + QStringLiteral("] VLAN [") + vlan
                              + QStringLiteral("] ?")))
        return false;
    const QString done = QStringLiteral("[OK] VLAN ") + vlan + QStringLiteral(" -> Change / Zmieniono IGMP uplink port! ") + p
        + QStringLiteral(" v") + vlan;
    return runBatch(core::multicastUplinkBatch(vlan, p),
                    QStringLiteral("Wait/Czekaj .. Change/Zmieniam Uplink Multicast IGMP Port! ") + p + QStringLiteral(" v") + vlan,
                    [this, done](const Verdict &verdict) { report(verdict, done); });
}

bool OltConfigController::undoVlanInterface(const QString &vlan)
{
    if (vlan.isEmpty() || !mayChange(connectFirst()))
        return false;
    if (!m_context.askYes(QStringLiteral("- VLAN!?"),
                          QStringLiteral("Delete interface VLAN / Usnunac interfejs VLAN ") + vlan + QStringLiteral(" ?")))
        return false;
    const QString done = QStringLiteral("[OK] Interface VLAN_") + vlan
        + QStringLiteral(" -> Delete interface Complit / interfejs Vlan Usniety!");
    return runBatch(core::undoVlanInterfaceBatch(vlan),
                    QStringLiteral("Wait/Czekaj .. Delete interface from Vlan / Usuwam interf. z Vlan!"),
                    [this, done](const Verdict &verdict) {
                        if (report(verdict, done))
                            readSoon(&OltConfigController::readVlans, done);
                    });
}

bool OltConfigController::deleteVlan(const QString &vlan)
{
    if (vlan.isEmpty() || !mayChange(connectFirst()))
        return false;
    if (!m_context.askYes(QStringLiteral("- VLAN!?"), QStringLiteral("Delete VLAN / Usnunac VLAN ") + vlan + QStringLiteral(" ?")))
        return false;
    // Every uplink port the listings showed carrying it, in board order.
    QStringList ports;
    QList<QList<core::PortVlanRow>> listings;
    for (const core::BoardRow &b : std::as_const(m_boards)) {
        for (const QString &p : core::uplinkPortsOf(b)) {
            if (m_portVlans.contains(p)) {
                ports << p;
                listings << m_portVlans.value(p);
            }
        }
    }
    const QStringList carrying = core::portsCarryingVlan(vlan, ports, listings);
    const QString done = QStringLiteral("[OK] VLAN ") + vlan + QStringLiteral(" -> Delete Vlan Complit / Vlan Usniety!");
    return runBatch(core::vlanDeleteBatch(vlan, carrying),
                    QStringLiteral("Wait/Czekaj .. Delete Vlan in Uplink Ports / Usuwam Vlan z Uplink portow!"),
                    [this, vlan, carrying, done](const Verdict &verdict) {
                        if (!report(verdict, done))
                            return;
                        forgetVlanOnPorts(vlan, carrying);
                        readSoon(&OltConfigController::readVlans, done);
                    });
}

bool OltConfigController::changeUplinkPort(const QString &vlan, const QString &board, int port, bool add)
{
    if (vlan.isEmpty() || board.isEmpty() || board == core::kNoUplinkChoice || !mayChange(connectFirst()))
        return false;
    const QString where = board + u'/' + QString::number(port);
    const QString busy = add ? QStringLiteral("Wait/Czekaj .. Add port to VLAN / Dodaj port do VLAN") + vlan + QStringLiteral(" p:") + where
                             : QStringLiteral("Wait/Czekaj .. Undo VLAN from Uplink Port / Wyrzucam z VLAN uplink port !") + vlan
                                 + QStringLiteral(" p:") + where;
    const QString done = add ? QStringLiteral("[OK] +port VLAN ") + vlan
                                   + QStringLiteral(" -> Add port to Vlan/ Vlan dodany do portu p: ") + where
                             : QStringLiteral("[OK] VLAN ") + vlan
                                   + QStringLiteral(" -> Delete Vlan from uplink Complit / Vlan z uplink usuniety!p: ") + where;
    return runBatch(core::uplinkPortBatch(vlan, board, port, add), busy, [this, done](const Verdict &verdict) {
        if (report(verdict, done))
            readSoon(&OltConfigController::readBoards, done);
    });
}

void OltConfigController::appendVlanToBoard(const QString &board, int port, const QString &vlan)
{
    const int row = boardRowOf(board);
    if (row < 0)
        return;
    m_boardVlanTexts[row] += u'*' + vlan + u'*';
    // The port carries it now: a delete before the next board read removes it there too.
    const QString p = board + u'/' + QString::number(port);
    QList<core::PortVlanRow> &rows = m_portVlans[p];
    rows.append(core::PortVlanRow{vlan, {}});
    Q_EMIT boardsChanged();
}

void OltConfigController::forgetVlanOnPorts(const QString &vlan, const QStringList &ports)
{
    const QString mark = u'*' + vlan + u'*';
    for (QString &text : m_boardVlanTexts)
        text.remove(mark);
    for (const QString &p : ports) {
        auto it = m_portVlans.find(p);
        if (it != m_portVlans.end())
            it->removeIf([&](const core::PortVlanRow &r) { return r.vlan == vlan; });
    }
    Q_EMIT boardsChanged();
}

// ---------------------------------------------------------------- profiles

bool OltConfigController::addDba(const core::DbaAdd &d)
{
    if (blocked())
        return false;
    if (!m_context.isReady()) {
        m_context.error(kConnectionCaption, kMustConnect);
        return false;
    }
    if (!listsCurrent())
        return false;
    const QString id = QString::number(d.id);
    for (const core::DbaRow &row : std::as_const(m_dba)) {
        if (row.id == id) {
            m_context.error(kConnectionCaption, QStringLiteral("DBA Exists!/DBA Istnieje"));
            return false;
        }
    }
    const QString error = core::dbaAddError(d, m_dba);
    if (!error.isEmpty()) {
        m_context.error(kInputCaption, error);
        return false;
    }
    const QString done = QStringLiteral("[OK] ") + id + QStringLiteral(" DBA added / DBA dodany");
    return runBatch(core::dbaAddBatch(d), QStringLiteral("Wait/Czekaj .. Adding DBA profilet / Dodaje Profil DBA"),
                    [this, done](const Verdict &verdict) {
                        if (report(verdict, done))
                            readSoon(&OltConfigController::readDba, done);
                    });
}

bool OltConfigController::deleteDba(const QString &id)
{
    if (id.isEmpty() || !mayChange(connectFirst()))
        return false;
    if (!m_context.askYes(QStringLiteral("- DBA!?"), QStringLiteral("Delete DBA / Usnunac DBA ") + id + QStringLiteral(" ?")))
        return false;
    const QString done = QStringLiteral("[OK] DBA ") + id + QStringLiteral(" Delete / Usunieto!");
    return runBatch(core::dbaDeleteBatch(id), QStringLiteral("Wait/Czekaj .. Delete DBA / Usuwam DBA!"),
                    [this, id, done](const Verdict &verdict) {
                        if (!report(verdict, done))
                            return;
                        m_dba.removeIf([&](const core::DbaRow &r) { return r.id == id; });
                        Q_EMIT dbaChanged(core::bestDbaRow(m_dba));
                    });
}

bool OltConfigController::createProfilePair(core::ProfilePair p)
{
    if (!mayChange(connectFirst()))
        return false;
    if (p.serviceId == QLatin1String("Auto-ID"))
        p.serviceId = core::firstFreeProfileId(m_services);
    if (p.lineId == QLatin1String("Auto-ID"))
        p.lineId = core::firstFreeProfileId(m_lines);
    const QString error = core::profilePairError(p, m_services, m_lines);
    if (!error.isEmpty()) {
        m_context.error(kInputCaption, error);
        return false;
    }
    const QString done = QStringLiteral("[OK] Profile -> SRV ") + p.serviceId + QStringLiteral(" LINE ") + p.lineId
        + QStringLiteral(" mapping count ") + QString::number(p.chosenLineVlans().size());
    return runBatch(core::profilePairBatch(p), QStringLiteral("Wait/Czekaj.. [1. SrvProf] Add Profile / Dodaje Profil"),
                    [this, p, done](const Verdict &verdict) {
                        if (!report(verdict, done))
                            return;
                        // Stored as a template only once the OLT lists both.
                        m_templatePending = true;
                        m_pendingPair = p;
                        readSoon(&OltConfigController::readProfiles, done);
                    });
}

void OltConfigController::storePendingTemplate()
{
    m_templatePending = false;
    const core::ProfilePair &p = m_pendingPair;
    if (!core::hasProfileId(m_services, p.serviceId) || !core::hasProfileId(m_lines, p.lineId)) {
        setStatus(QStringLiteral("[X] Nowe profile nie sa na liscie OLT / The OLT does not list the new profiles ")
                      + p.serviceId + u'/' + p.lineId,
                  StatusKind::Failed);
        return;
    }
    core::TemplateValues values;
    values.name = p.serviceName;
    values.lineProfile = p.lineId;
    values.serviceProfile = p.serviceId;
    for (int k = 0; k < core::kTemplateRows; ++k) {
        core::TemplateRow &row = values.rows[size_t(k)];
        row.gemPort = QString::number(p.gemId);
        const QString &vlan = p.lineVlans[size_t(k)];
        if (vlan.isEmpty() || vlan == core::kNoVlanChoice)
            continue;
        row.enabled = true;
        row.vlan = vlan;
        row.userVlan = QString::number(p.serviceVlans[size_t(k)].userVlan);
    }
    m_templates.cancelEdit();
    m_templates.submit(values);
    Q_EMIT profilePairCreated();
}

bool OltConfigController::deleteServiceProfile(const QString &id)
{
    return deleteProfile(id, true);
}

bool OltConfigController::deleteLineProfile(const QString &id)
{
    return deleteProfile(id, false);
}

bool OltConfigController::deleteProfile(const QString &id, bool service)
{
    if (id.isEmpty() || !mayChange(connectFirst()))
        return false;
    if (!m_context.askYes(QStringLiteral("- Profile !?"), QStringLiteral("Delete Profile / Usnunac ") + id + QStringLiteral(" ?")))
        return false;
    const QString done = service ? QStringLiteral("[OK] SRVprof ") + id + QStringLiteral(" Delete / Usunieto!")
                                 : QStringLiteral("[OK] LineProf ") + id + QStringLiteral(" Delete / Usunieto!");
    const QString busy = service ? QStringLiteral("Wait/Czekaj .. SrvProfile Delete / Usuwam!")
                                 : QStringLiteral("Wait/Czekaj .. LineProfile Delete / Usuwam!");
    return runBatch(service ? core::serviceProfileDeleteBatch(id) : core::lineProfileDeleteBatch(id), busy,
                    [this, id, service, done](const Verdict &verdict) {
                        if (!report(verdict, done))
                            return;
                        QList<core::ProfileRow> &rows = service ? m_services : m_lines;
                        rows.removeIf([&](const core::ProfileRow &r) { return r.id == id; });
                        Q_EMIT profilesChanged(core::firstFreeProfileId(m_services), core::firstFreeProfileId(m_lines));
                    });
}

// ---------------------------------------------------------------- boards and the OLT

bool OltConfigController::resetSlot(const QString &slot)
{
    if (slot.isEmpty() || !mayChange(kMustConnect))
        return false;
    const QString s = slotPath(slot);
    if (!m_context.askYes(QStringLiteral("- Reset slot?"), QStringLiteral("Reset slot: ") + s + QStringLiteral(" ?")))
        return false;
    const QString done = QStringLiteral("[OK] Reset slot: ") + s;
    return runBatch(core::boardResetBatch(slot), QStringLiteral("Wait/Czekaj .. Reset slot: ") + s,
                    [this, done](const Verdict &verdict) { report(verdict, done); });
}

bool OltConfigController::deleteSlot(const QString &slot)
{
    if (slot.isEmpty() || !mayChange(kMustConnect))
        return false;
    const QString s = slotPath(slot);
    if (!m_context.askYes(QStringLiteral("- Delete slot?"), QStringLiteral("Delete slot: ") + s + QStringLiteral(" ?")))
        return false;
    const QString done = QStringLiteral("[OK] Delete/Usunieto slot: ") + s;
    return runBatch(core::boardDeleteBatch(slot), QStringLiteral("Wait/Czekaj .. Delete/Usuwam slot: ") + s,
                    [this, done](const Verdict &verdict) { report(verdict, done); });
}

bool OltConfigController::confirmNewSlots()
{
    if (!mayChange(kMustConnect))
        return false;
    const QString done = QStringLiteral("[OK] OLT add new slot / OLT dodal nowe sloty");
    return runBatch(core::boardConfirmBatch(),
                    QStringLiteral("Wait/Czekaj .. OLT confirm news slots / OLT akceptuje nowe sloty"),
                    [this, done](const Verdict &verdict) { report(verdict, done); });
}

bool OltConfigController::setAutofindFec(const QString &slot, bool enable)
{
    if (slot.isEmpty() || !mayChange(kMustConnect))
        return false;
    const QString s = slotPath(slot);
    const int row = boardRowOf(s);
    const int ports = row >= 0 ? core::gponPortCount(m_boards.at(row).name) : 0;
    if (ports <= 0) {
        m_context.error(kInputCaption, QStringLiteral("W slocie ") + s
                                           + QStringLiteral(" nie ma plyty GPON / Slot ") + s
                                           + QStringLiteral(" holds no GPON board"));
        return false;
    }
    const QString busy = QStringLiteral("Wait/Czekaj .. | SLOT -> ") + s
        + (enable ? QStringLiteral(" | AUTOFIND^FEC FUNCTION Activation/Aktywacja")
                  : QStringLiteral(" | AUTOFIND^FEC FUNCTION Deactivation/Dezaktywacja"));
    const QString done = QStringLiteral("[OK] AUTOFIND&FEC FOR all ports at SLOT -> ") + s
        + (enable ? QStringLiteral(" | ACTIVATED / AKTYWOWANO :-)") : QStringLiteral(" | DISABLE / DEAKTYWOWANO :-)"));
    return runBatch(core::autofindFecBatch(slot, ports, enable), busy,
                    [this, done](const Verdict &verdict) { report(verdict, done); });
}

bool OltConfigController::saveConfiguration()
{
    if (!mayChange(connectFirst()))
        return false;
    const QString done = QStringLiteral("[OK] OLT Save Data / OLT zapisal konfiguracje");
    return runBatch(core::saveConfigurationBatch(),
                    QStringLiteral("Wait/Czekaj .. OLT Saving Data / OLT zapsiuje konfiguracje"),
                    [this, done](const Verdict &verdict) { report(verdict, done); });
}

bool OltConfigController::rebootOlt()
{
    if (!mayChange(kMustConnect))
        return false;
    if (!m_context.askYes(QStringLiteral("- OLT REBOOT"), QStringLiteral("Reboot OLT?")))
        return false;
    return runBatch(core::rebootBatch(), QStringLiteral("Wait/Czekaj .. Restart OLT"), [this](const Verdict &verdict) {
        if (!verdict.ok) {
            report(verdict, QString());
            return;
        }
        setStatus(QStringLiteral("Wait/Czekaj .. Close/Zamykam Tervix.."), StatusKind::Busy);
        if (m_hooks.oltRebooting)
            m_hooks.oltRebooting();
    });
}

bool OltConfigController::setTime(const QString &typed)
{
    if (!mayChange(connectFirst()))
        return false;
    const auto when = core::parseOltTimeInput(typed);
    if (!when) {
        m_context.error(kInputCaption, QStringLiteral("Czas wpisz jako GG:MM:SS RRRR-MM-DD / Type the time as HH:MM:SS YYYY-MM-DD"));
        return false;
    }
    const QString text = typed.trimmed();
    const qint64 wanted = when->toSecsSinceEpoch();
    return runBatch(core::setTimeBatch(*when),
                    QStringLiteral("Wait/Czekaj.. Change DateTime OLT / Zmiana Daty i godziny OLT"),
                    [this, text, wanted](const Verdict &verdict) {
                        if (!verdict.ok) {
                            report(verdict, QString());
                            return;
                        }
                        // The clock counts as set once the OLT shows it.
                        m_clockPending = true;
                        m_clockWanted = wanted;
                        m_clockSentAt = monotonicMs();
                        m_clockText = text;
                        readSoon(&OltConfigController::readInfo, QString());
                    });
}

bool OltConfigController::setAutosave(bool daily, const QString &time)
{
    if (!mayChange(connectFirst()))
        return false;
    if (daily && !core::isAutosaveTime(time)) {
        m_context.error(kInputCaption, QStringLiteral("Godzina jako gg:mm:ss / Type the time as hh:mm:ss"));
        return false;
    }
    const QString done = QStringLiteral("[OK] Autosave / Autozapis");
    return runBatch(core::autosaveBatch(daily, time),
                    QStringLiteral("Wait/Czekaj.. Change option Autosave/ Opcja Autozapisu ustawien OLT"),
                    [this, done](const Verdict &verdict) {
                        if (report(verdict, done))
                            readSoon(&OltConfigController::readInfo, done);
                    });
}

} // namespace tervix::oltconfig
