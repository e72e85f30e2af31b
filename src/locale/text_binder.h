#pragma once

#include <functional>

class QAbstractItemModel;
class QLabel;
class QWidget;
class QObject;

namespace tervix::locale {

// Where a text goes on its target.
enum class TextRole {
    Text,        // label (as plain text), button, check box, group box title, action, line edit
    WindowTitle, // a window's caption
    ToolTip,     // a widget's or an action's tooltip
    Placeholder, // a line edit's placeholder
    Item,        // item `index` of a combo box
    Column,      // header column `index` of a tree or table widget, or of a model
    Tab,         // page `index` of a tab widget
};

// Gives `target` the current text of `key` now and again whenever a language
// is applied, for as long as the target lives. A label so bound shows its text
// as plain text: a language file cannot smuggle markup into a window.
void bindText(QObject *target, int key, TextRole role = TextRole::Text, int index = -1);

// A plain-text label showing the current text of `key`.
QLabel *boundLabel(int key, QWidget *parent = nullptr);

// For texts a window composes itself (a caption with a count, a model's
// headers): `apply` runs now and after every change of language, while
// `owner` lives.
void onTextsChanged(QObject *owner, std::function<void()> apply);

// For a model whose headerData reads the current texts: its views ask for the
// column captions again after every change of language.
void followLanguageInHeaders(QAbstractItemModel *model);

} // namespace tervix::locale
