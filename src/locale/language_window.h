#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace tervix::locale {

class LanguageController;

// "Change Lang": a small window above the others listing the languages (the
// built-in ones at once, the server's when they arrive); "OK" applies the
// chosen one and closes the window, a failure is said in the status line and
// the window stays open.
class LanguageWindow : public QWidget
{
    Q_OBJECT
public:
    explicit LanguageWindow(LanguageController &controller, QWidget *parent = nullptr);

    // Shows the window and asks the server for its list.
    void openChooser();

    QComboBox *languageList = nullptr;
    QLabel *statusLabel = nullptr;
    QPushButton *okButton = nullptr;

private:
    void fillList();

    LanguageController &m_controller;
};

} // namespace tervix::locale
