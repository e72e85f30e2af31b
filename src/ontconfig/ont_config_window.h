#pragma once

#include "core/ont_config_template.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tervix::ontconfig {

class OntConfigController;

// "Tervix Config / Konfiguracja": shows the ONT, the settings and the log of
// an OntConfigController and forwards the operator's buttons to it. The
// fields are handed to the controller when a button is pressed.
class OntConfigWindow : public QWidget
{
    Q_OBJECT
public:
    explicit OntConfigWindow(OntConfigController &controller, QWidget *parent = nullptr);

    // The controller's ONT, settings and values into the fields.
    void showController();
    // The fields into the controller.
    void applyFields();

    QLineEdit *ponType = nullptr;
    QLineEdit *frame = nullptr;
    QLineEdit *slot = nullptr;
    QLineEdit *port = nullptr;
    QLineEdit *ontId = nullptr;
    QLineEdit *name = nullptr;
    QComboBox *templateChooser = nullptr;
    QLineEdit *internetVlan = nullptr;
    QCheckBox *internetDhcp = nullptr;
    QLineEdit *wanAddress = nullptr;
    QLineEdit *wanMask = nullptr;
    QLineEdit *wanGateway = nullptr;
    QLineEdit *dns1 = nullptr;
    QLineEdit *dns2 = nullptr;
    std::array<QCheckBox *, core::OntConfigValues::BindingCount> internetBindings{};
    QLineEdit *iptvVlan = nullptr;
    QCheckBox *igmp = nullptr;
    std::array<QCheckBox *, core::OntConfigValues::BindingCount> iptvBindings{};
    QLineEdit *lanAddress = nullptr;
    QLineEdit *dhcpStart = nullptr;
    QLineEdit *dhcpEnd = nullptr;
    QLineEdit *ssid24 = nullptr;
    QLineEdit *ssid5 = nullptr;
    QLineEdit *wifi24Password = nullptr;
    QLineEdit *wifi5Password = nullptr;
    QLineEdit *ftpAddress = nullptr;
    QLineEdit *ftpUser = nullptr;
    QLineEdit *ftpPassword = nullptr;
    QLineEdit *ftpFolder = nullptr;
    QPushButton *cancelButton = nullptr;  // "Cancel/Anuluj"
    QPushButton *startButton = nullptr;   // "Go change! Dokonaj zmiany!"
    QPushButton *loadButton = nullptr;    // "Change!/Wgraj!"
    QPushButton *factoryResetButton = nullptr;
    QGroupBox *logPanel = nullptr;
    QPlainTextEdit *logMemo = nullptr;

    static inline const QColor kMarkColour{255, 191, 191};

private:
    void showState();
    // "Change!/Wgraj!", or the seconds left while the cycle counts down.
    void showLoadCaption(int seconds);
    static void mark(QLineEdit *field, bool marked);

    OntConfigController &m_controller;
};

} // namespace tervix::ontconfig
