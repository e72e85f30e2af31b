#include "accounts/accounts_window.h"

#include "core/ui_texts.h"
#include "core/ui_texts_accounts.h"
#include "locale/current_texts.h"
#include "locale/text_binder.h"

#include "accounts/account_creator.h"
#include "ui/plain_label.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix::accounts {

AccountsWindow::AccountsWindow(std::function<session::LoginCredentials()> mainLogin,
             std::function<void(const QString &, const QString &)> useAccount, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_mainLogin(std::move(mainLogin))
    , m_creator(new AccountCreator(this))
{
    locale::bindText(this, core::text::accounts::WindowTitle, locale::TextRole::WindowTitle);
    auto *l = new QVBoxLayout(this);
    auto *warn = ui::plainLabel(this);
    locale::bindText(warn, core::text::AccountsRootWarning);
    warn->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    l->addWidget(warn);
    l->addWidget(locale::boundLabel(core::text::AccountsStep1, this));
    auto *form = new QFormLayout;
    newName = new QLineEdit(this);
    newPassword = new QLineEdit(this);
    newPassword->setEchoMode(QLineEdit::Password);
    repeatedPassword = new QLineEdit(this);
    repeatedPassword->setEchoMode(QLineEdit::Password);
    form->addRow(locale::boundLabel(core::text::AccountsNewUser, this), newName);
    form->addRow(locale::boundLabel(core::text::AccountsPassword, this), newPassword);
    form->addRow(locale::boundLabel(core::text::AccountsRepeat, this), repeatedPassword);
    l->addLayout(form);
    addButton = new QPushButton(this);
    locale::bindText(addButton, core::text::AccountsAdd);
    l->addWidget(addButton);
    l->addWidget(locale::boundLabel(core::text::AccountsStep2, this));
    existingUser = new QLineEdit(this);
    enableSshButton = new QPushButton(this);
    locale::bindText(enableSshButton, core::text::AccountsEnableSsh);
    l->addWidget(existingUser);
    l->addWidget(enableSshButton);
    l->addWidget(locale::boundLabel(core::text::AccountsStep3, this));
    l->addWidget(locale::boundLabel(core::text::AccountsStep3b, this));
    cancelButton = new QPushButton(this);
    locale::bindText(cancelButton, core::text::AccountsCancel);
    l->addWidget(cancelButton);
    memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    memo->setStyleSheet(QStringLiteral("background: #404040; color: #ffff00;"));
    l->addWidget(memo, 1);

    connect(addButton, &QPushButton::clicked, this, [this] {
        m_creator->createAccount(m_mainLogin(), {newName->text(), newPassword->text(), repeatedPassword->text()});
    });
    connect(enableSshButton, &QPushButton::clicked, this, [this] { m_creator->enableSsh(m_mainLogin(), existingUser->text()); });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        m_creator->cancel();
        close();
    });
    connect(m_creator, &AccountCreator::addButtonEnabled, addButton, &QPushButton::setEnabled);
    connect(m_creator, &AccountCreator::memoChanged, memo, &QPlainTextEdit::setPlainText);
    connect(m_creator, &AccountCreator::accountCreated, this,
            [this, useAccount = std::move(useAccount)](const QString &name, const QString &password) {
                addButton->setEnabled(true);
                useAccount(name, password);
                close();
            });
    resize(460, 560);
}

AccountsWindow::~AccountsWindow() = default;

} // namespace tervix::accounts
