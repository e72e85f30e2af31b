#include "app/app_options.h"
#include "app/application.h"
#include "app/main_window.h"
#include "core/language_file.h"
#include "core/ui_texts.h"
#include "locale/current_texts.h"
#include "locale/language_controller.h"
#include "locale/language_window.h"
#include "oltconfig/olt_config_window.h"
#include "ontconfig/ont_config_wiring.h"
#include "registry/templates_window.h"
#include "signal/signal_chart_window.h"
#include "ui/dialog_service.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tervix;

namespace {

// What the operator reads on one widget, each text tagged with where it is.
using Texts = QList<std::pair<QString, QString>>;

QString whereOf(const QObject *o)
{
    QString where = QString::fromLatin1(o->metaObject()->className());
    if (!o->objectName().isEmpty())
        where += u'#' + o->objectName();
    if (auto *w = qobject_cast<const QWidget *>(o); w && w->window())
        where += QStringLiteral(" in ") + QString::fromLatin1(w->window()->metaObject()->className());
    return where;
}

void add(Texts &out, const QObject *o, const QString &role, const QString &text)
{
    if (!text.trimmed().isEmpty())
        out.append({whereOf(o) + u' ' + role, text});
}

void collectWidget(Texts &out, QWidget *w)
{
    if (w->isWindow())
        add(out, w, QStringLiteral("title"), w->windowTitle());
    add(out, w, QStringLiteral("tooltip"), w->toolTip());
    if (auto *l = qobject_cast<QLabel *>(w))
        add(out, w, QStringLiteral("text"), l->text());
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        add(out, w, QStringLiteral("text"), b->text());
    if (auto *g = qobject_cast<QGroupBox *>(w))
        add(out, w, QStringLiteral("title"), g->title());
    if (auto *m = qobject_cast<QMenu *>(w))
        add(out, w, QStringLiteral("title"), m->title());
    if (auto *e = qobject_cast<QLineEdit *>(w))
        add(out, w, QStringLiteral("placeholder"), e->placeholderText());
    // The chooser names each language in its own words, and the server's list
    // names the rest: those entries are data, not captions.
    if (auto *c = qobject_cast<QComboBox *>(w); c && !qobject_cast<locale::LanguageWindow *>(c->window())) {
        for (int i = 0; i < c->count(); ++i)
            add(out, w, QStringLiteral("item %1").arg(i), c->itemText(i));
    }
    if (auto *t = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < t->count(); ++i)
            add(out, w, QStringLiteral("tab %1").arg(i), t->tabText(i));
    }
    if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
        for (int i = 0; i < v->model()->columnCount(); ++i)
            add(out, w, QStringLiteral("column %1").arg(i),
                v->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString());
    }
}

// Every window the program has (shown or not), its widgets and its actions.
Texts everyText()
{
    Texts out;
    QList<QObject *> actionsSeen;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *w : widgets) {
            collectWidget(out, w);
            for (QAction *a : w->actions()) {
                if (actionsSeen.contains(a))
                    continue;
                actionsSeen.append(a);
                if (!a->isSeparator()) {
                    add(out, a, QStringLiteral("action"), a->text());
                    add(out, a, QStringLiteral("action tooltip"), a->toolTip() == a->text().remove(u'&') ? QString() : a->toolTip());
                }
            }
        }
        for (QAction *a : window->findChildren<QAction *>()) {
            if (actionsSeen.contains(a) || a->isSeparator())
                continue;
            actionsSeen.append(a);
            add(out, a, QStringLiteral("action"), a->text());
        }
    }
    return out;
}

QString englishFileText()
{
    const core::LanguageFileCheck check = core::checkLanguageFile(
        locale::LanguageController::builtInFile(QStringLiteral("lang_en.ph")), core::requiredLanguageKeys());
    EXPECT_TRUE(check.ok()) << check.reason().toStdString();
    return check.text;
}

class LanguageWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ui::DialogService::install(&dialogs);
        locale::CurrentTexts::instance().reset();
    }
    void TearDown() override
    {
        locale::CurrentTexts::instance().reset();
        ui::DialogService::install(nullptr);
    }

    QTemporaryDir dir;
    ui::ScriptedDialogService dialogs;
};

// The shipped English file gives every text of the table a translation.
TEST_F(LanguageWalk, TheEnglishFileCarriesEveryKeyOfTheTable)
{
    const QString english = englishFileText();
    QStringList missing;
    for (const core::UiText &t : core::uiTexts()) {
        if (!core::languageEntry(english, t.key))
            missing << QString::number(t.key);
    }
    EXPECT_TRUE(missing.isEmpty()) << "no English for keys " << missing.join(u' ').toStdString();
}

// Every window of the console, switched to English, shows no Polish caption
// and no text that did not come from the table; back in Polish, every text is
// what it was.
TEST_F(LanguageWalk, EveryWindowSwitchesToEnglishAndBack)
{
    app::AppOptions options;
    options.dataDir = dir.path() + u'/';
    options.socketDir = dir.filePath(QStringLiteral("sockets"));
    app::Application application(options);
    app::MainWindow &main = application.main();
    // Windows made on first use.
    registry::TemplatesWindow templatesWindow(main.templates());
    signal::SignalChartWindow chartWindow;

    const Texts polish = everyText();
    ASSERT_GT(polish.size(), 200);

    const QString english = englishFileText();
    locale::CurrentTexts::instance().apply(english);
    if (const QString shots = qEnvironmentVariable("TERVIX_SCREENSHOT_DIR"); !shots.isEmpty()) {
        main.resize(1400, 1000);
        main.grab().save(shots + QStringLiteral("/main-english.png"));
        main.oltConfigWindow().resize(1400, 900);
        main.oltConfigWindow().grab().save(shots + QStringLiteral("/olt-config-english.png"));
    }

    // The English texts, longest first, so that a composed caption is taken
    // apart by its largest pieces.
    QStringList englishTexts;
    QStringList polishOnly; // Polish texts that English replaces
    for (const core::UiText &t : core::uiTexts()) {
        const QString e = locale::uiText(t.key);
        englishTexts << e;
        if (t.polish.trimmed() != e.trimmed() && t.polish.trimmed().size() >= 4)
            polishOnly << t.polish.trimmed();
    }
    std::sort(englishTexts.begin(), englishTexts.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));

    QStringList faults;
    for (const auto &[where, text] : everyText()) {
        for (const QString &p : polishOnly) {
            if (text.contains(p) && !englishTexts.contains(text)) {
                faults << QStringLiteral("Polish \"%1\" on %2: \"%3\"").arg(p, where, text);
                break;
            }
        }
        QString rest = text;
        for (const QString &e : englishTexts) {
            if (e.trimmed().size() >= 2)
                rest.remove(e.trimmed());
        }
        if (rest.contains(word))
            faults << QStringLiteral("not from the table, on %1: \"%2\"").arg(where, text);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts:\n" << faults.join(u'\n').toStdString();

    // A language file cannot smuggle markup into a window: every label that
    // shows a text reads it as plain text.
    QStringList markup;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (!label->text().isEmpty() && label->textFormat() != Qt::PlainText)
                markup << whereOf(label) + QStringLiteral(": \"") + label->text() + u'"';
        }
    }
    EXPECT_TRUE(markup.isEmpty()) << "labels that would render markup:\n" << markup.join(u'\n').toStdString();

    locale::CurrentTexts::instance().reset();
    const Texts back = everyText();
    QHash<QString, QString> was;
    for (const auto &[where, text] : polish)
        was.insert(where + u'|' + text, text);
    QStringList changed;
    for (const auto &[where, text] : back) {
        if (!was.contains(where + u'|' + text))
            changed << where + QStringLiteral(": \"") + text + u'"';
    }
    EXPECT_TRUE(changed.isEmpty()) << "not back in Polish:\n" << changed.join(u'\n').toStdString();
    EXPECT_EQ(back.size(), polish.size());
}

} // namespace
