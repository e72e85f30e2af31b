#pragma once

#include "oltconfig/olt_config_controller.h"

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace tervix::oltconfig {

// "ALL OLT Configuration / Pelna Konfiguracja OLT": boards, VLANs and uplinks,
// DBA and ONT profiles, time and autosave. It shows what the controller read
// and forwards the operator's actions; the controller decides and talks to
// the OLT. Made once at start, shown and hidden.
class OltConfigWindow : public QWidget
{
    Q_OBJECT
public:
    explicit OltConfigWindow(OltConfigController &controller, QWidget *parent = nullptr);

    // The status line's colours.
    static QColor statusColour(OltConfigController::StatusKind kind);

    QLabel *statusPanel = nullptr;
    QGroupBox *boardGroup = nullptr;
    QGroupBox *vlanGroup = nullptr;
    QGroupBox *dbaGroup = nullptr;
    QGroupBox *profileGroup = nullptr;
    QGroupBox *oltGroup = nullptr;

    // Boards.
    QPushButton *refreshBoardsButton = nullptr; // "Refersh Board"
    QTreeWidget *boardList = nullptr;           // "", "ID", "Name", "Status", "vlans"
    QAction *resetSlotAction = nullptr;
    QAction *deleteSlotAction = nullptr;
    QAction *confirmSlotsAction = nullptr;
    QAction *enableAutofindAction = nullptr;
    QAction *disableAutofindAction = nullptr;
    QAction *saveConfigAction = nullptr;
    QAction *rebootAction = nullptr;

    // VLANs.
    QSpinBox *vlanIdBox = nullptr;
    QComboBox *vlanTypeBox = nullptr;
    QLineEdit *vlanDescriptionEdit = nullptr;
    QPushButton *addVlanButton = nullptr; // "+"
    QComboBox *uplinkBox = nullptr;       // "- ?? -", then "0/S"
    QSpinBox *uplinkPortBox = nullptr;
    QCheckBox *vlanAddressCheck = nullptr;
    QLineEdit *vlanAddressEdit = nullptr;
    QCheckBox *multicastCheck = nullptr;
    QCheckBox *igmpDefaultUplinkCheck = nullptr;
    QCheckBox *igmpUplinkCheck = nullptr;
    QCheckBox *igmpMatchCheck = nullptr;
    QComboBox *igmpMatchBox = nullptr;
    QCheckBox *igmpModeCheck = nullptr;
    QComboBox *igmpModeBox = nullptr;
    QCheckBox *igmpVersionCheck = nullptr;
    QComboBox *igmpVersionBox = nullptr;
    QPushButton *refreshVlansButton = nullptr; // "Refresh VLAN"
    QLabel *vlanCountLabel = nullptr;          // "VLAN: N"
    QTreeWidget *vlanList = nullptr;           // "", "VLAN", "Type", "Bind"
    QAction *deleteVlanAction = nullptr;       // "Undo interface+vlan"
    QAction *undoInterfaceAction = nullptr;    // "Undo interface"
    QAction *undoFromPortAction = nullptr;
    QAction *addToPortAction = nullptr;
    QAction *changeAddressAction = nullptr;
    QAction *changeMulticastUplinkAction = nullptr;

    // The uplink panel: a VLAN added to, or removed from, one uplink port.
    QGroupBox *uplinkPanel = nullptr;
    QSpinBox *panelVlanBox = nullptr;
    QComboBox *panelBoardBox = nullptr;
    QSpinBox *panelPortBox = nullptr;
    QComboBox *panelFunctionBox = nullptr; // "- delete", "+ add"
    QPushButton *panelOkButton = nullptr;  // "OK!"
    QPlainTextEdit *panelVlansView = nullptr;

    // DBA.
    QSpinBox *dbaIdBox = nullptr;
    QComboBox *dbaTypeBox = nullptr;
    QSpinBox *dbaFixBox = nullptr;
    QSpinBox *dbaAssureBox = nullptr;
    QSpinBox *dbaMaxBox = nullptr;
    QLineEdit *dbaNameEdit = nullptr;
    QCheckBox *antiRogueCheck = nullptr;
    QPushButton *addDbaButton = nullptr;
    QPushButton *refreshDbaButton = nullptr; // "Refersh DBA"
    QTreeWidget *dbaList = nullptr;
    QAction *deleteDbaAction = nullptr;

    // Service and line profiles.
    QComboBox *presetBox = nullptr;
    QLineEdit *serviceIdEdit = nullptr;
    QLineEdit *serviceNameEdit = nullptr;
    QCheckBox *ethPortsCheck = nullptr;
    QSpinBox *ethPortsBox = nullptr;
    QCheckBox *potsCheck = nullptr;
    QCheckBox *igmpForwardCheck = nullptr;
    QCheckBox *multicastForwardCheck = nullptr;
    QCheckBox *multicastModeCheck = nullptr;
    QCheckBox *portMulticastVlanCheck = nullptr;
    QSpinBox *portMulticastEthBox = nullptr;
    QComboBox *portMulticastVlanBox = nullptr;
    struct ServiceVlanRow
    {
        QCheckBox *check = nullptr;      // "port vlan eth"
        QSpinBox *ethBox = nullptr;
        QComboBox *vlanBox = nullptr;
        QCheckBox *translateCheck = nullptr; // "translation user-vlan"
        QSpinBox *userVlanBox = nullptr;
    };
    std::array<ServiceVlanRow, 4> serviceVlanRows;
    QLineEdit *lineIdEdit = nullptr;
    QLineEdit *lineNameEdit = nullptr;
    QCheckBox *fecCheck = nullptr;
    QComboBox *fecBox = nullptr;
    QCheckBox *tcontCheck = nullptr;
    QSpinBox *tcontBox = nullptr;
    QComboBox *tcontDbaBox = nullptr;
    QPushButton *bestDbaButton = nullptr; // "%"
    QCheckBox *gemCheck = nullptr;
    QSpinBox *gemBox = nullptr;
    std::array<QComboBox *, 4> lineVlanBoxes{};
    QPushButton *createPairButton = nullptr;      // "+"
    QPushButton *refreshProfilesButton = nullptr; // "Refresh Profile"
    QTreeWidget *serviceList = nullptr;
    QTreeWidget *lineList = nullptr;
    QAction *deleteServiceAction = nullptr;
    QAction *deleteLineAction = nullptr;

    // Time and autosave.
    QPushButton *refreshInfoButton = nullptr; // "Refresh info"
    QCheckBox *dailySaveCheck = nullptr;      // "On Everyday at / Wlacz o godz."
    QLineEdit *dailySaveTimeEdit = nullptr;
    QCheckBox *intervalSaveCheck = nullptr;     // "every 3h", shown only
    QCheckBox *modificationSaveCheck = nullptr; // "when modification 1h", shown only
    QPushButton *autosaveButton = nullptr;      // "<- +"
    QLabel *oltTimeLabel = nullptr;
    QLineEdit *timeEdit = nullptr;
    QPushButton *timeButton = nullptr; // "<- +"

    // The values of the creation controls, as the controller takes them.
    core::VlanCreate vlanCreateValues() const;
    core::DbaAdd dbaAddValues() const;
    core::ProfilePair profilePairValues() const;
    // Applies chooser position `position` (a preset, or a reset).
    void applyPreset(int position);

private:
    QWidget *buildBoards();
    QWidget *buildVlans();
    QWidget *buildUplinkPanel();
    QWidget *buildDba();
    QWidget *buildProfiles();
    QWidget *buildOlt();
    void wire();

    void showBoards();
    void showVlans();
    void showDba(int bestRow);
    void showProfiles(const QString &freeServiceId, const QString &freeLineId);
    void showTimeInfo();
    void showVlanCount();
    void showNoDbaChoice();
    void setBlocked(bool blocked);
    void showPanelVlans();
    void openUplinkPanel(bool add);
    void updateDbaFields();
    QString selectedText(QTreeWidget *list, int column) const;

    OltConfigController &m_controller;
};

} // namespace tervix::oltconfig
