#include "core/olt_config_tables.h"

#include "test_paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

namespace tervix::core {
inline void PrintTo(const BoardRow &r, std::ostream *os)
{
    *os << '{' << r.slot.toStdString() << ", " << r.name.toStdString() << ", " << r.status.toStdString() << '}';
}
inline void PrintTo(const PortVlanRow &r, std::ostream *os)
{
    *os << '{' << r.vlan.toStdString() << ": " << r.columns.join(u',').toStdString() << '}';
}
inline void PrintTo(const VlanRow &r, std::ostream *os)
{
    *os << '{' << r.id.toStdString() << ", " << r.type.toStdString() << ", " << r.bind.toStdString() << '}';
}
inline void PrintTo(const DbaRow &r, std::ostream *os)
{
    *os << '{' << r.id.toStdString() << ", " << r.type.toStdString() << ", " << r.fix.toStdString() << ", "
        << r.assure.toStdString() << ", " << r.max.toStdString() << '}';
}
inline void PrintTo(const ProfileRow &r, std::ostream *os)
{
    *os << '{' << r.id.toStdString() << ", " << r.name.toStdString() << ", " << r.bindings.toStdString() << '}';
}
} // namespace tervix::core

namespace {

using namespace tervix::core;
using tervix::test::crlf;
using tervix::test::readSample;

// The same listing with the line ends the console receives over Telnet and
// with the LF-only ends of a captured copy: both must read alike.
struct LineEnds
{
    const char *name;
    QString (*convert)(QString);
};
const LineEnds kLineEnds[] = {
    {"crlf", [](QString t) { return crlf(std::move(t)); }},
    {"lf", [](QString t) { return t; }},
};

// ---------------------------------------------------------------- boards

TEST(OltConfigTables, RealBoardTableKeepsTheStatusAfterANineCharacterName)
{
    // Slots 2 to 4 hold a nine-character name followed by only two blanks.
    const QList<BoardRow> expected{{"0", "A123ABCD", "NORMAL"},
                                   {"1", "", ""},
                                   {"2", "A123ABCDE", "NORMAL"},
                                   {"3", "A123ABCDE", "ACTIVE_NORMAL"},
                                   {"4", "A123ABCDE", "STANDBY_FAILED"},
                                   {"5", "", ""}};
    const QString sample = readSample(QStringLiteral("display_board__ntc1.txt"));
    for (const LineEnds &e : kLineEnds) {
        const QString listing = QStringLiteral("display board 0\n") + sample + QStringLiteral("\n\nMA5608T(config)#");
        const auto rows = parseBoardTable(e.convert(listing));
        ASSERT_TRUE(rows.has_value()) << e.name;
        EXPECT_EQ(*rows, expected) << e.name;
    }
}

TEST(OltConfigTables, TablesWithoutMarkerOrClosingSeparatorAreNotRead)
{
    const QString sep = QStringLiteral("  -------------------------------------------------------------------------\r\n");
    const QString header = QStringLiteral("  SlotID  BoardName  Status          SubType0 SubType1    Online/Offline\r\n");
    const QString row = QStringLiteral("  0       H801MCUD   Active_normal   CPCF             \r\n");
    struct Case
    {
        const char *name;
        QString listing;
        bool read;
        qsizetype rows;
    };
    const Case cases[] = {
        {"complete", sep + header + sep + row + sep, true, 1},
        {"no rows", sep + header + sep + sep, true, 0},
        {"no header marker", sep + row + sep, false, 0},
        {"cut before the closing separator", sep + header + sep + row, false, 0},
        {"cut inside the header", sep + QStringLiteral("  SlotID  BoardName"), false, 0},
        {"failure instead of a table", QStringLiteral("  Failure: The board does not exist\r\n"), false, 0},
    };
    for (const Case &c : cases) {
        const auto rows = parseBoardTable(c.listing);
        EXPECT_EQ(rows.has_value(), c.read) << c.name;
        if (rows) {
            EXPECT_EQ(rows->size(), c.rows) << c.name;
        }
    }
}

TEST(OltConfigTables, UplinkPortsAndChoicesFollowTheBoardOrder)
{
    const QList<BoardRow> boards{{"0", "H801MCUD", "ACTIVE_NORMAL"},
                                 {"1", "H805GPFD", "NORMAL"},
                                 {"2", "H802X2CS", "NORMAL"},
                                 {"3", "", ""}};
    EXPECT_EQ(uplinkPortQueue(boards),
              (QStringList{"0/0/0", "0/0/1", "0/0/2", "0/0/3", "0/2/0", "0/2/1"}));
    EXPECT_EQ(uplinkChoices(boards), (QStringList{"- ?? -", "0/0", "0/2"}));
    EXPECT_EQ(uplinkChoices({}), QStringList{"- ?? -"});
}

TEST(OltConfigTables, UplinkBoardsAreKnownByTheirNameInAnyCase)
{
    const struct
    {
        const char *name;
        bool uplink;
    } cases[] = {
        {"h801gicf", true}, {"H801GICF", true}, {"H802X2CS", true}, {"H901MPLA", true},
        {"H801MCUD1", true}, {"H805GPFD", false}, {"H802EPBD", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isUplinkBoard(QString::fromLatin1(c.name)), c.uplink) << c.name;
    EXPECT_EQ(uplinkPortsOf({"9", "h801gicf", "NORMAL"}), (QStringList{"0/9/0", "0/9/1"}));
}

TEST(OltConfigTables, GponPortCountsByBoardName)
{
    const struct
    {
        const char *name;
        int ports;
    } cases[] = {
        {"H805GPFD", 16}, {"h805gpfd", 16}, {"H901GPHF", 16}, {"H901GPSF", 16}, {"H901GPUF", 16},
        {"H806GPBD", 8},  {"H807GPBH", 8},  {"H803GPMD", 8},  {"H805GPFD1", 16},
        // Not a GPON board the console knows: no per-port action.
        {"H802EPBD", 0},  {"H801MCUD", 0},  {"H801MCUD1", 0}, {"H801GICF", 0}, {"", 0},
        {"H805GPFDX", 0}, {"XYGPFD", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gponPortCount(QString::fromLatin1(c.name)), c.ports) << c.name;
}

TEST(OltConfigTables, GponPortCountsMatchTheBoardsOfTheSimulator)
{
    // The demo OLT's boards: each GPON board must be known with its real
    // number of ports, every other board must not be taken for one.
    QFile f(tervix::test::sourceDir() + QStringLiteral("/tools/oltsim/scenarios/demo.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QJsonArray boards = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("boards")).toArray();
    ASSERT_FALSE(boards.isEmpty());
    int gpon = 0;
    for (const QJsonValue &v : boards) {
        const QJsonObject b = v.toObject();
        const QString name = b.value(QStringLiteral("name")).toString();
        const bool isGpon = b.value(QStringLiteral("type")).toString() == u"gpon";
        gpon += isGpon;
        EXPECT_EQ(gponPortCount(name), isGpon ? b.value(QStringLiteral("ports")).toInt() : 0) << name.toStdString();
    }
    EXPECT_GT(gpon, 0);
}

// ---------------------------------------------------------------- uplink VLANs

QString portVlanListing(const QStringList &rows)
{
    QString t = QStringLiteral("MA5608T#display port vlan 0/9/0\n"
                               "  -----------------------------------------------------------------------\n");
    for (const QString &r : rows)
        t += r + u'\n';
    t += QStringLiteral("  -----------------------------------------------------------------------\n"
                        "  Total: %1\n\nMA5608T#")
             .arg(rows.size());
    return t;
}

TEST(OltConfigTables, PortVlanRowsSkipLinesWithoutAVlanNumber)
{
    const QString listing = portVlanListing({QStringLiteral("  VLAN   Type      Attribute"),
                                             QStringLiteral("  1010   smart     common"),
                                             QStringLiteral("  3500   mux       stacking")});
    const QList<PortVlanRow> expected{{"1010", {"SMART", "COMMON"}}, {"3500", {"MUX", "STACKING"}}};
    for (const LineEnds &e : kLineEnds) {
        const auto rows = parsePortVlans(e.convert(listing));
        ASSERT_TRUE(rows.has_value()) << e.name;
        EXPECT_EQ(*rows, expected) << e.name;
    }
    const auto none = parsePortVlans(crlf(portVlanListing({})));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
    EXPECT_FALSE(parsePortVlans(QStringLiteral("  Failure: The port does not exist\r\n")).has_value());
}

TEST(OltConfigTables, BoardVlanTextOfTwoPortsOfOneBoard)
{
    const QList<PortVlanRow> port0{{"1010", {"SMART", "COMMON"}}, {"3500", {"MUX", "COMMON"}}};
    const QList<PortVlanRow> port1{{"200", {"SMART"}}};
    const QString text0 = boardVlanText(QStringLiteral("0/9/0"), port0);
    const QString text1 = boardVlanText(QStringLiteral("0/9/1"), port1);
    // Each row puts the port and the text so far in front of its own.
    EXPECT_EQ(text0, QStringLiteral(":0/9/0::0/9/0:*1010**SMART**COMMON**3500**MUX**COMMON*#"));
    EXPECT_EQ(text1, QStringLiteral(":0/9/1:*200**SMART*#"));
    EXPECT_EQ(boardVlanText(QStringLiteral("0/9/0"), {}), QStringLiteral("#"));

    // The board's column: "--", then each port's text in reading order.
    const QString column = QStringLiteral("--") + text0 + text1;
    for (const char *carried : {"1010", "3500", "200"})
        EXPECT_TRUE(column.contains(u'*' + QString::fromLatin1(carried) + u'*')) << carried;
    EXPECT_FALSE(column.contains(QStringLiteral("*20*")));
}

// ---------------------------------------------------------------- VLANs

TEST(OltConfigTables, VlanTableReadsUpperCaseTypesAndTheBindColumn)
{
    const QString listing = QStringLiteral(
        "MA5608T#display vlan all\n"
        "  -----------------------------------------------------------------------\n"
        "  VLAN   Type      Attribute  STND-Port NUM   SERV-Port NUM  VLAN-Con NUM\n"
        "  -----------------------------------------------------------------------\n"
        "     1   smart     common                 8               0             -\n"
        "  3500   smart     common                 1               0             -   \n"
        "  -----------------------------------------------------------------------\n"
        "  Total: 2\n"
        "  Note : STND-Port--standard port, SERV-Port--service virtual port,\n"
        "         VLAN-Con--vlan-connect\n");
    // The bind value is a field ended by two blanks: the real layout, with
    // nothing after the last column, leaves it empty, as it always did.
    const QList<VlanRow> expected{{"1", "SMART", ""}, {"3500", "SMART", "-"}};
    for (const LineEnds &e : kLineEnds) {
        const auto rows = parseVlanTable(e.convert(listing));
        ASSERT_TRUE(rows.has_value()) << e.name;
        EXPECT_EQ(*rows, expected) << e.name;
    }
    EXPECT_EQ(vlanChoices(expected), (QStringList{"VLAN?", "1", "3500"}));
}

// ---------------------------------------------------------------- DBA profiles

QString dbaListing(const QStringList &rows)
{
    const QString sep = QStringLiteral("  ----------------------------------------------------------------------------\n");
    QString t = QStringLiteral("MA5608T#display dba-profile all\n") + sep
        + QStringLiteral("  Profile-ID   type   Bandwidth      Fix        Assure        Max        Bind\n"
                         "                     compensation    (kbps)     (kbps)        (kbps)     times\n")
        + sep;
    for (const QString &r : rows)
        t += r + u'\n';
    return t + sep + QStringLiteral("\nMA5608T#");
}

TEST(OltConfigTables, DbaTableAndTheBestProfileForATcont)
{
    const QString listing = dbaListing({
        QStringLiteral("           0      3           No          0       8192         20480         1"),
        QStringLiteral("          10      4           No          0          0        102400         0"),
        QStringLiteral("          11      4           No          0          0        550000         0"),
        QStringLiteral("          12      5           No       1024       2048        800000         3"),
    });
    const QList<DbaRow> expected{{"0", "3", "0", "8192", "20480"},
                                 {"10", "4", "0", "0", "102400"},
                                 {"11", "4", "0", "0", "550000"},
                                 {"12", "5", "1024", "2048", "800000"}};
    for (const LineEnds &e : kLineEnds) {
        const auto rows = parseDbaTable(e.convert(listing));
        ASSERT_TRUE(rows.has_value()) << e.name;
        EXPECT_EQ(*rows, expected) << e.name;
    }
    EXPECT_EQ(dbaChoices(expected), (QStringList{"- DBA? -", "0", "10", "11", "12"}));
}

TEST(OltConfigTables, BestDbaIsTheFirstAbove550000)
{
    auto withMax = [](const QStringList &maxes) {
        QList<DbaRow> rows;
        for (const QString &m : maxes)
            rows.append({QString::number(rows.size() + 10), "4", "0", "0", m});
        return rows;
    };
    const struct
    {
        const char *name;
        QStringList maxes;
        int best;
    } cases[] = {
        {"third of 102400, 550000, 800000", {"102400", "550000", "800000"}, 2},
        {"none above 550000", {"102400", "550000"}, -1},
        {"first of two above", {"1000000", "800000"}, 0},
        {"no number counts as 0", {"-", "", "600000"}, 2},
        {"empty table", {}, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bestDbaRow(withMax(c.maxes)), c.best) << c.name;
}

// ---------------------------------------------------------------- ONT profiles

TEST(OltConfigTables, RealProfileListings)
{
    const struct
    {
        const char *file;
        QList<ProfileRow> rows;
    } cases[] = {
        {"display_ont-srvprofile_gpon_all__ntc1.txt",
         {{"0", "SRV-PROFILE_DEFAULT_0", "0"}, {"1", "20221019172007514", "0"}}},
        {"display_ont-lineprofile_gpon_all__ntc1.txt", {{"0", "LINE-PROFILE_DEFAULT_0", "0"}, {"429", "EXAMPLE", "12"}}},
    };
    for (const auto &c : cases) {
        const QString sample = readSample(QString::fromLatin1(c.file));
        for (const LineEnds &e : kLineEnds) {
            const auto rows = parseProfileTable(e.convert(sample));
            ASSERT_TRUE(rows.has_value()) << c.file << ' ' << e.name;
            EXPECT_EQ(*rows, c.rows) << c.file << ' ' << e.name;
        }
    }
}

TEST(OltConfigTables, ProfileNamesWithSingleBlanksStayWhole)
{
    const QString listing = QStringLiteral(
        "  -----------------------------------------------------------------------------\r\n"
        "  Profile-ID  Profile-name                                Binding times\r\n"
        "  -----------------------------------------------------------------------------\r\n"
        "  20          Huawei 1p net                               3\r\n"
        "  -----------------------------------------------------------------------------\r\n");
    const auto rows = parseProfileTable(listing);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, (QList<ProfileRow>{{"20", "HUAWEI 1P NET", "3"}}));
}

TEST(OltConfigTables, FirstFreeProfileIdFrom20)
{
    auto withIds = [](std::initializer_list<int> ids) {
        QList<ProfileRow> rows;
        for (int id : ids)
            rows.append({QString::number(id), "P", "0"});
        return rows;
    };
    QList<ProfileRow> full;
    for (int n = 20; n <= 8192; ++n)
        full.append({QString::number(n), "P", "0"});
    const struct
    {
        const char *name;
        QList<ProfileRow> rows;
        const char *free;
    } cases[] = {
        {"gap after 20, 21", withIds({20, 21, 23}), "22"},
        {"ids below 20 never count", withIds({0, 1, 5, 19}), "20"},
        {"no profiles", {}, "20"},
        {"all taken", full, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(firstFreeProfileId(c.rows), QString::fromLatin1(c.free)) << c.name;

    const QList<ProfileRow> rows = withIds({0, 22});
    EXPECT_TRUE(hasProfileId(rows, u"22"));
    EXPECT_TRUE(hasProfileId(rows, u"022"));
    EXPECT_FALSE(hasProfileId(rows, u"23"));
    EXPECT_FALSE(hasProfileId(rows, u"Auto-ID"));
}

// ---------------------------------------------------------------- time and autosave

QString timeAndAutosave(bool daily)
{
    return QStringLiteral("MA5608T(config)#display time\n"
                          "  2018-06-27 11:00:12+08:00\n"
                          "\n"
                          "MA5608T(config)#display autosave configuration\n"
                          "  System autosave interval switch: off\n"
                          "  Autosave interval: 1440 minutes\n"
                          "  System autosave modification switch: on\n"
                          "  Autosave modification interval: 60 minutes\n"
                          "  System autosave time switch: %1\n"
                          "  Autosave time: 04:01:01\n"
                          "  Autosave type: all\n"
                          "\n"
                          "MA5608T(config)#")
        .arg(daily ? QStringLiteral("on") : QStringLiteral("off"));
}

TEST(OltConfigTables, TimeAndAutosaveAnswers)
{
    TimeAndAutosave on;
    on.timeLine = QStringLiteral("2018-06-27 11:00:12+08:00");
    on.modificationSave = true;
    on.dailySave = true;
    on.dailyTime = QStringLiteral("04:01:01");
    TimeAndAutosave off = on;
    off.dailySave = false;
    off.dailyTime.clear();
    for (const LineEnds &e : kLineEnds) {
        EXPECT_EQ(parseTimeAndAutosave(e.convert(timeAndAutosave(true))), on) << e.name;
        EXPECT_EQ(parseTimeAndAutosave(e.convert(timeAndAutosave(false))), off) << e.name;
    }
    // The switches are found in lower-cased text wherever the OLT puts its capitals.
    const TimeAndAutosave interval =
        parseTimeAndAutosave(QStringLiteral("display time\r\n  2018-01-02 03:04:05+01:00\r\n"
                                            "  SYSTEM AUTOSAVE INTERVAL SWITCH: ON\r\n"));
    EXPECT_TRUE(interval.intervalSave);
    EXPECT_FALSE(interval.modificationSave);
    EXPECT_FALSE(interval.dailySave);
}

} // namespace
