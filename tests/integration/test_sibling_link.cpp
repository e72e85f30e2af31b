// The link to the subscriber-management program, driven by siblingsim
// against the console logged into oltsim's demo OLT.
#include "demo_console.h"

#include "automation/automation_wiring.h"
#include "core/ont_record.h"
#include "core/service_templates.h"
#include "provisioning/provisioning_wiring.h"
#include "registry/ont_list.h"
#include "registry/templates_controller.h"
#include "sibling_sim.h"

#include <QPushButton>
#include <QSignalSpy>

namespace tervix::test {
namespace {

class SiblingLink : public DemoConsole
{
protected:
    void SetUp() override
    {
        DemoConsole::SetUp();
        ASSERT_TRUE(sockets.isValid());
        ASSERT_TRUE(sibling.listen());
    }

    // The console logged in, its waiting ONTs listed, and linked by "kvx".
    app::MainWindow &linked()
    {
        app::MainWindow &w = start();
        EXPECT_TRUE(connectAndListWaiting(w));
        w.automation().link().setPort(sibling.port());
        w.automation().setSocketFolder(sockets.path());
        w.siblingButton->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return sibling.linked() && w.automation().link().isConnected(); }, 10000));
        host = w.login().credentials().address;
        return w;
    }

    ::testing::AssertionResult waitFor(const QString &code, int count = 1)
    {
        if (QTest::qWaitFor([&] { return sibling.receivedWithCode(code).size() >= count; }, 20000))
            return ::testing::AssertionSuccess();
        QStringList got;
        for (const auto &m : sibling.received())
            got << m.text;
        return ::testing::AssertionFailure() << "no " << code.toStdString() << " among: " << got.join(u" | ").toStdString();
    }

    QStringList texts(const QString &code) const
    {
        QStringList out;
        for (const auto &m : sibling.receivedWithCode(code))
            out << m.text;
        return out;
    }

    QTemporaryDir sockets;
    siblingsim::SiblingSim sibling{sockets.path()};
    QString host;
};

TEST_F(SiblingLink, MessagesJoinedInOneWriteAreEachAnsweredInOrder)
{
    app::MainWindow &w = linked();
    QSignalSpy greeted(&w.automation().link(), &automation::SiblingLinkController::greeted);
    sibling.write(QStringLiteral("w1&^token-1&^p2&^"));
    ASSERT_TRUE(waitFor(QStringLiteral("w1")));
    EXPECT_EQ(texts(QStringLiteral("w1")), QStringList{QStringLiteral("w1&^") + host + QStringLiteral("&^")});
    EXPECT_EQ(w.automation().link().state(), QStringLiteral("token-1"));
    EXPECT_EQ(greeted.size(), 1);
    // The demo's five waiting ONTs: three to a message.
    ASSERT_TRUE(waitFor(QStringLiteral("d1"), 2));
    const auto d1 = sibling.receivedWithCode(QStringLiteral("d1"));
    EXPECT_EQ(d1[0].fields.size(), 2 + 3 * 3);
    EXPECT_EQ(d1[1].fields.size(), 2 + 2 * 3);
    QStringList sent;
    for (const auto &m : d1) {
        EXPECT_EQ(m.fields[0], host);
        EXPECT_TRUE(m.fields[1].isEmpty());
        for (qsizetype i = 2; i + 2 < m.fields.size(); i += 3)
            sent << m.fields[i + 1] + m.fields[i + 2];
    }
    for (const auto &row : w.provisioning().unauthorised().rows())
        EXPECT_TRUE(sent.contains(row.ont.serialOrMac + row.ont.port)) << row.ont.serialOrMac.toStdString();
}

TEST_F(SiblingLink, TemplateNamesGoFiveToAMessageBetweenStartAndEnd)
{
    app::MainWindow &w = linked();
    registry::TemplatesController &templates = w.templates();
    for (const char *name : {"A", "B", "C", "D", "E", "F", "G"}) {
        core::TemplateValues v;
        v.name = QString::fromLatin1(name);
        v.lineProfile = QStringLiteral("10");
        v.serviceProfile = QStringLiteral("20");
        ASSERT_TRUE(templates.submit(v)) << name;
    }
    sibling.write(QStringLiteral("d2&^"));
    ASSERT_TRUE(waitFor(QStringLiteral("d2e")));
    const QString header = u'&' + QStringLiteral("^") + host + QStringLiteral("&^&^");
    EXPECT_EQ(texts(QStringLiteral("d2s")), QStringList{QStringLiteral("d2s") + header});
    EXPECT_EQ(texts(QStringLiteral("d2")), QStringList{QStringLiteral("d2") + header + QStringLiteral("0:A&^1:B&^2:C&^3:D&^4:E&^")});
    EXPECT_EQ(texts(QStringLiteral("d2e")), QStringList{QStringLiteral("d2e") + header + QStringLiteral("5:F&^6:G&^")});
}

TEST_F(SiblingLink, AnAddSplitOverTwoWritesEndsOnTheOlt)
{
    app::MainWindow &w = linked();
    sibling.greet(QStringLiteral("t"));
    ASSERT_TRUE(waitFor(QStringLiteral("w1")));
    const auto &waiting = w.provisioning().unauthorised().rows();
    ASSERT_FALSE(waiting.isEmpty());
    const core::UnauthorisedOnt ont = waiting.first().ont;
    const QString type = ont.ponType.left(ont.ponType.indexOf(u'.') + 1);
    const QString request = QStringLiteral("d3&^x&^-1&^") + type + QStringLiteral("&^") + ont.serialOrMac + QStringLiteral("&^")
        + ont.port + QStringLiteral("&^Kowalski&^Jan&^");
    const qsizetype half = request.size() / 2;
    sibling.write(request.left(half));
    QTest::qWait(0);
    sibling.write(request.mid(half));
    // The console tells the id it proposes, then adds the ONT.
    ASSERT_TRUE(waitFor(QStringLiteral("d3")));
    const auto proposal = sibling.receivedWithCode(QStringLiteral("d3")).first();
    ASSERT_EQ(proposal.fields.size(), 3);
    EXPECT_EQ(proposal.fields[0], host);
    EXPECT_EQ(proposal.fields[2], ont.serialOrMac);
    const auto onOlt = [&]() -> const oltsim::Ont * {
        for (const auto &o : sim.model().onts) {
            if (o.sn.compare(ont.serialOrMac, Qt::CaseInsensitive) == 0)
                return &o;
        }
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return onOlt() != nullptr; }, 30000)) << w.outputMemo->toPlainText().toStdString();
    EXPECT_EQ(QString::number(onOlt()->id), proposal.fields[1]);
    // "&^" cannot reach the OLT or the list: the name ends at its field.
    EXPECT_EQ(onOlt()->description, QStringLiteral("Kowalski"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &r : w.ontList().rows()) {
                if (r.serialOrMac == ont.serialOrMac)
                    return true;
            }
            return false;
        },
        20000));
    EXPECT_TRUE(sibling.receivedWithCode(QStringLiteral("d3n1")).isEmpty());
}

TEST_F(SiblingLink, AnAddForAnOntThatIsNotWaitingIsRefused)
{
    app::MainWindow &w = linked();
    const int listed = w.ontList().size();
    sibling.write(QStringLiteral("d3&^x&^0&^G.&^4857544300000000&^0/1/0&^Nobody&^"));
    ASSERT_TRUE(waitFor(QStringLiteral("d3n1")));
    EXPECT_EQ(texts(QStringLiteral("d3n1")), QStringList{QStringLiteral("d3n1&^") + host + QStringLiteral("&^")});
    EXPECT_FALSE(w.automation().link().addPending());
    EXPECT_EQ(w.ontList().size(), listed);
    // A template field that is not a number is dropped without an answer.
    sibling.clear();
    sibling.write(QStringLiteral("d3&^x&^one&^G.&^4857544300000000&^0/1/0&^Nobody&^p2&^"));
    ASSERT_TRUE(waitFor(QStringLiteral("d1")));
    EXPECT_TRUE(sibling.receivedWithCode(QStringLiteral("d3n1")).isEmpty());
}

TEST_F(SiblingLink, AnAddWhoseSerialTheListAlreadyHoldsIsRefusedAsADuplicate)
{
    app::MainWindow &w = linked();
    const core::UnauthorisedOnt ont = w.provisioning().unauthorised().rows().first().ont;
    // A stale row of the list holds the waiting ONT's SN at another place.
    core::OntRecord stale;
    stale.origin = QStringLiteral("-");
    stale.ponType = QStringLiteral("G.PON");
    stale.frame = QStringLiteral("0");
    stale.slot = QStringLiteral("2");
    stale.port = QStringLiteral("15");
    stale.ontId = QStringLiteral("99");
    stale.name = QStringLiteral("stale");
    stale.serialOrMac = ont.serialOrMac;
    stale.active = QStringLiteral("0");
    core::initBasicTexts(stale, QString(), QString());
    w.ontList().add(stale);
    const int listed = w.ontList().size();
    const int onOlt = int(sim.model().onts.size());

    const QString type = ont.ponType.left(ont.ponType.indexOf(u'.') + 1);
    sibling.write(QStringLiteral("d3&^x&^-1&^") + type + QStringLiteral("&^") + ont.serialOrMac + QStringLiteral("&^") + ont.port
                  + QStringLiteral("&^Nowak&^"));
    ASSERT_TRUE(waitFor(QStringLiteral("d3n2")));
    EXPECT_EQ(texts(QStringLiteral("d3n2")), QStringList{QStringLiteral("d3n2&^") + host + QStringLiteral("&^")});
    EXPECT_EQ(w.ontList().size(), listed);
    EXPECT_EQ(int(sim.model().onts.size()), onOlt);
}

TEST_F(SiblingLink, ALostLinkIsMarkedAndRetried)
{
    app::MainWindow &w = linked();
    automation::SiblingLinkController &link = w.automation().link();
    QSignalSpy state(&link, &automation::SiblingLinkController::stateChanged);
    sibling.dropLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.state() == automation::SiblingLinkController::kLostState; }, 10000));
    EXPECT_TRUE(link.attemptTimer().isActive());
    // The next attempt opens the link again, and a greeting ends the attempts.
    QSignalSpy linkedAgain(&sibling, &siblingsim::SiblingSim::linkConnected);
    // (Not the random half minute: the tick is brought forward.)
    link.attemptTimer().start(1000);
    ASSERT_TRUE(linkedAgain.wait(10000));
    sibling.greet(QStringLiteral("back"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.state() == QStringLiteral("back"); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.attemptTimer().isActive(); }, 10000));
}

} // namespace
} // namespace tervix::test
