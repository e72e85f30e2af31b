// The command server of the subscriber-management program, driven by
// siblingsim over the local sockets against the console logged into
// oltsim's demo OLT.
#include "demo_console.h"
#include "listed_ont.h"

#include "automation/automation_wiring.h"
#include "core/automation_requests.h"
#include "core/ont_config_settings.h"
#include "core/ont_change.h"
#include "registry/ont_list.h"
#include "sibling_sim.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

namespace tervix::test {
namespace {

using automation::AutomationServerController;

const QChar kItem(0x05);

class AutomationServer : public DemoConsole
{
protected:
    void SetUp() override
    {
        DemoConsole::SetUp();
        ASSERT_TRUE(sockets.isValid());
        ASSERT_TRUE(sibling.listen());
        ASSERT_TRUE(sibling.serveReplies());
        QObject::connect(&sim, &oltsim::Simulator::lineReceived, &sim,
                [this](int session, const QString &line) { lines[session] << line; });
    }

    // The console logged in, its list holding every ONT of the OLT, linked
    // to siblingsim; the server not yet greeted.
    app::MainWindow &linked()
    {
        app::MainWindow &w = start();
        EXPECT_TRUE(connectAndListWaiting(w));
        w.automation().link().setPort(sibling.port());
        w.automation().setSocketFolder(sockets.path());
        w.siblingButton->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return sibling.linked() && w.automation().link().isConnected(); }, 10000));
        std::vector<core::OntRecord> rows;
        for (const oltsim::Ont &o : sim.model().onts)
            rows.push_back(listedOnt(o));
        w.ontList().replaceAll(std::move(rows));
        host = w.login().credentials().address;
        topic = core::automationTopic(host);
        return w;
    }

    // Linked, greeted, and the server's line logged in.
    AutomationServerController &serving(app::MainWindow &w)
    {
        AutomationServerController &server = w.automation().server();
        sibling.greet(QStringLiteral("t"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.loggedIn(); }, 30000)) << server.log().toStdString();
        return server;
    }

    ::testing::AssertionResult waitForReply(const QString &id)
    {
        if (QTest::qWaitFor([&] { return reply(id).has_value(); }, 30000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no reply " << id.toStdString();
    }

    std::optional<siblingsim::Reply> reply(const QString &id) const
    {
        for (const auto &r : sibling.replies()) {
            if (r.id == id)
                return r;
        }
        return std::nullopt;
    }

    // The lines the server's own line typed: the session that logged in with
    // the long idle time-out after the greeting.
    QStringList serverLines(const QList<int> &before) const
    {
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            if (!before.contains(it.key()) && it.value().contains(QStringLiteral("idle-timeout 255")))
                return it.value();
        }
        return {};
    }

    const oltsim::Ont *onOlt(const QString &sn) const
    {
        for (const auto &o : sim.model().onts) {
            if (o.sn == sn)
                return &o;
        }
        return nullptr;
    }

    QTemporaryDir sockets;
    siblingsim::SiblingSim sibling{sockets.path()};
    QMap<int, QStringList> lines;
    QString host;
    QString topic;
};

TEST_F(AutomationServer, ListAndShortInformationAreAnsweredFromTheList)
{
    app::MainWindow &w = linked();
    registry::OntList &list = w.ontList();
    ASSERT_GE(list.size(), 3);
    // A name with the list body's separator, and a freed row.
    core::OntRecord named = list.record(0);
    named.name = QStringLiteral("Kowal;ski");
    list.setRecord(0, named);
    list.setRecord(2, core::freedOntRow(list.record(2)));
    const core::OntRecord first = list.record(0);
    // The ONT's history file, for the request that carries it.
    const QString historyDir = QDir(w.login().appDir()).filePath(list.oltKey());
    ASSERT_TRUE(QDir().mkpath(historyDir));
    const QString history = QStringLiteral("**1.2.24**\r\n#1.2.24#-20*-22*##\r\n");
    {
        QFile f(QDir(historyDir).filePath(QStringLiteral("data-%1.%2.%3.%4.ph")
                                               .arg(first.frame, first.slot, first.port, first.ontId)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(history.toUtf8());
    }
    serving(w);
    const QString n = QString::number(list.size() - 1);

    sibling.request(topic, QStringLiteral("SFTTH.P"), QStringLiteral("p0"), QStringLiteral("abc"));
    sibling.request(topic, QStringLiteral("SFTTH.P"), QStringLiteral("p1"), QStringLiteral("1"));
    sibling.request(topic, QStringLiteral("SFTTH0B"), QStringLiteral("b"), first.serialOrMac.toLower());
    sibling.request(topic, QStringLiteral("SFTTH0"), QStringLiteral("h"), first.serialOrMac);
    sibling.request(topic, QStringLiteral("SFTTH0B"), QStringLiteral("free"), QStringLiteral("--wolny--"));
    sibling.request(topic, QStringLiteral("SFTTH0X"), QStringLiteral("x-absent"), QStringLiteral("00000000DEADBEEF"));
    sibling.request(topic, QStringLiteral("SFTTH0X"), QStringLiteral("x"), first.serialOrMac);
    sibling.request(topic, QStringLiteral("sftth0b"), QStringLiteral("lower"), first.serialOrMac);
    for (const char *id : {"p0", "p1", "b", "h", "free", "x"})
        ASSERT_TRUE(waitForReply(QString::fromLatin1(id))) << id;

    for (const auto &r : sibling.replies()) {
        EXPECT_TRUE(r.layoutOk) << r.raw.toStdString();
        EXPECT_EQ(r.topic, topic);
    }
    const QString listed = reply(QStringLiteral("p0"))->body;
    EXPECT_TRUE(listed.startsWith(n + u';' + n + u';')) << listed.toStdString();
    EXPECT_TRUE(listed.contains(first.serialOrMac + QStringLiteral(";Kowal ski") + QChar(0x03)));
    EXPECT_EQ(listed.count(QChar(0x03)), list.size());
    EXPECT_FALSE(reply(QStringLiteral("p1"))->body.contains(first.serialOrMac));

    const QString place = first.frame + u'*' + first.slot + u'*' + first.port + u'*' + first.ontId;
    const QStringList b = reply(QStringLiteral("b"))->body.split(kItem);
    ASSERT_EQ(b.size(), 8) << reply(QStringLiteral("b"))->raw.toStdString();
    EXPECT_EQ(b.mid(0, 4), (QStringList{host, first.serialOrMac.toLower(), QStringLiteral("Kowal ski"), place}));
    EXPECT_EQ(b[4], QString::number(first.image));
    EXPECT_EQ(b[6], first.active);
    EXPECT_TRUE(b[7].isEmpty());
    // Line breaks would end the reply's lines: the history's records stay
    // apart by the blanks in their place.
    EXPECT_EQ(reply(QStringLiteral("h"))->body.split(kItem)[7],
              QString(history).replace(u'\r', u' ').replace(u'\n', u' '));
    EXPECT_EQ(reply(QStringLiteral("x"))->body, reply(QStringLiteral("b"))->body);
    // A freed row answers for no ONT; an ONT not in the list gets no short
    // answer from "0X"; a code in lower case is no request.
    EXPECT_EQ(reply(QStringLiteral("free"))->body.split(kItem)[4], QStringLiteral("-1"));
    EXPECT_FALSE(reply(QStringLiteral("x-absent")).has_value());
    EXPECT_FALSE(reply(QStringLiteral("lower")).has_value());
}

TEST_F(AutomationServer, FullInformationIsReadOnTheServersOwnLine)
{
    app::MainWindow &w = linked();
    registry::OntList &list = w.ontList();
    // An online ONT whose description holds "quit": the answer is read whole.
    int row = -1;
    for (int i = 0; i < list.size() && row < 0; ++i) {
        const oltsim::Ont *o = onOlt(list.record(i).serialOrMac);
        if (o && o->online())
            row = i;
    }
    ASSERT_GE(row, 0);
    const core::OntRecord ont = list.record(row);
    for (auto &o : sim.mutableModel().onts) {
        if (o.sn == ont.serialOrMac)
            o.description = QStringLiteral("Equitel");
    }
    // Listed, but not on the OLT.
    core::OntRecord ghost = ont;
    ghost.serialOrMac = QStringLiteral("48575443FFFFFFF1");
    ghost.ontId = QStringLiteral("126");
    list.add(ghost);
    const QList<int> before = lines.keys();
    serving(w);

    sibling.request(topic, QStringLiteral("SFTTH1"), QStringLiteral("full"), ont.serialOrMac);
    sibling.request(topic, QStringLiteral("SFTTH1"), QStringLiteral("ghost"), ghost.serialOrMac);
    sibling.request(topic, QStringLiteral("SFTTH1"), QStringLiteral("absent"), QStringLiteral("00000000DEADBEEF"));
    for (const char *id : {"full", "ghost", "absent"})
        ASSERT_TRUE(waitForReply(QString::fromLatin1(id))) << id << w.automation().server().log().toStdString();

    const siblingsim::Reply full = *reply(QStringLiteral("full"));
    EXPECT_TRUE(full.layoutOk);
    EXPECT_EQ(full.code, QStringLiteral("xFTTH1"));
    const QStringList f = full.body.split(kItem);
    ASSERT_EQ(f.size(), 15) << full.raw.toStdString();
    EXPECT_EQ(f[0], ont.serialOrMac.toLower());
    EXPECT_EQ(f[2], QStringLiteral("2"));
    EXPECT_FALSE(f[7].isEmpty()) << "distance";
    EXPECT_NE(f[8], QStringLiteral("off")) << "ONT rx";
    EXPECT_FALSE(f[8].isEmpty()) << "ONT rx";
    EXPECT_FALSE(f[13].isEmpty()) << "service ports";
    // The OLT did not describe the ghost: its state is unknown, not offline.
    EXPECT_EQ(reply(QStringLiteral("ghost"))->body.split(kItem)[2], QStringLiteral("-1"));
    EXPECT_EQ(reply(QStringLiteral("absent"))->body.split(kItem)[2], QStringLiteral("-1"));
    // The main session typed none of it; nothing was typed for the ONT the list lacks.
    const QStringList typed = serverLines(before);
    EXPECT_TRUE(typed.contains(QStringLiteral("display ont info ") + ont.port + u' ' + ont.ontId));
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (it.value() != typed)
            EXPECT_FALSE(it.value().contains(QStringLiteral("display ont info ") + ont.port + u' ' + ont.ontId));
    }
    EXPECT_EQ(typed.count(QStringLiteral("display ont info ") + ghost.port + QStringLiteral(" 126")), 1);
}

TEST_F(AutomationServer, OperationsChangeTheOltAndTheRowOnlyWhenTheOltAccepts)
{
    app::MainWindow &w = linked();
    registry::OntList &list = w.ontList();
    ASSERT_GE(list.size(), 2);
    const core::OntRecord a = list.record(0);
    const core::OntRecord b = list.record(1);
    {
        core::OntConfigSettings ftp;
        ftp.ftpAddress = QStringLiteral("192.0.2.7");
        ftp.ftpUser = QStringLiteral("ftp");
        ftp.ftpPassword = QStringLiteral("ftp");
        QFile f(QDir(w.login().appDir()).filePath(core::ontConfigSettingsFileName(list.oltKey())));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(core::encodeOntConfigSettings(ftp));
    }
    sim.setRefusedCommand(QStringLiteral("ont delete"), QStringLiteral("Failure: The ONT is in use"));
    AutomationServerController &server = serving(w);
    QSignalSpy finished(&server, &AutomationServerController::requestFinished);
    const int resets = onOlt(a.serialOrMac)->resets;
    QTemporaryDir ftpFolder;
    sim.settings().ftpFolder = ftpFolder.path();
    {
        QFile xml(QDir(ftpFolder.path()).filePath(core::onuConfigurationFileName(
            core::requestedOnt(list.rows(), 0, host, a.serialOrMac))));
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        xml.write("<config/>");
    }

    struct Step
    {
        const char *code;
        QString target;
        bool done;
    };
    const QList<Step> steps{
        {"SFTTH2C", a.serialOrMac, true},  {"SFTTH3B", a.serialOrMac, true},
        {"SFTTH3A", a.serialOrMac, true},  {"SFTTH2B", a.serialOrMac, true},
        {"SFTTH2A", b.serialOrMac, true},  {"SFTTH2D", b.serialOrMac, false},
        {"SFTTH2B", QStringLiteral("00000000DEADBEEF"), false},
    };
    for (const Step &s : steps)
        sibling.request(topic, QString::fromLatin1(s.code), QStringLiteral("id"), s.target);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == steps.size(); }, 60000)) << server.log().toStdString();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const auto outcome = finished[i][0].value<AutomationServerController::RequestOutcome>();
        EXPECT_EQ(outcome.code, QString::fromLatin1(steps[i].code));
        EXPECT_EQ(outcome.done, steps[i].done) << steps[i].code << ' ' << outcome.problem.toStdString();
    }
    EXPECT_TRUE(finished[5][0].value<AutomationServerController::RequestOutcome>().problem.contains(
        QStringLiteral("The ONT is in use")));

    EXPECT_FALSE(onOlt(a.serialOrMac)->active);
    EXPECT_EQ(list.record(0).active, QStringLiteral("1"));
    EXPECT_EQ(list.record(1).active, QStringLiteral("0"));
    EXPECT_GT(onOlt(a.serialOrMac)->resets, resets);
    ASSERT_FALSE(sim.model().ontLoads.isEmpty());
    EXPECT_EQ(sim.model().ontLoads.last().targets,
              QStringList{a.frame + u'/' + a.slot + u' ' + a.port + u' ' + a.ontId});
    // The refused delete left the ONT on the OLT and its row as it was.
    EXPECT_NE(onOlt(b.serialOrMac), nullptr);
    EXPECT_EQ(list.record(1).serialOrMac, b.serialOrMac);
    EXPECT_FALSE(core::isFreeRow(list.record(1)));
    // Nothing was typed for the ONT the list lacks: the unknown request came
    // last, after the refused delete's "quit".
    EXPECT_EQ(server.log().count(QStringLiteral("00000000DEADBEEF")), 1);

    // Accepted, a delete frees the row; the change is written when the OLT
    // changes or the program closes, not minutes later.
    sim.clearRefusedCommands();
    sibling.request(topic, QStringLiteral("SFTTH2D"), QStringLiteral("id"), b.serialOrMac);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == steps.size() + 1; }, 30000));
    EXPECT_TRUE(finished.last()[0].value<AutomationServerController::RequestOutcome>().done);
    EXPECT_EQ(onOlt(b.serialOrMac), nullptr);
    EXPECT_TRUE(core::isFreeRow(list.record(1)));
    EXPECT_TRUE(list.deferredSaveTimer().isActive());
    w.close();
    EXPECT_FALSE(list.deferredSaveTimer().isActive());
    QFile saved(list.filePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_FALSE(saved.readAll().contains(b.serialOrMac.toLatin1()));
}

TEST_F(AutomationServer, ARequestArrivingDuringTheLoginWaitsForIt)
{
    app::MainWindow &w = linked();
    const core::OntRecord a = w.ontList().record(0);
    AutomationServerController &server = w.automation().server();
    const QList<int> before = lines.keys();
    sibling.greet(QStringLiteral("t"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.transport().publishedAddress().isEmpty(); }, 10000));
    ASSERT_FALSE(server.loggedIn());
    QSignalSpy finished(&server, &AutomationServerController::requestFinished);
    sibling.request(topic, QStringLiteral("SFTTH2B"), QStringLiteral("id"), a.serialOrMac);
    ASSERT_TRUE(finished.wait(60000)) << server.log().toStdString();
    EXPECT_TRUE(finished[0][0].value<AutomationServerController::RequestOutcome>().done);
    const QStringList typed = serverLines(before);
    ASSERT_GE(typed.size(), 2);
    EXPECT_EQ(typed.mid(0, 2), (QStringList{QStringLiteral("admin"), QStringLiteral("admin123")}));
    EXPECT_LT(typed.indexOf(QStringLiteral("scroll 512")), typed.indexOf(QStringLiteral("config")));
}

TEST_F(AutomationServer, ADroppedLineIsReopenedByTheWatchdogAndTheReadRunsAgain)
{
    app::MainWindow &w = linked();
    const core::OntRecord a = w.ontList().record(0);
    AutomationServerController &server = serving(w);
    sim.setDropInListing(1, QStringLiteral("display ont optical-info ") + a.port + u' ' + a.ontId);
    QSignalSpy logins(&server, &AutomationServerController::loggedInChanged);
    sibling.request(topic, QStringLiteral("SFTTH1"), QStringLiteral("again"), a.serialOrMac);
    ASSERT_TRUE(waitForReply(QStringLiteral("again"))) << server.log().toStdString();
    EXPECT_TRUE(server.log().contains(QStringLiteral("Restart bo zzwiecha!")));
    // Down, then logged in again.
    ASSERT_GE(logins.size(), 2);
    EXPECT_FALSE(logins[0][0].toBool());
    EXPECT_TRUE(logins.last()[0].toBool());
    EXPECT_EQ(reply(QStringLiteral("again"))->body.split(kItem).size(), 15);
}

TEST_F(AutomationServer, AfterSwitchingOltTheServerAnswersUnderTheNewTopicAndTheListWasSaved)
{
    app::MainWindow &w = linked();
    AutomationServerController &server = serving(w);
    // An automation change waits for its deferred save.
    w.ontList().restartDeferredSave();

    oltsim::Simulator other;
    ASSERT_TRUE(other.loadFile(sourceDir() + QStringLiteral("/tools/oltsim/scenarios/demo.json")));
    ASSERT_TRUE(other.listen());
    const QString otherHost = QStringLiteral("127.0.0.1:%1").arg(other.serverPort());
    w.addressField->setEditText(otherHost);
    w.connectToOlt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.login().sessionReady() && w.login().credentials().address == otherHost; }, 30000));
    // The list of the first OLT was written before the other one's was loaded.
    EXPECT_FALSE(w.ontList().deferredSaveTimer().isActive());

    const QString newTopic = core::automationTopic(otherHost);
    ASSERT_NE(newTopic, topic);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.loggedIn(); }, 30000)) << server.log().toStdString();
    sibling.request(newTopic, QStringLiteral("SFTTH.P"), QStringLiteral("after"), QStringLiteral("0"));
    ASSERT_TRUE(waitForReply(QStringLiteral("after"))) << server.log().toStdString();
    EXPECT_EQ(reply(QStringLiteral("after"))->topic, newTopic);
    // Nothing answers under the stale topic any more.
    sibling.request(topic, QStringLiteral("SFTTH.P"), QStringLiteral("stale"), QStringLiteral("0"));
    QTest::qWait(500);
    EXPECT_FALSE(reply(QStringLiteral("stale")).has_value());
}

} // namespace
} // namespace tervix::test

