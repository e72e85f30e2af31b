#include "accounts/accounts_window.h"
#include "app/main_window.h"
#include "core/language_file.h"
#include "core/ui_texts.h"
#include "locale/current_texts.h"
#include "locale/language_controller.h"
#include "locale/language_window.h"
#include "registry/ont_list_panel.h"
#include "tiny_http_server.h"
#include "ui/dialog_service.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tervix;

namespace {

QByteArray englishFile()
{
    return locale::LanguageController::builtInFile(QStringLiteral("lang_en.ph"));
}

QByteArray fileOnDisk(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LanguageDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen());
        ui::DialogService::install(&dialogs);
        locale::CurrentTexts::instance().reset();
        controller.setServerFolder(QUrl(server.baseUrl(QStringLiteral("tvq/lang"))));
        server.answer("/tvq/lang/lang.txt", {200,
                                             "English->lang_en.ph\r\nCut->lang_cut.ph\r\nOld->lang_old.ph\r\n"
                                             "Portal->lang_portal.ph\r\nGone->lang_gone.ph\r\nSlow->lang_slow.ph\r\n"
                                             "Unix->lang_lf.ph\r\nEvil->../../etc/passwd.ph\r\n",
                                             "text/plain"});
    }
    void TearDown() override
    {
        locale::CurrentTexts::instance().reset();
        ui::DialogService::install(nullptr);
    }

    // Fetches the list and chooses the entry labelled `label`; true once the
    // language was applied, false once the choice failed.
    bool chooseFromServer(const QString &label)
    {
        QSignalSpy listed(&controller, &locale::LanguageController::choicesChanged);
        controller.fetchList();
        while (controller.busy())
            EXPECT_TRUE(listed.wait(10000));
        int index = -1;
        for (int i = 0; i < controller.choices().size(); ++i) {
            if (controller.choices()[i].label.startsWith(label))
                index = i;
        }
        EXPECT_GE(index, 0) << label.toStdString() << " not listed";
        QSignalSpy chosen(&controller, &locale::LanguageController::languageChosen);
        QSignalSpy failed(&controller, &locale::LanguageController::choiceFailed);
        controller.choose(index);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty() || !failed.isEmpty(); }, 10000));
        return !chosen.isEmpty();
    }

    QString langPath() const { return dir.filePath(QStringLiteral("lang.ph")); }

    QTemporaryDir dir;
    test::TinyHttpServer server;
    ui::ScriptedDialogService dialogs;
    locale::LanguageController controller{dir.path()};
};

} // namespace

TEST_F(LanguageDownload, TheListOffersTheBuiltInLanguagesAndTheServersSafeEntries)
{
    QSignalSpy listed(&controller, &locale::LanguageController::choicesChanged);
    controller.fetchList();
    ASSERT_TRUE(listed.wait(10000));
    if (controller.busy()) {
        ASSERT_TRUE(listed.wait(10000));
    }
    QStringList files;
    for (const core::LanguageChoice &c : controller.choices())
        files << c.fileName;
    EXPECT_EQ(files, QStringList({"lang_pl.ph", "lang_en.ph", "lang_en.ph", "lang_cut.ph", "lang_old.ph",
                                  "lang_portal.ph", "lang_gone.ph", "lang_slow.ph", "lang_lf.ph"}));
    EXPECT_EQ(controller.status(), QStringLiteral("Chose Lang/Country"));
}

TEST_F(LanguageDownload, AGoodFileWithCrLfOrLfOnlyIsStoredAndApplied)
{
    QByteArray crlf = englishFile();
    crlf.replace("\n", "\r\n");
    const std::pair<const char *, QByteArray> cases[] = {{"English", crlf}, {"Unix", englishFile()}};
    for (const auto &[label, body] : cases) {
        locale::CurrentTexts::instance().reset();
        server.answer("/tvq/lang/lang_en.ph", {200, body, "text/plain"});
        server.answer("/tvq/lang/lang_lf.ph", {200, body, "text/plain"});
        ASSERT_TRUE(chooseFromServer(QString::fromLatin1(label))) << label << ": " << controller.status().toStdString();
        EXPECT_EQ(fileOnDisk(langPath()), body) << label;
        EXPECT_EQ(locale::uiText(core::text::ConnectButton), QStringLiteral("Connect")) << label;
        EXPECT_EQ(locale::uiText(core::text::ProposeIdTip), QStringLiteral("Find the next ONT id!")) << label;
    }
}

TEST_F(LanguageDownload, ABadAnswerChangesNothingAndSaysWhy)
{
    const QByteArray good = englishFile();
    QByteArray old = good;
    old.truncate(good.indexOf("[80]="));
    const QByteArray portal = "<!DOCTYPE html><html><head><title>Captive portal</title></head><body>"
        + QByteArray(300, 'x') + "</body></html>";
    server.answer("/tvq/lang/lang_cut.ph", {200, good, "text/plain", true});
    server.answer("/tvq/lang/lang_old.ph", {200, old, "text/plain"});
    server.answer("/tvq/lang/lang_portal.ph", {200, portal, "text/html"});
    server.answer("/tvq/lang/lang_slow.ph", {200, good, "text/plain", false, true});
    controller.setTimeoutMs(300);

    // What the operator had before: a valid stored file, and the Polish texts.
    const QByteArray stored = locale::LanguageController::builtInFile(QStringLiteral("lang_pl.ph"));
    {
        QFile f(langPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stored);
    }
    const std::pair<const char *, const char *> cases[] = {
        {"Cut", "error connection"}, {"Old", "file not valid"}, {"Portal", "file not valid"},
        {"Gone", "file not found!"}, {"Slow", "error connection"}};
    for (const auto &[label, says] : cases) {
        EXPECT_FALSE(chooseFromServer(QString::fromLatin1(label))) << label;
        EXPECT_TRUE(controller.status().startsWith(QString::fromLatin1(says)))
            << label << ": " << controller.status().toStdString();
        EXPECT_EQ(fileOnDisk(langPath()), stored) << label;
        EXPECT_EQ(locale::uiText(core::text::ConnectButton), QStringLiteral("Polacz")) << label;
    }
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "a failed choice is said in the chooser, not in boxes";
}

TEST_F(LanguageDownload, AnUnreachableServerLeavesTheBuiltInLanguagesToChoose)
{
    controller.setServerFolder(QUrl(QStringLiteral("http://127.0.0.1:1/tvq/lang/")));
    QSignalSpy status(&controller, &locale::LanguageController::statusChanged);
    controller.fetchList();
    while (controller.busy())
        ASSERT_TRUE(status.wait(10000));
    EXPECT_TRUE(controller.status().startsWith(QStringLiteral("error connection")));
    ASSERT_EQ(controller.choices().size(), 2);

    // English comes with the program.
    QSignalSpy chosen(&controller, &locale::LanguageController::languageChosen);
    controller.choose(1);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(locale::uiText(core::text::ConnectButton), QStringLiteral("Connect"));
    EXPECT_EQ(fileOnDisk(langPath()), englishFile());
}

TEST_F(LanguageDownload, AnUnusableStoredFileIsReportedKeptAndNotApplied)
{
    QByteArray withoutLastKey = englishFile();
    withoutLastKey.truncate(withoutLastKey.indexOf("[80]="));
    const std::pair<const char *, QByteArray> cases[] = {
        {"missing its last key", withoutLastKey},
        {"a web page", "<html><body>" + englishFile() + "</body></html>"},
        {"199 characters", QByteArray(core::kMinLanguageFileChars - 1, 'a')},
    };
    for (const auto &[name, bytes] : cases) {
        dialogs.clear();
        {
            QFile f(langPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        EXPECT_EQ(controller.applyStoredFile(), locale::LanguageController::StoredFile::Invalid) << name;
        ASSERT_EQ(dialogs.shown().size(), 1) << name;
        EXPECT_TRUE(dialogs.shown().front().text.contains(QStringLiteral("lang.ph"))) << name;
        EXPECT_EQ(fileOnDisk(langPath()), bytes) << name << ": never deleted behind the operator's back";
        EXPECT_EQ(locale::uiText(core::text::ConnectButton), QStringLiteral("Polacz")) << name;
    }
    QFile::remove(langPath());
    EXPECT_EQ(controller.applyStoredFile(), locale::LanguageController::StoredFile::Missing);
    EXPECT_TRUE(QFile(langPath()).exists() == false);
}

TEST_F(LanguageDownload, AMissingEntryKeepsTheTextAControlHas)
{
    // A further key absent from a file that has every required key.
    const QString file = QString::fromUtf8(englishFile());
    locale::CurrentTexts::instance().apply(file);
    locale::CurrentTexts::instance().apply(QStringLiteral("[71]=Verbinden\n"));
    EXPECT_EQ(locale::uiText(core::text::ConnectButton), QStringLiteral("Verbinden"));
    EXPECT_EQ(locale::uiText(core::text::EditGroup), QStringLiteral("Edit / add ONT !"));
}

// The texts reach the windows: the main window and the ones it opens, at
// start-up from lang.ph and at every later choice.
TEST_F(LanguageDownload, TheMainWindowFollowsTheChosenLanguageAndComesBack)
{
    app::MainWindow main(dir.path() + u'/');
    main.language().setServerFolder(QUrl(server.baseUrl(QStringLiteral("tvq/lang"))));
    server.answer("/tvq/lang/lang_en.ph", {200, englishFile(), "text/plain"});

    EXPECT_EQ(main.connectButton->text(), QStringLiteral("Polacz"));
    main.applyStoredLanguage(); // no lang.ph: the chooser opens once
    EXPECT_TRUE(main.languageWindow().isVisible());
    QSignalSpy chosen(&main.language(), &locale::LanguageController::languageChosen);
    QSignalSpy listed(&main.language(), &locale::LanguageController::choicesChanged);
    while (main.language().busy())
        ASSERT_TRUE(listed.wait(10000));
    main.languageWindow().languageList->setCurrentIndex(2); // the server's English
    main.languageWindow().okButton->click();
    ASSERT_TRUE(chosen.wait(10000));
    EXPECT_FALSE(main.languageWindow().isVisible());

    EXPECT_EQ(main.connectButton->text(), QStringLiteral("Connect"));
    EXPECT_EQ(main.editGroup->title(), QStringLiteral("Edit / add ONT !"));
    EXPECT_EQ(main.importButton->text(), QStringLiteral("[DATA IMPORT] Read ONT information automatically!"));
    EXPECT_TRUE(main.ontListPanel().title().startsWith(QStringLiteral("Authorised ONTs:")));
    EXPECT_EQ(main.ontListPanel().searchButton->text(), QStringLiteral("Open search"));
    QStringList menu;
    for (QAction *a : main.ontListPanel().basicMenu->actions())
        menu << a->text();
    EXPECT_TRUE(menu.contains(QStringLiteral("Diagnose / Info / Reboot"))) << menu.join(u'|').toStdString();

    // A window made after the choice starts in the chosen language.
    accounts::AccountsWindow accountsWindow([] { return session::LoginCredentials{}; }, {});
    EXPECT_EQ(accountsWindow.addButton->text(), QStringLiteral("ADD"));

    // And a restart reads the stored choice back.
    locale::CurrentTexts::instance().reset();
    EXPECT_EQ(main.connectButton->text(), QStringLiteral("Polacz"));
    main.languageWindow().close();
    main.applyStoredLanguage();
    EXPECT_FALSE(main.languageWindow().isVisible());
    EXPECT_EQ(main.connectButton->text(), QStringLiteral("Connect"));

    // The built-in Polish brings every text back.
    main.languageWindow().openChooser();
    main.languageWindow().languageList->setCurrentIndex(0);
    main.languageWindow().okButton->click();
    EXPECT_EQ(main.connectButton->text(), QStringLiteral("Polacz"));
    EXPECT_EQ(accountsWindow.addButton->text(), QStringLiteral("DODAJ"));
    EXPECT_TRUE(main.ontListPanel().title().startsWith(QStringLiteral("Autoryzowane koncowki:")));
}
