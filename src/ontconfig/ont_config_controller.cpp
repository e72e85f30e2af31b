#include "ontconfig/ont_config_controller.h"

#include "core/timing.h"
#include "provisioning/controller_context.h"
#include "session/main_steps.h"
#include "session/olt_session.h"
#include "session/step_engine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSaveFile>

namespace tervix::ontconfig {

namespace MainStep = session::MainStep;

namespace {

const QString kWait = QStringLiteral("Wait/Czekaj..");
const QString kCaption = QStringLiteral("Tervix Config / Konfiguracja");

bool writeAtomically(const QString &path, const QByteArray &bytes, bool ownerOnly, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    // The temporary file gets the permissions before a byte is in it, so the
    // clear-text password is never readable by others, not even for a moment.
    if (ownerOnly)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        *error = f.errorString();
        return false;
    }
    if (ownerOnly)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

OntConfigController::OntConfigController(provisioning::ControllerContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    m_tick.setInterval(timing::scaled(kSecondMs));
    connect(&m_tick, &QTimer::timeout, this, &OntConfigController::onTick);

    session::StepEngine &engine = context.engine();
    engine.registerBranch(MainStep::kOntConfigAnswers, [this](int) {
        if (m_awaiting)
            judge(m_batch, m_context.session().buffer());
        return session::StepEngine::Outcome::Done;
    });
    // Another request took the slot: the answers are judged from what had come by then.
    connect(&engine, &session::StepEngine::stepReplaced, this, [this](int code, const QString &text) {
        if (code == MainStep::kOntConfigAnswers && m_awaiting)
            judgeLater(m_batch, text);
    });
    session::OltSession &session = context.session();
    connect(&session.connection(), &session::OltConnection::disconnected, this, [this] {
        if (busy() && m_phase != Phase::WaitingReset && m_phase != Phase::WaitingLoad)
            judgeLater(m_batch, m_context.session().buffer());
    });
    // The pacer fell idle before the end of a batch of ours: its queue was dropped.
    connect(&session.pacer(), &session::CommandPacer::idle, this, [this] {
        const bool typing = m_phase == Phase::Restoring || m_phase == Phase::Resetting || m_phase == Phase::Loading
            || m_phase == Phase::RestoreOnly;
        if (typing && !m_awaiting)
            judgeLater(m_batch, m_context.session().buffer());
    });
}

// ---------------------------------------------------------------- settings

QString OntConfigController::settingsPath() const
{
    return QDir(m_dataDir).filePath(core::ontConfigSettingsFileName(m_oltKey));
}

void OntConfigController::loadSettings(const QString &dataDir, const QString &oltKey)
{
    m_dataDir = dataDir;
    m_oltKey = oltKey;
    QFile f(settingsPath());
    if (!f.open(QIODevice::ReadOnly))
        return;
    m_settings = core::decodeOntConfigSettings(f.readAll(), m_settings);
    m_values.internetVlan = m_settings.internetVlan;
    m_values.iptvVlan = m_settings.iptvVlan;
    Q_EMIT stateChanged();
}

bool OntConfigController::saveSettings()
{
    if (m_oltKey.isEmpty() || m_dataDir.isEmpty())
        return false;
    m_settings.internetVlan = m_values.internetVlan;
    m_settings.iptvVlan = m_values.iptvVlan;
    QString error;
    if (!writeAtomically(settingsPath(), core::encodeOntConfigSettings(m_settings), true, &error)) {
        addLog(QStringLiteral("ERR! [") + stamp() + QStringLiteral("] ") + settingsPath() + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- paths and log

QString OntConfigController::folderPath() const
{
    QString folder = m_settings.ftpFolder;
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += QDir::separator();
    return folder;
}

QString OntConfigController::outputPath() const
{
    return QDir(folderPath()).filePath(
        core::ontConfigFileName(m_place.frame, m_place.slot, m_place.port, m_place.ontId));
}

QString OntConfigController::templatePath(int templateNumber) const
{
    return QDir(m_dataDir).filePath(core::ontConfigTemplateFileName(templateNumber));
}

QString OntConfigController::stamp() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("hh:mm dd.MM"));
}

void OntConfigController::addLog(const QString &line)
{
    m_log << line;
    Q_EMIT logChanged();
}

void OntConfigController::noteTemplateFetch(const QString &fileName, bool ok, const QString &why)
{
    if (ok)
        return;
    addLog(QStringLiteral("ERR! [") + stamp() + QStringLiteral("] ") + fileName
           + QStringLiteral(": nie pobrano / not fetched (") + why + QStringLiteral("), zostaje poprzednia kopia / the previous copy stays"));
}

void OntConfigController::removeLastLog()
{
    if (!m_log.isEmpty())
        m_log.removeLast();
    Q_EMIT logChanged();
}

void OntConfigController::setPhase(Phase p)
{
    m_phase = p;
    Q_EMIT stateChanged();
}

// ---------------------------------------------------------------- entry points

bool OntConfigController::openFor(const core::OntConfigTarget &place)
{
    if (counting() || busy())
        return false;
    m_place = place;
    cancel();
    return true;
}

void OntConfigController::cancel()
{
    m_tick.stop();
    m_countdown = 0;
    // A batch already typed is still judged, but nothing follows it.
    ++m_batch;
    m_awaiting = false;
    m_log.clear();
    Q_EMIT logChanged();
    Q_EMIT countdownChanged(0);
    setPhase(Phase::Idle);
}

bool OntConfigController::checkBeforeOlt(QByteArray *document)
{
    if (!core::isOntConfigTarget(m_place)) {
        m_context.error(kCaption, QStringLiteral("Rama, karta, port i ID musza byc liczbami.\n"
                                                 "Frame, slot, port and ID must be numbers."));
        return false;
    }
    QStringList problems = core::ftpSettingsProblems(m_settings);
    problems << core::ontConfigProblems(m_values);
    if (!problems.isEmpty()) {
        m_context.error(kCaption, QStringLiteral("Popraw / Correct:\n") + problems.join(u'\n'));
        return false;
    }
    const QFileInfo folder(folderPath());
    if (!folder.isDir()) {
        Q_EMIT folderMissing();
        return false;
    }
    QFile templ(templatePath(m_values.templateNumber));
    if (!templ.open(QIODevice::ReadOnly)) {
        addLog(QStringLiteral("ERR! [") + stamp()
               + QStringLiteral("] Brak szablonu / The template is missing: ") + templ.fileName()
               + QStringLiteral(" (pobierany z / fetched from the template site at start)"));
        return false;
    }
    const core::OntConfigDocument doc = core::generateOntConfig(templ.readAll(), m_values);
    if (doc.bytes.isEmpty()) {
        addLog(QStringLiteral("ERR! [") + stamp() + QStringLiteral("] ") + doc.error);
        return false;
    }
    // The file name is built from checked numbers; this keeps it so.
    const QString out = QFileInfo(outputPath()).absolutePath();
    if (QDir(out).canonicalPath() != QDir(folder.absoluteFilePath()).canonicalPath()) {
        addLog(QStringLiteral("ERR! [") + stamp() + QStringLiteral("] ") + outputPath());
        return false;
    }
    *document = doc.bytes;
    return true;
}

bool OntConfigController::start()
{
    if (busy() || counting() || (m_ontInfoBusy && m_ontInfoBusy()))
        return false;
    if (!m_context.isReady()) {
        m_context.notConnectedError();
        return false;
    }
    m_log.clear();
    Q_EMIT logChanged();
    QByteArray document;
    if (!checkBeforeOlt(&document)) {
        Q_EMIT cycleFinished(false);
        return false;
    }
    m_countdown = kCountdownSeconds;
    m_tick.start();
    Q_EMIT countdownChanged(m_countdown);
    m_context.keepAlive();
    addLog(QStringLiteral("[") + stamp() + QStringLiteral("] Start ONT reset to factory"));
    addLog(kWait);
    runBatch(core::factoryRestoreBatch(m_place), Phase::Restoring);
    return true;
}

bool OntConfigController::factoryRestoreOnly()
{
    if (busy() || counting() || (m_ontInfoBusy && m_ontInfoBusy()))
        return false;
    if (!m_context.isReady()) {
        m_context.notConnectedError();
        return false;
    }
    if (!core::isOntConfigTarget(m_place)) {
        m_context.error(kCaption, QStringLiteral("Rama, karta, port i ID musza byc liczbami.\n"
                                                 "Frame, slot, port and ID must be numbers."));
        return false;
    }
    m_log.clear();
    m_context.keepAlive();
    addLog(QStringLiteral("[") + stamp() + QStringLiteral("] Start ONT reset to factory"));
    runBatch(core::factoryRestoreBatch(m_place), Phase::RestoreOnly);
    return true;
}

void OntConfigController::onTick()
{
    --m_countdown;
    Q_EMIT countdownChanged(m_countdown);
    if (m_countdown == kResetAt && m_phase == Phase::WaitingReset) {
        removeLastLog();
        addLog(QStringLiteral("[") + stamp() + QStringLiteral("] Reboot ONT.."));
        m_context.keepAlive();
        runBatch(core::ontResetBatch(m_place), Phase::Resetting);
    }
    if (m_countdown <= 0) {
        m_tick.stop();
        if (m_phase == Phase::WaitingLoad)
            load();
    }
}

bool OntConfigController::load()
{
    if (counting() || (m_ontInfoBusy && m_ontInfoBusy()))
        return false;
    if (m_phase != Phase::WaitingLoad && m_phase != Phase::Loaded)
        return false;
    if (!m_context.isReady()) {
        stopCycle(QStringLiteral("brak polaczenia z OLT / no connection to the OLT"));
        return false;
    }
    if (m_log.value(m_log.size() - 1) == kWait)
        removeLastLog();
    QByteArray document;
    if (!checkBeforeOlt(&document)) {
        stopCycle(QStringLiteral("nic nie wyslano do OLT / nothing was sent to the OLT"));
        return false;
    }
    QString error;
    if (!writeAtomically(outputPath(), document, false, &error)) {
        addLog(QStringLiteral("ERR! [") + stamp() + QStringLiteral("] ") + outputPath() + QStringLiteral(": ") + error);
        stopCycle(QStringLiteral("nic nie wyslano do OLT / nothing was sent to the OLT"));
        return false;
    }
    addLog(QStringLiteral("[") + stamp() + QStringLiteral("] config -> ") + outputPath());
    saveSettings();
    m_context.keepAlive();
    addLog(QStringLiteral("[") + stamp() + QStringLiteral("] Czekaj/Wait.. ont geting conf.."));
    runBatch(core::ontLoadBatch(m_place, QFileInfo(outputPath()).fileName(), m_settings), Phase::Loading);
    return true;
}

void OntConfigController::stopCycle(const QString &why)
{
    m_tick.stop();
    addLog(QStringLiteral("[") + stamp() + QStringLiteral("] STOP: ") + why);
    setPhase(Phase::Idle);
    Q_EMIT cycleFinished(false);
}

// ---------------------------------------------------------------- batches

void OntConfigController::runBatch(const core::CommandBatch &batch, Phase phase)
{
    setPhase(phase);
    m_awaiting = false;
    const quint64 id = ++m_batch;
    m_typed = core::linesOf(batch);
    // Lines that went nowhere are judged on nothing: every one unanswered.
    m_context.sendForJudging(
        this, batch, MainStep::kOntConfigAnswers, [this, id] { return id == m_batch; },
        [this, id] { judge(id, QString()); }, [this] { m_awaiting = true; });
}

void OntConfigController::judgeLater(quint64 batch, const QString &output)
{
    QMetaObject::invokeMethod(this, [this, batch, output] { judge(batch, output); }, Qt::QueuedConnection);
}

void OntConfigController::judge(quint64 batch, const QString &output)
{
    if (batch != m_batch)
        return;
    m_awaiting = false;
    ++m_batch; // judged once
    const QString refusal = core::ontConfigBatchRefusal(core::checkBatchAnswers(m_typed, output));
    switch (m_phase) {
    case Phase::Restoring: afterRestore(refusal); break;
    case Phase::Resetting: afterReset(refusal); break;
    case Phase::Loading: afterLoad(refusal); break;
    case Phase::RestoreOnly:
        if (refusal.isEmpty()) {
            addLog(QStringLiteral("[") + stamp() + QStringLiteral("] [OK] ONT reset to factory"));
        } else {
            addLog(QStringLiteral("[") + stamp() + QStringLiteral("] ERR! ") + refusal);
            m_context.error(kCaption, QStringLiteral("OLT odmowil / The OLT refused:\n") + refusal);
        }
        setPhase(Phase::Idle);
        Q_EMIT factoryRestoreFinished(refusal.isEmpty());
        break;
    default: break;
    }
}

void OntConfigController::afterRestore(const QString &refusal)
{
    if (!refusal.isEmpty()) {
        m_context.error(kCaption, QStringLiteral("OLT odmowil / The OLT refused:\n") + refusal);
        stopCycle(refusal);
        return;
    }
    setPhase(Phase::WaitingReset);
}

void OntConfigController::afterReset(const QString &refusal)
{
    if (!refusal.isEmpty()) {
        m_context.error(kCaption, QStringLiteral("OLT odmowil / The OLT refused:\n") + refusal);
        stopCycle(refusal);
        return;
    }
    addLog(QStringLiteral("[") + stamp() + QStringLiteral("] Whait for default.."));
    addLog(kWait);
    setPhase(Phase::WaitingLoad);
    // The countdown may have run out while the OLT answered.
    if (!counting())
        load();
}

void OntConfigController::afterLoad(const QString &refusal)
{
    if (!refusal.isEmpty()) {
        m_context.error(kCaption, QStringLiteral("OLT nie wgral konfiguracji / The OLT did not load the "
                                                 "configuration:\n")
                                      + refusal);
        stopCycle(refusal);
        return;
    }
    addLog(QStringLiteral("[") + stamp() + QStringLiteral("][OK] Sukces! ONT change conf! After/Za 60-120 sek ONT online!"));
    setPhase(Phase::Loaded);
    Q_EMIT cycleFinished(true);
}

} // namespace tervix::ontconfig
