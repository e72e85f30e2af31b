#pragma once

#include "core/form_input_rules.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace tervix::core {

// What the operator sets for an ONT whose whole configuration is replaced
// from a template: the Internet WAN, the IPTV WAN, the LAN's DHCP pool and the
// two Wi-Fi networks. Defaults are the window's.
struct OntConfigValues
{
    // The boxes that bind a LAN port or an SSID to a WAN, in template order.
    enum Binding { Lan1, Lan2, Lan3, Lan4, Ssid1, Ssid2, BindingCount };
    using Bindings = std::array<bool, BindingCount>;

    int templateNumber = 0; // 0 "Huawei 4p old", 1 "Huawei 4p ac (new)"

    QString internetVlan = QStringLiteral("100");
    bool internetDhcp = false;
    QString wanAddress = QStringLiteral("192.168.100.2");
    QString wanMask = QStringLiteral("255.255.255.0");
    QString wanGateway = QStringLiteral("192.168.100.1");
    QString dns1 = QStringLiteral("8.8.8.8");
    QString dns2 = QStringLiteral("1.1.1.1");
    Bindings internetBindings{true, true, false, false, true, false};

    QString iptvVlan = QStringLiteral("200");
    bool igmp = true;
    Bindings iptvBindings{false, false, true, true, false, false};

    QString lanAddress = QStringLiteral("192.168.1.1");
    QString dhcpStart = QStringLiteral("192.168.1.160");
    QString dhcpEnd = QStringLiteral("192.168.1.200");

    QString ssid24 = QStringLiteral("Wifi_24g");
    QString ssid5 = QStringLiteral("Wifi_5G");
    QString wifi24Password = QStringLiteral("ZmienHaslo123");
    QString wifi5Password = QStringLiteral("ZmienHaslo123");
};

// A port or SSID belongs to one WAN at most: ticking a box in one group
// unticks the box of the same caption in the other; unticking changes nothing else.
enum class Wan { Internet, Iptv };
void setBinding(OntConfigValues &values, Wan wan, OntConfigValues::Binding box, bool ticked);

// "LAN1,LAN2,SSID1": the captions of the ticked boxes in template order.
QString bindingList(const OntConfigValues::Bindings &bindings);

// The operator-facing reasons the values cannot go into a configuration, one
// per faulty field; empty when they can. Checked before anything is written
// or typed: VLANs 1-4094, IPv4 addresses and contiguous masks, the DHCP pool
// inside the LAN address's /24 (the templates fix the LAN mask at
// 255.255.255.0), SSIDs of 1-32 characters without control characters, WPA
// keys of 8-63 printable ASCII characters.
QStringList ontConfigProblems(const OntConfigValues &values);

// An IPv4 mask whose ones are contiguous from the top (0.0.0.0 is not one).
bool isIpv4Mask(QStringView text);
bool isVlanId(QStringView text);

// Text escaped for XML character data and attribute values alike.
QString xmlEscaped(QStringView text);

// The placeholder of each value of a configuration, values not yet escaped.
// The fixed ONT passwords are the console's own.
QHash<QString, QString> ontConfigPlaceholders(const OntConfigValues &values);

// Replaces every "{name}" whose name is a key of `values` with the escaped
// value, in one pass over the template: a value is never looked at again, so a
// value that spells another placeholder stays as typed. Unknown "{...}" stay.
QString fillTemplate(QStringView templateText, const QHash<QString, QString> &values);

// True when `document` parses as one well-formed XML document; otherwise
// false with the parser's complaint in *error.
bool isWellFormedXml(const QByteArray &document, QString *error = nullptr);

// A downloaded template: well-formed XML holding at least one placeholder, and
// not an HTML page (an error page served with status 200 is not a template).
bool isOntConfigTemplate(const QByteArray &bytes, QString *why = nullptr);

struct OntConfigDocument
{
    QByteArray bytes;  // ready to be written; empty on failure
    QString error;     // why there is no document
};

// The configuration of an ONT from a template file's bytes (UTF-8, or the
// Windows code page when not UTF-8): values checked, template filled, the
// result checked to parse. The document keeps the template's encoding.
OntConfigDocument generateOntConfig(const QByteArray &templateBytes, const OntConfigValues &values);

// The name of the generated file in the FTP folder and on the OLT's
// "ont-load info" line. The fields stay apart, so slot 1 port 10 and slot 11
// port 0 name different files. Anything that asks the OLT to load an ONT's
// configuration uses this name.
QString ontConfigFileName(const QString &frame, const QString &slot, const QString &port, const QString &ontId);

// The template file of a template number: "ftth_uc_0.xml", "ftth_uc_1.xml".
QString ontConfigTemplateFileName(int templateNumber);
inline constexpr int kOntConfigTemplateCount = 2;

} // namespace tervix::core
