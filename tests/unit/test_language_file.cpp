#include "core/language_file.h"
#include "core/ui_texts.h"
#include "core/windows1250.h"

#include <QSet>

#include <gtest/gtest.h>

#include <optional>

using namespace tervix::core;

namespace {

// A complete file with every key of the table, as the console writes it.
QString completeFile()
{
    QList<std::pair<int, QString>> entries;
    for (const UiText &t : uiTexts())
        entries.append({t.key, t.polish});
    return languageFileText(entries);
}

QByteArray padded(QByteArray text)
{
    while (text.size() < kMinLanguageFileChars)
        text += "# padding line of the translator's notes\n";
    return text;
}

} // namespace

TEST(LanguageEntry, ValueEndsAtCrLfOrEndAndAMissingKeyIsNone)
{
    struct Case
    {
        const char *file;
        int key;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"[11]=eleven\r\n[1]=one\r\n", 1, QStringLiteral("one")},
        {"[11]=eleven\r\n[1]=one\r\n", 11, QStringLiteral("eleven")},
        {"[1]=one\n[2]=two\n", 1, QStringLiteral("one")},       // LF only
        {"[1]=one\r[2]=two\r", 1, QStringLiteral("one")},       // CR only
        {"[2]=two\n[1]=last without break", 1, QStringLiteral("last without break")},
        {"[1]=\n[2]=two\n", 1, QString()},                       // present and empty
        {"[11]=eleven\n[2]=two\n", 1, std::nullopt},             // absent: keeps the text
        {"[1]=first\n[1]=second\n", 1, QStringLiteral("first")}, // the first entry wins
        {"[1]=a <b>bold</b> = text\n", 1, QStringLiteral("a <b>bold</b> = text")},
    };
    for (const Case &c : cases) {
        const std::optional<QString> got = languageEntry(QString::fromUtf8(c.file), c.key);
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.file << " key " << c.key;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.file << " key " << c.key;
        }
    }
}

TEST(LanguageFileText, LineBreaksInsideATextCannotEndItEarly)
{
    const QString file = languageFileText({{1, QStringLiteral("two\nlines")}, {2, QStringLiteral("b")}});
    EXPECT_EQ(languageEntry(file, 1), QStringLiteral("two lines"));
    EXPECT_EQ(languageEntry(file, 2), QStringLiteral("b"));
}

TEST(CheckLanguageFile, AcceptsOnlyCompletePlainTextFiles)
{
    const QList<int> required = requiredLanguageKeys();
    const QByteArray good = completeFile().toUtf8();
    QByteArray crlf = good;
    crlf.replace("\n", "\r\n");
    QByteArray withoutLast = good;
    withoutLast.truncate(good.indexOf("[80]="));
    QByteArray tooLarge = good;
    tooLarge += QByteArray(kMaxLanguageFileBytes, 'x');
    QByteArray withNul = good;
    withNul[10] = '\0';

    struct Case
    {
        const char *name;
        QByteArray bytes;
        LanguageFileFault fault;
    };
    const Case cases[] = {
        {"complete, LF", good, LanguageFileFault::None},
        {"complete, CRLF", crlf, LanguageFileFault::None},
        {"without its last key", withoutLast, LanguageFileFault::MissingKeys},
        {"cut among the required keys", good.left(good.indexOf("[41]=")), LanguageFileFault::MissingKeys},
        {"error page served with 200",
         padded("<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head><body>Not Found</body></html>\n"),
         LanguageFileFault::HtmlPage},
        {"page with the entries inside", "<html><body>\n" + good + "</body></html>\n", LanguageFileFault::HtmlPage},
        {"199 characters", QByteArray(kMinLanguageFileChars - 1, 'a'), LanguageFileFault::TooShort},
        {"binary", withNul, LanguageFileFault::NotText},
        {"too large", tooLarge, LanguageFileFault::TooLarge},
    };
    for (const Case &c : cases) {
        const LanguageFileCheck check = checkLanguageFile(c.bytes, required);
        EXPECT_EQ(check.fault, c.fault) << c.name;
        EXPECT_EQ(check.ok(), c.fault == LanguageFileFault::None) << c.name;
        EXPECT_EQ(check.reason().isEmpty(), c.fault == LanguageFileFault::None) << c.name;
    }
    EXPECT_EQ(checkLanguageFile(withoutLast, required).missingKeys, QList<int>{80});
}

TEST(CheckLanguageFile, ReadsUtf8AndFilesWrittenInWindows1250)
{
    const QString polish = QStringLiteral("Po\u0142\u0105cz");
    const QString file = completeFile().replace(QStringLiteral("[71]=Polacz"), QStringLiteral("[71]=") + polish);
    for (const QByteArray &bytes : {file.toUtf8(), encodeWindows1250(file)}) {
        const LanguageFileCheck check = checkLanguageFile(bytes, requiredLanguageKeys());
        ASSERT_TRUE(check.ok()) << check.reason().toStdString();
        EXPECT_EQ(languageEntry(check.text, 71), polish);
    }
}

TEST(LanguageFileName, OnlyPlainPhNamesPass)
{
    const std::pair<const char *, bool> cases[] = {
        {"lang_en.ph", true},       {"Lang-DE.v2.ph", true},   {"../lang.ph", false},
        {"/etc/passwd.ph", false},  {"a/b.ph", false},          {"a\\b.ph", false},
        {"lang en.ph", false},      {"lang_en.txt", false},     {".ph", false},
        {"lang..ph", false},        {"http://x/y.ph", false},   {"lang_en.ph\n", false},
        {"j\u0119zyk.ph", false},
    };
    for (const auto &[name, safe] : cases)
        EXPECT_EQ(isSafeLanguageFileName(QString::fromUtf8(name)), safe) << name;
}

TEST(LanguageList, OneChoicePerEntryWithUnsafeNamesLeftOut)
{
    const QString doc = QStringLiteral("English->lang_en.ph\r\nDeutsch->lang_de.ph\nEvil->../../x.ph\n"
                                       "lang_cz.ph\nBroken->lang fr.ph\n");
    const QList<LanguageChoice> list = parseLanguageList(doc);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].label, QStringLiteral("English-"));
    EXPECT_EQ(list[0].fileName, QStringLiteral("lang_en.ph"));
    EXPECT_EQ(list[1].label, QStringLiteral("Deutsch-"));
    EXPECT_EQ(list[1].fileName, QStringLiteral("lang_de.ph"));
    EXPECT_EQ(list[2].label, QStringLiteral("lang_cz.ph"));
    EXPECT_EQ(list[2].fileName, QStringLiteral("lang_cz.ph"));
    EXPECT_TRUE(parseLanguageList(QStringLiteral("<html>no entries</html>")).isEmpty());
}

TEST(ListCaptionPrefix, EndsWithOneColon)
{
    EXPECT_EQ(listCaptionPrefix(QStringLiteral("Authorised ONTs")), QStringLiteral("Authorised ONTs:"));
    EXPECT_EQ(listCaptionPrefix(QStringLiteral("Authorised ONTs:")), QStringLiteral("Authorised ONTs:"));
}

TEST(UiTexts, RequiredKeysAreTheNumbersLanguageFilesAlwaysCarried)
{
    const QList<int> keys = requiredLanguageKeys();
    EXPECT_EQ(keys.front(), 1);
    EXPECT_EQ(keys.back(), 80);
    for (int unused : {32, 39, 59, 62})
        EXPECT_FALSE(keys.contains(unused)) << unused;
    EXPECT_EQ(defaultUiText(text::ConnectButton), QStringLiteral("Polacz"));
    EXPECT_TRUE(defaultUiText(35).isEmpty());
}

// Each window's table lives in a file of its own: two of them must never hand
// out the same number, and a window's numbers stay in its own block.
TEST(UiTexts, EveryKeyIsUniqueAndInsideItsWindowsBlock)
{
    QSet<int> seen;
    for (const UiText &t : uiTexts()) {
        EXPECT_FALSE(seen.contains(t.key)) << "key " << t.key << " twice";
        seen.insert(t.key);
        EXPECT_TRUE((t.key >= 1 && t.key <= 80) || (t.key >= 100 && t.key < 1500)) << t.key;
        EXPECT_FALSE(t.polish.isEmpty()) << t.key;
    }
}
