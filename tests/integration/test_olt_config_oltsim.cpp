// The OLT configuration window against oltsim: the first opening reads the
// OLT's inventory, every batch changes the simulator's model as the operator
// asked, and every refusal or missing answer is reported instead of "[OK]".
#include "demo_console.h"

#include "oltconfig/olt_config_controller.h"
#include "oltconfig/olt_config_window.h"
#include "registry/ont_list.h"
#include "registry/templates_controller.h"
#include "session/main_steps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QLineEdit>
#include <QTreeWidget>

using namespace tervix;
using oltconfig::OltConfigController;
using oltconfig::OltConfigWindow;
using StatusKind = OltConfigController::StatusKind;

namespace {

class OltConfigOnOltsim : public test::DemoConsole
{
protected:
    // Connects, opens the window and waits for the first reading chain,
    // time and autosave included, to end.
    OltConfigWindow &openLoaded(app::MainWindow &w)
    {
        EXPECT_TRUE(connectAndListWaiting(w));
        settle(w);
        w.oltConfigButton->click();
        OltConfigController &c = w.oltConfig();
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.loaded() && !c.blocked(); }, 60000)) << c.statusText().toStdString();
        return w.oltConfigWindow();
    }

    // Waits until nothing of the console is typed or pending.
    void settle(app::MainWindow &w)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return w.engine().pending() == session::StepEngine::kNoStep && w.session().pacer().isIdle();
        }, 30000));
    }

    // Waits for the end of the action just started and returns its status.
    QString finish(OltConfigController &c)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c.blocked(); }, 60000));
        return c.statusText();
    }

    const oltsim::Vlan *simVlan(int id) const
    {
        for (const oltsim::Vlan &v : sim.model().vlans) {
            if (v.id == id)
                return &v;
        }
        return nullptr;
    }

    int controlSlot() const
    {
        for (const oltsim::Board &b : sim.model().boards) {
            if (b.name.contains(QLatin1String("MCUD")))
                return b.slot;
        }
        return -1;
    }

    bool typed(const QString &line) const { return sim.receivedTexts().contains(line); }
};

TEST_F(OltConfigOnOltsim, TheFirstOpeningReadsTheInventoryAndASecondOnlyShowsTheWindow)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();

    EXPECT_TRUE(win.isVisible());
    EXPECT_TRUE(w.oltConfigButton->isEnabled());
    ASSERT_EQ(c.boards().size(), sim.model().boards.size());
    const int control = controlSlot();
    ASSERT_GE(control, 0);
    EXPECT_TRUE(c.uplinkChoices().contains(QStringLiteral("0/") + QString::number(control)));
    // The control board's column shows the VLANs its uplink ports carry.
    const int controlRow = c.boardRowOf(QStringLiteral("0/") + QString::number(control));
    EXPECT_TRUE(c.boardVlanText(controlRow).contains(QStringLiteral("*1010*"))) << c.boardVlanText(controlRow).toStdString();
    EXPECT_EQ(c.vlans().size(), sim.model().vlans.size());
    EXPECT_EQ(win.vlanCountLabel->text(), QStringLiteral("VLAN: ") + QString::number(sim.model().vlans.size()));
    EXPECT_EQ(c.dbaProfiles().size(), sim.model().dbaProfiles.size());
    EXPECT_FALSE(c.serviceProfiles().isEmpty());
    EXPECT_FALSE(c.lineProfiles().isEmpty());
    EXPECT_NE(win.serviceIdEdit->text(), QStringLiteral("Auto-ID"));
    EXPECT_FALSE(c.timeInfo().timeLine.isEmpty());
    EXPECT_TRUE(typed(QStringLiteral("display autosave configuration")));
    if (const QString shots = qEnvironmentVariable("TERVIX_SCREENSHOT_DIR"); !shots.isEmpty())
        win.grab().save(shots + QStringLiteral("/olt-config.png"));

    sim.clearReceivedLines();
    w.oltConfigButton->click();
    QTest::qWait(300);
    EXPECT_FALSE(c.blocked());
    EXPECT_FALSE(typed(QStringLiteral("display board 0"))) << "a second opening in the same session reads nothing";
}

TEST_F(OltConfigOnOltsim, AMulticastVlanIsCreatedWithItsIgmpSettingsAndDeletedFromItsPorts)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();
    const QString uplink = QStringLiteral("0/") + QString::number(controlSlot());

    win.vlanIdBox->setValue(3100);
    win.vlanTypeBox->setCurrentText(QStringLiteral("mux"));
    win.vlanDescriptionEdit->setText(QStringLiteral("Office"));
    win.uplinkBox->setCurrentText(uplink);
    win.uplinkPortBox->setValue(1);
    win.multicastCheck->setChecked(true);
    win.igmpModeCheck->setChecked(true);
    win.igmpVersionCheck->setChecked(true);
    win.igmpVersionBox->setCurrentText(QStringLiteral("v3"));
    win.igmpMatchCheck->setChecked(true);
    win.igmpMatchBox->setCurrentText(QStringLiteral("enable"));
    win.igmpUplinkCheck->setChecked(true);
    win.igmpDefaultUplinkCheck->setChecked(true);
    win.addVlanButton->click();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] VLAN 3100 Add OK! / VLAN dodany :-)"));

    const oltsim::Vlan *v = simVlan(3100);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->type, QStringLiteral("mux"));
    EXPECT_EQ(v->description, QStringLiteral("Office"));
    EXPECT_TRUE(v->uplinkPorts.contains(uplink + QStringLiteral("/1")));
    EXPECT_TRUE(v->multicast);
    EXPECT_EQ(v->igmpMode, QStringLiteral("snooping"));
    EXPECT_EQ(v->igmpVersion, QStringLiteral("v3"));
    EXPECT_EQ(v->igmpMatch, QStringLiteral("enable"));
    EXPECT_EQ(v->igmpDefaultUplink, uplink + QStringLiteral("/1"));
    EXPECT_TRUE(v->igmpUplinks.contains(uplink + QStringLiteral("/1")));
    // The list is read again and shows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return win.vlanList->findItems(QStringLiteral("3100"), Qt::MatchExactly, 1).size() == 1; },
                                20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.blocked(); }, 20000));

    // A second uplink port far from 0 and 1 carries it too; the delete must
    // take it off there as well, or the OLT refuses "undo vlan".
    win.vlanList->setCurrentItem(win.vlanList->findItems(QStringLiteral("3100"), Qt::MatchExactly, 1).first());
    win.addToPortAction->trigger();
    ASSERT_TRUE(win.uplinkPanel->isVisible());
    win.panelBoardBox->setCurrentText(uplink);
    win.panelPortBox->setValue(3);
    win.panelOkButton->click();
    EXPECT_TRUE(finish(c).startsWith(QStringLiteral("[OK] +port VLAN 3100")));
    EXPECT_TRUE(simVlan(3100)->uplinkPorts.contains(uplink + QStringLiteral("/3")));
    // The boards are read again, so the panel knows the port now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.blocked() && c.boardVlanText(c.boardRowOf(uplink)).count(QStringLiteral("*3100*")) == 2; },
                                30000))
        << c.boardVlanText(c.boardRowOf(uplink)).toStdString();

    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.vlanList->setCurrentItem(win.vlanList->findItems(QStringLiteral("3100"), Qt::MatchExactly, 1).first());
    win.deleteVlanAction->trigger();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] VLAN 3100 -> Delete Vlan Complit / Vlan Usniety!"));
    EXPECT_EQ(simVlan(3100), nullptr);
    EXPECT_TRUE(typed(QStringLiteral("undo port vlan 3100 ") + uplink + QStringLiteral(" 3")));
}

TEST_F(OltConfigOnOltsim, AProfilePairGetsFreeIdsAGemMappingAndATemplate)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();
    const int servicesBefore = int(sim.model().srvProfiles.size());

    win.presetBox->setCurrentIndex(6); // "- Transmisja VLAN -"
    win.serviceVlanRows[0].vlanBox->setCurrentText(QStringLiteral("1010"));
    ASSERT_EQ(win.lineVlanBoxes[0]->currentText(), QStringLiteral("1010"));
    ASSERT_NE(win.tcontDbaBox->currentIndex(), 0) << "a DBA above 550000 is chosen for the T-CONT";
    const QString serviceId = win.serviceIdEdit->text();
    const QString lineId = win.lineIdEdit->text();
    const QString name = win.serviceNameEdit->text();
    win.createPairButton->click();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] Profile -> SRV ") + serviceId + QStringLiteral(" LINE ") + lineId
                             + QStringLiteral(" mapping count 1"));
    EXPECT_EQ(int(sim.model().srvProfiles.size()), servicesBefore + 1);
    const oltsim::LineProfile *line = nullptr;
    for (const oltsim::LineProfile &l : sim.model().lineProfiles) {
        if (!l.epon && QString::number(l.id) == lineId)
            line = &l;
    }
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->gems.size(), 1);
    ASSERT_EQ(line->gems.first().mappings.size(), 1);
    EXPECT_EQ(line->gems.first().mappings.first().vlan, 1010);

    // The template is stored once the re-read shows both profiles.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.templates().names().contains(name); }, 30000));
    EXPECT_EQ(win.presetBox->currentIndex(), 0);
}

TEST_F(OltConfigOnOltsim, DbaAndProfilesAreAddedAndDeletedOnTheOlt)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();
    auto dba = [&](int id) -> const oltsim::DbaProfile * {
        for (const oltsim::DbaProfile &d : sim.model().dbaProfiles)
            if (d.id == id)
                return &d;
        return nullptr;
    };

    // Type 5 carries all three bandwidths.
    win.dbaIdBox->setValue(60);
    win.dbaTypeBox->setCurrentIndex(5);
    win.dbaNameEdit->setText(QStringLiteral("biznes"));
    win.dbaFixBox->setValue(1024);
    win.dbaAssureBox->setValue(2048);
    win.dbaMaxBox->setValue(102400);
    win.addDbaButton->click();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] 60 DBA added / DBA dodany"));
    ASSERT_NE(dba(60), nullptr);
    EXPECT_EQ(dba(60)->type, 5);
    EXPECT_EQ(dba(60)->fix, 1024);
    EXPECT_EQ(dba(60)->assure, 2048);
    EXPECT_EQ(dba(60)->max, 102400);
    // The table is read again and shows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.blocked() && !win.dbaList->findItems(QStringLiteral("60"), Qt::MatchExactly, 1).isEmpty(); },
                                20000));

    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.dbaList->setCurrentItem(win.dbaList->findItems(QStringLiteral("60"), Qt::MatchExactly, 1).first());
    win.deleteDbaAction->trigger();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] DBA 60 Delete / Usunieto!"));
    EXPECT_EQ(dba(60), nullptr);
    EXPECT_TRUE(win.dbaList->findItems(QStringLiteral("60"), Qt::MatchExactly, 1).isEmpty());

    // A profile the OLT's ONTs use cannot go: the refusal is shown and the row stays.
    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.serviceList->setCurrentItem(win.serviceList->topLevelItem(0));
    const QString used = win.serviceList->topLevelItem(0)->text(1);
    win.deleteServiceAction->trigger();
    EXPECT_TRUE(finish(c).contains(QLatin1String("The profile has been bound"))) << c.statusText().toStdString();
    EXPECT_FALSE(win.serviceList->findItems(used, Qt::MatchExactly, 1).isEmpty());
    // An unused one goes.
    const QString unused = c.lineProfiles().last().id;
    ASSERT_EQ(c.lineProfiles().last().bindings, QStringLiteral("0"));
    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.lineList->setCurrentItem(win.lineList->findItems(unused, Qt::MatchExactly, 1).first());
    win.deleteLineAction->trigger();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] LineProf ") + unused + QStringLiteral(" Delete / Usunieto!"));
    EXPECT_TRUE(win.lineList->findItems(unused, Qt::MatchExactly, 1).isEmpty());
    for (const oltsim::LineProfile &l : sim.model().lineProfiles)
        EXPECT_FALSE(!l.epon && QString::number(l.id) == unused);
}

TEST_F(OltConfigOnOltsim, AVlanInterfaceItsAddressTheMulticastUplinkAndAnUplinkPortChange)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();
    const QString uplink = QStringLiteral("0/") + QString::number(controlSlot());
    auto select = [&](const QString &vlan) {
        win.vlanList->setCurrentItem(win.vlanList->findItems(vlan, Qt::MatchExactly, 1).first());
    };

    select(QStringLiteral("942"));
    win.vlanAddressEdit->setText(QStringLiteral("10.9.42.1"));
    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.changeAddressAction->trigger();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] vlanIP: 10.9.42.1 -> vlan 942"));
    EXPECT_TRUE(simVlan(942)->vlanif);
    EXPECT_TRUE(simVlan(942)->vlanifAddress.startsWith(QStringLiteral("10.9.42.1"))) << simVlan(942)->vlanifAddress.toStdString();

    win.uplinkBox->setCurrentText(uplink);
    win.uplinkPortBox->setValue(1);
    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.changeMulticastUplinkAction->trigger();
    EXPECT_TRUE(finish(c).startsWith(QStringLiteral("[OK] VLAN 942 -> Change / Zmieniono IGMP uplink port! ") + uplink + QStringLiteral("/1")));
    EXPECT_TRUE(simVlan(942)->igmpUplinks.contains(uplink + QStringLiteral("/1")));

    select(QStringLiteral("942"));
    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.undoInterfaceAction->trigger();
    EXPECT_TRUE(finish(c).startsWith(QStringLiteral("[OK] Interface VLAN_942")));
    EXPECT_FALSE(simVlan(942)->vlanif);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.blocked(); }, 20000));

    // The uplink panel in delete mode: OK only for a board that carries the VLAN.
    select(QStringLiteral("1010"));
    win.undoFromPortAction->trigger();
    ASSERT_TRUE(win.uplinkPanel->isVisible());
    win.panelBoardBox->setCurrentText(uplink);
    EXPECT_TRUE(win.panelOkButton->isEnabled());
    win.panelPortBox->setValue(1);
    win.panelOkButton->click();
    EXPECT_TRUE(finish(c).startsWith(QStringLiteral("[OK] VLAN 1010 -> Delete Vlan from uplink Complit")));
    EXPECT_FALSE(simVlan(1010)->uplinkPorts.contains(uplink + QStringLiteral("/1")));
    EXPECT_TRUE(simVlan(1010)->uplinkPorts.contains(uplink + QStringLiteral("/0")));
}

TEST_F(OltConfigOnOltsim, SlotsAreConfirmedResetAndDeletedAsTheOltAllows)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();
    auto board = [&](int slot) -> oltsim::Board & {
        for (oltsim::Board &b : sim.mutableModel().boards)
            if (b.slot == slot)
                return b;
        return sim.mutableModel().boards.first();
    };
    auto select = [&](const QString &slot) {
        win.boardList->setCurrentItem(win.boardList->findItems(slot, Qt::MatchExactly, 1).first());
    };
    board(3).status = QStringLiteral("Auto_find");

    win.confirmSlotsAction->trigger();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] OLT add new slot / OLT dodal nowe sloty"));
    EXPECT_EQ(board(3).status, QStringLiteral("Normal"));

    select(QStringLiteral("2"));
    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.resetSlotAction->trigger();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] Reset slot: 0/2"));
    EXPECT_EQ(board(2).resets, 1);

    // A board that still has ONTs is refused by the OLT, and the window says so.
    select(QStringLiteral("1"));
    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.deleteSlotAction->trigger();
    EXPECT_EQ(finish(c).left(4), QStringLiteral("[X] "));
    EXPECT_FALSE(board(1).name.isEmpty());
}

TEST_F(OltConfigOnOltsim, ChecksRefuseBeforeAnythingIsTyped)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();
    settle(w);
    sim.clearReceivedLines();
    dialogs.clear();

    // A profile id in use would open that profile and "commit" would rewrite it.
    const QString usedId = c.serviceProfiles().first().id;
    win.presetBox->setCurrentIndex(6);
    win.serviceVlanRows[0].vlanBox->setCurrentText(QStringLiteral("1010"));
    win.serviceIdEdit->setText(usedId);
    win.createPairButton->click();
    // The DBA type needs its bandwidths: type 1 without a fixed one.
    win.dbaTypeBox->setCurrentIndex(1);
    win.dbaFixBox->setValue(0);
    win.addDbaButton->click();
    // Auto-find and FEC only for a GPON board.
    win.boardList->setCurrentItem(win.boardList->findItems(QString::number(controlSlot()), Qt::MatchExactly, 1).first());
    win.enableAutofindAction->trigger();
    // A clock typed in another form.
    win.timeEdit->setText(QStringLiteral("2018-06-27 25:00"));
    win.timeButton->click();
    // A description that would close its quotes.
    win.vlanIdBox->setValue(300);
    win.uplinkBox->setCurrentIndex(1);
    win.vlanDescriptionEdit->setText(QStringLiteral("a\" b"));
    win.addVlanButton->click();

    QTest::qWait(300);
    EXPECT_EQ(dialogs.shown().size(), 5);
    EXPECT_FALSE(c.blocked());
    EXPECT_TRUE(sim.receivedTexts().isEmpty()) << sim.receivedTexts().join(u'|').toStdString();
}

TEST_F(OltConfigOnOltsim, BoardsTimeAutosaveAndSaveChangeTheOlt)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();

    win.boardList->setCurrentItem(win.boardList->findItems(QStringLiteral("2"), Qt::MatchExactly, 1).first());
    win.disableAutofindAction->trigger();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] AUTOFIND&FEC FOR all ports at SLOT -> 0/2 | DISABLE / DEAKTYWOWANO :-)"));
    const oltsim::Board *board = nullptr;
    for (const oltsim::Board &b : sim.model().boards) {
        if (b.slot == 2)
            board = &b;
    }
    ASSERT_NE(board, nullptr);
    for (int port = 0; port < board->ports; ++port) {
        EXPECT_FALSE(board->autofind.value(port, true)) << port;
        EXPECT_FALSE(board->fec.value(port, true)) << port;
    }

    win.timeEdit->setText(QStringLiteral("11:00:00 2018-06-27"));
    win.timeButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.blocked() && c.statusText().startsWith(u'['); }, 30000))
        << c.statusText().toStdString();
    EXPECT_EQ(c.statusText(), QStringLiteral("[OK] 11:00:00 2018-06-27 DateTime OLT / Data Godz OLT"));
    EXPECT_EQ(sim.model().now().date(), QDate(2018, 6, 27));
    EXPECT_TRUE(win.oltTimeLabel->text().startsWith(QStringLiteral("2018-06-27")));

    win.dailySaveCheck->setChecked(true);
    win.dailySaveTimeEdit->setText(QStringLiteral("04:01:01"));
    win.autosaveButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.blocked() && c.statusText() == QLatin1String("[OK] Autosave / Autozapis"); },
                                30000))
        << c.statusText().toStdString();
    EXPECT_TRUE(sim.model().autosave.timeOn);
    EXPECT_EQ(sim.model().autosave.time, QStringLiteral("04:01:01"));
    EXPECT_TRUE(win.dailySaveCheck->isChecked());

    const int saves = sim.model().saves;
    win.saveConfigAction->trigger();
    EXPECT_EQ(finish(c), QStringLiteral("[OK] OLT Save Data / OLT zapisal konfiguracje"));
    EXPECT_EQ(sim.model().saves, saves + 1);
    EXPECT_FALSE(sim.model().unsaved);
}

TEST_F(OltConfigOnOltsim, WhatTheOltRefusesIsReportedWithItsReasonAndNeverAsOk)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();
    const QString failure = QStringLiteral("Failure: The command is refused on purpose");
    const int vlansBefore = int(sim.model().vlans.size());
    const int dbaBefore = int(sim.model().dbaProfiles.size());
    const int savesBefore = sim.model().saves;

    struct Case
    {
        const char *refused;
        std::function<void()> act;
    };
    const QList<Case> cases = {
        {"port vlan", [&] {
             win.vlanIdBox->setValue(3200);
             win.vlanDescriptionEdit->setText(QStringLiteral("Refused"));
             win.uplinkBox->setCurrentIndex(1);
             win.addVlanButton->click();
         }},
        {"dba-profile add", [&] {
             win.dbaIdBox->setValue(77);
             win.dbaNameEdit->setText(QStringLiteral("refused"));
             win.dbaTypeBox->setCurrentIndex(4);
             win.dbaMaxBox->setValue(900000);
             win.addDbaButton->click();
         }},
        {"undo vlan", [&] {
             dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
             win.vlanList->setCurrentItem(win.vlanList->findItems(QStringLiteral("3000"), Qt::MatchExactly, 1).first());
             win.deleteVlanAction->trigger();
         }},
        {"save configuration", [&] { win.saveConfigAction->trigger(); }},
        {"time", [&] {
             win.timeEdit->setText(QStringLiteral("11:00:00 2018-06-27"));
             win.timeButton->click();
         }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.refused);
        sim.clearRefusedCommands();
        sim.setRefusedCommand(QString::fromLatin1(k.refused), QStringLiteral("  ") + failure);
        dialogs.clear();
        k.act();
        const QString status = finish(c);
        for (const auto &box : dialogs.shown())
            EXPECT_NE(box.icon, ui::DialogService::Icon::Error) << "the console itself refused: " << box.text.toStdString();
        EXPECT_EQ(c.statusKind(), StatusKind::Failed) << status.toStdString();
        EXPECT_TRUE(status.contains(failure)) << status.toStdString();
        EXPECT_FALSE(status.contains(QLatin1String("[OK]")));
    }
    // The partly typed VLAN (created, then refused on its port) is the only
    // change; nothing refused took effect.
    EXPECT_EQ(int(sim.model().vlans.size()), vlansBefore + 1);
    EXPECT_NE(simVlan(3000), nullptr);
    EXPECT_EQ(int(sim.model().dbaProfiles.size()), dbaBefore);
    EXPECT_EQ(sim.model().saves, savesBefore);
    EXPECT_NE(sim.model().now().date(), QDate(2018, 6, 27));
}

TEST_F(OltConfigOnOltsim, NothingIsReportedDoneWithoutAConnection)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();
    w.session().connection().disconnectFromOlt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.login().sessionReady(); }, 10000));
    dialogs.clear();
    win.saveConfigAction->trigger();
    win.boardList->setCurrentItem(win.boardList->findItems(QStringLiteral("1"), Qt::MatchExactly, 1).first());
    win.enableAutofindAction->trigger();
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_FALSE(c.blocked());
    EXPECT_FALSE(c.statusText().startsWith(QLatin1String("[OK] OLT Save")));
    EXPECT_FALSE(c.statusText().contains(QLatin1String("ACTIVATED")));
}

TEST_F(OltConfigOnOltsim, AfterAReconnectNothingIsDecidedOnTheListsOfTheEarlierConnection)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    OltConfigController &c = w.oltConfig();
    w.session().connection().disconnectFromOlt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.login().sessionReady(); }, 10000));
    ASSERT_TRUE(connectAndListWaiting(w));
    settle(w);
    ASSERT_FALSE(c.loaded());
    sim.clearReceivedLines();
    dialogs.clear();

    win.vlanIdBox->setValue(3300);
    win.vlanDescriptionEdit->setText(QStringLiteral("late"));
    win.uplinkBox->setCurrentIndex(1);
    win.addVlanButton->click();
    EXPECT_EQ(dialogs.shown().size(), 1);
    // The lists are read again at once; nothing of the change was typed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.loaded() && !c.blocked(); }, 60000));
    EXPECT_TRUE(typed(QStringLiteral("display board 0")));
    EXPECT_FALSE(typed(QStringLiteral("vlan 3300 smart")));
}

TEST_F(OltConfigOnOltsim, AReadTakenOverByAnotherRequestReleasesTheWindow)
{
    app::MainWindow &w = start();
    openLoaded(w);
    OltConfigController &c = w.oltConfig();
    ASSERT_TRUE(c.refreshVlans());
    ASSERT_TRUE(c.blocked());
    // A click in the main window arms its own step in the one slot.
    w.engine().arm(session::MainStep::kUnauthorisedListing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.blocked(); }, 10000));
    EXPECT_EQ(c.statusKind(), StatusKind::Failed);
    EXPECT_TRUE(c.refreshVlans()) << "the window takes new work at once";
    EXPECT_EQ(finish(c), QStringLiteral("[OK] VLAN OK :-)"));
}

TEST_F(OltConfigOnOltsim, AConfirmedRebootSavesTheListAndEndsTheProgram)
{
    app::MainWindow &w = start();
    OltConfigWindow &win = openLoaded(w);
    QSignalSpy closed(&w, &app::MainWindow::closeAccepted);
    // A change of the list waits for its deferred save.
    w.ontList().restartDeferredSave();
    dialogs.scriptAnswer(ui::DialogService::Answer::Yes);
    win.rebootAction->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 30000)) << w.oltConfig().statusText().toStdString();
    EXPECT_EQ(sim.model().reboots, 1);
    EXPECT_EQ(w.tag(), 100);
    EXPECT_FALSE(w.ontList().deferredSaveTimer().isActive()) << "the list was saved before the end";
}

} // namespace
