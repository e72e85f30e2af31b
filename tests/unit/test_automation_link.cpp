#include "core/automation_link.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tervix::core;

namespace {

LinkMessage msg(const char *code, QStringList fields = {})
{
    return LinkMessage{QString::fromLatin1(code), fields};
}

struct ReadCase
{
    const char *name;
    QStringList reads;           // what each read delivered
    QList<LinkMessage> expected; // every message, in order, over all reads
    QString left;                // what still waits for its rest
};

class LinkReading : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(LinkReading, CutsWholeMessagesByTheirFieldCount)
{
    const ReadCase &c = GetParam();
    LinkMessageReader reader;
    QList<LinkMessage> got;
    for (const QString &r : c.reads)
        got += reader.feed(r);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(reader.pending(), c.left);
}

const QStringList kD3Fields{"x", "2", "G.", "48575443ABCD0001", "0/1/0", "Jan Kowalski"};

INSTANTIATE_TEST_SUITE_P(
    Reads, LinkReading,
    ::testing::Values(
        ReadCase{"TwoMessagesInOneRead", {"p2&^d2&^"}, {msg("p2"), msg("d2")}, {}},
        ReadCase{"AddSplitOverTwoReads",
                 {"d3&^x&^2&^G.&^48575443AB", "CD0001&^0/1/0&^Jan Kowalski&^"},
                 {msg("d3", kD3Fields)},
                 {}},
        ReadCase{"GreetingSplitInsideItsSeparator", {"w1&^tok&", "^"}, {msg("w1", {"tok"})}, {}},
        ReadCase{"GreetingThenRefreshJoined", {"w1&^&^p1&^"}, {msg("w1", {""}), msg("p1")}, {}},
        ReadCase{"UnknownCodeIsSkipped", {"zz&^p2&^"}, {msg("p2")}, {}},
        ReadCase{"TextWithoutSeparatorWaits", {"p"}, {}, QStringLiteral("p")},
        ReadCase{"HalfAnAddWaits", {"d3&^x&^2&^"}, {}, QStringLiteral("d3&^x&^2&^")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LinkReading, AFloodWithoutAMessageIsDropped)
{
    LinkMessageReader reader;
    EXPECT_TRUE(reader.feed(QString(LinkMessageReader::kMaxPending + 1, u'x')).isEmpty());
    EXPECT_TRUE(reader.pending().isEmpty());
    EXPECT_EQ(reader.feed(QStringLiteral("p2&^")), QList<LinkMessage>{msg("p2")});
}

TEST(LinkMessages, WaitingOntsGoThreeToAMessage)
{
    QList<WaitingOntEntry> four;
    for (int i = 0; i < 4; ++i)
        four << WaitingOntEntry{i % 2 ? QStringLiteral("E.PON") : QStringLiteral("G.PON"),
                                QStringLiteral("SN%1").arg(i), QStringLiteral("0/1/%1").arg(i)};
    EXPECT_EQ(waitingOntsMessages(QStringLiteral("H"), four),
              (QStringList{QStringLiteral("d1&^H&^&^G.&^SN0&^0/1/0&^E.&^SN1&^0/1/1&^G.&^SN2&^0/1/2&^"),
                           QStringLiteral("d1&^H&^&^E.&^SN3&^0/1/3&^")}));
    EXPECT_TRUE(waitingOntsMessages(QStringLiteral("H"), {}).isEmpty());
}

TEST(LinkMessages, AnswersCarryTheHostAndNeverAStraySeparator)
{
    const QString host = QStringLiteral("10.0.0.1");
    EXPECT_EQ(greetingAnswer(host), QStringLiteral("w1&^10.0.0.1&^"));
    EXPECT_EQ(proposedIdMessage(host, QStringLiteral("7"), QStringLiteral("SN&^1")),
              QStringLiteral("d3&^10.0.0.1&^7&^SN__1&^"));
    EXPECT_EQ(notWaitingMessage(host), QStringLiteral("d3n1&^10.0.0.1&^"));
    EXPECT_EQ(duplicateMessage(host), QStringLiteral("d3n2&^10.0.0.1&^"));
}

TEST(LinkMessages, AnAddRequestNeedsAWholeNumberForItsTemplate)
{
    QStringList fields = kD3Fields;
    const auto request = parseAddRequest(msg("d3", fields));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->templatePosition, 2);
    EXPECT_EQ(request->serialOrMac, QStringLiteral("48575443ABCD0001"));
    EXPECT_EQ(request->port, QStringLiteral("0/1/0"));
    EXPECT_EQ(request->name, QStringLiteral("Jan Kowalski"));
    fields[1] = QStringLiteral("-1");
    EXPECT_EQ(parseAddRequest(msg("d3", fields))->templatePosition, -1);
    fields[1] = QStringLiteral("two");
    EXPECT_FALSE(parseAddRequest(msg("d3", fields)));
}

} // namespace
