#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace tervix::core {

// A language file ("lang.ph") is plain text with one entry per line,
// "[" + key + "]=" + text; other lines are ignored. Files published for the
// console are short; anything far bigger is not one.
inline constexpr int kMinLanguageFileChars = 200;
inline constexpr qsizetype kMaxLanguageFileBytes = 512 * 1024;

// The text of `key`: what follows the first "[key]=" up to the next CR, LF or
// the end of the text. None when the file has no such entry, so that the
// control keeps the text it has (an empty entry is a real, empty text).
std::optional<QString> languageEntry(QStringView fileText, int key);

// The file holding `entries` in the given order, one "[key]=text" line each,
// LF-terminated. Line breaks inside a text would end it early, so they become
// spaces.
QString languageFileText(const QList<std::pair<int, QString>> &entries);

enum class LanguageFileFault {
    None,
    TooShort,    // fewer than kMinLanguageFileChars characters
    TooLarge,    // more than kMaxLanguageFileBytes bytes
    NotText,     // NUL or other control bytes: not a text file
    HtmlPage,    // a web page (an error page served with 200, a portal)
    MissingKeys, // entries the console needs are absent (cut short or outdated)
};

struct LanguageFileCheck
{
    LanguageFileFault fault = LanguageFileFault::None;
    QString text;           // the decoded file, when it is text at all
    QList<int> missingKeys; // for MissingKeys, in increasing order

    bool ok() const { return fault == LanguageFileFault::None; }
    // One line for the operator: why the file cannot be used.
    QString reason() const;
};

// Decodes a language file (UTF-8, or Windows-1250 for files written on Polish
// Windows that are not valid UTF-8) and tells whether it can be applied: every
// key of `requiredKeys` must have an entry.
LanguageFileCheck checkLanguageFile(const QByteArray &bytes, const QList<int> &requiredKeys);

// A name from the language list is put into a path and a URL: only plain
// names of the form [A-Za-z0-9_.-]+.ph pass (no separators, no "..").
bool isSafeLanguageFileName(QStringView name);

struct LanguageChoice
{
    QString label;    // what the chooser lists, e.g. "English-"
    QString fileName; // e.g. "lang_en.ph"
};

// The language list document: entries "label>file.ph", each running to the
// next ".ph"; line breaks between entries are dropped from the labels. An
// entry without ">" names its file alone. Entries whose file name is unsafe
// are left out.
QList<LanguageChoice> parseLanguageList(const QString &document);

// The list caption's prefix always ends with ":" (one is appended when the
// language file's text has none).
QString listCaptionPrefix(const QString &text);

} // namespace tervix::core
