// The ONT configuration generator's pure half: filling a template safely,
// checking the values, naming the file, the settings file and the batches.
#include "core/batch_answers.h"
#include "core/ont_config_settings.h"
#include "core/ont_config_template.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace tervix;
using namespace tervix::core;

namespace {

const QByteArray kTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Config>\n"
    "  <WLAN SSID=\"{wifi24}\" Key=\"{wifi24-pass}\"/>\n"
    "  <WLAN5>{wifi5}</WLAN5><Key5>{wifi5-pass}</Key5>\n"
    "  <Admin Password=\"{root-pass}\"/>\n"
    "  <WAN Vlan=\"{net-vlan}\" Bind=\"{net-bind}\" Type=\"{wan-type}\" IP=\"{net-ip}\"/>\n"
    "  <IPTV Vlan=\"{tv-vlan}\" Bind=\"{tv-bind}\" Igmp=\"{tv-igmp}\"/>\n"
    "</Config>\n";

// The attribute or text of the first element named `element` in a document.
QString readBack(const QByteArray &doc, const QString &element, const QString &attribute = {})
{
    QXmlStreamReader r(doc);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element)
            return attribute.isEmpty() ? r.readElementText() : r.attributes().value(attribute).toString();
    }
    return QStringLiteral("<missing>");
}

TEST(OntConfigTemplate, HostileValuesStayIntactAndInjectNothing)
{
    OntConfigValues v;
    v.ssid24 = QStringLiteral("a\"/><Admin Password=\"x");    // attribute break-out
    v.ssid5 = QStringLiteral("{root-pass}");                    // a later placeholder
    v.wifi24Password = QStringLiteral("p&ss<wo>rd'\"{wifi5}");
    v.wifi5Password = QStringLiteral("]]>&amp;<!--x");
    const OntConfigDocument doc = generateOntConfig(kTemplate, v);
    ASSERT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
    ASSERT_TRUE(isWellFormedXml(doc.bytes));

    EXPECT_EQ(readBack(doc.bytes, QStringLiteral("WLAN"), QStringLiteral("SSID")), v.ssid24);
    EXPECT_EQ(readBack(doc.bytes, QStringLiteral("WLAN"), QStringLiteral("Key")), v.wifi24Password);
    EXPECT_EQ(readBack(doc.bytes, QStringLiteral("WLAN5")), QStringLiteral("{root-pass}"));
    EXPECT_EQ(readBack(doc.bytes, QStringLiteral("Key5")), v.wifi5Password);
    // The administrator password is only where the template put it.
    EXPECT_EQ(QString::fromUtf8(doc.bytes).count(QStringLiteral("plixon-7043")), 1);
    EXPECT_EQ(readBack(doc.bytes, QStringLiteral("WAN"), QStringLiteral("Bind")), QStringLiteral("LAN1,LAN2,SSID1"));
    EXPECT_EQ(readBack(doc.bytes, QStringLiteral("IPTV"), QStringLiteral("Bind")), QStringLiteral("LAN3,LAN4"));
}

TEST(OntConfigTemplate, OnePassLeavesUnknownBracesAndNeverRescans)
{
    const QHash<QString, QString> values{{QStringLiteral("a"), QStringLiteral("{b}")},
                                         {QStringLiteral("b"), QStringLiteral("B")}};
    EXPECT_EQ(fillTemplate(u"{a}|{b}|{c}|{{b}|{", values), QStringLiteral("{b}|B|{c}|{B|{"));
}

TEST(OntConfigTemplate, BindingBoxesBelongToOneWan)
{
    OntConfigValues v;
    setBinding(v, Wan::Iptv, OntConfigValues::Lan1, true);
    EXPECT_FALSE(v.internetBindings[OntConfigValues::Lan1]);
    EXPECT_EQ(bindingList(v.iptvBindings), QStringLiteral("LAN1,LAN3,LAN4"));
    setBinding(v, Wan::Iptv, OntConfigValues::Lan1, false);
    EXPECT_FALSE(v.internetBindings[OntConfigValues::Lan1]); // unticking gives nothing back
    v.internetBindings.fill(false);
    EXPECT_EQ(bindingList(v.internetBindings), QString());
}

struct ValueCase
{
    const char *what;
    std::function<void(OntConfigValues &)> change;
    bool acceptable;
};

class OntConfigValueRules : public ::testing::TestWithParam<ValueCase> {};

TEST_P(OntConfigValueRules, DecideWhetherAConfigurationIsGenerated)
{
    OntConfigValues v;
    GetParam().change(v);
    const QStringList problems = ontConfigProblems(v);
    EXPECT_EQ(problems.isEmpty(), GetParam().acceptable) << problems.join(u'\n').toStdString();
    EXPECT_EQ(generateOntConfig(kTemplate, v).bytes.isEmpty(), !GetParam().acceptable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OntConfigValueRules,
    ::testing::Values(
        ValueCase{"defaults", [](OntConfigValues &) {}, true},
        ValueCase{"ssid 32", [](OntConfigValues &v) { v.ssid24 = QString(32, u'x'); }, true},
        ValueCase{"ssid 33", [](OntConfigValues &v) { v.ssid24 = QString(33, u'x'); }, false},
        ValueCase{"ssid empty", [](OntConfigValues &v) { v.ssid5.clear(); }, false},
        ValueCase{"ssid newline", [](OntConfigValues &v) { v.ssid5 = QStringLiteral("a\nb"); }, false},
        ValueCase{"key 7", [](OntConfigValues &v) { v.wifi24Password = QStringLiteral("1234567"); }, false},
        ValueCase{"key 63", [](OntConfigValues &v) { v.wifi5Password = QString(63, u'k'); }, true},
        ValueCase{"key 64", [](OntConfigValues &v) { v.wifi5Password = QString(64, u'k'); }, false},
        ValueCase{"key with space", [](OntConfigValues &v) { v.wifi5Password = QStringLiteral("zazolc gesla"); }, true},
        ValueCase{"key polish", [](OntConfigValues &v) { v.wifi5Password = QStringLiteral("zażółć gęślą"); }, false},
        ValueCase{"vlan 0", [](OntConfigValues &v) { v.internetVlan = QStringLiteral("0"); }, false},
        ValueCase{"vlan 4094", [](OntConfigValues &v) { v.iptvVlan = QStringLiteral("4094"); }, true},
        ValueCase{"vlan 4095", [](OntConfigValues &v) { v.iptvVlan = QStringLiteral("4095"); }, false},
        ValueCase{"vlan text", [](OntConfigValues &v) { v.iptvVlan = QStringLiteral("2 0"); }, false},
        ValueCase{"same vlans", [](OntConfigValues &v) { v.iptvVlan = v.internetVlan; }, false},
        ValueCase{"ip 256", [](OntConfigValues &v) { v.wanAddress = QStringLiteral("192.168.100.256"); }, false},
        ValueCase{"ip three parts", [](OntConfigValues &v) { v.dns1 = QStringLiteral("8.8.8"); }, false},
        ValueCase{"mask holes", [](OntConfigValues &v) { v.wanMask = QStringLiteral("255.0.255.0"); }, false},
        ValueCase{"gateway elsewhere", [](OntConfigValues &v) { v.wanGateway = QStringLiteral("10.0.0.1"); }, false},
        ValueCase{"dhcp wan ignores static fields",
                  [](OntConfigValues &v) {
                      v.internetDhcp = true;
                      v.wanAddress = QStringLiteral("-");
                  },
                  true},
        ValueCase{"pool outside lan", [](OntConfigValues &v) { v.dhcpEnd = QStringLiteral("192.168.2.200"); }, false},
        ValueCase{"pool reversed", [](OntConfigValues &v) { v.dhcpStart = QStringLiteral("192.168.1.220"); }, false},
        ValueCase{"lan inside pool", [](OntConfigValues &v) { v.lanAddress = QStringLiteral("192.168.1.170"); }, false},
        ValueCase{"pool to broadcast", [](OntConfigValues &v) { v.dhcpEnd = QStringLiteral("192.168.1.255"); }, false}),
    [](const auto &info) {
        std::string n = info.param.what;
        for (char &c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

TEST(OntConfigTemplate, AnErrorPageIsNoTemplate)
{
    EXPECT_TRUE(isOntConfigTemplate(kTemplate));
    EXPECT_FALSE(isOntConfigTemplate("<html><body><h1>Error 500</h1></body></html>"));
    EXPECT_FALSE(isOntConfigTemplate("<!DOCTYPE html>\n<html><head><title>Oops</title></head><body></body></html>"));
    EXPECT_FALSE(isOntConfigTemplate("<?xml version=\"1.0\"?><Config/>")); // no placeholder
    EXPECT_FALSE(isOntConfigTemplate(kTemplate.left(kTemplate.size() / 2))); // cut short
}

TEST(OntConfigFileName, KeepsThePlaceFieldsApart)
{
    EXPECT_EQ(ontConfigFileName(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("12")),
              QStringLiteral("ont-0-1-3-12.xml"));
    EXPECT_NE(ontConfigFileName(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("5")),
              ontConfigFileName(QStringLiteral("0"), QStringLiteral("11"), QStringLiteral("0"), QStringLiteral("5")));
}

TEST(OntConfigPlace, OnlyNumbersNameAnOnt)
{
    OntConfigTarget p{QStringLiteral("G.PON"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"),
               QStringLiteral("12"), QString()};
    EXPECT_TRUE(isOntConfigTarget(p));
    EXPECT_EQ(p.ponWord(), QStringLiteral("gpon"));
    for (const char *bad : {"-", "", "1/2", "../x", "1 2", "12345"}) {
        OntConfigTarget q = p;
        q.ontId = QString::fromUtf8(bad);
        EXPECT_FALSE(isOntConfigTarget(q)) << bad;
    }
    p.ponType = QStringLiteral("(wykryj)");
    EXPECT_EQ(p.ponWord(), QStringLiteral("epon"));
}

TEST(OntConfigSettingsFile, KeepsItsFormatAndCannotBeSplitByAField)
{
    OntConfigSettings s;
    s.ftpAddress = QStringLiteral("10.0.0.9");
    s.ftpUser = QStringLiteral("ftp");
    s.ftpPassword = QStringLiteral("t\x06op\r\nsecret");
    s.ftpFolder = QStringLiteral("/srv/ftp/");
    s.internetVlan = QStringLiteral("101");
    s.iptvVlan = QStringLiteral("201");
    const QByteArray bytes = encodeOntConfigSettings(s);
    EXPECT_EQ(bytes, QByteArray("10.0.0.9\x06" "ftp\x06" "topsecret\x06/srv/ftp/\x06" "101\x06" "201\x06\r\n"));
    const OntConfigSettings back = decodeOntConfigSettings(bytes);
    EXPECT_EQ(back.ftpPassword, QStringLiteral("topsecret"));
    EXPECT_EQ(back.iptvVlan, QStringLiteral("201"));
    // A short file changes only the fields it holds.
    const OntConfigSettings partial = decodeOntConfigSettings("1.2.3.4\x06u\x06", s);
    EXPECT_EQ(partial.ftpAddress, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(partial.ftpFolder, QStringLiteral("/srv/ftp/"));
}

TEST(OntConfigSettingsFile, FtpFieldsCannotBreakTheCommandLine)
{
    OntConfigSettings s;
    s.ftpAddress = QStringLiteral("ftp.example.net");
    EXPECT_TRUE(ftpSettingsProblems(s).isEmpty());
    for (const char *bad : {"This IP", "10.0.0.300", "a;b", ""}) {
        OntConfigSettings t = s;
        t.ftpAddress = QString::fromUtf8(bad);
        EXPECT_FALSE(ftpSettingsProblems(t).isEmpty()) << bad;
    }
    for (const char *bad : {"two words", "q\"uote", "help?", "line\nbreak", ""}) {
        OntConfigSettings t = s;
        t.ftpPassword = QString::fromUtf8(bad);
        EXPECT_FALSE(ftpSettingsProblems(t).isEmpty()) << bad;
    }
}

TEST(OntConfigBatches, TypeTheOltsSequence)
{
    const OntConfigTarget p{QStringLiteral("GPON"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"),
                     QStringLiteral("12"), QString()};
    OntConfigSettings s;
    s.ftpAddress = QStringLiteral("10.0.0.9");
    s.ftpUser = QStringLiteral("ftp");
    s.ftpPassword = QStringLiteral("pw");
    EXPECT_EQ(linesOf(factoryRestoreBatch(p)),
              (QStringList{"config", "interface gpon 0/1", "ont factory-setting-restore 3 12", "y", "quit"}));
    EXPECT_EQ(linesOf(ontResetBatch(p)), (QStringList{"config", "interface gpon 0/1", "ont reset 3 12", "y", "quit"}));
    EXPECT_EQ(linesOf(ontLoadBatch(p, ontConfigFileName(p.frame, p.slot, p.port, p.ontId), s)),
              (QStringList{"diagnose", "ont-load stop", "ont-load info configuration ont-0-1-3-12.xml ftp 10.0.0.9 ftp pw",
                           "ont-load select 0/1 3 12", "ont-load start", "quit"}));
}

} // namespace
