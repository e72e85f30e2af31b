#include "ontconfig/ont_config_window.h"

#include "ontconfig/ont_config_controller.h"

#include "core/ui_texts_ont_config.h"
#include "locale/current_texts.h"
#include "locale/text_binder.h"
#include "ui/plain_label.h"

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

// A form row's caption, the field its buddy as QFormLayout would make it.
QLabel *caption(int key, QWidget *field)
{
    auto *l = ui::plainLabel(field->parentWidget());
    l->setBuddy(field);
    locale::bindText(l, key);
    return l;
}

template<typename W>
W *bound(W *widget, int key)
{
    locale::bindText(widget, key);
    return widget;
}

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
    using namespace core::text::ont_config;
    locale::bindText(this, WindowTitle, locale::TextRole::WindowTitle);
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
    pages->addTab(config, QString());
    locale::bindText(pages, ConfigTab, locale::TextRole::Tab, 0);
    auto *grid = new QGridLayout(config);
    templateChooser = new QComboBox(config);
    templateChooser->addItems({QString(), QString()});
    locale::bindText(templateChooser, OldTemplateItem, locale::TextRole::Item, 0);
    locale::bindText(templateChooser, NewTemplateItem, locale::TextRole::Item, 1);
    grid->addWidget(templateChooser, 0, 0, 1, 2);

    auto *internet = bound(new QGroupBox(config), InternetGroup);
    auto *internetForm = new QFormLayout(internet);
    internetVlan = edit(internet);
    internetDhcp = bound(new QCheckBox(internet), DhcpBox);
    wanAddress = edit(internet);
    wanMask = edit(internet);
    wanGateway = edit(internet);
    dns1 = edit(internet);
    dns2 = edit(internet);
    internetForm->addRow(caption(VlanLabel, internetVlan), internetVlan);
    internetForm->addRow(internetDhcp);
    internetForm->addRow(ui::plainLabel(QStringLiteral("IP")), wanAddress);
    internetForm->addRow(caption(MaskLabel, wanMask), wanMask);
    internetForm->addRow(caption(GatewayLabel, wanGateway), wanGateway);
    internetForm->addRow(caption(Dns1Label, dns1), dns1);
    internetForm->addRow(caption(Dns2Label, dns2), dns2);
    auto *internetBoxes = new QHBoxLayout;
    internetForm->addRow(internetBoxes);

    auto *iptv = bound(new QGroupBox(config), IptvGroup);
    auto *iptvForm = new QFormLayout(iptv);
    iptvVlan = edit(iptv);
    igmp = bound(new QCheckBox(iptv), IgmpBox);
    iptvForm->addRow(caption(VlanLabel, iptvVlan), iptvVlan);
    iptvForm->addRow(igmp);
    auto *iptvBoxes = new QHBoxLayout;
    iptvForm->addRow(iptvBoxes);

    for (int i = 0; i < core::OntConfigValues::BindingCount; ++i) {
        internetBindings[i] = bound(new QCheckBox(internet), Lan1Box + i);
        iptvBindings[i] = bound(new QCheckBox(iptv), Lan1Box + i);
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

    auto *lan = bound(new QGroupBox(config), LanGroup);
    auto *lanForm = new QFormLayout(lan);
    lanAddress = edit(lan);
    dhcpStart = edit(lan);
    dhcpEnd = edit(lan);
    lanForm->addRow(ui::plainLabel(QStringLiteral("IP")), lanAddress);
    lanForm->addRow(caption(StartLabel, dhcpStart), dhcpStart);
    lanForm->addRow(caption(EndLabel, dhcpEnd), dhcpEnd);

    auto *wifi = bound(new QGroupBox(config), WifiGroup);
    auto *wifiForm = new QFormLayout(wifi);
    ssid24 = edit(wifi);
    wifi24Password = edit(wifi);
    ssid5 = edit(wifi);
    wifi5Password = edit(wifi);
    wifiForm->addRow(ui::plainLabel(QStringLiteral("2.4G")), ssid24);
    wifiForm->addRow(QString(), wifi24Password);
    wifiForm->addRow(ui::plainLabel(QStringLiteral("5G")), ssid5);
    wifiForm->addRow(QString(), wifi5Password);

    auto *ftp = bound(new QGroupBox(config), FtpGroup);
    auto *ftpForm = new QFormLayout(ftp);
    ftpAddress = edit(ftp);
    locale::bindText(ftpAddress, FtpAddressTip, locale::TextRole::ToolTip);
    ftpUser = edit(ftp);
    ftpPassword = edit(ftp);
    ftpFolder = edit(ftp);
    ftpForm->addRow(ui::plainLabel(QStringLiteral("IP")), ftpAddress);
    ftpForm->addRow(caption(FtpUserLabel, ftpUser), ftpUser);
    ftpForm->addRow(caption(FtpPasswordLabel, ftpPassword), ftpPassword);
    ftpForm->addRow(caption(FtpFolderLabel, ftpFolder), ftpFolder);
    connect(ftpAddress, &QLineEdit::textEdited, this, [this] { mark(ftpAddress, false); });
    connect(ftpFolder, &QLineEdit::textEdited, this, [this] { mark(ftpFolder, false); });

    grid->addWidget(internet, 1, 0);
    grid->addWidget(iptv, 1, 1);
    grid->addWidget(lan, 2, 0);
    grid->addWidget(wifi, 2, 1);
    grid->addWidget(ftp, 3, 0, 1, 2);
    column->addWidget(pages);

    logPanel = bound(new QGroupBox(this), LogGroup);
    auto *logColumn = new QVBoxLayout(logPanel);
    logMemo = new QPlainTextEdit(logPanel);
    logMemo->setReadOnly(true);
    logColumn->addWidget(logMemo);
    logPanel->hide();
    column->addWidget(logPanel);

    auto *buttons = new QHBoxLayout;
    cancelButton = bound(new QPushButton(this), CancelButton);
    factoryResetButton = bound(new QPushButton(this), FactoryResetButton);
    startButton = bound(new QPushButton(this), StartButton);
    loadButton = new QPushButton(this);
    locale::onTextsChanged(loadButton, [this] { showLoadCaption(m_controller.countdown()); });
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
    connect(&m_controller, &OntConfigController::countdownChanged, this, &OntConfigWindow::showLoadCaption);
    connect(&m_controller, &OntConfigController::folderMissing, this, [this] { mark(ftpFolder, true); });
    showController();
}

void OntConfigWindow::showLoadCaption(int seconds)
{
    using namespace core::text::ont_config;
    loadButton->setText(m_controller.counting() ? locale::uiText(WaitCaption).arg(seconds) : locale::uiText(LoadButton));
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
        showLoadCaption(0);
    if (idle && m_controller.log().isEmpty())
        logPanel->hide();
}

} // namespace tervix::ontconfig
