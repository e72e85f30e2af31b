#include "core/profile_presets.h"

#include <iterator>

namespace tervix::core {

namespace {

QString presetName(const QString &prefix, int serviceRows, int number)
{
    return prefix + QString::number(serviceRows) + u'x' + QString::number(number);
}

struct Ticks
{
    const char16_t *prefix;
    bool ethPorts, multicastMode, multicastForward, igmpForward, pots;
    int translatedVlans; // "port vlan eth" k with "translation user-vlan" k, for k = 1..n
    bool fec;
    bool serviceVlansDisabled;
};

// Positions 2..7 of the chooser. Every preset also ticks "tcont" and "GEM".
constexpr Ticks kPresets[] = {
    {u"Huawei_1p_", true, true, true, true, false, 2, true, false},
    {u"Huawei_4p_", false, true, false, false, true, 2, false, false},
    {u"FX660_", false, false, false, false, true, 0, true, true},
    {u"L3_L2_", true, false, false, false, true, 1, true, false},
    {u"Transmision_", true, false, false, false, false, 1, true, false},
    {u"Others_", true, true, true, true, true, 2, true, false},
};

static_assert(std::size(kPresets) + 2 == kProfilePresetChoices);

} // namespace

ProfilePair clearedProfilePair(int serviceRows, int number)
{
    ProfilePair p;
    p.serviceName = presetName(QStringLiteral("Profil_"), serviceRows, number);
    p.lineName = p.serviceName;
    return p;
}

ProfilePreset profilePreset(int position, int serviceRows, int number)
{
    ProfilePreset out;
    out.pair = clearedProfilePair(serviceRows, number);
    const int index = position - 2;
    if (index < 0 || index >= int(std::size(kPresets)))
        return out;
    const Ticks &t = kPresets[index];
    ProfilePair &p = out.pair;
    p.serviceName = presetName(QString::fromUtf16(t.prefix), serviceRows, number);
    p.lineName = p.serviceName;
    p.ethPorts = t.ethPorts;
    p.ethPortCount = 1;
    p.multicastMode = t.multicastMode;
    p.multicastForward = t.multicastForward;
    p.igmpForward = t.igmpForward;
    p.pots = t.pots;
    for (int k = 0; k < t.translatedVlans; ++k) {
        p.serviceVlans[size_t(k)].on = true;
        p.serviceVlans[size_t(k)].translate = true;
    }
    p.fec = t.fec;
    p.fecMode = QStringLiteral("enable");
    p.tcont = true;
    p.tcontId = 1;
    p.gem = true;
    p.gemId = 100;
    out.serviceVlansDisabled = t.serviceVlansDisabled;
    return out;
}

} // namespace tervix::core
