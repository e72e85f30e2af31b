#include "app/main_window.h"
#include "app/version.h"
#include "core/service_templates.h"
#include "locale/current_texts.h"
#include "provisioning/add_ont_form.h"
#include "provisioning/unauthorised_tab.h"
#include "registry/ont_list.h"
#include "registry/ont_list_panel.h"
#include "ui/dialog_service.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// Captions a window puts together from a text of the table and what it
// counts or knows: a change of language must replace the words and keep the rest.
class ComposedCaptions : public ::testing::Test
{
protected:
    void SetUp() override { locale::CurrentTexts::instance().reset(); }
    void TearDown() override { locale::CurrentTexts::instance().reset(); }

    static void apply(const char *fileText) { locale::CurrentTexts::instance().apply(QString::fromUtf8(fileText)); }
};

TEST_F(ComposedCaptions, CountersAtZeroFollowTheLanguageButARecountIsKept)
{
    registry::OntList list;
    registry::OntListPanel panel(list);
    apply("[302]=Alle\n[304]=Kritisch\n[305]=Schlecht\n[306]=Erreichbar\n");
    EXPECT_EQ(panel.allCounter->text(), QStringLiteral("Alle: 0"));
    EXPECT_EQ(panel.criticalCounter->text(), QStringLiteral("Kritisch: 0!"));
    EXPECT_EQ(panel.badCounter->text(), QStringLiteral("Schlecht: 0"));

    panel.showCounts(QStringLiteral("All: 7"), QStringLiteral("Online: 5"), QStringLiteral("Offline: 2"),
                     QStringLiteral("Bad Signal: 1"), QStringLiteral("Critical Signal: 1!"),
                     QStringLiteral("Disabled ONT: 0"));
    locale::CurrentTexts::instance().reset();
    EXPECT_EQ(panel.allCounter->text(), QStringLiteral("All: 7"));
    EXPECT_EQ(panel.onlineCounter->text(), QStringLiteral("Online: 5"));

    // A login puts three of them back to zero; the others keep the recount.
    apply("[302]=Alle\n[305]=Schlecht\n[306]=Erreichbar\n");
    panel.resetCounters();
    EXPECT_EQ(panel.allCounter->text(), QStringLiteral("Alle: 0"));
    EXPECT_EQ(panel.badCounter->text(), QStringLiteral("Schlecht: 0!"));
    EXPECT_EQ(panel.onlineCounter->text(), QStringLiteral("Online: 5"));
    locale::CurrentTexts::instance().reset();
    EXPECT_EQ(panel.allCounter->text(), QStringLiteral("All: 0"));
    EXPECT_EQ(panel.badCounter->text(), QStringLiteral("Bad Signal: 0!"));
    EXPECT_EQ(panel.onlineCounter->text(), QStringLiteral("Online: 5"));
}

// The chosen type is written into the ONT list; whatever the combo box calls
// it, the list must get the type's own name.
TEST_F(ComposedCaptions, TheFormRecordsThePonTypeByItsOwnName)
{
    provisioning::AddOntForm form;
    apply("[202]=GPON (Glasfaser)\n[219]=-KEINE VORLAGE-\n");
    form.setPonType(2);
    EXPECT_EQ(form.ponType->currentText(), QStringLiteral("GPON (Glasfaser)"));
    EXPECT_EQ(form.ponTypeText(), QStringLiteral("G.PON"));

    // Only the "no template" entry is a caption; the templates' names are data.
    form.setServiceTemplateEntries({QString(core::kNoTemplateEntry), QStringLiteral("Internet 1G")});
    EXPECT_EQ(form.serviceTemplateChooser->itemText(0), QStringLiteral("-KEINE VORLAGE-"));
    locale::CurrentTexts::instance().reset();
    EXPECT_EQ(form.serviceTemplateChooser->itemText(0), QString(core::kNoTemplateEntry));
    EXPECT_EQ(form.serviceTemplateChooser->itemText(1), QStringLiteral("Internet 1G"));
    form.setServiceTemplateEntries({QStringLiteral("Internet 1G")});
    apply("[219]=-KEINE VORLAGE-\n");
    EXPECT_EQ(form.serviceTemplateChooser->itemText(0), QStringLiteral("Internet 1G"));
}

TEST_F(ComposedCaptions, CountsAndTheOltAddressSurviveAChangeOfLanguage)
{
    provisioning::UnauthorisedTab tab;
    tab.setCount(3);
    apply("[222]=Neue ONTs:\n");
    EXPECT_EQ(tab.countLabel->text(), QStringLiteral("Neue ONTs: [3]"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui::ScriptedDialogService dialogs;
    ui::DialogService::install(&dialogs);
    {
        app::MainWindow main(dir.path() + u'/');
        Q_EMIT main.login().captionHostChanged(QStringLiteral("10.1.2.3"));
        apply("[100]=Konsole v\n");
        const QString version = QString::fromLatin1(app::kVersion);
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Konsole v") + version + QStringLiteral(" #.10.1.2.3"));
        locale::CurrentTexts::instance().reset();
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Tervix v") + version + QStringLiteral(" #.10.1.2.3"));
    }
    ui::DialogService::install(nullptr);
}

} // namespace
