#include "core/ont_config_template.h"

#include "core/ont_data_file.h"
#include "core/windows1250.h"

#include <QXmlStreamReader>

#include <optional>

namespace tervix::core {

namespace {

const std::array<QLatin1StringView, OntConfigValues::BindingCount> kBindingCaptions{
    QLatin1StringView("LAN1"), QLatin1StringView("LAN2"), QLatin1StringView("LAN3"),
    QLatin1StringView("LAN4"), QLatin1StringView("SSID1"), QLatin1StringView("SSID2")};

// The ONT's own accounts: the web user and the administrator.
const QString kOntUserPassword = QStringLiteral("qemvra-5312");
const QString kOntRootPassword = QStringLiteral("plixon-7043");

std::optional<quint32> ipv4Value(QStringView text)
{
    const auto parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    quint32 value = 0;
    for (QStringView p : parts) {
        if (p.isEmpty() || p.size() > 3 || (p.size() > 1 && p.front() == u'0'))
            return std::nullopt;
        for (QChar c : p) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        const int n = p.toInt();
        if (n > 255)
            return std::nullopt;
        value = (value << 8) | quint32(n);
    }
    return value;
}

bool hasControl(QStringView text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

bool isWpaKey(QStringView key)
{
    if (key.size() < 8 || key.size() > 63)
        return false;
    for (QChar c : key) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

bool isSsid(QStringView ssid)
{
    const qsizetype chars = ssid.toUcs4().size();
    return chars >= 1 && chars <= 32 && !hasControl(ssid);
}

// The encoding a template declares in its XML declaration, lower-cased; empty when none.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    const QByteArray decl = bytes.left(end < 0 ? 0 : end);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype q = at + 8;
    while (q < decl.size() && (decl[q] == ' ' || decl[q] == '='))
        ++q;
    if (q >= decl.size() || (decl[q] != '"' && decl[q] != '\''))
        return {};
    const char quote = decl[q];
    const qsizetype close = decl.indexOf(quote, q + 1);
    return close < 0 ? QByteArray() : decl.mid(q + 1, close - q - 1).toLower();
}

bool isWindows1250Name(const QByteArray &name)
{
    return name == "windows-1250" || name == "cp1250" || name == "x-cp1250";
}

} // namespace

void setBinding(OntConfigValues &values, Wan wan, OntConfigValues::Binding box, bool ticked)
{
    OntConfigValues::Bindings &own = wan == Wan::Internet ? values.internetBindings : values.iptvBindings;
    OntConfigValues::Bindings &other = wan == Wan::Internet ? values.iptvBindings : values.internetBindings;
    own[box] = ticked;
    if (ticked)
        other[box] = false;
}

QString bindingList(const OntConfigValues::Bindings &bindings)
{
    QStringList ticked;
    for (int i = 0; i < OntConfigValues::BindingCount; ++i) {
        if (bindings[i])
            ticked << QString(kBindingCaptions[i]);
    }
    return ticked.join(u',');
}

bool isIpv4Mask(QStringView text)
{
    const auto v = ipv4Value(text);
    if (!v || *v == 0)
        return false;
    const quint32 inverted = ~*v;
    return (inverted & (inverted + 1)) == 0; // ones from the top, then zeros only
}

bool isVlanId(QStringView text)
{
    if (text.isEmpty() || text.size() > 4)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int n = text.toInt();
    return n >= 1 && n <= 4094;
}

QStringList ontConfigProblems(const OntConfigValues &v)
{
    QStringList out;
    auto need = [&out](bool ok, const QString &what) {
        if (!ok)
            out << what;
    };
    need(v.templateNumber >= 0 && v.templateNumber < kOntConfigTemplateCount,
         QStringLiteral("Nieznany szablon / Unknown template"));
    need(isVlanId(v.internetVlan), QStringLiteral("VLAN Internet: 1-4094"));
    need(isVlanId(v.iptvVlan), QStringLiteral("VLAN IPTV: 1-4094"));
    need(!isVlanId(v.internetVlan) || v.internetVlan != v.iptvVlan,
         QStringLiteral("VLAN Internet i IPTV musza byc rozne / The Internet and IPTV VLANs must differ"));
    if (!v.internetDhcp) {
        need(isIpv4Address(v.wanAddress), QStringLiteral("WAN IP: adres IPv4 / an IPv4 address"));
        need(isIpv4Mask(v.wanMask), QStringLiteral("WAN maska / mask: np. / e.g. 255.255.255.0"));
        need(isIpv4Address(v.wanGateway), QStringLiteral("WAN brama / gateway: adres IPv4 / an IPv4 address"));
        if (isIpv4Address(v.wanAddress) && isIpv4Mask(v.wanMask) && isIpv4Address(v.wanGateway)) {
            const quint32 mask = *ipv4Value(v.wanMask);
            need((*ipv4Value(v.wanAddress) & mask) == (*ipv4Value(v.wanGateway) & mask),
                 QStringLiteral("WAN brama poza podsiecia / gateway outside the WAN subnet"));
        }
    }
    need(isIpv4Address(v.dns1), QStringLiteral("DNS1: adres IPv4 / an IPv4 address"));
    need(isIpv4Address(v.dns2), QStringLiteral("DNS2: adres IPv4 / an IPv4 address"));

    const auto lan = ipv4Value(v.lanAddress);
    const auto start = ipv4Value(v.dhcpStart);
    const auto end = ipv4Value(v.dhcpEnd);
    need(lan.has_value(), QStringLiteral("LAN IP: adres IPv4 / an IPv4 address"));
    need(start.has_value(), QStringLiteral("DHCP start: adres IPv4 / an IPv4 address"));
    need(end.has_value(), QStringLiteral("DHCP koniec / end: adres IPv4 / an IPv4 address"));
    if (lan && start && end) {
        constexpr quint32 kLanMask = 0xffffff00u;
        const quint32 net = *lan & kLanMask;
        auto host = [](quint32 a) { return a & 0xffu; };
        const bool usableLan = host(*lan) != 0 && host(*lan) != 255;
        const bool inside = (*start & kLanMask) == net && (*end & kLanMask) == net && host(*start) != 0
            && host(*end) != 255 && *start <= *end;
        need(usableLan, QStringLiteral("LAN IP: adres hosta / a host address"));
        need(inside, QStringLiteral("Pula DHCP poza podsiecia LAN / the DHCP pool is outside the LAN subnet (/24)"));
        need(!inside || *lan < *start || *lan > *end,
             QStringLiteral("LAN IP w puli DHCP / the LAN address is inside the DHCP pool"));
    }
    need(isSsid(v.ssid24), QStringLiteral("SSID 2.4G: 1-32 znaki / characters"));
    need(isSsid(v.ssid5), QStringLiteral("SSID 5G: 1-32 znaki / characters"));
    need(isWpaKey(v.wifi24Password), QStringLiteral("Haslo / Password 2.4G: 8-63 znaki ASCII / printable ASCII characters"));
    need(isWpaKey(v.wifi5Password), QStringLiteral("Haslo / Password 5G: 8-63 znaki ASCII / printable ASCII characters"));
    return out;
}

QString xmlEscaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1StringView("&amp;"); break;
        case u'<': out += QLatin1StringView("&lt;"); break;
        case u'>': out += QLatin1StringView("&gt;"); break;
        case u'"': out += QLatin1StringView("&quot;"); break;
        case u'\'': out += QLatin1StringView("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

QHash<QString, QString> ontConfigPlaceholders(const OntConfigValues &v)
{
    return {
        {QStringLiteral("wifi24"), v.ssid24},
        {QStringLiteral("wifi5"), v.ssid5},
        {QStringLiteral("wifi24-pass"), v.wifi24Password},
        {QStringLiteral("wifi5-pass"), v.wifi5Password},
        {QStringLiteral("net-vlan"), v.internetVlan},
        {QStringLiteral("tv-vlan"), v.iptvVlan},
        {QStringLiteral("net-bind"), bindingList(v.internetBindings)},
        {QStringLiteral("tv-bind"), bindingList(v.iptvBindings)},
        {QStringLiteral("user-pass"), kOntUserPassword},
        {QStringLiteral("root-pass"), kOntRootPassword},
        {QStringLiteral("net-ip"), v.wanAddress},
        {QStringLiteral("net-brama"), v.wanGateway},
        {QStringLiteral("net-maska"), v.wanMask},
        {QStringLiteral("net-dns1"), v.dns1},
        {QStringLiteral("net-dns2"), v.dns2},
        {QStringLiteral("wan-type"), v.internetDhcp ? QStringLiteral("DHCP") : QStringLiteral("Static")},
        {QStringLiteral("dhcp-ip"), v.lanAddress},
        {QStringLiteral("dhcp-start"), v.dhcpStart},
        {QStringLiteral("dhcp-koniec"), v.dhcpEnd},
        {QStringLiteral("tv-igmp"), v.igmp ? QStringLiteral("1") : QStringLiteral("0")},
    };
}

QString fillTemplate(QStringView text, const QHash<QString, QString> &values)
{
    QString out;
    out.reserve(text.size() + 256);
    qsizetype copied = 0;
    qsizetype at = text.indexOf(u'{');
    while (at >= 0) {
        const qsizetype close = text.indexOf(u'}', at + 1);
        if (close < 0)
            break;
        // A "{" inside the name starts the next candidate: "{{wifi24}" keeps its first brace.
        const qsizetype inner = text.indexOf(u'{', at + 1);
        if (inner >= 0 && inner < close) {
            at = inner;
            continue;
        }
        const auto it = values.constFind(text.mid(at + 1, close - at - 1).toString());
        if (it != values.constEnd()) {
            out += text.mid(copied, at - copied);
            out += xmlEscaped(*it);
            copied = close + 1;
        }
        at = text.indexOf(u'{', close + 1);
    }
    out += text.mid(copied);
    return out;
}

bool isWellFormedXml(const QByteArray &document, QString *error)
{
    QXmlStreamReader reader(document);
    bool sawRoot = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            sawRoot = true;
    }
    if (reader.hasError() || !sawRoot) {
        if (error)
            *error = reader.hasError() ? QStringLiteral("%1 (line %2, column %3)")
                                             .arg(reader.errorString())
                                             .arg(reader.lineNumber())
                                             .arg(reader.columnNumber())
                                       : QStringLiteral("no root element");
        return false;
    }
    return true;
}

bool isOntConfigTemplate(const QByteArray &bytes, QString *why)
{
    QString error;
    if (!isWellFormedXml(bytes, &error)) {
        if (why)
            *why = QStringLiteral("not XML: ") + error;
        return false;
    }
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    if (reader.name().compare(QLatin1StringView("html"), Qt::CaseInsensitive) == 0) {
        if (why)
            *why = QStringLiteral("an HTML page, not a template");
        return false;
    }
    const QString text = decodeDataFile(bytes);
    const QHash<QString, QString> names = ontConfigPlaceholders(OntConfigValues{});
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (text.contains(u'{' + it.key() + u'}'))
            return true;
    }
    if (why)
        *why = QStringLiteral("no placeholders: not a configuration template");
    return false;
}

OntConfigDocument generateOntConfig(const QByteArray &templateBytes, const OntConfigValues &values)
{
    const QStringList problems = ontConfigProblems(values);
    if (!problems.isEmpty())
        return {{}, problems.join(u'\n')};
    QString why;
    if (!isWellFormedXml(templateBytes, &why))
        return {{}, QStringLiteral("Szablon nie jest XML / The template is not XML: ") + why};

    const bool codePage = isWindows1250Name(declaredEncoding(templateBytes));
    const QString text = codePage ? decodeWindows1250(templateBytes) : decodeDataFile(templateBytes);
    const QString filled = fillTemplate(text, ontConfigPlaceholders(values));
    if (codePage && !isWindows1250Encodable(filled))
        return {{}, QStringLiteral("Znak spoza strony kodowej szablonu / A character the template's code page cannot hold")};
    QByteArray bytes = codePage ? encodeWindows1250(filled) : filled.toUtf8();
    if (!isWellFormedXml(bytes, &why))
        return {{}, QStringLiteral("Wynik nie jest poprawnym XML / The result is not well-formed XML: ") + why};
    return {std::move(bytes), QString()};
}

QString ontConfigFileName(const QString &frame, const QString &slot, const QString &port, const QString &ontId)
{
    return QStringLiteral("ont-") + frame + u'-' + slot + u'-' + port + u'-' + ontId + QStringLiteral(".xml");
}

QString ontConfigTemplateFileName(int templateNumber)
{
    return QStringLiteral("ftth_uc_%1.xml").arg(templateNumber);
}

} // namespace tervix::core
