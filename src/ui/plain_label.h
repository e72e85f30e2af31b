#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace tervix::ui {

// A label that shows its text as typed. Qt guesses markup from a label's text
// by default, so a caption from a language file, an ONT's name or an answer of
// the OLT beginning with "<" would be rendered instead of shown: every label of
// the console is made here.
QLabel *plainLabel(QWidget *parent = nullptr);
QLabel *plainLabel(const QString &text, QWidget *parent = nullptr);

} // namespace tervix::ui
