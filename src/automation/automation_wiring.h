#pragma once

#include "automation/sibling_link_controller.h"

#include <QObject>

namespace tervix::app {
class MainWindow;
}

namespace tervix::automation {

// Where the link to the subscriber-management program meets the main
// window: the "kvx" button, the working session's readiness, the waiting
// ONTs, the templates and the add form's proposals. The main window builds
// it once; the application and the tests set its port.
class AutomationWiring : public QObject
{
    Q_OBJECT
public:
    explicit AutomationWiring(app::MainWindow &window, QObject *parent = nullptr);

    SiblingLinkController &link() { return m_link; }

private:
    void prepareAdd(const core::AddRequest &request);
    void onOntIdProposed();

    app::MainWindow &m_window;
    SiblingLinkController m_link;
    // The add is being pressed for the sibling: a duplicate refusal is its.
    bool m_pressingForSibling = false;
};

} // namespace tervix::automation
