// The local-socket transport of the command server: what the stand-in
// program sends arrives byte for byte, a socket left behind does not keep
// the name, and the socket is its user's only.
#include "automation/local_socket_transport.h"
#include "sibling_sim.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tervix::test {
namespace {

using automation::LocalSocketTransport;

TEST(LocalSocketTransport, RequestsAndRepliesKeepTheirSeparatorsAndLetters)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LocalSocketTransport transport(dir.path());
    siblingsim::SiblingSim sibling(dir.path());
    ASSERT_TRUE(sibling.serveReplies());
    ASSERT_TRUE(transport.publish(QStringLiteral("tervix"), QStringLiteral("kvx_ho1920215b")));
    EXPECT_EQ(transport.publishedAddress(),
              siblingsim::SiblingSim::socketAddress(dir.path(), QStringLiteral("tervix"), QStringLiteral("kvx_ho1920215b")));

    QSignalSpy received(&transport, &automation::MessageTransport::messageReceived);
    const QString request = QStringLiteral("SFTTH0B\x06id\x06ŁÓDŹ-żółw\x06\x06");
    sibling.requestRaw(QStringLiteral("kvx_ho1920215b"), request);
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received[0][0].toString(), request);

    QSignalSpy replied(&sibling, &siblingsim::SiblingSim::replyReceived);
    const QString reply = QStringLiteral("xFTTH0\x06kvx_ho1920215b\x06id\x06Zażółć\x05-1\x05\x1f");
    transport.send(QStringLiteral("Bilvora_Server"), QStringLiteral("dde_srv_kvx1"), reply);
    ASSERT_TRUE(replied.wait(5000));
    EXPECT_EQ(sibling.replies().first().raw, reply);
    EXPECT_TRUE(sibling.replies().first().layoutOk);
}

TEST(LocalSocketTransport, AStaleSocketIsReplacedAndTheSocketIsTheOwnersOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString address = LocalSocketTransport::addressOf(dir.path(), QStringLiteral("tervix"), QStringLiteral("t"));
    {
        // What a console that did not end cleanly leaves behind.
        QFile stale(address);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    LocalSocketTransport transport(dir.path());
    ASSERT_TRUE(transport.publish(QStringLiteral("tervix"), QStringLiteral("t")));
    const QFileDevice::Permissions p = QFileInfo(address).permissions();
    EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    transport.unpublish();
    EXPECT_FALSE(QFileInfo::exists(address));
}

TEST(LocalSocketTransport, AMessageAboveTheLimitIsDropped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LocalSocketTransport transport(dir.path());
    siblingsim::SiblingSim sibling(dir.path());
    ASSERT_TRUE(transport.publish(QStringLiteral("tervix"), QStringLiteral("t")));
    QSignalSpy received(&transport, &automation::MessageTransport::messageReceived);
    sibling.requestRaw(QStringLiteral("t"), QString(LocalSocketTransport::kMaxMessageBytes + 1, u'a'));
    sibling.requestRaw(QStringLiteral("t"), QStringLiteral("after"));
    const auto arrived = [&](const QString &text) {
        for (const auto &args : received) {
            if (args[0].toString() == text)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived(QStringLiteral("after")); }, 10000));
    for (const auto &args : received)
        EXPECT_EQ(args[0].toString(), QStringLiteral("after"));
}

} // namespace
} // namespace tervix::test
