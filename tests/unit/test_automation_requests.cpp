#include "core/automation_requests.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tervix::core;

namespace {

const QChar F = kRequestFieldSeparator;
const QChar I = kReplyItemSeparator;

OntRecord row(const QString &sn, const QString &name, int id = 1)
{
    OntRecord r;
    r.ponType = QStringLiteral("G.PON");
    r.frame = QStringLiteral("0");
    r.slot = QStringLiteral("1");
    r.port = QStringLiteral("2");
    r.ontId = QString::number(id);
    r.name = name;
    r.serialOrMac = sn;
    r.active = QStringLiteral("0");
    r.image = RowImage::Online;
    return r;
}

std::vector<OntRecord> rows(int n)
{
    std::vector<OntRecord> out;
    for (int i = 0; i < n; ++i)
        out.push_back(row(QStringLiteral("SN%1").arg(i), QStringLiteral("N%1").arg(i), i));
    return out;
}

TEST(AutomationRequests, TheCodeNeedsItsSeparators)
{
    EXPECT_EQ(parseAutomationRequest(QStringLiteral("SFTTH0") + F + "42" + F + "sn1" + F + F),
              (AutomationRequest{QStringLiteral("SFTTH0"), QStringLiteral("42"), QStringLiteral("sn1")}));
    EXPECT_FALSE(parseAutomationRequest(QStringLiteral("SFTTH0 42 sn1")));
    EXPECT_FALSE(parseAutomationRequest(QString(F) + "42" + F + "sn1" + F));
    // Codes are exact: lower case is nobody's request.
    EXPECT_FALSE(isImmediateRequest(QStringLiteral("sftth0")));
    EXPECT_FALSE(isQueuedRequest(QStringLiteral("sftth2a")));
    EXPECT_TRUE(isImmediateRequest(QStringLiteral("SFTTH.P")));
    EXPECT_TRUE(isQueuedRequest(QStringLiteral("SFTTH2D")));
}

TEST(AutomationRequests, TopicAndReplyLayout)
{
    EXPECT_EQ(automationTopic(QStringLiteral("192.0.2.15")), QStringLiteral("kvx_ho1920215b"));
    EXPECT_EQ(automationReply(QStringLiteral("xFTTH0"), QStringLiteral("T"), QStringLiteral("7"), QStringLiteral("b")),
              QStringLiteral("xFTTH0") + F + "T" + F + "7" + F + "b" + I + QChar(0x1f));
}

struct PageCase
{
    const char *name;
    int rows;
    const char *from;
    QString header;
    int first;
    int count;
};

class ListPages : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(ListPages, AtMostAThousandEntriesFromTheAskedOne)
{
    const PageCase &c = GetParam();
    const QString body = ontListBody(rows(c.rows), QString::fromLatin1(c.from));
    if (c.rows == 0) {
        EXPECT_TRUE(body.isEmpty());
        return;
    }
    ASSERT_TRUE(body.startsWith(c.header)) << body.left(40).toStdString();
    const QStringList entries = body.mid(c.header.size()).split(kListEntryEnd, Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), c.count);
    EXPECT_EQ(entries.first(), QStringLiteral("SN%1;N%1").arg(c.first));
    EXPECT_EQ(entries.last(), QStringLiteral("SN%1;N%1").arg(c.first + c.count - 1));
}

INSTANTIATE_TEST_SUITE_P(Pages, ListPages,
                         ::testing::Values(PageCase{"First", 2500, "0", QStringLiteral("999;2499;"), 0, 1000},
                                           PageCase{"Last", 2500, "2000", QStringLiteral("2499;2499;"), 2000, 500},
                                           PageCase{"NotANumber", 2500, "abc", QStringLiteral("999;2499;"), 0, 1000},
                                           PageCase{"BeyondTheEnd", 3, "77", QStringLiteral("2;2;"), 2, 1},
                                           PageCase{"Empty", 0, "0", QString(), 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AutomationRequests, NamesCannotSplitTheListOrAReply)
{
    std::vector<OntRecord> list{row(QStringLiteral("SN1"), QStringLiteral("Kowalski; ul.\x03Polna\x05 7 i syn, Warszawa"))};
    EXPECT_EQ(ontListBody(list, QStringLiteral("0")),
              QStringLiteral("0;0;SN1;Kowalski  ul. Polna  7 i ") + kListEntryEnd);
    const RequestedOnt o = requestedOnt(list, 0, QStringLiteral("H"), QStringLiteral("SN1"));
    EXPECT_EQ(shortInfoBody(o).count(I), 7);
}

TEST(AutomationRequests, LookupByMacOrSnSkipsFreeRowsAndTakesTheFirst)
{
    std::vector<OntRecord> list{row(QStringLiteral("--WOLNY--"), QStringLiteral("--WOLNY--")),
                                row(QStringLiteral("ABCD"), QStringLiteral("first")),
                                row(QStringLiteral("abcd"), QStringLiteral("second"))};
    list[0].ponType = QStringLiteral("-");
    const QHash<QString, int> index = rowsBySerial(list);
    EXPECT_FALSE(index.contains(QStringLiteral("--wolny--")));
    EXPECT_EQ(index.value(QStringLiteral("abcd")), 1);
}

TEST(AutomationRequests, ShortInfoOfListedAndUnlistedOnts)
{
    std::vector<OntRecord> list{row(QStringLiteral("ABCD"), QStringLiteral("Jan"), 5)};
    list[0].levels = QStringLiteral("-20.1/-22.3");
    RequestedOnt listed = requestedOnt(list, 0, QStringLiteral("10.1.1.1"), QStringLiteral("ABCD"));
    EXPECT_EQ(shortInfoBody(listed), QStringLiteral("10.1.1.1") + I + "abcd" + I + "Jan" + I + "0*1*2*5" + I + "2" + I
                                         + "-20.1/-22.3" + I + "0" + I);
    EXPECT_EQ(listed.ponType, QStringLiteral("gpon"));
    const RequestedOnt unlisted = requestedOnt(list, -1, QStringLiteral("10.1.1.1"), QStringLiteral("XYZ"));
    EXPECT_EQ(shortInfoBody(unlisted),
              QStringLiteral("10.1.1.1") + I + "xyz" + I + I + I + "-1" + I + I + I);
}

TEST(AutomationRequests, ALongHistoryKeepsItsNewestWholeRecords)
{
    QString history = QStringLiteral("**1.1.24**\r\n");
    int day = 0;
    while (history.size() <= kHistoryReplyLimit + 1)
        history += QStringLiteral("#%1.1.24#-20*-22*##\r\n").arg(++day % 28 + 1);
    const QString cut = historyForReply(history);
    EXPECT_LE(cut.size(), kHistoryReplyLimit);
    EXPECT_TRUE(history.endsWith(cut));
    EXPECT_TRUE(cut.startsWith(QStringLiteral("\r\n#")));
    const QString shortOne = QStringLiteral("**1.1.24**\r\n#1.1.24#-20*-22*##\r\n");
    EXPECT_EQ(historyForReply(shortOne), shortOne);
}

TEST(AutomationRequests, FullInfoOfAnOntTheOltNeverDescribed)
{
    std::vector<OntRecord> list{row(QStringLiteral("ABCD"), QStringLiteral("Jan"), 5)};
    const RequestedOnt o = requestedOnt(list, 0, QStringLiteral("H"), QStringLiteral("ABCD"));
    OntInfo online;
    online.runState = QStringLiteral("online");
    EXPECT_EQ(fullInfoBody(o, false, {}, {}).split(I).at(2), QStringLiteral("-1"));
    EXPECT_EQ(fullInfoBody(o, true, online, {}).split(I).at(2), QStringLiteral("2"));
    OntInfo offline;
    offline.runState = QStringLiteral("offline");
    EXPECT_EQ(fullInfoBody(o, true, offline, {}).split(I).at(2), QStringLiteral("3"));
}

} // namespace
