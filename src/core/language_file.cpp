#include "core/language_file.h"

#include "core/windows1250.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace tervix::core {

namespace {

QString marker(int key)
{
    return u'[' + QString::number(key) + QStringLiteral("]=");
}

bool looksLikeHtml(QStringView text)
{
    const QStringView head = text.trimmed().left(1024);
    if (head.startsWith(u'<'))
        return true;
    for (const char *tag : {"<html", "<!doctype", "<body", "<head>"}) {
        if (text.contains(QLatin1String(tag), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool hasControlBytes(const QByteArray &bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r';
    });
}

} // namespace

std::optional<QString> languageEntry(QStringView fileText, int key)
{
    const QString mark = marker(key);
    const qsizetype at = fileText.indexOf(mark);
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + mark.size();
    qsizetype end = from;
    while (end < fileText.size() && fileText[end] != u'\r' && fileText[end] != u'\n')
        ++end;
    return fileText.mid(from, end - from).toString();
}

QString languageFileText(const QList<std::pair<int, QString>> &entries)
{
    QString out;
    for (const auto &[key, text] : entries) {
        QString value = text;
        value.replace(u'\r', u' ');
        value.replace(u'\n', u' ');
        out += marker(key) + value + u'\n';
    }
    return out;
}

QString LanguageFileCheck::reason() const
{
    switch (fault) {
    case LanguageFileFault::None:
        return QString();
    case LanguageFileFault::TooShort:
        return QStringLiteral("plik jest za krotki / the file is too short");
    case LanguageFileFault::TooLarge:
        return QStringLiteral("plik jest za duzy / the file is too large");
    case LanguageFileFault::NotText:
        return QStringLiteral("to nie jest plik tekstowy / not a text file");
    case LanguageFileFault::HtmlPage:
        return QStringLiteral("serwer zwrocil strone HTML / the server sent a web page");
    case LanguageFileFault::MissingKeys: {
        QStringList keys;
        for (int k : missingKeys.mid(0, 10))
            keys << QString::number(k);
        if (missingKeys.size() > 10)
            keys << QStringLiteral("...");
        return QStringLiteral("brak wpisow / missing entries: ") + keys.join(QStringLiteral(", "));
    }
    }
    return QString();
}

LanguageFileCheck checkLanguageFile(const QByteArray &bytes, const QList<int> &requiredKeys)
{
    LanguageFileCheck check;
    if (bytes.size() > kMaxLanguageFileBytes) {
        check.fault = LanguageFileFault::TooLarge;
        return check;
    }
    if (hasControlBytes(bytes)) {
        check.fault = LanguageFileFault::NotText;
        return check;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = decodeWindows1250(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    check.text = text;
    if (text.size() < kMinLanguageFileChars) {
        check.fault = LanguageFileFault::TooShort;
        return check;
    }
    if (looksLikeHtml(text)) {
        check.fault = LanguageFileFault::HtmlPage;
        return check;
    }
    for (int key : requiredKeys) {
        if (!text.contains(marker(key)))
            check.missingKeys << key;
    }
    std::sort(check.missingKeys.begin(), check.missingKeys.end());
    if (!check.missingKeys.isEmpty())
        check.fault = LanguageFileFault::MissingKeys;
    return check;
}

bool isSafeLanguageFileName(QStringView name)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.-]+\\.ph")));
    if (name.contains(QStringLiteral("..")))
        return false;
    return pattern.match(name.toString()).hasMatch();
}

QList<LanguageChoice> parseLanguageList(const QString &document)
{
    QList<LanguageChoice> choices;
    const QString ending = QStringLiteral(".ph");
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = document.indexOf(ending, from);
        if (end < 0)
            break;
        const QString item = document.mid(from, end + ending.size() - from);
        from = end + ending.size();
        const qsizetype arrow = item.indexOf(u'>');
        LanguageChoice c;
        c.fileName = (arrow < 0 ? item : item.mid(arrow + 1)).trimmed();
        c.label = arrow < 0 ? c.fileName : item.left(arrow).simplified();
        if (!isSafeLanguageFileName(c.fileName))
            continue;
        if (c.label.isEmpty())
            c.label = c.fileName;
        choices << c;
    }
    return choices;
}

QString listCaptionPrefix(const QString &text)
{
    return text.endsWith(u':') ? text : text + u':';
}

} // namespace tervix::core
