// "Conf!" beside the add form replaces the configuration of the ONT loaded
// for editing: it is on only while one is loaded, and opens the generator
// for that ONT's place.
#include "console_fixture.h"

#include "core/add_ont_batch.h"
#include "ontconfig/ont_config_window.h"
#include "ontconfig/ont_config_wiring.h"
#include "provisioning/add_ont_form.h"

#include <QLineEdit>
#include <QPushButton>

using namespace tervix;

namespace {

class OntConfigEntry : public test::ConsoleFixture {};

TEST_F(OntConfigEntry, ConfIsOnOnlyWhileAnOntIsLoadedForEditingAndOpensItsPlace)
{
    app::MainWindow &w = startConsole();
    QPushButton *conf = w.ontConfig().confButton;
    ontconfig::OntConfigWindow &window = w.ontConfig().window();
    EXPECT_FALSE(conf->isEnabled());

    core::AddOntValues v;
    v.ponTypeIndex = 2;
    v.frame = QStringLiteral("0");
    v.slot = QStringLiteral("1");
    v.port = QStringLiteral("10");
    v.id = QStringLiteral("7");
    v.name = QStringLiteral("Jan Kowalski");
    w.addForm().loadForEdit(3, v);
    ASSERT_TRUE(conf->isEnabled());
    conf->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.slot->text(), QStringLiteral("1"));
    EXPECT_EQ(window.port->text(), QStringLiteral("10"));
    EXPECT_EQ(window.ontId->text(), QStringLiteral("7"));

    w.addForm().clearForNextOnt();
    EXPECT_FALSE(conf->isEnabled());
}

} // namespace
