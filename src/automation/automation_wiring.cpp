#include "automation/automation_wiring.h"

#include "app/main_window.h"
#include "provisioning/add_ont_form.h"
#include "provisioning/provisioning_wiring.h"
#include "registry/templates_controller.h"

#include <QPushButton>

namespace tervix::automation {

AutomationWiring::AutomationWiring(app::MainWindow &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_link(&window.trace())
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
    connect(&prov.unauthorised(), &provisioning::UnauthorisedController::rowsReplaced, &m_link,
            [this] { m_link.sendWaitingOnts(); });
    connect(&prov.proposals(), &provisioning::ProposalController::ontIdProposed, this,
            &AutomationWiring::onOntIdProposed);
    connect(&prov.adding(), &provisioning::AddOntController::duplicateRefused, this, [this] {
        if (m_pressingForSibling)
            m_link.onDuplicateRefused();
    });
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
