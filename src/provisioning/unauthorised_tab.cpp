#include "provisioning/unauthorised_tab.h"

#include "core/ui_texts.h"
#include "core/ui_texts_provisioning.h"
#include "locale/current_texts.h"
#include "locale/text_binder.h"

#include "core/timing.h"
#include "provisioning/unauthorised_model.h"
#include "ui/colors.h"
#include "ui/plain_label.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace tervix::provisioning {

UnauthorisedTab::UnauthorisedTab(QWidget *parent)
    : QWidget(parent)
    , m_model(new UnauthorisedModel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);

    auto *top = new QHBoxLayout;
    refreshButton = new QPushButton(this);
    locale::bindText(refreshButton, core::text::RefreshUnauthorised);
    refreshButton->setEnabled(false);
    countLabel = ui::plainLabel(this);
    top->addWidget(refreshButton);
    top->addWidget(countLabel, 1);
    column->addLayout(top);

    unauthorisedView = new QTableView(this);
    unauthorisedView->setModel(m_model);
    unauthorisedView->setSelectionBehavior(QAbstractItemView::SelectRows);
    unauthorisedView->setSelectionMode(QAbstractItemView::SingleSelection);
    unauthorisedView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    unauthorisedView->verticalHeader()->hide();
    unauthorisedView->verticalHeader()->setDefaultSectionSize(20);
    unauthorisedView->horizontalHeader()->setStretchLastSection(true);
    unauthorisedView->setColumnWidth(0, 28);
    unauthorisedView->setColumnWidth(1, 52);
    unauthorisedView->setColumnWidth(2, 60);
    unauthorisedView->setColumnWidth(3, 140);
    unauthorisedView->setColumnWidth(4, 90);
    unauthorisedView->setContextMenuPolicy(Qt::CustomContextMenu);
    unauthorisedView->setAutoFillBackground(true);
    column->addWidget(unauthorisedView, 1);

    auto *bottom = new QHBoxLayout;
    autoRefresh = new QCheckBox(this);
    autoRefresh->setChecked(true);
    autoRefreshMinutes = new QSpinBox(this);
    autoRefreshMinutes->setRange(3, 60);
    autoRefreshMinutes->setValue(8);
    // Changed with the arrows only.
    if (auto *edit = autoRefreshMinutes->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    bottom->addWidget(autoRefresh);
    bottom->addWidget(autoRefreshMinutes);
    auto *idleLabel = ui::plainLabel(this);
    locale::bindText(idleLabel, core::text::IdleMinutesLabel);
    bottom->addWidget(idleLabel, 1);
    column->addLayout(bottom);

    unauthorisedMenu = new QMenu(this);
    addAsNewAction = unauthorisedMenu->addAction(QString());
    locale::bindText(addAsNewAction, core::text::AddAsNew);
    copyToFormAction = unauthorisedMenu->addAction(QString());
    locale::bindText(copyToFormAction, core::text::CopyToForm);
    connect(unauthorisedView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { unauthorisedMenu->popup(unauthorisedView->viewport()->mapToGlobal(p)); });

    m_blinkTimer.setInterval(timing::scaled(timing::kUnauthorisedBlinkMs));
    connect(&m_blinkTimer, &QTimer::timeout, this, &UnauthorisedTab::blink);

    setListColour(kListColour);
    setCount(0);
    locale::onTextsChanged(countLabel, [this] { setCount(m_count); });
}

void UnauthorisedTab::startBlinking()
{
    m_blinkTimer.setInterval(timing::scaled(timing::kUnauthorisedBlinkMs));
    m_blinkTimer.start();
}

void UnauthorisedTab::stopBlinking()
{
    m_blinkTimer.stop();
    setListColour(kListColour);
}

void UnauthorisedTab::blink()
{
    setListColour(m_colour == kBlinkColour ? kListColour : kBlinkColour);
}

void UnauthorisedTab::setListColour(int bgr)
{
    m_colour = bgr;
    QPalette p = unauthorisedView->palette();
    p.setColor(QPalette::Base, ui::colorFromBgr(bgr));
    unauthorisedView->setPalette(p);
}

void UnauthorisedTab::setCount(int n)
{
    m_count = n;
    countLabel->setText(locale::uiText(core::text::provisioning::UnauthorisedCount) + QStringLiteral(" [")
                        + QString::number(n) + u']');
}

int UnauthorisedTab::selectedRow() const
{
    const QModelIndexList rows = unauthorisedView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace tervix::provisioning
