#include "core/olt_config_batches.h"

#include "core/form_input_rules.h"

#include <QRegularExpression>
#include <QSet>

namespace tervix::core {

namespace {

// The pacing the OLT has always been given for these lines. Most lines get
// kLine; a line the OLT answers with a question gets longer before its "y",
// and the "y" longer still, because the OLT acts on it before the next prompt.
constexpr int kLine = 200;
constexpr int kNoWait = 0;

// Builds a batch and keeps count of the typed lines, so that the lines whose
// refusal is tolerated are named by their place among the typed lines.
class Builder
{
public:
    void send(QString line, int waitMs = kLine, bool mayBeRefused = false)
    {
        // The first line empties the receive buffer: afterwards it holds the
        // answers of this batch and nothing older.
        const bool first = m_typed == 0;
        m_batch.lines.append(PacedLine::send(std::move(line), waitMs, first));
        if (mayBeRefused)
            m_batch.mayBeRefused.append(m_typed);
        ++m_typed;
    }
    void pause(int waitMs) { m_batch.lines.append(PacedLine::wait(waitMs)); }
    ConfigBatch take() { return std::move(m_batch); }
    ConfigBatch &batch() { return m_batch; }

private:
    ConfigBatch m_batch;
    int m_typed = 0;
};

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool isNumberIn(QStringView text, qlonglong low, qlonglong high)
{
    if (!isPlainNumber(text) || text.size() > 9)
        return false;
    const qlonglong v = text.toLongLong();
    return v >= low && v <= high;
}

// "0/9" as the uplink choice list gives it: frame 0, a slot number.
bool isBoardPlace(QStringView text)
{
    if (!text.startsWith(u"0/"))
        return false;
    return isNumberIn(text.mid(2), 0, 99);
}

} // namespace

// ---------------------------------------------------------------- judging

ConfigVerdict judgeConfigBatch(const ConfigBatch &batch, const BatchAnswers &answers)
{
    const QStringList typed = linesOf(batch.lines);
    const QSet<int> tolerated(batch.mayBeRefused.begin(), batch.mayBeRefused.end());
    for (int i = 0; i < typed.size(); ++i) {
        const LineAnswer *a = i < answers.lines.size() ? &answers.lines[i] : nullptr;
        if (a && a->outcome == LineOutcome::Accepted)
            continue;
        if (a && a->outcome == LineOutcome::Refused) {
            if (tolerated.contains(i))
                continue;
            return ConfigVerdict{false, typed[i], a->reason};
        }
        // A line never answered may not have reached the OLT at all, whether
        // or not a refusal of it would have mattered. The one exception is the
        // last line of a batch after which the OLT ends the connection: its
        // answer is never closed by a prompt, and the line before it being
        // taken shows that the OLT read it.
        const bool last = i == typed.size() - 1;
        if (batch.closesConnection && last && i > 0 && i - 1 < answers.lines.size()
            && answers.lines[i - 1].outcome == LineOutcome::Accepted)
            continue;
        return ConfigVerdict{false, typed[i], QString()};
    }
    return ConfigVerdict{};
}

// ---------------------------------------------------------------- VLANs

QString vlanCreateError(const VlanCreate &v, const QList<VlanRow> &known)
{
    if (!inRange(v.id, 2, 4093))
        return QStringLiteral("VLAN: 2 - 4093");
    const QString id = QString::number(v.id);
    for (const VlanRow &row : known) {
        if (row.id == id)
            return QStringLiteral("VLAN Exists!/VLAN Istnieje");
    }
    static const QStringList types{QStringLiteral("smart"), QStringLiteral("standard"), QStringLiteral("mux"),
                                   QStringLiteral("super")};
    if (!types.contains(v.type))
        return QStringLiteral("Typ VLAN / VLAN type: smart, standard, mux, super");
    if (const QString e = nameError(v.description); !e.isEmpty())
        return QStringLiteral("Opis VLAN / VLAN description: ") + e;
    if (v.uplink.isEmpty() || v.uplink == kNoUplinkChoice)
        return QStringLiteral("Chose Uplink Port from List \"- ?? -\" / Wybierz z Listy \"\"- ?? -\"\"");
    if (!isBoardPlace(v.uplink))
        return QStringLiteral("Uplink: 0/S");
    if (!inRange(v.port, 0, 99))
        return QStringLiteral("Port uplink / uplink port: 0 - 99");
    if (v.withAddress && !isIpv4Address(v.address))
        return QStringLiteral("Adres IP / IP address (a.b.c.d, 0-255): ") + v.address;
    if (v.multicast) {
        if (v.igmpMatch && v.igmpMatchMode != u"enable" && v.igmpMatchMode != u"disable")
            return QStringLiteral("igmp match: enable, disable");
        if (v.igmpMode && v.igmpModeValue != u"snooping" && v.igmpModeValue != u"proxy" && v.igmpModeValue != u"off")
            return QStringLiteral("igmp mode: snooping, proxy, off");
        if (v.igmpVersion && v.igmpVersionValue != u"v2" && v.igmpVersionValue != u"v3")
            return QStringLiteral("igmp version: v2, v3");
    }
    return QString();
}

ConfigBatch vlanCreateBatch(const VlanCreate &v)
{
    const QString id = QString::number(v.id);
    const QString uplinkPort = v.uplink + u'/' + QString::number(v.port);
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("vlan ") + id + u' ' + v.type);
    b.send(QStringLiteral("vlan desc ") + id + QStringLiteral(" description ") + quoted(v.description));
    b.send(QStringLiteral("port vlan ") + id + u' ' + v.uplink + u' ' + QString::number(v.port));
    if (v.multicast) {
        b.send(QStringLiteral("multicast-vlan ") + id);
        // IGMP goes off first and the chosen mode comes back after the version,
        // default port and match settings. Switching off what may already be
        // off may be refused, and a "y" after a line that asked nothing is
        // refused as an unknown command: neither fails the batch.
        if (v.igmpMode) {
            b.send(QStringLiteral("igmp mode off"), 350, true);
            b.send(QStringLiteral("y"), 450, true);
        }
        if (v.igmpVersion) {
            b.send(QStringLiteral("igmp version ") + v.igmpVersionValue);
            b.send(QStringLiteral("y"), 450, true);
        }
        if (v.igmpDefaultUplink)
            b.send(QStringLiteral("igmp default uplink-port ") + uplinkPort, 300);
        if (v.igmpMatch)
            b.send(QStringLiteral("igmp match mode ") + v.igmpMatchMode);
        if (v.igmpMode) {
            b.send(QStringLiteral("igmp mode ") + v.igmpModeValue, 350);
            b.send(QStringLiteral("y"), 400, true);
        }
        if (v.igmpUplink)
            b.send(QStringLiteral("igmp uplink-port ") + uplinkPort);
        b.send(QStringLiteral("quit"));
    }
    if (v.withAddress) {
        b.send(QStringLiteral("interface vlanif ") + id);
        b.send(QStringLiteral("ip address ") + v.address + QStringLiteral(" 24"));
        b.send(QStringLiteral("quit"));
    }
    b.pause(200);
    return b.take();
}

ConfigBatch vlanAddressBatch(const QString &vlan, const QString &address)
{
    Builder b;
    b.send(QStringLiteral("config"), 250);
    b.send(QStringLiteral("interface vlanif ") + vlan, 350);
    b.send(QStringLiteral("ip address ") + address + QStringLiteral(" 24"), 400);
    b.send(QStringLiteral("quit"));
    return b.take();
}

ConfigBatch multicastUplinkBatch(const QString &vlan, const QString &port)
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("multicast-vlan ") + vlan, 350);
    b.send(QStringLiteral("igmp uplink-port ") + port, 500);
    b.send(QStringLiteral("quit"));
    return b.take();
}

ConfigBatch undoVlanInterfaceBatch(const QString &vlan)
{
    Builder b;
    b.send(QStringLiteral("config"), 250);
    b.send(QStringLiteral("undo interface vlanif ") + vlan);
    return b.take();
}

ConfigBatch vlanDeleteBatch(const QString &vlan, const QStringList &carryingPorts)
{
    Builder b;
    b.send(QStringLiteral("config"));
    for (const QString &port : carryingPorts) {
        // "0/9/1" -> "undo port vlan V 0/9 1"
        const qsizetype cut = port.lastIndexOf(u'/');
        const QString board = port.left(cut);
        const QString number = port.mid(cut + 1);
        const bool odd = !number.isEmpty() && (number.back().digitValue() % 2) == 1;
        b.send(QStringLiteral("undo port vlan ") + vlan + u' ' + board + u' ' + number, odd ? 220 : 200);
    }
    // The VLAN may have no multicast setting and no interface: their removal
    // (and the confirmation typed after it) may be refused.
    b.send(QStringLiteral("undo multicast-vlan ") + vlan, 350, true);
    b.send(QStringLiteral("y"), 600, true);
    b.send(QStringLiteral("undo interface vlanif ") + vlan, 250, true);
    b.send(QStringLiteral("undo vlan ") + vlan);
    return b.take();
}

QStringList portsCarryingVlan(const QString &vlan, const QList<QString> &ports,
                              const QList<QList<PortVlanRow>> &listings)
{
    QStringList out;
    const qsizetype n = std::min(ports.size(), listings.size());
    for (qsizetype i = 0; i < n; ++i) {
        for (const PortVlanRow &row : listings[i]) {
            if (row.vlan == vlan) {
                out.append(ports[i]);
                break;
            }
        }
    }
    return out;
}

ConfigBatch uplinkPortBatch(const QString &vlan, const QString &board, int port, bool add)
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send((add ? QStringLiteral("port vlan ") : QStringLiteral("undo port vlan ")) + vlan + u' ' + board + u' '
           + QString::number(port));
    return b.take();
}

// ---------------------------------------------------------------- DBA profiles

bool dbaTypeNeedsFix(int type)
{
    return type == 1 || type == 5;
}

bool dbaTypeNeedsAssure(int type)
{
    return type == 2 || type == 3 || type == 5;
}

bool dbaTypeNeedsMax(int type)
{
    return type == 3 || type == 4 || type == 5;
}

QString dbaAddError(const DbaAdd &d, const QList<DbaRow> &known)
{
    if (!inRange(d.id, 10, 512))
        return QStringLiteral("DBA ID: 10 - 512");
    const QString id = QString::number(d.id);
    for (const DbaRow &row : known) {
        if (row.id == id)
            return QStringLiteral("DBA Exists!/DBA Istnieje");
    }
    if (!inRange(d.type, 1, 5))
        return QStringLiteral("Wybierz typ DBA 1 - 5 / Choose a DBA type 1 - 5");
    if (const QString e = nameError(d.name); !e.isEmpty())
        return QStringLiteral("Nazwa DBA / DBA name: ") + e;
    constexpr qint64 kLow = 10;
    constexpr qint64 kHigh = 10'000'000;
    auto outside = [&](qint64 v) { return v < kLow || v > kHigh; };
    if (dbaTypeNeedsFix(d.type) && outside(d.fix))
        return QStringLiteral("Fix (kbit/s): 10 - 10000000");
    if (dbaTypeNeedsAssure(d.type) && outside(d.assure))
        return QStringLiteral("Assure (kbit/s): 10 - 10000000");
    if (dbaTypeNeedsMax(d.type) && outside(d.max))
        return QStringLiteral("Max (kbit/s): 10 - 10000000");
    if (d.type == 3 && d.assure > d.max)
        return QStringLiteral("Assure > Max");
    if (d.type == 5 && d.fix + d.assure > d.max)
        return QStringLiteral("Fix + Assure > Max");
    return QString();
}

ConfigBatch dbaAddBatch(const DbaAdd &d)
{
    QString line = QStringLiteral("dba-profile add profile-id ") + QString::number(d.id)
        + QStringLiteral(" profile-name ") + quoted(d.name) + QStringLiteral(" type") + QString::number(d.type);
    if (dbaTypeNeedsFix(d.type))
        line += QStringLiteral(" fix ") + QString::number(d.fix);
    if (dbaTypeNeedsAssure(d.type))
        line += QStringLiteral(" assure ") + QString::number(d.assure);
    if (dbaTypeNeedsMax(d.type))
        line += QStringLiteral(" max ") + QString::number(d.max);
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(line);
    if (d.antiRogue)
        b.send(QStringLiteral("xpon anti-rogueont autodetect on"));
    b.pause(200);
    return b.take();
}

ConfigBatch dbaDeleteBatch(const QString &id)
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("dba-profile delete profile-id ") + id);
    return b.take();
}

// ---------------------------------------------------------------- line and service profiles

QStringList ProfilePair::chosenLineVlans() const
{
    QStringList out;
    for (const QString &v : lineVlans) {
        if (!v.isEmpty() && v != kNoVlanChoice)
            out.append(v);
    }
    return out;
}

namespace {

bool isVlanValue(const QString &v)
{
    return isNumberIn(v, 1, 4093);
}

QString profileIdError(const QString &id, const QList<ProfileRow> &known, QLatin1StringView which)
{
    const QString label = QString(which);
    if (!isNumberIn(id, 0, 8192))
        return label + QStringLiteral(": ID 0 - 8192 (Auto-ID?) ") + id;
    if (hasProfileId(known, id))
        return label + QStringLiteral(": ID istnieje / ID in use ") + id;
    return QString();
}

} // namespace

QString profilePairError(const ProfilePair &p, const QList<ProfileRow> &services, const QList<ProfileRow> &lines)
{
    const QLatin1StringView srv("SrvProfile");
    const QLatin1StringView line("LineProfile");
    if (QString e = profileIdError(p.serviceId, services, srv); !e.isEmpty())
        return e;
    if (QString e = profileIdError(p.lineId, lines, line); !e.isEmpty())
        return e;
    if (const QString e = nameError(p.serviceName); !e.isEmpty())
        return QString(srv) + QStringLiteral(" nazwa / name: ") + e;
    if (const QString e = nameError(p.lineName); !e.isEmpty())
        return QString(line) + QStringLiteral(" nazwa / name: ") + e;

    if (p.ethPorts && !inRange(p.ethPortCount, 0, 24))
        return QStringLiteral("ont port eth: 0 - 24");
    if (p.portMulticastVlan) {
        if (!inRange(p.multicastEthPort, 1, 24))
            return QStringLiteral("port multicast-vlan eth: 1 - 24");
        if (!isVlanValue(p.multicastVlan))
            return QStringLiteral("port multicast-vlan eth: VLAN?");
    }
    for (size_t k = 0; k < p.serviceVlans.size(); ++k) {
        const ServiceVlan &s = p.serviceVlans[k];
        if (!s.on)
            continue;
        const QString label = QStringLiteral("port vlan eth (") + QString::number(k + 1) + QStringLiteral("): ");
        if (!isVlanValue(s.vlan))
            return label + QStringLiteral("VLAN?");
        if (!inRange(s.ethPort, 1, 24))
            return label + QStringLiteral("eth 1 - 24");
        if (s.translate && !inRange(s.userVlan, 1, 4093))
            return label + QStringLiteral("user-vlan 1 - 4093");
    }
    if (p.fec && p.fecMode != u"enable" && p.fecMode != u"disable")
        return QStringLiteral("fec-upstream: enable, disable");
    if (p.tcont) {
        if (!inRange(p.tcontId, 0, 7))
            return QStringLiteral("tcont: 0 - 7");
        if (!isNumberIn(p.dbaId, 0, 512))
            return QStringLiteral("tcont: - DBA? -");
    }
    if (!p.gem)
        return QStringLiteral("Zaznacz GEM / Tick GEM: a line profile without a GEM port carries nothing");
    if (!inRange(p.gemId, 0, 1023))
        return QStringLiteral("GEM: 0 - 1023");
    if (!inRange(p.tcontId, 0, 7))
        return QStringLiteral("tcont: 0 - 7");
    const QStringList mapped = p.chosenLineVlans();
    if (mapped.isEmpty())
        return QStringLiteral("Wybierz VLAN dla GEM / Choose a VLAN for the GEM port (VLAN?)");
    if (mapped.size() > 8)
        return QStringLiteral("GEM mapping: 8 VLAN max");
    for (const QString &v : mapped) {
        if (!isVlanValue(v))
            return QStringLiteral("GEM mapping VLAN: ") + v;
    }
    return QString();
}

ConfigBatch profilePairBatch(const ProfilePair &p)
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("ont-srvprofile gpon profile-id ") + p.serviceId + QStringLiteral(" profile-name ")
           + quoted(p.serviceName));
    if (p.ethPorts)
        b.send(QStringLiteral("ont-port eth ") + QString::number(p.ethPortCount));
    if (p.pots)
        b.send(QStringLiteral("ont-port pots adaptive eth adaptive"));
    if (p.igmpForward)
        b.send(QStringLiteral("igmp-forward transparent"));
    if (p.multicastForward)
        b.send(QStringLiteral("multicast-forward tag transparent"));
    if (p.multicastMode)
        b.send(QStringLiteral("multicast mode igmp-snooping"));
    if (p.portMulticastVlan)
        b.send(QStringLiteral("port multicast-vlan eth ") + QString::number(p.multicastEthPort) + u' '
               + p.multicastVlan);
    for (const ServiceVlan &s : p.serviceVlans) {
        if (!s.on || s.vlan == kNoVlanChoice)
            continue;
        const QString eth = QStringLiteral("port vlan eth ") + QString::number(s.ethPort);
        if (s.translate)
            b.send(eth + QStringLiteral(" translation ") + s.vlan + QStringLiteral(" user-vlan ")
                   + QString::number(s.userVlan));
        else
            b.send(eth + u' ' + s.vlan);
    }
    b.send(QStringLiteral("commit"));
    b.send(QStringLiteral("quit"));

    const QString tcont = QString::number(p.tcontId);
    const QString gem = QString::number(p.gemId);
    b.send(QStringLiteral("ont-lineprofile gpon profile-id ") + p.lineId + QStringLiteral(" profile-name ")
           + quoted(p.lineName));
    if (p.fec)
        b.send(QStringLiteral("fec-upstream ") + p.fecMode);
    if (p.tcont)
        b.send(QStringLiteral("tcont ") + tcont + QStringLiteral(" dba-profile-id ") + p.dbaId);
    if (p.gem)
        b.send(QStringLiteral("gem add ") + gem + QStringLiteral(" eth tcont ") + tcont);
    const QStringList mapped = p.chosenLineVlans();
    for (int i = 0; i < mapped.size(); ++i)
        b.send(QStringLiteral("gem mapping ") + gem + u' ' + QString::number(i) + QStringLiteral(" vlan ")
               + mapped[i]);
    b.send(QStringLiteral("commit"));
    b.send(QStringLiteral("quit"));
    return b.take();
}

ConfigBatch serviceProfileDeleteBatch(const QString &id)
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("undo ont-srvprofile gpon profile-id ") + id, 300);
    return b.take();
}

ConfigBatch lineProfileDeleteBatch(const QString &id)
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("undo ont-lineprofile gpon profile-id ") + id, 300);
    return b.take();
}

// ---------------------------------------------------------------- boards and the OLT

namespace {

// "board reset 0/S" and "board delete 0/S" always ask; their "y" carries the
// OLT's verdict and must not be refused.
ConfigBatch confirmedBoardBatch(const QString &command, const QString &slot)
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(command + QStringLiteral(" 0/") + slot, 350);
    b.send(QStringLiteral("y"), 600);
    b.pause(200);
    return b.take();
}

} // namespace

ConfigBatch boardResetBatch(const QString &slot)
{
    return confirmedBoardBatch(QStringLiteral("board reset"), slot);
}

ConfigBatch boardDeleteBatch(const QString &slot)
{
    return confirmedBoardBatch(QStringLiteral("board delete"), slot);
}

ConfigBatch boardConfirmBatch()
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("board confirm 0"));
    b.pause(200);
    return b.take();
}

ConfigBatch autofindFecBatch(const QString &slot, int portCount, bool enable)
{
    const QString state = enable ? QStringLiteral(" enable") : QStringLiteral(" disable");
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("interface gpon 0/") + slot);
    for (int n = 0; n < portCount; ++n) {
        const QString port = QStringLiteral("port ") + QString::number(n);
        b.send(port + QStringLiteral(" ont-auto-find") + state);
        b.send(port + QStringLiteral(" fec") + state);
    }
    b.send(QStringLiteral("quit"));
    return b.take();
}

ConfigBatch saveConfigurationBatch()
{
    Builder b;
    b.send(QStringLiteral("save configuration"));
    return b.take();
}

ConfigBatch rebootBatch()
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("reboot system"), 350);
    b.send(QStringLiteral("y"), 600);
    b.pause(200);
    b.batch().closesConnection = true;
    return b.take();
}

std::optional<QDateTime> parseOltTimeInput(QStringView text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2}):(\\d{2}):(\\d{2}) (\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QDate date(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!time.isValid() || !date.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

ConfigBatch setTimeBatch(const QDateTime &when)
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("time ") + when.toString(QStringLiteral("HH:mm:ss yyyy-MM-dd")));
    // The OLT asks before it changes its clock, but not every OLT (nor every
    // setting of one) does: a "y" that answered nothing is refused as an
    // unknown command, and the clock read afterwards tells whether it changed.
    b.send(QStringLiteral("y"), 400, true);
    return b.take();
}

std::optional<QDateTime> oltClockOf(QStringView timeLine)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})"));
    const QRegularExpressionMatch m = re.match(timeLine.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!time.isValid() || !date.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

bool isAutosaveTime(QStringView text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = re.match(text.toString());
    return m.hasMatch() && QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid();
}

ConfigBatch autosaveBatch(bool daily, const QString &time)
{
    Builder b;
    b.send(QStringLiteral("config"));
    b.send(QStringLiteral("autosave time off"));
    if (daily) {
        b.send(QStringLiteral("autosave type all"));
        b.send(QStringLiteral("autosave time ") + time);
        b.send(QStringLiteral("autosave time on"));
    }
    b.send(QStringLiteral("autosave interval off"), kNoWait);
    return b.take();
}

CommandBatch timeInfoReadBatch()
{
    // The reader takes the first "display" in the buffer as the time's echo,
    // so the buffer starts empty.
    return CommandBatch{PacedLine::send(QStringLiteral("display time"), 120, true),
                        PacedLine::send(QStringLiteral("display autosave configuration"), kNoWait, false)};
}

} // namespace tervix::core
