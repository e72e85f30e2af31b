#include "app/typed_commands_window.h"

#include "core/ui_texts_tools.h"
#include "locale/text_binder.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix::app {

TypedCommandsWindow::TypedCommandsWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    locale::bindText(this, core::text::tools::TypedCommandsTitle, locale::TextRole::WindowTitle);
    auto *l = new QVBoxLayout(this);
    memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    clearButton = new QPushButton(this);
    locale::bindText(clearButton, core::text::tools::ClearLogsButton);
    l->addWidget(memo);
    l->addWidget(clearButton);
    connect(clearButton, &QPushButton::clicked, memo, &QPlainTextEdit::clear);
    resize(480, 360);
}

} // namespace tervix::app
