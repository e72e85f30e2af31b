#include "registry/search_box.h"

#include "core/ui_texts.h"
#include "core/ui_texts_tools.h"
#include "locale/current_texts.h"
#include "locale/text_binder.h"

#include "registry/ont_list.h"
#include "ui/plain_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace tervix::registry {

SearchResultsModel::SearchResultsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    locale::followLanguageInHeaders(this);
}

void SearchResultsModel::setHits(std::vector<core::OntSearchHit> hits)
{
    beginResetModel();
    m_hits = std::move(hits);
    endResetModel();
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

int SearchResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= m_hits.size())
        return {};
    return m_hits[size_t(index.row())].cells().value(index.column());
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    using namespace core::text::tools;
    switch (section) {
    case 0: return locale::uiText(FrameColumn);
    case 1: return QStringLiteral("ID");
    case 2: return locale::uiText(NameColumn);
    case 3: return locale::uiText(SerialOrMacColumn);
    case 4: return QStringLiteral("e/p");
    default: return {};
    }
}

SearchBox::SearchBox(OntList &list, QWidget *parent)
    : QGroupBox(parent)
    , m_list(list)
{
    using namespace core::text::tools;
    setObjectName(QStringLiteral("searchBox"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 181));
    setPalette(p);

    textField = new QLineEdit(this);
    locale::bindText(textField, core::text::SearchText);
    textField->setObjectName(QStringLiteral("searchText"));
    modeChooser = new QComboBox(this);
    modeChooser->setObjectName(QStringLiteral("searchMode"));
    modeChooser->addItems({QString(), QString(), QString(), QString(), QString()});
    for (int i = 0; i < 4; ++i)
        locale::bindText(modeChooser, core::text::SearchByName + i, locale::TextRole::Item, i);
    locale::bindText(modeChooser, SearchByPlaceShort, locale::TextRole::Item, 4);
    wholeTextBox = new QCheckBox(this);
    locale::bindText(wholeTextBox, WholeTextBox);
    wholeTextBox->setObjectName(QStringLiteral("wholeText"));
    locale::bindText(wholeTextBox, WholeTextTip, locale::TextRole::ToolTip);
    searchButton = new QPushButton(this);
    locale::bindText(searchButton, core::text::SearchGo);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    closeButton = new QPushButton(QStringLiteral("[ X ]"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFlat(true);
    results = new SearchResultsModel(this);
    locale::onTextsChanged(this, [this] { showFoundCount(); });
    resultsView = new QTableView(this);
    resultsView->setObjectName(QStringLiteral("searchResults"));
    resultsView->setModel(results);
    resultsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultsView->setSelectionMode(QAbstractItemView::SingleSelection);
    resultsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsView->verticalHeader()->hide();
    hintLabel = ui::plainLabel(this);
    locale::bindText(hintLabel, core::text::SearchHint);

    auto *grid = new QGridLayout(this);
    grid->addWidget(textField, 0, 0);
    grid->addWidget(modeChooser, 0, 1);
    grid->addWidget(wholeTextBox, 0, 2);
    grid->addWidget(searchButton, 0, 3);
    grid->addWidget(closeButton, 0, 4);
    grid->addWidget(resultsView, 1, 0, 1, 5);
    grid->addWidget(hintLabel, 2, 0, 1, 5);
    resize(560, 260);

    connect(searchButton, &QPushButton::clicked, this, &SearchBox::search);
    connect(textField, &QLineEdit::returnPressed, this, &SearchBox::search);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(resultsView, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { choose(i.row()); });
}

void SearchBox::search()
{
    const core::OntSearchQuery query{textField->text(), core::SearchMode(modeChooser->currentIndex()),
                                     wholeTextBox->isChecked()};
    results->setHits(core::searchOnts(m_list.rows(), query));
    showFoundCount();
}

void SearchBox::showFoundCount()
{
    setTitle(locale::uiText(core::text::tools::FoundCaption) + u' ' + QString::number(results->hits().size()) + u' ');
}

void SearchBox::choose(int i)
{
    if (i < 0 || size_t(i) >= results->hits().size())
        return;
    const int row = core::findHitRow(m_list.rows(), results->hits()[size_t(i)]);
    // The list may have been reloaded since the search: an ONT it no longer
    // holds selects nothing.
    if (row >= 0)
        Q_EMIT rowChosen(row);
}

void SearchBox::mousePressEvent(QMouseEvent *event)
{
    m_dragFrom = event->position().toPoint();
    QGroupBox::mousePressEvent(event);
}

void SearchBox::mouseMoveEvent(QMouseEvent *event)
{
    // The box floats over the window and is dragged by any free spot.
    if (event->buttons() & Qt::LeftButton)
        move(mapToParent(event->position().toPoint() - m_dragFrom));
    QGroupBox::mouseMoveEvent(event);
}

} // namespace tervix::registry
