#pragma once

#include "automation/automation_server_controller.h"
#include "automation/local_socket_transport.h"
#include "automation/sibling_link_controller.h"

#include <QObject>

namespace tervix::app {
class MainWindow;
}

namespace tervix::automation {

// Where the link to the subscriber-management program meets the main
// window: the "kvx" button, the working session's readiness, the waiting
// ONTs, the templates and the add form's proposals; and the command server,
// started by the program's greeting on that link. The main window builds it
// once; the application and the tests set its port and socket folder.
class AutomationWiring : public QObject
{
    Q_OBJECT
public:
    explicit AutomationWiring(app::MainWindow &window, QObject *parent = nullptr);

    SiblingLinkController &link() { return m_link; }
    AutomationServerController &server() { return m_server; }
    LocalSocketTransport &transport() { return m_transport; }
    void setSocketFolder(const QString &folder) { m_transport.setFolder(folder); }

private:
    void prepareAdd(const core::AddRequest &request);
    void onOntIdProposed();
    void wireServer();
    // Automation's changes of the list are written now rather than minutes later.
    void savePendingChanges();

    app::MainWindow &m_window;
    SiblingLinkController m_link;
    LocalSocketTransport m_transport;
    AutomationServerController m_server;
    // The add is being pressed for the sibling: a duplicate refusal is its.
    bool m_pressingForSibling = false;
};

} // namespace tervix::automation
