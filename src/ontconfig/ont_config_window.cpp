#include "ontconfig/ont_config_window.h"

#include "ontconfig/ont_config_controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tervix::ontconfig {

namespace {

const std::array<const char *, core::OntConfigValues::BindingCount> kCaptions{"LAN1", "LAN2", "LAN3",
                                                                             "LAN4", "SSID1", "SSID2"};
const QString kLoadCaption = QStringLiteral("Change!/Wgraj!");

QLineEdit *edit(QWidget *parent, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(readOnly);
    return e;
}

} // namespace

OntConfigWindow::OntConfigWindow(OntConfigController &controller, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_controller(controller)
{
    setWindowTitle(QStringLiteral("Tervix Config / Konfiguracja"));
    auto *column = new QVBoxLayout(this);

    auto *header = new QHBoxLayout;
    ponType = edit(this, true);
    frame = edit(this, true);
    slot = edit(this, true);
    port = edit(this, true);
    ontId = edit(this, true);
    name = edit(this, true);
    for (QLineEdit *e : {ponType, frame, slot, port, ontId})
        e->setMaximumWidth(60);
    for (QWidget *w : {static_cast<QWidget *>(ponType), static_cast<QWidget *>(frame), static_cast<QWidget *>(slot),
                       static_cast<QWidget *>(port), static_cast<QWidget *>(ontId), static_cast<QWidget *>(name)})
        header->addWidget(w);
    column->addLayout(header);

    auto *pages = new QTabWidget(this);
    auto *config = new QWidget(pages);
    pages->addTab(config, QStringLiteral("Config"));
    auto *grid = new QGridLayout(config);
    templateChooser = new QComboBox(config);
    templateChooser->addItems({QStringLiteral("Huawei 4p old"), QStringLiteral("Huawei 4p ac (new)")});
    grid->addWidget(templateChooser, 0, 0, 1, 2);

    auto *internet = new QGroupBox(QStringLiteral("WAN Internet"), config);
    auto *internetForm = new QFormLayout(internet);
    internetVlan = edit(internet);
    internetDhcp = new QCheckBox(QStringLiteral("DHCP!"), internet);
    wanAddress = edit(internet);
    wanMask = edit(internet);
    wanGateway = edit(internet);
    dns1 = edit(internet);
    dns2 = edit(internet);
    internetForm->addRow(QStringLiteral("VLAN"), internetVlan);
    internetForm->addRow(internetDhcp);
    internetForm->addRow(QStringLiteral("IP"), wanAddress);
    internetForm->addRow(QStringLiteral("Maska"), wanMask);
    internetForm->addRow(QStringLiteral("Brama"), wanGateway);
    internetForm->addRow(QStringLiteral("DNS1"), dns1);
    internetForm->addRow(QStringLiteral("DNS2"), dns2);
    auto *internetBoxes = new QHBoxLayout;
    internetForm->addRow(internetBoxes);

    auto *iptv = new QGroupBox(QStringLiteral("WAN IPTV"), config);
    auto *iptvForm = new QFormLayout(iptv);
    iptvVlan = edit(iptv);
    igmp = new QCheckBox(QStringLiteral("IGMP"), iptv);
    iptvForm->addRow(QStringLiteral("VLAN"), iptvVlan);
    iptvForm->addRow(igmp);
    auto *iptvBoxes = new QHBoxLayout;
    iptvForm->addRow(iptvBoxes);

    for (int i = 0; i < core::OntConfigValues::BindingCount; ++i) {
        internetBindings[i] = new QCheckBox(QString::fromLatin1(kCaptions[i]), internet);
        iptvBindings[i] = new QCheckBox(QString::fromLatin1(kCaptions[i]), iptv);
        internetBoxes->addWidget(internetBindings[i]);
        iptvBoxes->addWidget(iptvBindings[i]);
        // A port or SSID belongs to one WAN: ticking here unticks it there.
        connect(internetBindings[i], &QCheckBox::clicked, this, [this, i](bool on) {
            if (on)
                iptvBindings[i]->setChecked(false);
        });
        connect(iptvBindings[i], &QCheckBox::clicked, this, [this, i](bool on) {
            if (on)
                internetBindings[i]->setChecked(false);
        });
    }

    auto *lan = new QGroupBox(QStringLiteral("LAN DHCP"), config);
    auto *lanForm = new QFormLayout(lan);
    lanAddress = edit(lan);
    dhcpStart = edit(lan);
    dhcpEnd = edit(lan);
    lanForm->addRow(QStringLiteral("IP"), lanAddress);
    lanForm->addRow(QStringLiteral("Start"), dhcpStart);
    lanForm->addRow(QStringLiteral("Koniec"), dhcpEnd);

    auto *wifi = new QGroupBox(QStringLiteral("WIFI "), config);
    auto *wifiForm = new QFormLayout(wifi);
    ssid24 = edit(wifi);
    wifi24Password = edit(wifi);
    ssid5 = edit(wifi);
    wifi5Password = edit(wifi);
    wifiForm->addRow(QStringLiteral("2.4G"), ssid24);
    wifiForm->addRow(QString(), wifi24Password);
    wifiForm->addRow(QStringLiteral("5G"), ssid5);
    wifiForm->addRow(QString(), wifi5Password);

    auto *ftp = new QGroupBox(QStringLiteral("Your Local/Twoj loklany Server FTP (OLT mus see this IP!/ OLT musi "
                                             "widziec ten IP!)  "),
                              config);
    auto *ftpForm = new QFormLayout(ftp);
    ftpAddress = edit(ftp);
    ftpAddress->setToolTip(QStringLiteral("Paste Your local IP FTP/Wspisz adres ip tego FTP"));
    ftpUser = edit(ftp);
    ftpPassword = edit(ftp);
    ftpFolder = edit(ftp);
    ftpForm->addRow(QStringLiteral("IP"), ftpAddress);
    ftpForm->addRow(QStringLiteral("User"), ftpUser);
    ftpForm->addRow(QStringLiteral("Pass"), ftpPassword);
    ftpForm->addRow(QStringLiteral("Folder"), ftpFolder);
    connect(ftpAddress, &QLineEdit::textEdited, this, [this] { mark(ftpAddress, false); });
    connect(ftpFolder, &QLineEdit::textEdited, this, [this] { mark(ftpFolder, false); });

    grid->addWidget(internet, 1, 0);
    grid->addWidget(iptv, 1, 1);
    grid->addWidget(lan, 2, 0);
    grid->addWidget(wifi, 2, 1);
    grid->addWidget(ftp, 3, 0, 1, 2);
    column->addWidget(pages);

    logPanel = new QGroupBox(QStringLiteral("LOG ! "), this);
    auto *logColumn = new QVBoxLayout(logPanel);
    logMemo = new QPlainTextEdit(logPanel);
    logMemo->setReadOnly(true);
    logColumn->addWidget(logMemo);
    logPanel->hide();
    column->addWidget(logPanel);

    auto *buttons = new QHBoxLayout;
    cancelButton = new QPushButton(QStringLiteral("Cancel/Anuluj"), this);
    factoryResetButton = new QPushButton(QStringLiteral("Reset fabryczny / Factory reset"), this);
    startButton = new QPushButton(QStringLiteral("Go change! Dokonaj zmiany!"), this);
    loadButton = new QPushButton(kLoadCaption, this);
    for (QPushButton *b : {cancelButton, factoryResetButton, startButton, loadButton})
        buttons->addWidget(b);
    column->addLayout(buttons);

    connect(cancelButton, &QPushButton::clicked, this, [this] { m_controller.cancel(); });
    connect(startButton, &QPushButton::clicked, this, [this] {
        applyFields();
        if (m_controller.start())
            logPanel->show();
    });
    connect(loadButton, &QPushButton::clicked, this, [this] {
        mark(ftpFolder, false);
        applyFields();
        m_controller.load();
    });
    connect(factoryResetButton, &QPushButton::clicked, this, [this] {
        if (m_controller.factoryRestoreOnly())
            logPanel->show();
    });

    connect(&m_controller, &OntConfigController::logChanged, this, [this] {
        logMemo->setPlainText(m_controller.log().join(u'\n'));
        if (!m_controller.log().isEmpty())
            logPanel->show();
    });
    connect(&m_controller, &OntConfigController::stateChanged, this, &OntConfigWindow::showState);
    connect(&m_controller, &OntConfigController::countdownChanged, this, [this](int seconds) {
        loadButton->setText(m_controller.counting() ? QStringLiteral("wait %1 sek!").arg(seconds) : kLoadCaption);
    });
    connect(&m_controller, &OntConfigController::folderMissing, this, [this] { mark(ftpFolder, true); });
    showController();
}

void OntConfigWindow::mark(QLineEdit *field, bool marked)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, marked ? kMarkColour : QWidget().palette().color(QPalette::Base));
    field->setPalette(p);
}

void OntConfigWindow::showController()
{
    const core::OntConfigTarget &pl = m_controller.place();
    ponType->setText(pl.ponType);
    frame->setText(pl.frame);
    slot->setText(pl.slot);
    port->setText(pl.port);
    ontId->setText(pl.ontId);
    name->setText(pl.name);

    const core::OntConfigValues &v = m_controller.values();
    templateChooser->setCurrentIndex(v.templateNumber);
    internetVlan->setText(v.internetVlan);
    internetDhcp->setChecked(v.internetDhcp);
    wanAddress->setText(v.wanAddress);
    wanMask->setText(v.wanMask);
    wanGateway->setText(v.wanGateway);
    dns1->setText(v.dns1);
    dns2->setText(v.dns2);
    iptvVlan->setText(v.iptvVlan);
    igmp->setChecked(v.igmp);
    for (int i = 0; i < core::OntConfigValues::BindingCount; ++i) {
        internetBindings[i]->setChecked(v.internetBindings[i]);
        iptvBindings[i]->setChecked(v.iptvBindings[i]);
    }
    lanAddress->setText(v.lanAddress);
    dhcpStart->setText(v.dhcpStart);
    dhcpEnd->setText(v.dhcpEnd);
    ssid24->setText(v.ssid24);
    ssid5->setText(v.ssid5);
    wifi24Password->setText(v.wifi24Password);
    wifi5Password->setText(v.wifi5Password);

    const core::OntConfigSettings &s = m_controller.settings();
    ftpAddress->setText(s.ftpAddress);
    mark(ftpAddress, s.ftpAddress == core::OntConfigSettings{}.ftpAddress);
    ftpUser->setText(s.ftpUser);
    ftpPassword->setText(s.ftpPassword);
    ftpFolder->setText(s.ftpFolder);
    showState();
}

void OntConfigWindow::applyFields()
{
    core::OntConfigValues v;
    v.templateNumber = templateChooser->currentIndex();
    v.internetVlan = internetVlan->text().trimmed();
    v.internetDhcp = internetDhcp->isChecked();
    v.wanAddress = wanAddress->text().trimmed();
    v.wanMask = wanMask->text().trimmed();
    v.wanGateway = wanGateway->text().trimmed();
    v.dns1 = dns1->text().trimmed();
    v.dns2 = dns2->text().trimmed();
    v.iptvVlan = iptvVlan->text().trimmed();
    v.igmp = igmp->isChecked();
    for (int i = 0; i < core::OntConfigValues::BindingCount; ++i) {
        v.internetBindings[i] = internetBindings[i]->isChecked();
        v.iptvBindings[i] = iptvBindings[i]->isChecked();
    }
    v.lanAddress = lanAddress->text().trimmed();
    v.dhcpStart = dhcpStart->text().trimmed();
    v.dhcpEnd = dhcpEnd->text().trimmed();
    v.ssid24 = ssid24->text();
    v.ssid5 = ssid5->text();
    v.wifi24Password = wifi24Password->text();
    v.wifi5Password = wifi5Password->text();
    m_controller.setValues(v);

    core::OntConfigSettings s;
    s.ftpAddress = ftpAddress->text().trimmed();
    s.ftpUser = ftpUser->text();
    s.ftpPassword = ftpPassword->text();
    s.ftpFolder = ftpFolder->text();
    s.internetVlan = v.internetVlan;
    s.iptvVlan = v.iptvVlan;
    m_controller.setSettings(s);
}

void OntConfigWindow::showState()
{
    using Phase = OntConfigController::Phase;
    const Phase p = m_controller.phase();
    const bool idle = p == Phase::Idle;
    startButton->setEnabled(idle);
    factoryResetButton->setEnabled(idle);
    loadButton->setEnabled(p == Phase::WaitingReset || p == Phase::WaitingLoad || p == Phase::Loaded);
    if (!m_controller.counting())
        loadButton->setText(kLoadCaption);
    if (idle && m_controller.log().isEmpty())
        logPanel->hide();
}

} // namespace tervix::ontconfig
