#include "oltconfig/olt_config_window.h"

#include "core/profile_presets.h"
#include "core/ui_texts_olt_config.h"
#include "locale/current_texts.h"
#include "locale/text_binder.h"
#include "ui/plain_label.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace tervix::oltconfig {

using StatusKind = OltConfigController::StatusKind;
using locale::bindText;
using locale::TextRole;
using locale::uiText;
namespace key = core::text::olt_config;

namespace {

// A control worded by the table.
template <class Widget>
Widget *bound(int textKey)
{
    auto *w = new Widget;
    bindText(w, textKey);
    return w;
}

QAction *boundAction(QObject *parent, int textKey)
{
    auto *a = new QAction(parent);
    bindText(a, textKey);
    return a;
}

QSpinBox *spin(int min, int max, int value)
{
    auto *s = new QSpinBox;
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QComboBox *combo(const QStringList &items, int current = 0)
{
    auto *c = new QComboBox;
    c->addItems(items);
    c->setCurrentIndex(current);
    return c;
}

// A choice whose items are words of the table, item i worded by key firstKey + i.
QComboBox *wordCombo(int count, int firstKey, int current = 0)
{
    auto *c = combo(QStringList(count, QString()), current);
    for (int i = 0; i < count; ++i)
        bindText(c, firstKey + i, TextRole::Item, i);
    return c;
}

// A choice of words the OLT takes as typed: the operator reads them in his
// language, while the command gets the word itself (the item's data), so a
// language file cannot change what is sent.
QComboBox *keywordCombo(std::initializer_list<std::pair<QLatin1StringView, int>> choices, int current = 0)
{
    auto *c = new QComboBox;
    for (const auto &[keyword, textKey] : choices) {
        c->addItem(QString(), QString(keyword));
        bindText(c, textKey, TextRole::Item, c->count() - 1);
    }
    c->setCurrentIndex(current);
    return c;
}

QString keywordOf(const QComboBox *c)
{
    return c->currentData().toString();
}

// Columns: a literal caption (an abbreviation or nothing), or a key of the table.
struct Column
{
    QString caption;
    int textKey = 0;
};

QTreeWidget *table(const QList<Column> &columns)
{
    auto *t = new QTreeWidget;
    QStringList headers;
    for (const Column &c : columns)
        headers << c.caption;
    t->setHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].textKey)
            bindText(t, columns[i].textKey, TextRole::Column, i);
    }
    t->setRootIsDecorated(false);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    t->header()->setStretchLastSection(true);
    return t;
}

// Fills a VLAN or DBA choice, choosing `current` (0 when it is gone).
void refill(QComboBox *box, const QStringList &items, int current = 0)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : qBound(0, current, int(items.size()) - 1));
}

// Hides the uplink panel when its frame (not a control inside) is clicked.
class FrameClickHider : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            static_cast<QWidget *>(watched)->hide();
        return false;
    }
};

} // namespace

QColor OltConfigWindow::statusColour(StatusKind kind)
{
    switch (kind) {
    case StatusKind::Busy: return QColor(255, 185, 185);
    case StatusKind::Failed: return QColor(255, 120, 120);
    case StatusKind::Ok: break;
    }
    return QColor(204, 255, 204);
}

OltConfigWindow::OltConfigWindow(OltConfigController &controller, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_controller(controller)
{
    bindText(this, key::WindowTitle, TextRole::WindowTitle);
    statusPanel = ui::plainLabel(QStringLiteral("OK :-)"));
    statusPanel->setAutoFillBackground(true);
    statusPanel->setMinimumHeight(26);
    statusPanel->setWordWrap(true);

    auto *left = new QVBoxLayout;
    left->addWidget(buildBoards());
    left->addWidget(buildVlans());
    left->addWidget(buildUplinkPanel());
    auto *right = new QVBoxLayout;
    right->addWidget(buildDba());
    right->addWidget(buildProfiles());
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->addLayout(columns);
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(statusPanel);
    outer->addWidget(scroll, 1);

    wire();
    applyPreset(7);
    const StatusKind kind = m_controller.statusText().isEmpty() ? StatusKind::Ok : m_controller.statusKind();
    QPalette p = statusPanel->palette();
    p.setColor(QPalette::Window, statusColour(kind));
    statusPanel->setPalette(p);
    resize(1400, 900);
}

// ---------------------------------------------------------------- building

QWidget *OltConfigWindow::buildBoards()
{
    boardGroup = bound<QGroupBox>(key::BoardGroup);
    refreshBoardsButton = bound<QPushButton>(key::RefreshBoardsButton);
    boardList = table({{}, {QStringLiteral("ID")}, {{}, key::BoardNameColumn}, {{}, key::BoardStatusColumn}, {{}, key::BoardVlansColumn}});
    boardList->setMinimumHeight(160);

    resetSlotAction = boundAction(this, key::ResetSlotAction);
    deleteSlotAction = boundAction(this, key::DeleteSlotAction);
    confirmSlotsAction = boundAction(this, key::ConfirmSlotsAction);
    enableAutofindAction = boundAction(this, key::EnableAutofindAction);
    disableAutofindAction = boundAction(this, key::DisableAutofindAction);
    saveConfigAction = boundAction(this, key::SaveConfigAction);
    rebootAction = boundAction(this, key::RebootAction);
    connect(boardList, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        QMenu *slots = menu.addMenu(uiText(key::SlotMenu));
        slots->addActions({resetSlotAction, deleteSlotAction, confirmSlotsAction});
        QMenu *autofind = menu.addMenu(uiText(key::AutofindMenu));
        autofind->addActions({enableAutofindAction, disableAutofindAction});
        menu.addAction(saveConfigAction);
        menu.addAction(rebootAction);
        menu.exec(boardList->viewport()->mapToGlobal(pos));
    });

    auto *layout = new QVBoxLayout(boardGroup);
    layout->addWidget(refreshBoardsButton, 0, Qt::AlignLeft);
    layout->addWidget(boardList);
    return boardGroup;
}

QWidget *OltConfigWindow::buildVlans()
{
    vlanGroup = bound<QGroupBox>(key::VlanGroup);
    vlanIdBox = spin(2, 4093, 7);
    vlanTypeBox = keywordCombo({{QLatin1StringView("smart"), key::VlanTypeSmart},
                                {QLatin1StringView("standard"), key::VlanTypeStandard},
                                {QLatin1StringView("mux"), key::VlanTypeMux},
                                {QLatin1StringView("super"), key::VlanTypeSuper}});
    vlanDescriptionEdit = new QLineEdit;
    bindText(vlanDescriptionEdit, key::VlanDescriptionPlaceholder, TextRole::Placeholder);
    addVlanButton = new QPushButton(QStringLiteral("+"));
    uplinkBox = combo({core::kNoUplinkChoice.toString()});
    bindText(uplinkBox, key::UplinkBoardTip, TextRole::ToolTip);
    uplinkPortBox = spin(0, 99, 0);
    bindText(uplinkPortBox, key::UplinkPortTip, TextRole::ToolTip);
    vlanAddressCheck = new QCheckBox;
    vlanAddressEdit = new QLineEdit(QStringLiteral("192.168.55.77"));
    multicastCheck = bound<QCheckBox>(key::MulticastVlanCheck);
    igmpDefaultUplinkCheck = bound<QCheckBox>(key::IgmpDefaultUplinkCheck);
    igmpUplinkCheck = bound<QCheckBox>(key::IgmpUplinkCheck);
    igmpMatchCheck = bound<QCheckBox>(key::IgmpMatchCheck);
    igmpMatchBox = keywordCombo({{QLatin1StringView("enable"), key::EnableChoice}, {QLatin1StringView("disable"), key::DisableChoice}}, 1);
    igmpModeCheck = bound<QCheckBox>(key::IgmpModeCheck);
    igmpModeBox = keywordCombo({{QLatin1StringView("snooping"), key::SnoopingChoice},
                                {QLatin1StringView("proxy"), key::ProxyChoice},
                                {QLatin1StringView("off"), key::OffChoice}});
    igmpVersionCheck = bound<QCheckBox>(key::IgmpVersionCheck);
    igmpVersionBox = combo({QStringLiteral("v2"), QStringLiteral("v3")});
    refreshVlansButton = bound<QPushButton>(key::RefreshVlansButton);
    vlanCountLabel = ui::plainLabel();
    locale::onTextsChanged(vlanCountLabel, [this] { showVlanCount(); });
    vlanList = table({{}, {{}, key::VlanLabel}, {{}, key::VlanTypeColumn}, {{}, key::VlanBindColumn}});
    vlanList->setMinimumHeight(160);

    deleteVlanAction = boundAction(this, key::DeleteVlanAction);
    undoInterfaceAction = boundAction(this, key::UndoInterfaceAction);
    undoFromPortAction = boundAction(this, key::UndoFromPortAction);
    addToPortAction = boundAction(this, key::AddToPortAction);
    // Both show what they would change once the menu opens, in the words of
    // that moment; until then their bare caption.
    changeAddressAction = boundAction(this, key::ChangeAddressAction);
    changeMulticastUplinkAction = boundAction(this, key::ChangeMulticastUplinkAction);
    connect(vlanList, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (!vlanList->currentItem())
            return;
        changeAddressAction->setText(uiText(key::ChangeAddressAction) + vlanAddressEdit->text() + uiText(key::ChangeAddressHint));
        changeMulticastUplinkAction->setText(uiText(key::ChangeMulticastUplinkAction) + QStringLiteral(" > ") + uplinkBox->currentText()
                                             + u'/' + QString::number(uplinkPortBox->value())
                                             + uiText(key::ChangeMulticastUplinkHint));
        QMenu menu(this);
        QMenu *remove = menu.addMenu(uiText(key::DeleteVlanMenu));
        remove->addActions({deleteVlanAction, undoInterfaceAction});
        menu.addActions({undoFromPortAction, addToPortAction, changeAddressAction, changeMulticastUplinkAction});
        menu.exec(vlanList->viewport()->mapToGlobal(pos));
    });

    auto *grid = new QGridLayout;
    int r = 0;
    grid->addWidget(locale::boundLabel(key::VlanLabel), r, 0);
    grid->addWidget(vlanIdBox, r, 1);
    grid->addWidget(vlanTypeBox, r, 2);
    grid->addWidget(vlanDescriptionEdit, r, 3);
    grid->addWidget(addVlanButton, r, 4);
    ++r;
    grid->addWidget(uplinkBox, r, 1);
    grid->addWidget(locale::boundLabel(key::UplinkLabel), r, 2);
    grid->addWidget(uplinkPortBox, r, 3);
    ++r;
    grid->addWidget(vlanAddressCheck, r, 0);
    grid->addWidget(vlanAddressEdit, r, 1);
    grid->addWidget(locale::boundLabel(key::VlanAddressLabel), r, 2);
    ++r;
    grid->addWidget(multicastCheck, r, 0);
    grid->addWidget(igmpDefaultUplinkCheck, r, 1);
    grid->addWidget(igmpUplinkCheck, r, 2);
    ++r;
    grid->addWidget(igmpMatchCheck, r, 0);
    grid->addWidget(igmpMatchBox, r, 1);
    grid->addWidget(igmpModeCheck, r, 2);
    grid->addWidget(igmpModeBox, r, 3);
    ++r;
    grid->addWidget(igmpVersionCheck, r, 0);
    grid->addWidget(igmpVersionBox, r, 1);
    ++r;
    grid->addWidget(refreshVlansButton, r, 0);
    grid->addWidget(vlanCountLabel, r, 1);

    auto *layout = new QVBoxLayout(vlanGroup);
    layout->addLayout(grid);
    layout->addWidget(vlanList);
    return vlanGroup;
}

QWidget *OltConfigWindow::buildUplinkPanel()
{
    uplinkPanel = bound<QGroupBox>(key::UplinkPanel);
    panelVlanBox = spin(0, 4095, 0);
    panelVlanBox->setReadOnly(true);
    panelBoardBox = new QComboBox;
    panelPortBox = spin(0, 99, 0);
    panelFunctionBox = wordCombo(2, key::PanelDeleteChoice);
    panelOkButton = new QPushButton(QStringLiteral("OK!"));
    panelVlansView = new QPlainTextEdit;
    panelVlansView->setReadOnly(true);
    panelVlansView->setMaximumHeight(80);
    auto *row = new QHBoxLayout;
    row->addWidget(panelVlanBox);
    row->addWidget(panelBoardBox);
    row->addWidget(panelPortBox);
    row->addWidget(panelFunctionBox);
    row->addWidget(panelOkButton);
    auto *layout = new QVBoxLayout(uplinkPanel);
    layout->addLayout(row);
    layout->addWidget(panelVlansView);
    uplinkPanel->installEventFilter(new FrameClickHider(uplinkPanel));
    uplinkPanel->hide();
    return uplinkPanel;
}

QWidget *OltConfigWindow::buildDba()
{
    dbaGroup = bound<QGroupBox>(key::DbaGroup);
    dbaIdBox = spin(10, 512, 500);
    dbaTypeBox = wordCombo(6, key::DbaTypeNone, 4);
    dbaFixBox = spin(0, 10'000'000, 0);
    dbaAssureBox = spin(0, 10'000'000, 0);
    dbaMaxBox = spin(10, 10'000'000, 800000);
    dbaNameEdit = new QLineEdit;
    bindText(dbaNameEdit, key::DbaNamePlaceholder, TextRole::Placeholder);
    antiRogueCheck = bound<QCheckBox>(key::AntiRogueCheck);
    addDbaButton = new QPushButton(QStringLiteral("+"));
    refreshDbaButton = bound<QPushButton>(key::RefreshDbaButton);
    dbaList = table({{},
                     {QStringLiteral("ID")},
                     {{}, key::DbaTypeColumn},
                     {{}, key::DbaFixColumn},
                     {{}, key::DbaAssureColumn},
                     {{}, key::DbaMaxColumn}});
    dbaList->setMinimumHeight(120);
    deleteDbaAction = boundAction(this, key::DeleteDbaAction);
    connect(dbaList, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (!dbaList->currentItem())
            return;
        QMenu menu(this);
        menu.addAction(deleteDbaAction);
        menu.exec(dbaList->viewport()->mapToGlobal(pos));
    });

    auto *grid = new QGridLayout;
    grid->addWidget(ui::plainLabel(QStringLiteral("ID")), 0, 0);
    grid->addWidget(dbaIdBox, 0, 1);
    grid->addWidget(dbaTypeBox, 0, 2);
    grid->addWidget(dbaNameEdit, 0, 3);
    grid->addWidget(addDbaButton, 0, 4);
    grid->addWidget(locale::boundLabel(key::DbaFixLabel), 1, 0);
    grid->addWidget(dbaFixBox, 1, 1);
    grid->addWidget(locale::boundLabel(key::DbaAssureLabel), 1, 2);
    grid->addWidget(dbaAssureBox, 1, 3);
    grid->addWidget(locale::boundLabel(key::DbaMaxLabel), 2, 0);
    grid->addWidget(dbaMaxBox, 2, 1);
    grid->addWidget(antiRogueCheck, 2, 2);
    grid->addWidget(refreshDbaButton, 2, 3);
    auto *layout = new QVBoxLayout(dbaGroup);
    layout->addLayout(grid);
    layout->addWidget(dbaList);
    updateDbaFields();
    return dbaGroup;
}

QWidget *OltConfigWindow::buildProfiles()
{
    profileGroup = bound<QGroupBox>(key::ProfileGroup);
    // The presets are chosen by position; their names are the table's.
    presetBox = wordCombo(core::kProfilePresetChoices, key::PresetFirst);
    auto *technology = wordCombo(1, key::TechnologyChoice);
    serviceIdEdit = new QLineEdit(QStringLiteral("Auto-ID"));
    serviceNameEdit = new QLineEdit(QStringLiteral("Name_nAzwa_AutoID"));
    ethPortsCheck = bound<QCheckBox>(key::EthPortsCheck);
    ethPortsBox = spin(0, 99, 1);
    potsCheck = bound<QCheckBox>(key::PotsCheck);
    bindText(potsCheck, key::PotsTip, TextRole::ToolTip);
    igmpForwardCheck = bound<QCheckBox>(key::IgmpForwardCheck);
    multicastForwardCheck = bound<QCheckBox>(key::MulticastForwardCheck);
    multicastModeCheck = bound<QCheckBox>(key::MulticastModeCheck);
    portMulticastVlanCheck = bound<QCheckBox>(key::PortMulticastVlanCheck);
    portMulticastEthBox = spin(0, 99, 1);
    bindText(portMulticastEthBox, key::EthTip, TextRole::ToolTip);
    portMulticastVlanBox = combo({core::kNoVlanChoice.toString()});

    auto *service = new QGridLayout;
    int r = 0;
    service->addWidget(presetBox, r, 0, 1, 3);
    service->addWidget(technology, r, 3);
    ++r;
    service->addWidget(locale::boundLabel(key::ServiceIdLabel), r, 0);
    service->addWidget(serviceIdEdit, r, 1);
    service->addWidget(serviceNameEdit, r, 2, 1, 2);
    ++r;
    service->addWidget(ethPortsCheck, r, 0);
    service->addWidget(ethPortsBox, r, 1);
    service->addWidget(potsCheck, r, 2);
    service->addWidget(locale::boundLabel(key::PotsAdaptiveLabel), r, 3);
    ++r;
    service->addWidget(igmpForwardCheck, r, 0);
    service->addWidget(locale::boundLabel(key::TransparentLabel), r, 1);
    service->addWidget(multicastForwardCheck, r, 2);
    service->addWidget(locale::boundLabel(key::TagTransparentLabel), r, 3);
    ++r;
    service->addWidget(multicastModeCheck, r, 0);
    service->addWidget(locale::boundLabel(key::IgmpSnoopingLabel), r, 1);
    ++r;
    service->addWidget(portMulticastVlanCheck, r, 0);
    service->addWidget(portMulticastEthBox, r, 1);
    service->addWidget(portMulticastVlanBox, r, 2);
    ++r;
    for (ServiceVlanRow &row : serviceVlanRows) {
        row.check = new QCheckBox;
        bindText(row.check, key::PortVlanEthCheck);
        row.ethBox = spin(0, 99, 1);
        row.vlanBox = combo({core::kNoVlanChoice.toString()});
        row.translateCheck = new QCheckBox;
        bindText(row.translateCheck, key::TranslationUserVlanCheck);
        row.userVlanBox = spin(2, 4093, 7);
        service->addWidget(row.check, r, 0);
        service->addWidget(row.ethBox, r, 1);
        service->addWidget(row.vlanBox, r, 2);
        service->addWidget(row.translateCheck, r, 3);
        service->addWidget(row.userVlanBox, r, 4);
        ++r;
    }

    lineIdEdit = new QLineEdit(QStringLiteral("Auto-ID"));
    lineNameEdit = new QLineEdit(QStringLiteral("Name_nAzwa_AutoID"));
    fecCheck = bound<QCheckBox>(key::FecUpstreamCheck);
    fecBox = keywordCombo({{QLatin1StringView("enable"), key::EnableChoice}, {QLatin1StringView("disable"), key::DisableChoice}});
    tcontCheck = bound<QCheckBox>(key::TcontCheck);
    tcontBox = spin(0, 99, 1);
    tcontDbaBox = combo({core::kNoDbaChoice.toString()});
    // Its first item is the "no DBA chosen" mark, shown in the current words.
    locale::onTextsChanged(tcontDbaBox, [this] { showNoDbaChoice(); });
    bestDbaButton = new QPushButton(QStringLiteral("%"));
    bindText(bestDbaButton, key::BestDbaTip, TextRole::ToolTip);
    gemCheck = bound<QCheckBox>(key::GemCheck);
    gemBox = spin(0, 9999, 100);
    service->addWidget(locale::boundLabel(key::LineIdLabel), r, 0);
    service->addWidget(lineIdEdit, r, 1);
    service->addWidget(lineNameEdit, r, 2, 1, 2);
    ++r;
    service->addWidget(fecCheck, r, 0);
    service->addWidget(fecBox, r, 1);
    ++r;
    service->addWidget(tcontCheck, r, 0);
    service->addWidget(tcontBox, r, 1);
    service->addWidget(tcontDbaBox, r, 2);
    service->addWidget(bestDbaButton, r, 3);
    ++r;
    service->addWidget(gemCheck, r, 0);
    service->addWidget(gemBox, r, 1);
    ++r;
    for (size_t k = 0; k < lineVlanBoxes.size(); ++k) {
        lineVlanBoxes[k] = combo({core::kNoVlanChoice.toString()});
        service->addWidget(lineVlanBoxes[k], r, int(k));
    }
    ++r;
    createPairButton = new QPushButton(QStringLiteral("+"));
    refreshProfilesButton = bound<QPushButton>(key::RefreshProfilesButton);
    service->addWidget(createPairButton, r, 0);
    service->addWidget(refreshProfilesButton, r, 1);

    serviceList = table({{}, {QStringLiteral("ID")}, {{}, key::ServiceNameColumn}, {{}, key::BindTimesColumn}});
    lineList = table({{}, {QStringLiteral("ID")}, {{}, key::LineNameColumn}, {{}, key::BindTimesColumn}});
    serviceList->setMinimumHeight(120);
    lineList->setMinimumHeight(120);
    deleteServiceAction = boundAction(this, key::DeleteServiceAction);
    deleteLineAction = boundAction(this, key::DeleteLineAction);
    for (auto [list, action] : {std::pair{serviceList, deleteServiceAction}, std::pair{lineList, deleteLineAction}}) {
        connect(list, &QTreeWidget::customContextMenuRequested, this, [this, list, action](const QPoint &pos) {
            if (!list->currentItem())
                return;
            QMenu menu(this);
            menu.addAction(action);
            menu.exec(list->viewport()->mapToGlobal(pos));
        });
    }
    auto *lists = new QHBoxLayout;
    lists->addWidget(serviceList);
    lists->addWidget(lineList);

    auto *layout = new QVBoxLayout(profileGroup);
    layout->addLayout(service);
    layout->addLayout(lists);
    layout->addWidget(buildOlt());
    return profileGroup;
}

QWidget *OltConfigWindow::buildOlt()
{
    oltGroup = bound<QGroupBox>(key::OltGroup);
    refreshInfoButton = bound<QPushButton>(key::RefreshInfoButton);
    dailySaveCheck = bound<QCheckBox>(key::DailySaveCheck);
    dailySaveTimeEdit = new QLineEdit(QStringLiteral("04:01:01"));
    intervalSaveCheck = bound<QCheckBox>(key::IntervalSaveCheck);
    modificationSaveCheck = bound<QCheckBox>(key::ModificationSaveCheck);
    // They show what the OLT reports; the console never sends them.
    intervalSaveCheck->setAttribute(Qt::WA_TransparentForMouseEvents);
    modificationSaveCheck->setAttribute(Qt::WA_TransparentForMouseEvents);
    autosaveButton = new QPushButton(QStringLiteral("<- +"));
    oltTimeLabel = ui::plainLabel(QStringLiteral(":"));
    QPalette green = oltTimeLabel->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    oltTimeLabel->setPalette(green);
    timeEdit = new QLineEdit(QStringLiteral("11:00:00 2018-06-27"));
    timeButton = new QPushButton(QStringLiteral("<- +"));

    auto *grid = new QGridLayout(oltGroup);
    grid->addWidget(refreshInfoButton, 0, 0);
    grid->addWidget(oltTimeLabel, 0, 1, 1, 3);
    grid->addWidget(locale::boundLabel(key::AutosaveLabel), 1, 0, 1, 2);
    grid->addWidget(dailySaveCheck, 2, 0);
    grid->addWidget(dailySaveTimeEdit, 2, 1);
    grid->addWidget(autosaveButton, 2, 2);
    grid->addWidget(intervalSaveCheck, 3, 0);
    grid->addWidget(modificationSaveCheck, 3, 1);
    grid->addWidget(locale::boundLabel(key::ChangeTimeLabel), 4, 0);
    grid->addWidget(timeEdit, 4, 1);
    grid->addWidget(timeButton, 4, 2);
    return oltGroup;
}

// ---------------------------------------------------------------- wiring

void OltConfigWindow::wire()
{
    OltConfigController &c = m_controller;
    connect(&c, &OltConfigController::statusChanged, this, [this](const QString &text, StatusKind kind) {
        statusPanel->setText(text);
        QPalette p = statusPanel->palette();
        p.setColor(QPalette::Window, statusColour(kind));
        statusPanel->setPalette(p);
    });
    connect(&c, &OltConfigController::blockedChanged, this, &OltConfigWindow::setBlocked);
    connect(&c, &OltConfigController::boardsChanged, this, &OltConfigWindow::showBoards);
    connect(&c, &OltConfigController::vlansChanged, this, &OltConfigWindow::showVlans);
    connect(&c, &OltConfigController::dbaChanged, this, &OltConfigWindow::showDba);
    connect(&c, &OltConfigController::profilesChanged, this, &OltConfigWindow::showProfiles);
    connect(&c, &OltConfigController::timeInfoChanged, this, &OltConfigWindow::showTimeInfo);
    connect(&c, &OltConfigController::profilePairCreated, this, [this] {
        applyPreset(0);
        const QSignalBlocker block(presetBox);
        presetBox->setCurrentIndex(0);
    });

    auto selectedSlot = [this] { return selectedText(boardList, 1); };
    auto selectedVlan = [this] { return selectedText(vlanList, 1); };
    connect(refreshBoardsButton, &QPushButton::clicked, &c, &OltConfigController::refreshBoards);
    connect(resetSlotAction, &QAction::triggered, this, [&c, selectedSlot] { c.resetSlot(selectedSlot()); });
    connect(deleteSlotAction, &QAction::triggered, this, [&c, selectedSlot] { c.deleteSlot(selectedSlot()); });
    connect(confirmSlotsAction, &QAction::triggered, &c, &OltConfigController::confirmNewSlots);
    connect(enableAutofindAction, &QAction::triggered, this, [&c, selectedSlot] { c.setAutofindFec(selectedSlot(), true); });
    connect(disableAutofindAction, &QAction::triggered, this, [&c, selectedSlot] { c.setAutofindFec(selectedSlot(), false); });
    connect(saveConfigAction, &QAction::triggered, &c, &OltConfigController::saveConfiguration);
    connect(rebootAction, &QAction::triggered, &c, &OltConfigController::rebootOlt);

    connect(addVlanButton, &QPushButton::clicked, this, [this] { m_controller.createVlan(vlanCreateValues()); });
    connect(refreshVlansButton, &QPushButton::clicked, &c, &OltConfigController::refreshVlans);
    connect(deleteVlanAction, &QAction::triggered, this, [&c, selectedVlan] { c.deleteVlan(selectedVlan()); });
    connect(undoInterfaceAction, &QAction::triggered, this, [&c, selectedVlan] { c.undoVlanInterface(selectedVlan()); });
    connect(changeAddressAction, &QAction::triggered, this,
            [this, selectedVlan] { m_controller.changeVlanAddress(selectedVlan(), vlanAddressEdit->text()); });
    connect(changeMulticastUplinkAction, &QAction::triggered, this, [this, selectedVlan] {
        m_controller.changeMulticastUplink(selectedVlan(), uplinkBox->currentText(), uplinkPortBox->value());
    });
    connect(undoFromPortAction, &QAction::triggered, this, [this] { openUplinkPanel(false); });
    connect(addToPortAction, &QAction::triggered, this, [this] { openUplinkPanel(true); });
    connect(panelBoardBox, &QComboBox::currentIndexChanged, this, &OltConfigWindow::showPanelVlans);
    connect(panelFunctionBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == 1)
            panelOkButton->setEnabled(true);
        else
            showPanelVlans();
    });
    connect(panelOkButton, &QPushButton::clicked, this, [this] {
        if (panelBoardBox->currentIndex() <= 0)
            return;
        panelOkButton->setEnabled(false);
        QPalette p = panelVlansView->palette();
        p.setColor(QPalette::Base, QColor(255, 230, 217));
        panelVlansView->setPalette(p);
        m_controller.changeUplinkPort(QString::number(panelVlanBox->value()), panelBoardBox->currentText(),
                                      panelPortBox->value(), panelFunctionBox->currentIndex() == 1);
    });

    connect(dbaTypeBox, &QComboBox::currentIndexChanged, this, &OltConfigWindow::updateDbaFields);
    connect(addDbaButton, &QPushButton::clicked, this, [this] { m_controller.addDba(dbaAddValues()); });
    connect(refreshDbaButton, &QPushButton::clicked, &c, &OltConfigController::refreshDba);
    connect(bestDbaButton, &QPushButton::clicked, &c, &OltConfigController::refreshDba);
    connect(deleteDbaAction, &QAction::triggered, this, [this] { m_controller.deleteDba(selectedText(dbaList, 1)); });

    connect(presetBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i > 0)
            applyPreset(i);
    });
    for (size_t k = 0; k < serviceVlanRows.size(); ++k) {
        connect(serviceVlanRows[k].vlanBox, &QComboBox::currentIndexChanged, this, [this, k](int i) {
            lineVlanBoxes[k]->setCurrentIndex(i);
            bool number = false;
            const int vlan = serviceVlanRows[k].vlanBox->currentText().toInt(&number);
            if (number)
                serviceVlanRows[k].userVlanBox->setValue(vlan);
        });
    }
    connect(createPairButton, &QPushButton::clicked, this, [this] { m_controller.createProfilePair(profilePairValues()); });
    connect(refreshProfilesButton, &QPushButton::clicked, &c, &OltConfigController::refreshProfiles);
    connect(deleteServiceAction, &QAction::triggered, this,
            [this] { m_controller.deleteServiceProfile(selectedText(serviceList, 1)); });
    connect(deleteLineAction, &QAction::triggered, this, [this] { m_controller.deleteLineProfile(selectedText(lineList, 1)); });

    connect(refreshInfoButton, &QPushButton::clicked, &c, &OltConfigController::refreshInfo);
    connect(autosaveButton, &QPushButton::clicked, this,
            [this] { m_controller.setAutosave(dailySaveCheck->isChecked(), dailySaveTimeEdit->text()); });
    connect(timeButton, &QPushButton::clicked, this, [this] { m_controller.setTime(timeEdit->text()); });
}

// ---------------------------------------------------------------- showing

void OltConfigWindow::setBlocked(bool blocked)
{
    for (QGroupBox *g : {boardGroup, vlanGroup, dbaGroup, profileGroup, oltGroup})
        g->setEnabled(!blocked);
    uplinkPanel->setEnabled(!blocked);
}

QString OltConfigWindow::selectedText(QTreeWidget *list, int column) const
{
    const QTreeWidgetItem *item = list->currentItem();
    return item ? item->text(column) : QString();
}

void OltConfigWindow::showBoards()
{
    const QString selected = selectedText(boardList, 1);
    boardList->clear();
    const QList<core::BoardRow> &boards = m_controller.boards();
    for (int i = 0; i < boards.size(); ++i) {
        const core::BoardRow &b = boards.at(i);
        auto *item = new QTreeWidgetItem(boardList, {QString(), b.slot, b.name, b.status, m_controller.boardVlanText(i)});
        if (b.slot == selected)
            boardList->setCurrentItem(item);
    }
    const QStringList choices = m_controller.uplinkChoices();
    if (!boards.isEmpty()) {
        refill(uplinkBox, choices, choices.indexOf(uplinkBox->currentText()));
        if (uplinkPanel->isVisible()) {
            refill(panelBoardBox, choices, choices.indexOf(panelBoardBox->currentText()));
            showPanelVlans();
        }
    }
}

void OltConfigWindow::showVlans()
{
    vlanList->clear();
    for (const core::VlanRow &v : m_controller.vlans())
        new QTreeWidgetItem(vlanList, {QString(), v.id, v.type, v.bind});
    showVlanCount();
    const QStringList choices = m_controller.vlanChoices();
    refill(portMulticastVlanBox, choices);
    for (ServiceVlanRow &row : serviceVlanRows)
        refill(row.vlanBox, choices);
    for (QComboBox *box : lineVlanBoxes)
        refill(box, choices);
}

void OltConfigWindow::showDba(int bestRow)
{
    dbaList->clear();
    for (const core::DbaRow &d : m_controller.dbaProfiles())
        new QTreeWidgetItem(dbaList, {QString(), d.id, d.type, d.fix, d.assure, d.max});
    refill(tcontDbaBox, core::dbaChoices(m_controller.dbaProfiles()), bestRow + 1);
    showNoDbaChoice();
}

void OltConfigWindow::showVlanCount()
{
    vlanCountLabel->setText(uiText(key::VlanCountPrefix) + QString::number(m_controller.vlans().size()));
}

void OltConfigWindow::showNoDbaChoice()
{
    if (tcontDbaBox->count() > 0)
        tcontDbaBox->setItemText(0, uiText(key::NoDbaChoice));
}

void OltConfigWindow::showProfiles(const QString &freeServiceId, const QString &freeLineId)
{
    serviceList->clear();
    for (const core::ProfileRow &p : m_controller.serviceProfiles())
        new QTreeWidgetItem(serviceList, {QString(), p.id, p.name, p.bindings});
    lineList->clear();
    for (const core::ProfileRow &p : m_controller.lineProfiles())
        new QTreeWidgetItem(lineList, {QString(), p.id, p.name, p.bindings});
    if (!freeServiceId.isEmpty())
        serviceIdEdit->setText(freeServiceId);
    if (!freeLineId.isEmpty())
        lineIdEdit->setText(freeLineId);
}

void OltConfigWindow::showTimeInfo()
{
    const core::TimeAndAutosave &t = m_controller.timeInfo();
    oltTimeLabel->setText(t.timeLine);
    intervalSaveCheck->setChecked(t.intervalSave);
    modificationSaveCheck->setChecked(t.modificationSave);
    dailySaveCheck->setChecked(t.dailySave);
    if (t.dailySave)
        dailySaveTimeEdit->setText(t.dailyTime);
}

void OltConfigWindow::openUplinkPanel(bool add)
{
    bool number = false;
    const int vlan = selectedText(vlanList, 1).toInt(&number);
    if (!number)
        return;
    panelVlanBox->setValue(vlan);
    {
        const QSignalBlocker block(panelFunctionBox);
        panelFunctionBox->setCurrentIndex(add ? 1 : 0);
    }
    panelVlansView->clear();
    QStringList items;
    for (int i = 0; i < uplinkBox->count(); ++i)
        items << uplinkBox->itemText(i);
    refill(panelBoardBox, items);
    uplinkPanel->show();
    showPanelVlans();
    if (add)
        panelOkButton->setEnabled(true);
}

void OltConfigWindow::showPanelVlans()
{
    const int row = m_controller.boardRowOf(panelBoardBox->currentText());
    const QString text = row >= 0 ? m_controller.boardVlanText(row) : QString();
    panelVlansView->setPlainText(text);
    QPalette p = panelVlansView->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 217));
    panelVlansView->setPalette(p);
    if (panelFunctionBox->currentIndex() == 0) {
        const QString mark = u'*' + QString::number(panelVlanBox->value()) + u'*';
        panelOkButton->setEnabled(row >= 0 && text.contains(mark));
    }
}

void OltConfigWindow::updateDbaFields()
{
    const int type = dbaTypeBox->currentIndex();
    dbaFixBox->setEnabled(core::dbaTypeNeedsFix(type));
    dbaAssureBox->setEnabled(core::dbaTypeNeedsAssure(type));
    dbaMaxBox->setEnabled(core::dbaTypeNeedsMax(type));
}

// ---------------------------------------------------------------- values

core::VlanCreate OltConfigWindow::vlanCreateValues() const
{
    core::VlanCreate v;
    v.id = vlanIdBox->value();
    v.type = keywordOf(vlanTypeBox);
    v.description = vlanDescriptionEdit->text();
    v.uplink = uplinkBox->currentText();
    v.port = uplinkPortBox->value();
    v.withAddress = vlanAddressCheck->isChecked();
    v.address = vlanAddressEdit->text();
    v.multicast = multicastCheck->isChecked();
    v.igmpDefaultUplink = igmpDefaultUplinkCheck->isChecked();
    v.igmpUplink = igmpUplinkCheck->isChecked();
    v.igmpMatch = igmpMatchCheck->isChecked();
    v.igmpMatchMode = keywordOf(igmpMatchBox);
    v.igmpMode = igmpModeCheck->isChecked();
    v.igmpModeValue = keywordOf(igmpModeBox);
    v.igmpVersion = igmpVersionCheck->isChecked();
    v.igmpVersionValue = igmpVersionBox->currentText();
    return v;
}

core::DbaAdd OltConfigWindow::dbaAddValues() const
{
    core::DbaAdd d;
    d.id = dbaIdBox->value();
    d.type = dbaTypeBox->currentIndex();
    d.name = dbaNameEdit->text();
    d.fix = dbaFixBox->value();
    d.assure = dbaAssureBox->value();
    d.max = dbaMaxBox->value();
    d.antiRogue = antiRogueCheck->isChecked();
    return d;
}

core::ProfilePair OltConfigWindow::profilePairValues() const
{
    core::ProfilePair p;
    p.serviceId = serviceIdEdit->text().trimmed();
    p.serviceName = serviceNameEdit->text();
    p.lineId = lineIdEdit->text().trimmed();
    p.lineName = lineNameEdit->text();
    p.ethPorts = ethPortsCheck->isChecked();
    p.ethPortCount = ethPortsBox->value();
    p.pots = potsCheck->isChecked();
    p.igmpForward = igmpForwardCheck->isChecked();
    p.multicastForward = multicastForwardCheck->isChecked();
    p.multicastMode = multicastModeCheck->isChecked();
    p.portMulticastVlan = portMulticastVlanCheck->isChecked();
    p.multicastEthPort = portMulticastEthBox->value();
    p.multicastVlan = portMulticastVlanBox->currentText();
    for (size_t k = 0; k < serviceVlanRows.size(); ++k) {
        const ServiceVlanRow &row = serviceVlanRows[k];
        core::ServiceVlan &s = p.serviceVlans[k];
        s.on = row.check->isChecked();
        s.ethPort = row.ethBox->value();
        s.vlan = row.vlanBox->currentText();
        s.translate = row.translateCheck->isChecked();
        s.userVlan = row.userVlanBox->value();
        p.lineVlans[k] = lineVlanBoxes[k]->currentText();
    }
    p.fec = fecCheck->isChecked();
    p.fecMode = keywordOf(fecBox);
    p.tcont = tcontCheck->isChecked();
    p.tcontId = tcontBox->value();
    // The first item is the "no DBA chosen" mark, whatever words it shows.
    p.dbaId = tcontDbaBox->currentIndex() == 0 ? core::kNoDbaChoice.toString() : tcontDbaBox->currentText();
    p.gem = gemCheck->isChecked();
    p.gemId = gemBox->value();
    return p;
}

void OltConfigWindow::applyPreset(int position)
{
    const int rows = int(m_controller.serviceProfiles().size());
    const int number = int(QRandomGenerator::global()->bounded(1, 89));
    const core::ProfilePreset preset = core::profilePreset(position, rows, number);
    const core::ProfilePair &p = preset.pair;
    serviceNameEdit->setText(p.serviceName);
    lineNameEdit->setText(p.lineName);
    ethPortsCheck->setChecked(p.ethPorts);
    ethPortsBox->setValue(p.ethPortCount);
    potsCheck->setChecked(p.pots);
    igmpForwardCheck->setChecked(p.igmpForward);
    multicastForwardCheck->setChecked(p.multicastForward);
    multicastModeCheck->setChecked(p.multicastMode);
    portMulticastVlanCheck->setChecked(p.portMulticastVlan);
    for (size_t k = 0; k < serviceVlanRows.size(); ++k) {
        ServiceVlanRow &row = serviceVlanRows[k];
        row.check->setChecked(p.serviceVlans[k].on);
        row.translateCheck->setChecked(p.serviceVlans[k].translate);
        row.vlanBox->setCurrentIndex(0);
        row.vlanBox->setEnabled(!preset.serviceVlansDisabled);
        lineVlanBoxes[k]->setCurrentIndex(0);
    }
    fecCheck->setChecked(p.fec);
    fecBox->setCurrentIndex(0);
    tcontCheck->setChecked(p.tcont);
    tcontBox->setValue(p.tcontId);
    gemCheck->setChecked(p.gem);
    gemBox->setValue(p.gemId);
}

} // namespace tervix::oltconfig
