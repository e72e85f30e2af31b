#include "registry/ont_info_panel.h"

#include "core/ui_texts.h"
#include "core/ui_texts_ont_info.h"
#include "locale/current_texts.h"
#include "locale/text_binder.h"

#include "ui/ont_list_images.h"
#include "ui/plain_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervix::registry {

namespace {
constexpr int kLevelMin = -36;
constexpr int kLevelMax = 8;
constexpr int kTemperatureMin = 20;
constexpr int kTemperatureMax = 110;
constexpr int kOnlineImage = 2;
constexpr int kOfflineImage = 3;
const QString kUnknown = QStringLiteral("?");

QProgressBar *gauge(int min, int max, QWidget *parent)
{
    auto *g = new QProgressBar(parent);
    g->setRange(min, max);
    g->setValue(min);
    g->setTextVisible(false);
    g->setMaximumHeight(12);
    return g;
}

QLabel *value(QWidget *parent)
{
    auto *l = ui::plainLabel(kUnknown, parent);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
} // namespace

OntInfoPanel::OntInfoPanel(OntInfoController &controller, QWidget *parent)
    : QGroupBox(parent)
    , m_controller(controller)
{
    locale::bindText(this, core::text::ont_info::PanelTitle);
    setObjectName(QStringLiteral("ontInfoPanel"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(219, 237, 255));
    setPalette(p);

    auto *column = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    frameLabel = ui::plainLabel(this);
    slotLabel = ui::plainLabel(this);
    portLabel = ui::plainLabel(this);
    idLabel = ui::plainLabel(this);
    ponTypeLabel = ui::plainLabel(this);
    nameLabel = ui::plainLabel(this);
    stateImage = ui::plainLabel(this);
    stateLabel = value(this);
    hideButton = new QPushButton(QStringLiteral(" [X]"), this);
    hideButton->setFlat(true);
    for (QWidget *w : {static_cast<QWidget *>(ponTypeLabel), static_cast<QWidget *>(frameLabel),
                       static_cast<QWidget *>(slotLabel), static_cast<QWidget *>(portLabel),
                       static_cast<QWidget *>(idLabel), static_cast<QWidget *>(nameLabel),
                       static_cast<QWidget *>(stateImage), static_cast<QWidget *>(stateLabel)})
        head->addWidget(w);
    head->addStretch();
    head->addWidget(hideButton);
    column->addLayout(head);

    auto *grid = new QGridLayout;
    int row = 0;
    auto add = [&](int captionKey, QLabel *&label, QProgressBar *g = nullptr) {
        label = value(this);
        auto *caption = ui::plainLabel(this);
        locale::bindText(caption, captionKey);
        grid->addWidget(caption, row, 0);
        grid->addWidget(label, row, 1);
        if (g)
            grid->addWidget(g, row, 2);
        ++row;
    };
    add(core::text::ont_info::UptimeCaption, uptimeLabel);
    add(core::text::ont_info::LastUpCaption, lastUpLabel);
    add(core::text::ont_info::LastDownCaption, lastDownLabel);
    add(core::text::ont_info::DownCauseCaption, downCauseLabel);
    add(core::text::ont_info::DistanceCaption, distanceLabel);
    ontRxGauge = gauge(kLevelMin, kLevelMax, this);
    ontTxGauge = gauge(kLevelMin, kLevelMax, this);
    oltRxGauge = gauge(kLevelMin, kLevelMax, this);
    temperatureGauge = gauge(kTemperatureMin, kTemperatureMax, this);
    add(core::text::ont_info::OntRxCaption, ontRxLabel, ontRxGauge);
    add(core::text::ont_info::OntTxCaption, ontTxLabel, ontTxGauge);
    add(core::text::ont_info::OltRxCaption, oltRxLabel, oltRxGauge);
    add(core::text::ont_info::BiasCaption, biasLabel);
    add(core::text::ont_info::TemperatureCaption, temperatureLabel, temperatureGauge);
    column->addLayout(grid);

    servicePortsView = new QTreeWidget(this);
    servicePortsView->setColumnCount(3);
    locale::bindText(servicePortsView, core::text::ont_info::StateColumn, locale::TextRole::Column, 0);
    locale::bindText(servicePortsView, core::text::ont_info::ServicePortColumn, locale::TextRole::Column, 1);
    locale::bindText(servicePortsView, core::text::ont_info::VlanColumn, locale::TextRole::Column, 2);
    servicePortsView->setRootIsDecorated(false);
    servicePortsView->setMaximumHeight(90);
    column->addWidget(servicePortsView);
    macsView = new QTreeWidget(this);
    macsView->setColumnCount(2);
    locale::bindText(macsView, core::text::ont_info::MacVlanColumn, locale::TextRole::Column, 0);
    locale::bindText(macsView, core::text::ont_info::MacColumn, locale::TextRole::Column, 1);
    macsView->setRootIsDecorated(false);
    macsView->setMaximumHeight(90);
    column->addWidget(macsView);
    macCountLabel = value(this);
    column->addWidget(macCountLabel);
    errorLabel = ui::plainLabel(this);
    errorLabel->setStyleSheet(QStringLiteral("color: #ff0000;"));
    errorLabel->setWordWrap(true);
    errorLabel->hide();
    column->addWidget(errorLabel);

    progressGauge = gauge(0, 4, this);
    column->addWidget(progressGauge);
    auto *buttons = new QHBoxLayout;
    rebootButton = new QPushButton(this);
    // While a reboot runs the main window words the button itself; only the
    // idle caption follows the language.
    locale::onTextsChanged(rebootButton, [this] {
        const QString caption = locale::uiText(core::text::RebootButton);
        if (rebootButton->text().isEmpty() || rebootButton->text() == m_rebootCaption)
            rebootButton->setText(caption);
        m_rebootCaption = caption;
    });
    refreshButton = new QPushButton(this);
    locale::bindText(refreshButton, core::text::RefreshInfoButton);
    chartButton = new QPushButton(this);
    locale::bindText(chartButton, core::text::ChartButton);
    rebootButton->setEnabled(false);
    chartButton->setEnabled(false);
    buttons->addWidget(rebootButton);
    buttons->addWidget(refreshButton);
    buttons->addWidget(chartButton);
    column->addLayout(buttons);

    connect(refreshButton, &QPushButton::clicked, &m_controller, &OntInfoController::refresh);
    connect(hideButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(rebootButton, &QPushButton::clicked, this, [this] {
        if (m_reboot)
            m_reboot(m_controller.target());
    });
    connect(chartButton, &QPushButton::clicked, this, [this] {
        if (m_chart)
            m_chart(chartKey(), nameLabel->text());
    });
    connect(&m_controller, &OntInfoController::started, this, &OntInfoPanel::showTarget);
    connect(&m_controller, &OntInfoController::refreshStarted, this, [this] {
        servicePortsView->clear();
        macsView->clear();
        errorLabel->hide();
    });
    connect(&m_controller, &OntInfoController::infoRead, this, &OntInfoPanel::showInfo);
    connect(&m_controller, &OntInfoController::diagnosisRead, this, &OntInfoPanel::showDiagnosis);
    connect(&m_controller, &OntInfoController::progressChanged, progressGauge, &QProgressBar::setValue);
    connect(&m_controller, &OntInfoController::refreshEnabledChanged, refreshButton, &QPushButton::setEnabled);
    connect(&m_controller, &OntInfoController::failed, this, [this](const QString &reason) {
        errorLabel->setText(reason);
        errorLabel->show();
    });
    // The state and distance words of the ONT shown follow the language too.
    locale::onTextsChanged(this, [this] {
        if (m_info)
            showInfo(*m_info);
    });
    hide();
}

void OntInfoPanel::setRebootHandler(std::function<void(const OntInfoController::Target &)> handler)
{
    m_reboot = std::move(handler);
    rebootButton->setEnabled(bool(m_reboot));
}

void OntInfoPanel::setChartHandler(std::function<void(const QString &, const QString &)> handler)
{
    m_chart = std::move(handler);
    chartButton->setEnabled(bool(m_chart));
}

QString OntInfoPanel::chartKey() const
{
    return frameLabel->text() + u'.' + slotLabel->text() + u'.' + portLabel->text() + u'.' + idLabel->text();
}

void OntInfoPanel::showTarget(const OntInfoController::Target &t)
{
    resetValues();
    frameLabel->setText(t.frame);
    slotLabel->setText(t.slot);
    portLabel->setText(t.port);
    idLabel->setText(t.id);
    ponTypeLabel->setText(t.ponType);
    nameLabel->setText(QStringLiteral("[ ") + t.name + QStringLiteral(" ]"));
    show();
    raise();
}

void OntInfoPanel::resetValues()
{
    stateImage->clear();
    m_info.reset();
    rebootButton->setText(m_rebootCaption);
    servicePortsView->clear();
    macsView->clear();
    errorLabel->hide();
    for (QLabel *l : {uptimeLabel, ontRxLabel, ontTxLabel, oltRxLabel, biasLabel, temperatureLabel, lastUpLabel,
                      lastDownLabel, downCauseLabel, distanceLabel, macCountLabel, stateLabel})
        l->setText(kUnknown);
    stateLabel->setStyleSheet(QString());
}

void OntInfoPanel::showInfo(const core::OntInfo &info)
{
    m_info = info;
    uptimeLabel->setText(info.onlineDuration);
    lastUpLabel->setText(info.lastUpTime);
    lastDownLabel->setText(info.lastDownTime);
    downCauseLabel->setText(info.lastDownCause);
    distanceLabel->setText(info.distance + u' ' + locale::uiText(core::text::ont_info::DistanceUnit));
    const bool online = info.runState.contains(QStringLiteral("online"));
    stateLabel->setText(locale::uiText(online ? core::text::ont_info::Online : core::text::ont_info::Offline));
    stateLabel->setStyleSheet(online ? QStringLiteral("color: rgb(0,128,0);") : QStringLiteral("color: rgb(255,0,0);"));
    stateImage->setPixmap(ui::rowImageIcon(online ? kOnlineImage : kOfflineImage).pixmap(16, 16));
}

void OntInfoPanel::showDiagnosis(const core::OntDiagnosis &d)
{
    servicePortsView->clear();
    for (const core::OntServicePortRow &r : d.servicePorts) {
        auto *item = new QTreeWidgetItem(servicePortsView, {r.state, r.index, r.vlan});
        item->setIcon(0, ui::rowImageIcon(r.up ? kOnlineImage : kOfflineImage));
    }
    macsView->clear();
    for (const core::OntMacRow &m : d.macs)
        new QTreeWidgetItem(macsView, {m.vlan, m.mac});
    macCountLabel->setText(QString::number(macsView->topLevelItemCount()));
    const core::OntOptics &o = d.optics;
    ontRxLabel->setText(o.ontRx);
    ontTxLabel->setText(o.ontTx);
    oltRxLabel->setText(o.oltRx);
    biasLabel->setText(o.bias);
    temperatureLabel->setText(o.temperature);
    setGauge(ontRxGauge, o.ontRx);
    setGauge(ontTxGauge, o.ontTx);
    setGauge(oltRxGauge, o.oltRx);
    setGauge(temperatureGauge, o.temperature);
}

void OntInfoPanel::setGauge(QProgressBar *g, const QString &level)
{
    // No level (an ONT that is off) shows the gauge empty, not at 0 dBm.
    const std::optional<int> v = core::signalLevel(level);
    g->setValue(v ? std::clamp(*v, g->minimum(), g->maximum()) : g->minimum());
}

void OntInfoPanel::mousePressEvent(QMouseEvent *event)
{
    m_dragOffset = event->position().toPoint();
    QGroupBox::mousePressEvent(event);
}

void OntInfoPanel::mouseMoveEvent(QMouseEvent *event)
{
    // Dragged over the main window; inside a window of its own it stays put.
    if ((event->buttons() & Qt::LeftButton) && parentWidget() && !isWindow() && !parentWidget()->isWindow()) {
        move(mapToParent(event->position().toPoint() - m_dragOffset));
        return;
    }
    QGroupBox::mouseMoveEvent(event);
}

} // namespace tervix::registry
