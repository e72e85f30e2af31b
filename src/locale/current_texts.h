#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace tervix::locale {

// The texts the windows show now: the built-in Polish table until a language
// file has been applied. One per program (the windows of every subsystem read
// it without being handed it), living on the GUI thread. Headless, so that
// controllers can word their boxes with it too.
class CurrentTexts : public QObject
{
    Q_OBJECT
public:
    static CurrentTexts &instance();

    // The current text of `key`; the built-in text when no file set it.
    QString text(int key) const;
    // Takes every entry of an (already checked) language file; a key the file
    // has no entry for keeps the text it has.
    void apply(const QString &fileText);
    // Back to the built-in Polish texts.
    void reset();

Q_SIGNALS:
    void changed();

private:
    CurrentTexts() = default;
    QHash<int, QString> m_texts;
};

// Shorthand for CurrentTexts::instance().text(key).
QString uiText(int key);

} // namespace tervix::locale
