// What the OLT configuration window meets on the simulator: the board table
// with a nine-character board name, the uplink ports' VLAN listing and its
// layout, every command the window types with the confirmations it must
// answer, the refusals it must report, and the fault that refuses a chosen
// command while the line stays up.
#include "sim_client.h"

#include <QFile>

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace oltsim;
using namespace oltsim::test;

namespace {
const QString kMvlan700 = QStringLiteral("MA5608T-DEMO(config-mvlan700)#");
const QString kVlanif700 = QStringLiteral("MA5608T-DEMO(config-if-vlanif700)#");
const QString kSrv30 = QStringLiteral("MA5608T-DEMO(config-gpon-srvprofile-30)#");
const QString kLine30 = QStringLiteral("MA5608T-DEMO(config-gpon-lineprofile-30)#");
const QString kGpon02 = QStringLiteral("MA5608T-DEMO(config-if-gpon-0/2)#");
const QString kAsk = QStringLiteral("(y/n)[n]:");

class OltConfiguration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::startDemo(sim);
        connect();
    }
    // The working session's preparation, typed blind as the console types it.
    void connect()
    {
        ASSERT_TRUE(sent.start(sim));
        client = std::make_unique<SimClient>(sim, &sent);
        ASSERT_TRUE(client->typeBlind({QStringLiteral("admin"), QStringLiteral("admin123"), QStringLiteral("enable"), QStringLiteral("undo smart"),
                                       QStringLiteral("scroll 512"), QStringLiteral("config")},
                                      kConfig));
    }
    QString run(const QString &line, const QString &prompt = kConfig) { return client->batch({line}, prompt); }

    Simulator sim;
    SentOutput sent;
    std::unique_ptr<SimClient> client;
};

QString separator71()
{
    return QStringLiteral("  ") + QString(71, QLatin1Char('-'));
}

// One line the window types: the prompt it ends at, whether the OLT asks
// "(y/n)[n]:" first (the step then types "y"), and the failure it gets
// (empty: none).
struct Step
{
    Step(const QString &line, const QString &prompt, bool asks = false, const QString &failure = QString())
        : line(line)
        , prompt(prompt)
        , asks(asks)
        , failure(failure)
    {
    }
    QString line;
    QString prompt;
    bool asks;
    QString failure;
};
} // namespace

TEST_F(OltConfiguration, BoardTableKeepsTheStatusOfANineCharacterBoardName)
{
    const QString table = run(QStringLiteral("display board 0"));
    // As the real OLT prints it (display_board__ntc1.txt): two blanks after the name.
    EXPECT_TRUE(table.contains(QStringLiteral("\r\n  5       H801MCUD1  Standby_normal  CPCF    "))) << table.toStdString();
    const QStringList lines = table.split(QStringLiteral("\r\n"));
    const auto header = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(QStringLiteral("SlotID")); });
    const auto row = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(QStringLiteral("H801MCUD1")); });
    ASSERT_TRUE(header != lines.end() && row != lines.end());
    EXPECT_EQ(row->indexOf(QStringLiteral("Standby_normal")), header->indexOf(QStringLiteral("Status")));
}

TEST_F(OltConfiguration, PortVlanListingHasNoHeaderLine)
{
    // Echo, separator, one row per VLAN in id order, separator, total: the
    // window reads the rows straight after the separator under the echo.
    run(QStringLiteral("port vlan 3000 0/5 3"));
    const QString answer = run(QStringLiteral("display port vlan 0/5/3"));
    const QString expected = QStringLiteral("display port vlan 0/5/3 \r\n") + separator71() + QStringLiteral("\r\n")
        + QStringLiteral("   600   standard  common\r\n") + QStringLiteral("  3000   smart     common\r\n") + separator71()
        + QStringLiteral("\r\n  Total: 2\r\n\r\n") + kConfig;
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(run(QStringLiteral("display port vlan 0/0/2")),
              QStringLiteral("display port vlan 0/0/2 \r\n") + separator71() + QStringLiteral("\r\n    10   standard  common\r\n") + separator71()
                  + QStringLiteral("\r\n  Total: 1\r\n\r\n") + kConfig);
}

TEST_F(OltConfiguration, VlansGoOnlyOnUplinkPortsTheBoardHas)
{
    const QString noPort = QStringLiteral("  Failure: The port does not exist\r\n");
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("port vlan 100 0/5 2"), QString()},
        {QStringLiteral("port vlan 100 0/5 3"), QString()},
        {QStringLiteral("port vlan 100 0/5 4"), noPort},  // the MCUD board has four uplink ports
        {QStringLiteral("port vlan 100 0/1 0"), noPort},  // a GPON port
        {QStringLiteral("port vlan 100 0/4 0"), noPort},  // an empty slot
        {QStringLiteral("port vlan 100 0/9 0"), noPort},  // beyond the chassis
        {QStringLiteral("port vlan 100 0/5 3"), QStringLiteral("  Failure: The port is already in the VLAN\r\n")},
        {QStringLiteral("undo port vlan 100 0/5 4"), noPort},
        {QStringLiteral("undo port vlan 100 0/5 1"), QStringLiteral("  Failure: The port is not in the VLAN\r\n")},
        {QStringLiteral("port vlan 4001 0/5 2"), QStringLiteral("  Failure: The VLAN does not exist\r\n")},
        {QStringLiteral("display port vlan 0/5/4"), noPort},
        {QStringLiteral("display port vlan 0/1/0"), noPort},
    };
    for (const auto &k : cases) {
        const QString answer = run(k.first);
        const QString expected = k.first + QStringLiteral(" \r\n") + k.second + QStringLiteral("\r\n") + kConfig;
        EXPECT_EQ(answer, expected) << k.first.toStdString();
    }
    EXPECT_EQ(sim.model().vlan(100)->uplinkPorts, (QStringList{QStringLiteral("0/5/2"), QStringLiteral("0/5/3")}));
    for (const QString &port : {QStringLiteral("0/5/2"), QStringLiteral("0/5/3")})
        EXPECT_TRUE(run(QStringLiteral("display port vlan ") + port).contains(QStringLiteral("\r\n   100   smart     common\r\n"))) << port.toStdString();
}

TEST_F(OltConfiguration, EveryCommandOfTheWindowIsCarriedOutAndKept)
{
    // A board waiting to be confirmed in the empty slot 4.
    for (Board &b : sim.mutableModel().boards) {
        if (b.slot == 4) {
            b.name = QStringLiteral("H806GPBD");
            b.status = QStringLiteral("Auto_find");
            b.pon = true;
            b.ports = 8;
        }
    }
    const QList<Step> create = {
        {QStringLiteral("vlan 700 standard"), kConfig},
        {QStringLiteral("vlan desc 700 description \"Biuro Centrum\""), kConfig},
        {QStringLiteral("port vlan 700 0/5 3"), kConfig},
        {QStringLiteral("multicast-vlan 700"), kMvlan700},
        {QStringLiteral("igmp mode off"), kMvlan700, true},
        {QStringLiteral("igmp version v3"), kMvlan700, true},
        {QStringLiteral("igmp default uplink-port 0/5/3"), kMvlan700},
        {QStringLiteral("igmp match mode enable"), kMvlan700},
        {QStringLiteral("igmp mode proxy"), kMvlan700, true},
        {QStringLiteral("igmp uplink-port 0/5/3"), kMvlan700},
        {QStringLiteral("quit"), kConfig},
        {QStringLiteral("interface vlanif 700"), kVlanif700},
        {QStringLiteral("ip address 10.7.0.1 24"), kVlanif700},
        {QStringLiteral("quit"), kConfig},
        {QStringLiteral("dba-profile add profile-id 300 profile-name \"dba_fix\" type1 fix 10240"), kConfig},
        {QStringLiteral("ont-srvprofile gpon profile-id 30 profile-name \"Srv30\""), kSrv30},
        {QStringLiteral("ont-port eth 4"), kSrv30},
        {QStringLiteral("ont-port pots adaptive eth adaptive"), kSrv30},
        {QStringLiteral("igmp-forward transparent"), kSrv30},
        {QStringLiteral("multicast-forward tag transparent"), kSrv30},
        {QStringLiteral("multicast mode igmp-snooping"), kSrv30},
        {QStringLiteral("port multicast-vlan eth 1 700"), kSrv30},
        {QStringLiteral("port vlan eth 1 translation 1010 user-vlan 1010"), kSrv30},
        {QStringLiteral("commit"), kSrv30},
        {QStringLiteral("quit"), kConfig},
        {QStringLiteral("ont-lineprofile gpon profile-id 30 profile-name \"Line30\""), kLine30},
        {QStringLiteral("fec-upstream disable"), kLine30},
        {QStringLiteral("tcont 4 dba-profile-id 300"), kLine30},
        {QStringLiteral("gem add 130 eth tcont 4"), kLine30},
        {QStringLiteral("gem mapping 130 0 vlan 1010"), kLine30},
        {QStringLiteral("gem mapping 130 1 vlan 700"), kLine30},
        {QStringLiteral("commit"), kLine30},
        {QStringLiteral("quit"), kConfig},
        {QStringLiteral("board confirm 0"), kConfig},
        {QStringLiteral("board reset 0/3"), kConfig, true},
        {QStringLiteral("interface gpon 0/2"), kGpon02},
        {QStringLiteral("port 0 ont-auto-find disable"), kGpon02},
        {QStringLiteral("port 15 fec enable"), kGpon02},
        {QStringLiteral("quit"), kConfig},
        {QStringLiteral("time 12:00:00 2030-01-02"), kConfig, true},
        {QStringLiteral("autosave time off"), kConfig},
        {QStringLiteral("autosave type all"), kConfig},
        {QStringLiteral("autosave time 05:06:07"), kConfig},
        {QStringLiteral("autosave time on"), kConfig},
        {QStringLiteral("autosave interval off"), kConfig},
        {QStringLiteral("save configuration"), kConfig},
    };
    auto play = [&](const QList<Step> &steps) {
        for (const Step &s : steps) {
            const QString out = client->batch(s.asks ? QStringList{s.line, QStringLiteral("y")} : QStringList{s.line}, s.prompt);
            EXPECT_EQ(out.contains(kAsk), s.asks) << s.line.toStdString() << "\n" << out.toStdString();
            if (s.failure.isEmpty()) {
                EXPECT_FALSE(out.contains(QStringLiteral("Failure")) || out.contains(QStringLiteral("% "))) << s.line.toStdString() << "\n" << out.toStdString();
            } else {
                EXPECT_TRUE(out.contains(s.failure)) << s.line.toStdString() << "\n" << out.toStdString();
            }
        }
    };
    play(create);

    const OltModel &m = sim.model();
    const Vlan *v = m.vlan(700);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->type, QStringLiteral("standard"));
    EXPECT_EQ(v->description, QStringLiteral("Biuro Centrum"));
    EXPECT_EQ(v->uplinkPorts, QStringList{QStringLiteral("0/5/3")});
    EXPECT_TRUE(v->multicast);
    EXPECT_EQ(v->igmpMode, QStringLiteral("proxy"));
    EXPECT_EQ(v->igmpVersion, QStringLiteral("v3"));
    EXPECT_EQ(v->igmpDefaultUplink, QStringLiteral("0/5/3"));
    EXPECT_EQ(v->igmpMatch, QStringLiteral("enable"));
    EXPECT_EQ(v->igmpUplinks, QStringList{QStringLiteral("0/5/3")});
    EXPECT_TRUE(v->vlanif);
    EXPECT_EQ(v->vlanifAddress, QStringLiteral("10.7.0.1 24"));

    const DbaProfile *dba = m.dbaProfile(300);
    ASSERT_NE(dba, nullptr);
    EXPECT_EQ(dba->type, 1);
    EXPECT_EQ(dba->fix, 10240);
    const SrvProfile *srv = m.srvProfile(30, false);
    ASSERT_NE(srv, nullptr);
    EXPECT_EQ(srv->name, QStringLiteral("Srv30"));
    EXPECT_TRUE(srv->adaptive);
    EXPECT_TRUE(srv->settings.contains(QStringLiteral("port multicast-vlan eth 1 700")));
    EXPECT_TRUE(srv->settings.contains(QStringLiteral("port vlan eth 1 translation 1010 user-vlan 1010")));
    const LineProfile *line = m.lineProfile(30, false);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name, QStringLiteral("Line30"));
    EXPECT_FALSE(line->fec);
    ASSERT_EQ(line->tconts.size(), 1);
    EXPECT_EQ(line->tconts.first().id, 4);
    EXPECT_EQ(line->tconts.first().dba, 300);
    ASSERT_EQ(line->gems.size(), 1);
    EXPECT_EQ(line->gems.first().index, 130);
    EXPECT_EQ(line->gems.first().tcont, 4);
    ASSERT_EQ(line->gems.first().mappings.size(), 2);
    EXPECT_EQ(line->gems.first().mappings.at(1).index, 1);
    EXPECT_EQ(line->gems.first().mappings.at(1).vlan, 700);

    EXPECT_EQ(m.board(4)->status, QStringLiteral("Normal"));
    EXPECT_EQ(m.board(3)->resets, 1);
    EXPECT_FALSE(m.board(2)->autofind.value(0));
    EXPECT_TRUE(m.board(2)->autofind.value(1));
    EXPECT_TRUE(m.board(2)->fec.value(15));
    EXPECT_EQ(m.now().date(), QDate(2030, 1, 2));
    EXPECT_TRUE(m.autosave.timeOn);
    EXPECT_EQ(m.autosave.time, QStringLiteral("05:06:07"));
    EXPECT_EQ(m.autosave.type, QStringLiteral("all"));
    EXPECT_FALSE(m.autosave.intervalOn);
    EXPECT_EQ(m.saves, 1);
    EXPECT_FALSE(m.unsaved);
    // What the window reads back.
    const QString clock = run(QStringLiteral("display time"));
    EXPECT_TRUE(clock.contains(QStringLiteral("\r\n  2030-01-02 12:0"))) << clock.toStdString();
    EXPECT_TRUE(run(QStringLiteral("display autosave configuration"))
                    .contains(QStringLiteral("  System autosave time switch: on\r\n  Autosave time: 05:06:07\r\n")));

    // Taken apart again: "undo vlan" only once the VLAN is off its port.
    play({
        {QStringLiteral("undo vlan 700"), kConfig, false, QStringLiteral("  Failure: The VLAN has member ports\r\n")},
        {QStringLiteral("undo port vlan 700 0/5 3"), kConfig},
        {QStringLiteral("undo multicast-vlan 700"), kConfig, true},
        {QStringLiteral("undo interface vlanif 700"), kConfig},
        {QStringLiteral("undo vlan 700"), kConfig},
        {QStringLiteral("undo ont-lineprofile gpon profile-id 30"), kConfig},
        {QStringLiteral("undo ont-srvprofile gpon profile-id 30"), kConfig},
        {QStringLiteral("dba-profile delete profile-id 300"), kConfig},
    });
    EXPECT_EQ(m.vlan(700), nullptr);
    EXPECT_EQ(m.lineProfile(30, false), nullptr);
    EXPECT_EQ(m.srvProfile(30, false), nullptr);
    EXPECT_EQ(m.dbaProfile(300), nullptr);
    EXPECT_TRUE(m.unsaved);
}

TEST_F(OltConfiguration, RefusalsTheWindowMustReport)
{
    const OltModel before = sim.model();
    const QList<Step> refused = {
        {QStringLiteral("undo vlan 1010"), kConfig, false, QStringLiteral("  Failure: The VLAN has service virtual ports\r\n")},
        {QStringLiteral("undo vlan 10"), kConfig, false, QStringLiteral("  Failure: The VLAN has member ports\r\n")},
        {QStringLiteral("undo ont-srvprofile gpon profile-id 1"), kConfig, false, QStringLiteral("  Failure: The profile has been bound\r\n")},
        {QStringLiteral("undo ont-lineprofile gpon profile-id 1"), kConfig, false, QStringLiteral("  Failure: The profile has been bound\r\n")},
        {QStringLiteral("dba-profile delete profile-id 11"), kConfig, false, QStringLiteral("  Failure: The DBA profile has been bound\r\n")},
        {QStringLiteral("dba-profile add profile-id 11 profile-name \"again\" type4 max 1024"), kConfig, false,
         QStringLiteral("  Failure: The DBA profile already exists\r\n")},
        {QStringLiteral("dba-profile add profile-id 400 profile-name \"short\" type5 max 2048"), kConfig, false,
         QStringLiteral("  Failure: The bandwidth parameters do not match the DBA type\r\n")},
        {QStringLiteral("vlan 1010 smart"), kConfig, false, QStringLiteral("  Failure: The VLAN already exists\r\n")},
        {QStringLiteral("interface gpon 0/3"), kConfig, false, QStringLiteral("  Failure: The board type is not supported\r\n")},
        {QStringLiteral("interface gpon 0/0"), kConfig, false, QStringLiteral("  Failure: The board type is not supported\r\n")},
        {QStringLiteral("interface gpon 0/4"), kConfig, false, QStringLiteral("  Failure: The board does not exist\r\n")},
        {QStringLiteral("board delete 0/1"), kConfig, true, QStringLiteral("  Failure: The board has configuration data, please delete it first\r\n")},
        {QStringLiteral("board delete 0/5"), kConfig, true, QStringLiteral("  Failure: The board has configuration data, please delete it first\r\n")},
        {QStringLiteral("board reset 0/4"), kConfig, true, QStringLiteral("  Failure: The board does not exist\r\n")},
        {QStringLiteral("interface vlanif 4001"), kConfig, false, QStringLiteral("  Failure: The VLAN does not exist\r\n")},
        {QStringLiteral("multicast-vlan 4001"), kConfig, false, QStringLiteral("  Failure: The VLAN does not exist\r\n")},
        {QStringLiteral("time 25:00:00 2030-01-02"), kConfig, false, QStringLiteral("  Failure: The time or date is invalid\r\n")},
        {QStringLiteral("autosave time 5:00"), kConfig, false, QStringLiteral("  Failure: The parameter is invalid\r\n")},
    };
    for (const Step &s : refused) {
        const QString out = client->batch(s.asks ? QStringList{s.line, QStringLiteral("y")} : QStringList{s.line}, s.prompt);
        EXPECT_EQ(out.contains(kAsk), s.asks) << s.line.toStdString();
        EXPECT_TRUE(out.contains(s.failure)) << s.line.toStdString() << "\n" << out.toStdString();
    }
    EXPECT_EQ(sim.model().vlans.size(), before.vlans.size());
    EXPECT_EQ(sim.model().dbaProfiles.size(), before.dbaProfiles.size());
    EXPECT_EQ(sim.model().srvProfiles.size(), before.srvProfiles.size());
    EXPECT_EQ(sim.model().lineProfiles.size(), before.lineProfiles.size());
    ASSERT_NE(sim.model().board(1), nullptr);
    ASSERT_NE(sim.model().board(5), nullptr);
    EXPECT_EQ(sim.model().board(5)->name, QStringLiteral("H801MCUD1"));
    EXPECT_EQ(sim.model().now().date().year(), before.now().date().year());
    EXPECT_FALSE(sim.model().unsaved);
}

TEST_F(OltConfiguration, AnsweringNoToAConfirmationChangesNothing)
{
    for (const QString &line : {QStringLiteral("time 12:00:00 2030-01-02"), QStringLiteral("board reset 0/1"), QStringLiteral("undo multicast-vlan 942")}) {
        const QString out = client->batch({line, QStringLiteral("n")}, kConfig);
        EXPECT_TRUE(out.contains(line + QStringLiteral(" \r\n  Are you sure to "))) << out.toStdString();
    }
    EXPECT_NE(sim.model().now().date().year(), 2030);
    EXPECT_EQ(sim.model().board(1)->resets, 0);
    EXPECT_TRUE(sim.model().vlan(942)->multicast);
    // The line typed after the question is its answer, not a command: a time
    // change not answered "y" leaves the clock as it was even when the next line is a command.
    client->batch({QStringLiteral("time 12:00:00 2030-01-02"), QStringLiteral("display time")}, kConfig);
    EXPECT_NE(sim.model().now().date().year(), 2030);
}

TEST(OltPortSettings, OnlyOnGponPortsTheBoardHas)
{
    Simulator sim;
    ASSERT_TRUE(sim.loadJson(R"({"hostname": "MA5608T-DEMO", "users": [{"name": "admin", "password": "admin123"}],
        "boards": [{"slot": 0, "name": "H801MCUD1", "type": "control", "ports": 4},
                   {"slot": 1, "name": "H806GPBD", "type": "gpon", "ports": 8},
                   {"slot": 2, "name": "H802EPBD", "type": "epon", "ports": 8},
                   {"slot": 3}]})"))
        << sim.error().toStdString();
    ASSERT_TRUE(sim.listen(QHostAddress::LocalHost, 0));
    SentOutput sent;
    ASSERT_TRUE(sent.start(sim));
    SimClient c(sim, &sent);
    ASSERT_TRUE(c.typeBlind({QStringLiteral("admin"), QStringLiteral("admin123"), QStringLiteral("enable"), QStringLiteral("config")}, kConfig));
    const QString gpon = QStringLiteral("MA5608T-DEMO(config-if-gpon-0/1)#");
    const QString noPort = QStringLiteral("  Failure: The port does not exist\r\n");
    // (lines, the prompt after them, the failure the last one gets)
    struct Case
    {
        QStringList lines;
        QString prompt;
        QString failure;
    };
    const QList<Case> cases = {
        {{QStringLiteral("interface gpon 0/1"), QStringLiteral("port 7 fec enable"), QStringLiteral("port 7 ont-auto-find disable")}, gpon, QString()},
        {{QStringLiteral("port 8 fec enable")}, gpon, noPort},
        {{QStringLiteral("port 8 ont-auto-find disable")}, gpon, noPort},
        {{QStringLiteral("quit"), QStringLiteral("interface gpon 0/2")}, kConfig, QStringLiteral("  Failure: The board type is not supported\r\n")},
        {{QStringLiteral("interface gpon 0/0")}, kConfig, QStringLiteral("  Failure: The board type is not supported\r\n")},
        {{QStringLiteral("interface gpon 0/3")}, kConfig, QStringLiteral("  Failure: The board does not exist\r\n")},
    };
    for (const Case &k : cases) {
        const QString out = c.batch(k.lines, k.prompt);
        if (k.failure.isEmpty())
            EXPECT_FALSE(out.contains(QStringLiteral("Failure"))) << out.toStdString();
        else
            EXPECT_TRUE(out.contains(k.lines.last() + QStringLiteral(" \r\n") + k.failure)) << out.toStdString();
    }
    const Board *b = sim.model().board(1);
    EXPECT_TRUE(b->fec.value(7));
    EXPECT_FALSE(b->autofind.value(7));
    EXPECT_FALSE(b->fec.contains(8));
    EXPECT_FALSE(b->autofind.contains(8));
}

TEST_F(OltConfiguration, RebootCutsOffEverySession)
{
    SimClient other(sim);
    ASSERT_TRUE(other.login(QStringLiteral("operator"), QStringLiteral("oper1234"), kUser));
    client->type(QStringLiteral("reboot system"));
    ASSERT_TRUE(client->waitFor(kAsk));
    client->type(QStringLiteral("y"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return client->dropped && other.dropped; }, 20000));
    EXPECT_TRUE(client->text.contains(QStringLiteral("  System is rebooting, please wait...")));
    EXPECT_EQ(sim.model().reboots, 1);
}

// ---------------------------------------------------------------- the refusal fault

TEST_F(OltConfiguration, RefusedCommandsAnswerWithTheirFailureAndChangeNothing)
{
    sim.setRefusedCommand(QStringLiteral("undo vlan"));
    sim.setRefusedCommand(QStringLiteral("time"), QStringLiteral("Failure: The system time cannot be changed now"));
    sim.setRefusedCommand(QStringLiteral("vlan 70"));
    const QDate today = sim.model().now().date();

    // Echo and prompt as always; the answer is the failure alone.
    EXPECT_EQ(run(QStringLiteral("undo vlan 500")),
              QStringLiteral("undo vlan 500 \r\n  Failure: System is busy, please retry after a while\r\n\r\n") + kConfig);
    ASSERT_NE(sim.model().vlan(500), nullptr);
    // A command that would ask is refused before it asks.
    EXPECT_EQ(run(QStringLiteral("time 12:00:00 2030-01-02")),
              QStringLiteral("time 12:00:00 2030-01-02 \r\n  Failure: The system time cannot be changed now\r\n\r\n") + kConfig);
    EXPECT_EQ(sim.model().now().date(), today);
    // Words are compared whole: "vlan 70" is not "vlan 701".
    EXPECT_TRUE(run(QStringLiteral("vlan 70 smart")).contains(kDefaultRefusal));
    EXPECT_EQ(sim.model().vlan(70), nullptr);
    EXPECT_FALSE(run(QStringLiteral("vlan 701 smart")).contains(QStringLiteral("Failure")));
    EXPECT_NE(sim.model().vlan(701), nullptr);
    // A refused mode command leaves the session where it was.
    sim.setRefusedCommand(QStringLiteral("multicast-vlan"), QStringLiteral("  Failure: The VLAN is not a multicast VLAN\n  Please check the VLAN"));
    EXPECT_EQ(run(QStringLiteral("multicast-vlan 942")), QStringLiteral("multicast-vlan 942 \r\n  Failure: The VLAN is not a multicast VLAN\r\n"
                                                                       "  Please check the VLAN\r\n\r\n")
                                                             + kConfig);
    EXPECT_FALSE(client->dropped);

    sim.clearRefusedCommands();
    run(QStringLiteral("undo vlan 500"));
    EXPECT_EQ(sim.model().vlan(500), nullptr);
}

TEST(SimRefusalFault, FromTheScenarioAndTheFaultOption)
{
    Faults f;
    EXPECT_EQ(applyFaultOption(f, QStringLiteral("refuse=undo ont-srvprofile:Failure: The profile has been bound")), QString());
    EXPECT_EQ(applyFaultOption(f, QStringLiteral("refuse=save")), QString());
    EXPECT_NE(applyFaultOption(f, QStringLiteral("refuse=")), QString());
    const QList<QPair<QString, QStringList>> cases = {
        {QStringLiteral("undo  ONT-SRVPROFILE gpon profile-id 5"), {QStringLiteral("  Failure: The profile has been bound")}},
        {QStringLiteral("undo ont-lineprofile gpon profile-id 5"), {}},
        {QStringLiteral("save configuration"), {kDefaultRefusal}},
        {QStringLiteral("saved"), {}},
    };
    for (const auto &k : cases)
        EXPECT_EQ(refusalOf(f, k.first), k.second) << k.first.toStdString();

    QFile demo(demoScenario());
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(demo.readAll()).object();
    root.insert(QStringLiteral("faults"),
                QJsonObject{{QStringLiteral("refusedCommands"),
                             QJsonArray{QStringLiteral("save"), QJsonObject{{QStringLiteral("command"), QStringLiteral("board reset")},
                                                                            {QStringLiteral("failure"), QStringLiteral("  Failure: The board is busy")}}}}});
    Simulator sim;
    ASSERT_TRUE(sim.loadJson(QJsonDocument(root).toJson())) << sim.error().toStdString();
    ASSERT_TRUE(sim.listen(QHostAddress::LocalHost, 0));
    SentOutput sent;
    ASSERT_TRUE(sent.start(sim));
    SimClient c(sim, &sent);
    ASSERT_TRUE(c.typeBlind({QStringLiteral("admin"), QStringLiteral("admin123"), QStringLiteral("enable"), QStringLiteral("config")}, kConfig));
    c.batch({QStringLiteral("vlan 702 smart")}, kConfig);
    EXPECT_TRUE(c.batch({QStringLiteral("save configuration")}, kConfig).contains(QStringLiteral(" \r\n") + kDefaultRefusal + QStringLiteral("\r\n")));
    EXPECT_TRUE(c.batch({QStringLiteral("board reset 0/1")}, kConfig).contains(QStringLiteral(" \r\n  Failure: The board is busy\r\n")));
    EXPECT_TRUE(sim.model().unsaved);
    EXPECT_EQ(sim.model().saves, 0);
    EXPECT_EQ(sim.model().board(1)->resets, 0);
    EXPECT_FALSE(sim.loadJson(R"({"faults": {"refusedCommands": [{"failure": "  Failure: x"}]}})"));
}
