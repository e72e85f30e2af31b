#include "core/olt_config_batches.h"

#include "test_paths.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace tervix::core;

// The typed lines marked as tolerated, by their text.
QStringList toleratedLines(const ConfigBatch &b)
{
    const QStringList typed = linesOf(b.lines);
    QStringList out;
    for (int i : b.mayBeRefused)
        out.append(QString::number(i) + u' ' + typed.value(i));
    return out;
}

// Each typed line with the wait after it, "line@ms".
QStringList paced(const ConfigBatch &b)
{
    QStringList out;
    for (const PacedLine &p : b.lines)
        out.append((p.typesLine ? p.line : QStringLiteral("<wait>")) + u'@' + QString::number(p.waitAfterMs));
    return out;
}

// ---------------------------------------------------------------- VLANs

VlanCreate office()
{
    VlanCreate v;
    v.id = 100;
    v.type = QStringLiteral("mux");
    v.description = QStringLiteral("Office");
    v.uplink = QStringLiteral("0/9");
    v.port = 1;
    return v;
}

TEST(OltConfigBatches, PlainVlanCreation)
{
    const ConfigBatch b = vlanCreateBatch(office());
    EXPECT_EQ(paced(b), (QStringList{"config@200", "vlan 100 mux@200", "vlan desc 100 description \"Office\"@200",
                                     "port vlan 100 0/9 1@200", "<wait>@200"}));
    EXPECT_TRUE(b.mayBeRefused.isEmpty());
    // Only the first line empties the buffer, so that it keeps every answer.
    EXPECT_TRUE(b.lines.first().clearFirst);
    for (qsizetype i = 1; i < b.lines.size(); ++i)
        EXPECT_FALSE(b.lines[i].clearFirst) << i;
}

TEST(OltConfigBatches, MulticastVlanWithEveryIgmpOptionAndAnAddress)
{
    VlanCreate v = office();
    v.multicast = v.igmpDefaultUplink = v.igmpUplink = v.igmpMatch = v.igmpMode = v.igmpVersion = true;
    v.igmpModeValue = QStringLiteral("snooping");
    v.igmpVersionValue = QStringLiteral("v3");
    v.igmpMatchMode = QStringLiteral("enable");
    v.withAddress = true;
    v.address = QStringLiteral("192.168.55.77");
    const ConfigBatch b = vlanCreateBatch(v);
    EXPECT_EQ(paced(b), (QStringList{"config@200",
                                     "vlan 100 mux@200",
                                     "vlan desc 100 description \"Office\"@200",
                                     "port vlan 100 0/9 1@200",
                                     "multicast-vlan 100@200",
                                     "igmp mode off@350",
                                     "y@450",
                                     "igmp version v3@200",
                                     "y@450",
                                     "igmp default uplink-port 0/9/1@300",
                                     "igmp match mode enable@200",
                                     "igmp mode snooping@350",
                                     "y@400",
                                     "igmp uplink-port 0/9/1@200",
                                     "quit@200",
                                     "interface vlanif 100@200",
                                     "ip address 192.168.55.77 24@200",
                                     "quit@200",
                                     "<wait>@200"}));
    // The OLT asks only when the IGMP setting changes; switching off what may
    // be off already is a clean-up.
    EXPECT_EQ(toleratedLines(b), (QStringList{"5 igmp mode off", "6 y", "8 y", "12 y"}));
}

TEST(OltConfigBatches, VlanCreationChecks)
{
    const QList<VlanRow> known{{"7", "SMART", ""}, {"100", "MUX", ""}};
    const struct
    {
        const char *name;
        std::function<void(VlanCreate &)> change;
        const char *error; // a part of the message; nullptr: accepted
    } cases[] = {
        {"fit", [](VlanCreate &v) { v.id = 101; }, nullptr},
        {"id listed", [](VlanCreate &) {}, "VLAN Exists!/VLAN Istnieje"},
        {"id out of range", [](VlanCreate &v) { v.id = 4094; }, "4093"},
        {"no uplink chosen", [](VlanCreate &v) { v.id = 101; v.uplink = QStringLiteral("- ?? -"); }, "Chose Uplink Port"},
        {"empty uplink", [](VlanCreate &v) { v.id = 101; v.uplink.clear(); }, "Chose Uplink Port"},
        {"quote in description", [](VlanCreate &v) { v.id = 101; v.description = QStringLiteral("A\" B"); }, "double quote"},
        {"line break in description", [](VlanCreate &v) { v.id = 101; v.description = QStringLiteral("A\r\nundo vlan 7"); }, "control"},
        {"help key in description", [](VlanCreate &v) { v.id = 101; v.description = QStringLiteral("A?"); }, "?"},
        {"empty description", [](VlanCreate &v) { v.id = 101; v.description.clear(); }, "empty"},
        {"bad address", [](VlanCreate &v) { v.id = 101; v.withAddress = true; v.address = QStringLiteral("192.168.1.256"); }, "IP"},
        {"address unused", [](VlanCreate &v) { v.id = 101; v.address = QStringLiteral("x"); }, nullptr},
        {"unknown type", [](VlanCreate &v) { v.id = 101; v.type = QStringLiteral("smart 1"); }, "smart"},
    };
    for (const auto &c : cases) {
        VlanCreate v = office();
        c.change(v);
        const QString e = vlanCreateError(v, known);
        if (!c.error)
            EXPECT_TRUE(e.isEmpty()) << c.name << ": " << e.toStdString();
        else
            EXPECT_TRUE(e.contains(QString::fromLatin1(c.error))) << c.name << ": " << e.toStdString();
    }
}

TEST(OltConfigBatches, Ipv4AddressesAreStrict)
{
    for (const char *ok : {"192.168.55.77", "0.0.0.0", "255.255.255.255", "10.0.0.1"})
        EXPECT_TRUE(isIpv4Address(QString::fromLatin1(ok))) << ok;
    for (const char *bad : {"256.1.1.1", "1.2.3", "1.2.3.4.5", " 1.2.3.4", "1.2.3.4 ", "1.2.3.4/24", "a.b.c.d",
                            "1..2.3", "01.2.3.4", "+1.2.3.4", "1.2.3.4\r", "1.2.3.4 24", "", "1.2.3.1000"})
        EXPECT_FALSE(isIpv4Address(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(isIpv4Address(QString::fromUtf8("1.2.3.\u0664"))); // a digit, but not a decimal one
}

TEST(OltConfigBatches, VlanDeleteUndoesExactlyThePortsThatCarryIt)
{
    // VLAN 200 on an MCUD board in slot 0 (all four ports) and a GICF board in
    // slot 9 (port 0 only, and a port added by hand beyond the board's usual two).
    const QStringList ports{"0/0/0", "0/0/1", "0/0/2", "0/0/3", "0/9/0", "0/9/1", "0/9/17"};
    const QList<PortVlanRow> with200{{"200", {"SMART", "COMMON"}}};
    const QList<PortVlanRow> other{{"2000", {"SMART", "COMMON"}}, {"20", {"SMART"}}};
    const QList<QList<PortVlanRow>> listings{with200, with200, with200, with200, with200, other, with200};
    const QStringList carrying = portsCarryingVlan(QStringLiteral("200"), ports, listings);
    EXPECT_EQ(carrying, (QStringList{"0/0/0", "0/0/1", "0/0/2", "0/0/3", "0/9/0", "0/9/17"}));

    const ConfigBatch b = vlanDeleteBatch(QStringLiteral("200"), carrying);
    EXPECT_EQ(paced(b), (QStringList{"config@200",
                                     "undo port vlan 200 0/0 0@200",
                                     "undo port vlan 200 0/0 1@220",
                                     "undo port vlan 200 0/0 2@200",
                                     "undo port vlan 200 0/0 3@220",
                                     "undo port vlan 200 0/9 0@200",
                                     "undo port vlan 200 0/9 17@220",
                                     "undo multicast-vlan 200@350",
                                     "y@600",
                                     "undo interface vlanif 200@250",
                                     "undo vlan 200@200"}));
    EXPECT_EQ(toleratedLines(b), (QStringList{"7 undo multicast-vlan 200", "8 y", "9 undo interface vlanif 200"}));
}

TEST(OltConfigBatches, SmallVlanBatches)
{
    EXPECT_EQ(paced(vlanAddressBatch(QStringLiteral("100"), QStringLiteral("10.1.2.3"))),
              (QStringList{"config@250", "interface vlanif 100@350", "ip address 10.1.2.3 24@400", "quit@200"}));
    EXPECT_EQ(paced(multicastUplinkBatch(QStringLiteral("100"), QStringLiteral("0/9/1"))),
              (QStringList{"config@200", "multicast-vlan 100@350", "igmp uplink-port 0/9/1@500", "quit@200"}));
    const ConfigBatch undo = undoVlanInterfaceBatch(QStringLiteral("100"));
    EXPECT_EQ(paced(undo), (QStringList{"config@250", "undo interface vlanif 100@200"}));
    // Asked for by itself, a refused interface removal is reported.
    EXPECT_TRUE(undo.mayBeRefused.isEmpty());
    EXPECT_EQ(linesOf(uplinkPortBatch(QStringLiteral("100"), QStringLiteral("0/9"), 42, true).lines),
              (QStringList{"config", "port vlan 100 0/9 42"}));
    EXPECT_EQ(linesOf(uplinkPortBatch(QStringLiteral("100"), QStringLiteral("0/9"), 42, false).lines),
              (QStringList{"config", "undo port vlan 100 0/9 42"}));
}

// ---------------------------------------------------------------- DBA profiles

TEST(OltConfigBatches, DbaLineCarriesTheBandwidthsOfItsType)
{
    const struct
    {
        int type;
        const char *tail;
    } cases[] = {
        {1, "type1 fix 10240"},
        {2, "type2 assure 20480"},
        {3, "type3 assure 20480 max 1000000"},
        {4, "type4 max 1000000"},
        {5, "type5 fix 10240 assure 20480 max 1000000"},
    };
    for (const auto &c : cases) {
        DbaAdd d;
        d.id = 501;
        d.type = c.type;
        d.name = QStringLiteral("Dom 1G");
        d.fix = 10240;
        d.assure = 20480;
        d.max = 1000000;
        EXPECT_EQ(dbaAddError(d, {}), QString()) << c.type;
        EXPECT_EQ(paced(dbaAddBatch(d)),
                  (QStringList{"config@200",
                               QStringLiteral("dba-profile add profile-id 501 profile-name \"Dom 1G\" ")
                                   + QString::fromLatin1(c.tail) + QStringLiteral("@200"),
                               "<wait>@200"}))
            << c.type;
    }
    DbaAdd rogue;
    rogue.name = QStringLiteral("x");
    rogue.antiRogue = true;
    EXPECT_EQ(linesOf(dbaAddBatch(rogue).lines).last(), QStringLiteral("xpon anti-rogueont autodetect on"));
    EXPECT_EQ(paced(dbaDeleteBatch(QStringLiteral("501"))),
              (QStringList{"config@200", "dba-profile delete profile-id 501@200"}));
}

TEST(OltConfigBatches, DbaChecks)
{
    const QList<DbaRow> known{{"500", "4", "0", "0", "800000"}};
    const struct
    {
        const char *name;
        int id, type;
        qint64 fix, assure, max;
        const char *label;
        const char *error; // nullptr: accepted
    } cases[] = {
        {"max only", 501, 4, 0, 0, 800000, "n", nullptr},
        {"id listed", 500, 4, 0, 0, 800000, "n", "DBA Exists!/DBA Istnieje"},
        {"type 0 (the list's title)", 501, 0, 0, 0, 800000, "n", "1 - 5"},
        {"type 6", 501, 6, 0, 0, 800000, "n", "1 - 5"},
        {"fixed without fix", 501, 1, 0, 0, 800000, "n", "Fix"},
        {"assured without assure", 501, 2, 0, 0, 800000, "n", "Assure"},
        {"assure above max", 501, 3, 0, 900000, 800000, "n", "Assure > Max"},
        {"fix and assure above max", 501, 5, 500000, 400000, 800000, "n", "Fix + Assure > Max"},
        {"fix and assure within max", 501, 5, 400000, 400000, 800000, "n", nullptr},
        {"id below the form's range", 9, 4, 0, 0, 800000, "n", "10 - 512"},
        {"quote in name", 501, 4, 0, 0, 800000, "a\"b", "double quote"},
        {"empty name", 501, 4, 0, 0, 800000, "", "empty"},
    };
    for (const auto &c : cases) {
        DbaAdd d;
        d.id = c.id;
        d.type = c.type;
        d.fix = c.fix;
        d.assure = c.assure;
        d.max = c.max;
        d.name = QString::fromLatin1(c.label);
        const QString e = dbaAddError(d, known);
        if (!c.error)
            EXPECT_TRUE(e.isEmpty()) << c.name << ": " << e.toStdString();
        else
            EXPECT_TRUE(e.contains(QString::fromLatin1(c.error))) << c.name << ": " << e.toStdString();
    }
}

// ---------------------------------------------------------------- line and service profiles

ProfilePair transmission()
{
    ProfilePair p;
    p.serviceId = QStringLiteral("22");
    p.serviceName = QStringLiteral("Transmision_3x41");
    p.lineId = QStringLiteral("20");
    p.lineName = QStringLiteral("Transmision_3x41");
    p.ethPorts = true;
    p.ethPortCount = 1;
    p.serviceVlans[0] = {true, 1, QStringLiteral("1010"), true, 7};
    p.serviceVlans[1] = {true, 2, QStringLiteral("3500"), false, 7};
    p.fec = true;
    p.tcont = true;
    p.tcontId = 1;
    p.dbaId = QStringLiteral("12");
    p.gem = true;
    p.gemId = 100;
    p.lineVlans = {QStringLiteral("1010"), QStringLiteral("VLAN?"), QStringLiteral("3500"), QStringLiteral("VLAN?")};
    return p;
}

TEST(OltConfigBatches, ProfilePairLinesWithMappingsForLineVlans1And3)
{
    const ConfigBatch b = profilePairBatch(transmission());
    EXPECT_EQ(linesOf(b.lines), (QStringList{"config",
                                             "ont-srvprofile gpon profile-id 22 profile-name \"Transmision_3x41\"",
                                             "ont-port eth 1",
                                             "port vlan eth 1 translation 1010 user-vlan 7",
                                             "port vlan eth 2 3500",
                                             "commit",
                                             "quit",
                                             "ont-lineprofile gpon profile-id 20 profile-name \"Transmision_3x41\"",
                                             "fec-upstream enable",
                                             "tcont 1 dba-profile-id 12",
                                             "gem add 100 eth tcont 1",
                                             "gem mapping 100 0 vlan 1010",
                                             "gem mapping 100 1 vlan 3500",
                                             "commit",
                                             "quit"}));
    for (const PacedLine &l : b.lines)
        EXPECT_EQ(l.waitAfterMs, 200) << l.line.toStdString();
    EXPECT_EQ(transmission().chosenLineVlans(), (QStringList{"1010", "3500"}));
}

TEST(OltConfigBatches, EveryServiceOptionHasItsLine)
{
    ProfilePair p = transmission();
    p.pots = p.igmpForward = p.multicastForward = p.multicastMode = p.portMulticastVlan = true;
    p.multicastEthPort = 1;
    p.multicastVlan = QStringLiteral("1010");
    const QStringList lines = linesOf(profilePairBatch(p).lines);
    for (const char *l : {"ont-port pots adaptive eth adaptive", "igmp-forward transparent",
                          "multicast-forward tag transparent", "multicast mode igmp-snooping",
                          "port multicast-vlan eth 1 1010"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(l))) << l;
}

TEST(OltConfigBatches, ProfilePairChecks)
{
    const QList<ProfileRow> services{{"0", "SRV-PROFILE_DEFAULT_0", "0"}, {"21", "X", "49"}};
    const QList<ProfileRow> lines{{"0", "LINE-PROFILE_DEFAULT_0", "0"}, {"21", "X", "49"}};
    const struct
    {
        const char *name;
        std::function<void(ProfilePair &)> change;
        const char *error; // nullptr: accepted
    } cases[] = {
        {"fit", [](ProfilePair &) {}, nullptr},
        {"service id in use", [](ProfilePair &p) { p.serviceId = QStringLiteral("21"); }, "in use"},
        {"service id in use, with a leading zero", [](ProfilePair &p) { p.serviceId = QStringLiteral("021"); }, "in use"},
        {"line id in use", [](ProfilePair &p) { p.lineId = QStringLiteral("0"); }, "in use"},
        {"Auto-ID not resolved", [](ProfilePair &p) { p.lineId = QStringLiteral("Auto-ID"); }, "0 - 8192"},
        {"id not a number", [](ProfilePair &p) { p.serviceId = QStringLiteral("22 x"); }, "0 - 8192"},
        {"id above 8192", [](ProfilePair &p) { p.serviceId = QStringLiteral("8193"); }, "0 - 8192"},
        {"quote in a name", [](ProfilePair &p) { p.serviceName = QStringLiteral("a\"b"); }, "double quote"},
        {"empty line name", [](ProfilePair &p) { p.lineName.clear(); }, "empty"},
        {"service VLAN ticked without a VLAN", [](ProfilePair &p) { p.serviceVlans[2].on = true; }, "VLAN?"},
        {"multicast VLAN ticked without a VLAN", [](ProfilePair &p) { p.portMulticastVlan = true; }, "VLAN?"},
        {"tcont without a DBA", [](ProfilePair &p) { p.dbaId = QStringLiteral("- DBA? -"); }, "DBA?"},
        {"GEM not ticked", [](ProfilePair &p) { p.gem = false; }, "GEM"},
        {"no GEM mapping",
         [](ProfilePair &p) { p.lineVlans.fill(QStringLiteral("VLAN?")); },
         "VLAN?"},
        {"service VLAN not ticked keeps its VLAN? unsent", [](ProfilePair &p) { p.serviceVlans[3].vlan = QStringLiteral("VLAN?"); }, nullptr},
    };
    for (const auto &c : cases) {
        ProfilePair p = transmission();
        c.change(p);
        const QString e = profilePairError(p, services, lines);
        if (!c.error)
            EXPECT_TRUE(e.isEmpty()) << c.name << ": " << e.toStdString();
        else
            EXPECT_TRUE(e.contains(QString::fromLatin1(c.error))) << c.name << ": " << e.toStdString();
    }
}

TEST(OltConfigBatches, ProfileDeletion)
{
    EXPECT_EQ(paced(serviceProfileDeleteBatch(QStringLiteral("22"))),
              (QStringList{"config@200", "undo ont-srvprofile gpon profile-id 22@300"}));
    EXPECT_EQ(paced(lineProfileDeleteBatch(QStringLiteral("20"))),
              (QStringList{"config@200", "undo ont-lineprofile gpon profile-id 20@300"}));
}

// ---------------------------------------------------------------- boards and the OLT

TEST(OltConfigBatches, AutofindAndFecOnTheBoardsRealPorts)
{
    const ConfigBatch on16 = autofindFecBatch(QStringLiteral("1"), 16, true);
    const QStringList lines16 = linesOf(on16.lines);
    ASSERT_EQ(lines16.size(), 35);
    EXPECT_EQ(lines16.mid(0, 4), (QStringList{"config", "interface gpon 0/1", "port 0 ont-auto-find enable",
                                              "port 0 fec enable"}));
    EXPECT_EQ(lines16.mid(32), (QStringList{"port 15 ont-auto-find enable", "port 15 fec enable", "quit"}));

    const QStringList lines8 = linesOf(autofindFecBatch(QStringLiteral("3"), 8, false).lines);
    ASSERT_EQ(lines8.size(), 19);
    EXPECT_EQ(lines8.mid(16), (QStringList{"port 7 ont-auto-find disable", "port 7 fec disable", "quit"}));
    EXPECT_EQ(lines8[1], QStringLiteral("interface gpon 0/3"));
}

TEST(OltConfigBatches, BoardAndOltActions)
{
    const struct
    {
        const char *name;
        ConfigBatch batch;
        QStringList paced;
    } cases[] = {
        {"reset", boardResetBatch(QStringLiteral("1")), {"config@200", "board reset 0/1@350", "y@600", "<wait>@200"}},
        {"delete", boardDeleteBatch(QStringLiteral("12")), {"config@200", "board delete 0/12@350", "y@600", "<wait>@200"}},
        {"confirm", boardConfirmBatch(), {"config@200", "board confirm 0@200", "<wait>@200"}},
        {"save", saveConfigurationBatch(), {"save configuration@200"}},
        {"reboot", rebootBatch(), {"config@200", "reboot system@350", "y@600", "<wait>@200"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(paced(c.batch), c.paced) << c.name;
        // These always ask: their "y" carries the OLT's verdict.
        EXPECT_TRUE(c.batch.mayBeRefused.isEmpty()) << c.name;
    }
    EXPECT_TRUE(rebootBatch().closesConnection);
    EXPECT_FALSE(boardResetBatch(QStringLiteral("1")).closesConnection);
}

TEST(OltConfigBatches, AutosaveSchedule)
{
    EXPECT_EQ(paced(autosaveBatch(false, QStringLiteral("04:01:01"))),
              (QStringList{"config@200", "autosave time off@200", "autosave interval off@0"}));
    EXPECT_EQ(linesOf(autosaveBatch(true, QStringLiteral("04:01:01")).lines),
              (QStringList{"config", "autosave time off", "autosave type all", "autosave time 04:01:01",
                           "autosave time on", "autosave interval off"}));
    for (const char *ok : {"04:01:01", "00:00:00", "23:59:59"})
        EXPECT_TRUE(isAutosaveTime(QString::fromLatin1(ok))) << ok;
    for (const char *bad : {"4:01:01", "24:00:00", "04:60:00", "04:01", "04:01:01 ", "on", "", "04:01:01\r\nsave"})
        EXPECT_FALSE(isAutosaveTime(QString::fromLatin1(bad))) << bad;
}

TEST(OltConfigBatches, ClockIsTypedTimeFirstAndConfirmed)
{
    const std::optional<QDateTime> when = parseOltTimeInput(u"11:00:00 2018-06-27");
    ASSERT_TRUE(when.has_value());
    const ConfigBatch b = setTimeBatch(*when);
    EXPECT_EQ(linesOf(b.lines), (QStringList{"config", "time 11:00:00 2018-06-27", "y"}));
    // Where the OLT does not ask, the "y" is refused as an unknown command;
    // the clock read afterwards tells whether the time changed.
    EXPECT_EQ(toleratedLines(b), QStringList{"2 y"});

    for (const char *bad : {"2018-06-27 11:00:00", "25:00:00 2018-06-27", "11:00:00 2018-02-30", "11:00 2018-06-27",
                            "11:00:00", "11:00:00  2018-06-27", "11:00:00 2018-06-27 y", ""})
        EXPECT_FALSE(parseOltTimeInput(QString::fromLatin1(bad)).has_value()) << bad;

    // The clock read back compares with what was typed.
    EXPECT_EQ(oltClockOf(u"2018-06-27 11:00:00+08:00"), when);
    EXPECT_EQ(oltClockOf(u"2018-06-27 11:00:00"), when);
    EXPECT_FALSE(oltClockOf(u"").has_value());
    EXPECT_FALSE(oltClockOf(u"display autosave configuration").has_value());
}

TEST(OltConfigBatches, TimeInfoRead)
{
    const CommandBatch b = timeInfoReadBatch();
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0], PacedLine::send(QStringLiteral("display time"), 120, true));
    EXPECT_EQ(b[1].line, QStringLiteral("display autosave configuration"));
    EXPECT_FALSE(b[1].clearFirst);
}

// ---------------------------------------------------------------- judging

const QString kConfig = QStringLiteral("MA5608T(config)#");

QString echo(const QString &line)
{
    return kConfig + line + QStringLiteral(" \r\n");
}

// The delete batch of VLAN 200 on port 0/9/0 as the OLT answers it. The VLAN
// is no multicast VLAN and has no interface.
QString deleteTranscript(const QString &undoVlanAnswer)
{
    return QStringLiteral("config \r\n\r\n") + echo(QStringLiteral("undo port vlan 200 0/9 0")) + QStringLiteral("\r\n")
        + echo(QStringLiteral("undo multicast-vlan 200"))
        + QStringLiteral("  Are you sure to delete the multicast VLAN and all its configuration? (y/n)[n]:y\r\n"
                         "  Failure: The multicast VLAN does not exist\r\n\r\n")
        + echo(QStringLiteral("undo interface vlanif 200"))
        + QStringLiteral("  Failure: The interface does not exist\r\n\r\n") + echo(QStringLiteral("undo vlan 200"))
        + undoVlanAnswer + QStringLiteral("\r\n") + kConfig;
}

TEST(OltConfigBatches, JudgingToleratesOnlyTheCleanUpRefusals)
{
    const ConfigBatch b = vlanDeleteBatch(QStringLiteral("200"), {QStringLiteral("0/9/0")});
    const QStringList typed = linesOf(b.lines);

    const ConfigVerdict fine = judgeConfigBatch(b, checkBatchAnswers(typed, deleteTranscript(QString())));
    EXPECT_TRUE(fine.ok) << fine.line.toStdString() << ": " << fine.reason.toStdString();

    const ConfigVerdict refused = judgeConfigBatch(
        b, checkBatchAnswers(typed, deleteTranscript(QStringLiteral("  Failure: The VLAN has member ports\r\n"))));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.line, QStringLiteral("undo vlan 200"));
    EXPECT_EQ(refused.reason, QStringLiteral("Failure: The VLAN has member ports"));

    // A "y" typed where the OLT asked nothing is an unknown command: tolerated.
    const ConfigBatch clock = setTimeBatch(QDateTime(QDate(2018, 6, 27), QTime(11, 0), Qt::UTC));
    const QString clockAnswers = QStringLiteral("config \r\n\r\n") + echo(QStringLiteral("time 11:00:00 2018-06-27"))
        + QStringLiteral("\r\n") + echo(QStringLiteral("y")) + QStringLiteral("                 ^\r\n"
                                                                             "  % Unknown command, the error locates at '^'\r\n\r\n")
        + kConfig;
    EXPECT_TRUE(judgeConfigBatch(clock, checkBatchAnswers(linesOf(clock.lines), clockAnswers)).ok);
}

TEST(OltConfigBatches, JudgingFailsOnALineNeverAnswered)
{
    const ConfigBatch b = vlanDeleteBatch(QStringLiteral("200"), {QStringLiteral("0/9/0")});
    const QStringList typed = linesOf(b.lines);
    // The connection dropped after the interface removal was echoed.
    QString cut = deleteTranscript(QString());
    cut.truncate(cut.indexOf(QStringLiteral("  Failure: The interface")));
    const ConfigVerdict v = judgeConfigBatch(b, checkBatchAnswers(typed, cut));
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.line, QStringLiteral("undo interface vlanif 200"));
    EXPECT_TRUE(v.reason.isEmpty());

    // Answers missing at the end (nothing was checked) are no acceptance either.
    EXPECT_FALSE(judgeConfigBatch(b, BatchAnswers{}).ok);
}

TEST(OltConfigBatches, RebootIsTakenWhenTheOltLeavesAfterItsConfirmation)
{
    const ConfigBatch b = rebootBatch();
    const QString out = QStringLiteral("config \r\n\r\n") + echo(QStringLiteral("reboot system"))
        + QStringLiteral("  Please check whether data has saved, the unsaved data will lose if reboot system, "
                         "are you sure to reboot system? (y/n)[n]:y\r\n"
                         "\r\n  System is rebooting, please wait...\r\n");
    EXPECT_TRUE(judgeConfigBatch(b, checkBatchAnswers(linesOf(b.lines), out)).ok);

    // Dropped before the question: the reboot line itself was never answered.
    const QString dropped = QStringLiteral("config \r\n\r\n") + echo(QStringLiteral("reboot system"));
    const ConfigVerdict v = judgeConfigBatch(b, checkBatchAnswers(linesOf(b.lines), dropped));
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.line, QStringLiteral("reboot system"));
}

} // namespace
