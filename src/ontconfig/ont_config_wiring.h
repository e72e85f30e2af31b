#pragma once

#include <QObject>
#include <QString>

class QPushButton;

namespace tervix::app {
class MainWindow;
}

namespace tervix::ontconfig {

class OntConfigController;
class OntConfigWindow;
class TemplateDownloadController;

// The ONT configuration generator inside the main window: its controller and
// window, the template fetch at start, the per-OLT settings after login, and
// the entry points (the list's menu item and "Conf!" beside the add form).
class OntConfigWiring : public QObject
{
    Q_OBJECT
public:
    OntConfigWiring(app::MainWindow &main, const QString &appDir);
    ~OntConfigWiring() override;

    OntConfigController &controller() { return *m_controller; }
    OntConfigWindow &window() { return *m_window; }
    TemplateDownloadController &downloads() { return *m_downloads; }
    QPushButton *confButton = nullptr; // "Conf!"

    // "Configure/Konfiguruj ONT Wan/Wifi/LAN.." on a list row.
    void openFromList(int row);
    // "Conf!": the ONT loaded into the add form for editing.
    void openFromForm();

private:
    app::MainWindow &m_main;
    OntConfigController *m_controller;
    OntConfigWindow *m_window;
    TemplateDownloadController *m_downloads;
};

} // namespace tervix::ontconfig
