#include "automation/automation_wiring.h"

#include "app/main_window.h"
#include "core/signal_history.h"
#include "registry/ont_list.h"
#include "signal/signal_history_store.h"
#include "provisioning/add_ont_form.h"
#include "provisioning/provisioning_wiring.h"
#include "registry/templates_controller.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace tervix::automation {

AutomationWiring::AutomationWiring(app::MainWindow &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_link(&window.trace())
    , m_transport(LocalSocketTransport::defaultFolder())
    , m_server(window.ontList(), m_transport, &window.trace())
{
    app::OltLoginController &login = window.login();
    provisioning::ProvisioningWiring &prov = window.provisioning();
    SiblingLinkController::Hooks &h = m_link.hooks();
    h.sessionReady = [&login] { return login.sessionReady(); };
    h.host = [&login] { return login.credentials().address; };
    h.waitingOnts = [&prov] {
        QList<core::WaitingOntEntry> out;
        for (const auto &row : prov.unauthorised().rows()) {
            if (!row.added)
                out << core::WaitingOntEntry{row.ont.ponType, row.ont.serialOrMac, row.ont.port};
        }
        return out;
    };
    h.templateMessages = [&window](const QString &host) { return window.templates().siblingNamesMessages(host); };
    h.refreshWaiting = [&prov] { prov.unauthorised().refreshUnauthorised(); };
    h.isWaiting = [&prov](const QString &serialOrMac, const QString &port) {
        return prov.unauthorised().isWaitingUnauthorised(serialOrMac + port);
    };
    h.prepareAdd = [this](const core::AddRequest &request) { prepareAdd(request); };

    connect(window.siblingButton, &QPushButton::clicked, &m_link, &SiblingLinkController::connectOrReconnect);
    connect(&login, &app::OltLoginController::workingSessionReady, &m_link,
            &SiblingLinkController::onWorkingSessionReady);
    // A login on the main line begins a new session: the link goes, and the
    // timed attempts bring it back once that session is ready.
    connect(&login, &app::OltLoginController::typedCommandsCleared, &m_link,
            &SiblingLinkController::closeForNewSession);
    connect(&prov.unauthorised(), &provisioning::UnauthorisedController::rowsReplaced, &m_link,
            [this] { m_link.sendWaitingOnts(); });
    connect(&prov.proposals(), &provisioning::ProposalController::ontIdProposed, this,
            &AutomationWiring::onOntIdProposed);
    connect(&prov.adding(), &provisioning::AddOntController::duplicateRefused, this, [this] {
        if (m_pressingForSibling)
            m_link.onDuplicateRefused();
    });
    wireServer();
}

void AutomationWiring::wireServer()
{
    app::OltLoginController &login = m_window.login();
    AutomationServerController::Hooks &h = m_server.hooks();
    h.credentials = [&login] { return login.credentials(); };
    h.history = [&login, this](const core::RequestedOnt &ont) {
        const signal::SignalHistoryStore store(login.appDir());
        const QString path = store.historyPath(m_window.ontList().oltKey(),
                                               ont.frame + u'.' + ont.slot + u'.' + ont.port + u'.' + ont.ontId);
        QFile f(path);
        if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    };
    h.ftpSettings = [&login, this] {
        QFile f(QDir(login.appDir()).filePath(core::ontConfigSettingsFileName(m_window.ontList().oltKey())));
        if (!f.open(QIODevice::ReadOnly))
            return core::OntConfigSettings{};
        return core::decodeOntConfigSettings(f.readAll());
    };

    connect(&m_link, &SiblingLinkController::greeted, &m_server, [this] { m_server.start(); });
    connect(&login, &app::OltLoginController::workingSessionReady, &m_server,
            [this] { m_server.oltChanged(); });
    // The list is emptied before another OLT's list is loaded (and before an
    // import replaces it): what automation changed is written first.
    connect(&m_window.ontList(), &registry::OntList::aboutToBeReset, this, [this] { savePendingChanges(); });
    connect(&m_window, &app::MainWindow::closeAccepted, this, [this] {
        savePendingChanges();
        m_server.stop();
    });
}

void AutomationWiring::savePendingChanges()
{
    registry::OntList &list = m_window.ontList();
    if (list.deferredSaveTimer().isActive())
        list.save();
}

void AutomationWiring::prepareAdd(const core::AddRequest &request)
{
    provisioning::ProvisioningWiring &prov = m_window.provisioning();
    prov.unauthorised().takeFromUnauthorised(request.serialOrMac, request.port, request.ponType, request.name);
    // A position beyond the list chooses nothing and leaves the form as it is.
    m_window.templates().applyAtSiblingPosition(request.templatePosition, m_window.addForm());
}

void AutomationWiring::onOntIdProposed()
{
    const core::AddOntValues values = m_window.addForm().values();
    if (!m_link.onOntIdProposed(values.id, values.mac))
        return;
    provisioning::AddOntController &adding = m_window.provisioning().adding();
    adding.setSiblingRequest(true);
    m_pressingForSibling = true;
    adding.addOrSave();
    m_pressingForSibling = false;
}

} // namespace tervix::automation
