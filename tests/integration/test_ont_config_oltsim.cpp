// Replacing an ONT's configuration against the simulated OLT: the file in the
// FTP folder, what the OLT was told, and where each failure stops.
#include "provisioning_rig.h"

#include "core/ont_config_template.h"
#include "ontconfig/ont_config_controller.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QXmlStreamReader>

using namespace tervix;

namespace {

const QByteArray kTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<InternetGatewayDeviceConfig>\n"
    "  <WLAN SSID=\"{wifi24}\" KeyPassphrase=\"{wifi24-pass}\"/>\n"
    "  <WLAN SSID=\"{wifi5}\" KeyPassphrase=\"{wifi5-pass}\"/>\n"
    "  <WAN Vlan=\"{net-vlan}\" Bind=\"{net-bind}\" Type=\"{wan-type}\"/>\n"
    "  <IPTV Vlan=\"{tv-vlan}\" Bind=\"{tv-bind}\" Igmp=\"{tv-igmp}\"/>\n"
    "  <Admin Password=\"{root-pass}\"/>\n"
    "</InternetGatewayDeviceConfig>\n";

class OntConfig : public test::ProvisioningRig
{
public: // the failure table spoils the fixture from outside
    void SetUp() override
    {
        ProvisioningRig::SetUp();
        ASSERT_TRUE(ftp.isValid());
        sim.settings().ftpFolder = ftp.path();
        ASSERT_NO_FATAL_FAILURE(connectAndList());
        dialogs.clear();

        controller = std::make_unique<ontconfig::OntConfigController>(wiring->context());
        controller->loadSettings(dir.path(), QStringLiteral("testolt"));
        controller->setSecondMs(2);
        writeTemplate(kTemplate);
        core::OntConfigSettings s;
        s.ftpAddress = QStringLiteral("127.0.0.1");
        s.ftpUser = QStringLiteral("ftp");
        s.ftpPassword = QStringLiteral("secret");
        s.ftpFolder = ftp.path();
        controller->setSettings(s);
        controller->openFor(place(QStringLiteral("0")));
    }
    void TearDown() override
    {
        controller.reset();
        ProvisioningRig::TearDown();
    }

    static core::OntConfigTarget place(const QString &id)
    {
        return {QStringLiteral("G.PON"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), id,
                QStringLiteral("Mazur")};
    }

    void writeTemplate(const QByteArray &bytes)
    {
        QFile f(controller->templatePath(0));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Lines the OLT received starting with `start`, in all sessions.
    int receivedCount(const QString &start) const
    {
        int n = 0;
        for (const QString &l : sim.receivedTexts())
            n += l.startsWith(start) ? 1 : 0;
        return n;
    }

    bool finishCycle()
    {
        QSignalSpy finished(controller.get(), &ontconfig::OntConfigController::cycleFinished);
        if (!controller->start())
            return false;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 60000)) << session->buffer().toStdString();
        return !finished.isEmpty() && finished.first().first().toBool();
    }

    QString shownText() const
    {
        QStringList all;
        for (const auto &s : dialogs.shown())
            all << s.caption + QStringLiteral(": ") + s.text;
        return all.join(u'\n');
    }

    QTemporaryDir ftp;
    std::unique_ptr<ontconfig::OntConfigController> controller;
};

QString attributeOf(const QByteArray &doc, int nth, const QString &element, const QString &attribute)
{
    QXmlStreamReader r(doc);
    int seen = 0;
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element && seen++ == nth)
            return r.attributes().value(attribute).toString();
    }
    return QStringLiteral("<missing>");
}

TEST_F(OntConfig, HostileWifiValuesReachTheOntIntactThroughTheOltsLoad)
{
    core::OntConfigValues v = controller->values();
    v.ssid24 = QStringLiteral("Dom\"/><Admin Password=\"x");
    v.ssid5 = QStringLiteral("{root-pass}");
    v.wifi24Password = QStringLiteral("a&b<c>'\"{wifi5}");
    v.wifi5Password = QStringLiteral("]]><!--&amp;");
    controller->setValues(v);

    ASSERT_TRUE(finishCycle()) << controller->log().join(u'\n').toStdString() << shownText().toStdString();

    // The file, written whole into the FTP folder and nothing beside it.
    EXPECT_EQ(QDir(ftp.path()).entryList(QDir::Files), QStringList{QStringLiteral("ont-0-1-0-0.xml")});
    QFile f(QDir(ftp.path()).filePath(QStringLiteral("ont-0-1-0-0.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray doc = f.readAll();
    ASSERT_TRUE(core::isWellFormedXml(doc));
    EXPECT_EQ(attributeOf(doc, 0, QStringLiteral("WLAN"), QStringLiteral("SSID")), v.ssid24);
    EXPECT_EQ(attributeOf(doc, 0, QStringLiteral("WLAN"), QStringLiteral("KeyPassphrase")), v.wifi24Password);
    EXPECT_EQ(attributeOf(doc, 1, QStringLiteral("WLAN"), QStringLiteral("SSID")), QStringLiteral("{root-pass}"));
    EXPECT_EQ(attributeOf(doc, 1, QStringLiteral("WLAN"), QStringLiteral("KeyPassphrase")), v.wifi5Password);
    EXPECT_EQ(attributeOf(doc, 1, QStringLiteral("Admin"), QStringLiteral("Password")), QStringLiteral("<missing>"));

    // The OLT restored, reset, then loaded that file into that ONT.
    const QStringList got = sim.receivedTexts();
    const auto at = [&](const QString &l) { return got.indexOf(l); };
    ASSERT_GE(at(QStringLiteral("ont factory-setting-restore 0 0")), 0);
    EXPECT_LT(at(QStringLiteral("ont factory-setting-restore 0 0")), at(QStringLiteral("ont reset 0 0")));
    EXPECT_LT(at(QStringLiteral("ont reset 0 0")), at(QStringLiteral("ont-load select 0/1 0 0")));
    EXPECT_LT(at(QStringLiteral("ont-load select 0/1 0 0")), at(QStringLiteral("ont-load start")));
    EXPECT_EQ(sim.model().findOnt(0, 1, 0, 0)->resets, 2);
    ASSERT_EQ(sim.model().ontLoads.size(), 1);
    const auto &load = sim.model().ontLoads.first();
    EXPECT_TRUE(load.ok) << load.detail.toStdString();
    EXPECT_EQ(load.file, QStringLiteral("ont-0-1-0-0.xml"));
    EXPECT_EQ(load.targets, QStringList{QStringLiteral("0/1 0 0")});
    EXPECT_TRUE(controller->log().last().contains(QStringLiteral("[OK] Sukces!")));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shownText().toStdString();

    // The settings of this OLT were kept, for its owner's eyes only.
    const QFileInfo settings(QDir(dir.path()).filePath(QStringLiteral("xml-testolt.ph")));
    ASSERT_TRUE(settings.exists());
    EXPECT_EQ(settings.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                        | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    ontconfig::OntConfigController other(wiring->context());
    other.loadSettings(dir.path(), QStringLiteral("testolt"));
    EXPECT_EQ(other.settings().ftpPassword, QStringLiteral("secret"));
    EXPECT_EQ(other.settings().ftpFolder, ftp.path());
}

struct StopCase
{
    const char *what;
    std::function<void(OntConfig &)> spoil;
};

class OntConfigStops : public OntConfig, public ::testing::WithParamInterface<StopCase> {};

TEST_P(OntConfigStops, BeforeTheOltIsTouched)
{
    GetParam().spoil(*this);
    const int typedBefore = sim.receivedTexts().size();
    EXPECT_FALSE(finishCycle());
    EXPECT_EQ(sim.receivedTexts().size(), typedBefore) << sim.receivedTexts().mid(typedBefore).join(u'|').toStdString();
    EXPECT_TRUE(QDir(ftp.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(controller->counting());
    EXPECT_FALSE(controller->log().join(u'\n').contains(QStringLiteral("Sukces")));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, OntConfigStops,
    ::testing::Values(
        StopCase{"missing_template", [](OntConfig &t) { QFile::remove(t.controller->templatePath(0)); }},
        StopCase{"template_not_xml", [](OntConfig &t) { t.writeTemplate("<Config>{wifi24}"); }},
        StopCase{"missing_folder",
                 [](OntConfig &t) {
                     auto s = t.controller->settings();
                     s.ftpFolder = t.ftp.path() + QStringLiteral("/nowhere");
                     t.controller->setSettings(s);
                 }},
        StopCase{"short_wifi_key",
                 [](OntConfig &t) {
                     auto v = t.controller->values();
                     v.wifi5Password = QStringLiteral("short");
                     t.controller->setValues(v);
                 }},
        StopCase{"ftp_password_breaks_the_line",
                 [](OntConfig &t) {
                     auto s = t.controller->settings();
                     s.ftpPassword = QStringLiteral("a b");
                     t.controller->setSettings(s);
                 }},
        StopCase{"free_row_place",
                 [](OntConfig &t) { t.controller->openFor(OntConfig::place(QStringLiteral("-"))); }}),
    [](const auto &info) { return std::string(info.param.what); });

TEST_F(OntConfig, TheOltsRefusalOfTheRestoreEndsTheCycle)
{
    controller->openFor(place(QStringLiteral("77"))); // no such ONT on the OLT
    EXPECT_FALSE(finishCycle());
    EXPECT_EQ(receivedCount(QStringLiteral("ont reset")), 0);
    EXPECT_EQ(receivedCount(QStringLiteral("ont-load")), 0);
    EXPECT_TRUE(sim.model().ontLoads.isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().text.contains(QStringLiteral("Failure: The ONT does not exist")))
        << shownText().toStdString();
    EXPECT_FALSE(controller->counting());
}

TEST_F(OntConfig, TheOltsRefusalOfTheLoadIsReportedNotSuccess)
{
    // The OLT's FTP server publishes another folder than the one written to.
    QTemporaryDir elsewhere;
    sim.settings().ftpFolder = elsewhere.path();
    EXPECT_FALSE(finishCycle());
    ASSERT_EQ(sim.model().ontLoads.size(), 1);
    EXPECT_FALSE(sim.model().ontLoads.first().ok);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().text.contains(QStringLiteral("Failure:"))) << shownText().toStdString();
    EXPECT_FALSE(controller->log().join(u'\n').contains(QStringLiteral("Sukces")));
}

TEST_F(OntConfig, FactoryRestoreAloneLoadsNothing)
{
    QSignalSpy done(controller.get(), &ontconfig::OntConfigController::factoryRestoreFinished);
    ASSERT_TRUE(controller->factoryRestoreOnly());
    ASSERT_TRUE(done.wait(30000));
    EXPECT_TRUE(done.first().first().toBool()) << shownText().toStdString();
    EXPECT_EQ(receivedCount(QStringLiteral("ont factory-setting-restore 0 0")), 1);
    EXPECT_EQ(receivedCount(QStringLiteral("ont reset")), 0);
    EXPECT_EQ(receivedCount(QStringLiteral("ont-load")), 0);
    EXPECT_EQ(sim.model().findOnt(0, 1, 0, 0)->resets, 1);
    EXPECT_TRUE(QDir(ftp.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
