#include "locale/language_window.h"

#include "core/ui_texts_language.h"
#include "locale/language_controller.h"
#include "ui/plain_label.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix::locale {

LanguageWindow::LanguageWindow(LanguageController &controller, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_controller(controller)
{
    // The chooser keeps its built-in caption whatever language is in use: it
    // is where an operator who cannot read the current one goes.
    setWindowTitle(core::defaultUiText(core::text::language::ChangeLanguage));
    auto *column = new QVBoxLayout(this);
    statusLabel = ui::plainLabel(this);
    statusLabel->setWordWrap(true);
    languageList = new QComboBox(this);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    column->addWidget(statusLabel);
    column->addWidget(languageList);
    column->addWidget(okButton);
    setFixedSize(280, 130);

    connect(&m_controller, &LanguageController::statusChanged, statusLabel, &QLabel::setText);
    connect(&m_controller, &LanguageController::choicesChanged, this, &LanguageWindow::fillList);
    connect(&m_controller, &LanguageController::languageChosen, this, &QWidget::close);
    connect(okButton, &QPushButton::clicked, this, [this] { m_controller.choose(languageList->currentIndex()); });
    fillList();
}

void LanguageWindow::openChooser()
{
    show();
    raise();
    m_controller.fetchList();
}

void LanguageWindow::fillList()
{
    const QString current = languageList->currentText();
    languageList->clear();
    for (const core::LanguageChoice &c : m_controller.choices())
        languageList->addItem(c.label);
    const int keep = languageList->findText(current);
    languageList->setCurrentIndex(keep >= 0 ? keep : 0);
}

} // namespace tervix::locale
