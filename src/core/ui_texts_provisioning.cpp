#include "core/ui_texts_provisioning.h"

namespace tervix::core {

std::span<const UiTextRow> provisioningTextRows()
{
    using namespace text::provisioning;
    static constexpr UiTextRow kRows[] = {
        {DetectPonType, u"-- Wykryj E/G PON --"},
        {EPonType, u"E.PON"},
        {GPonType, u"G.PON"},
        {SerialOrMacLabel, u"MAC-S/N-auth"},
        {LineProfileLabel, u"LineProfile"},
        {SrvProfileLabel, u"SrvProfile"},
        {ActiveOnt, u"Active ONT"},
        {DisabledOnt, u"Disable/Zablokuj"},
        {CatvBox, u"CATV?"},
        {SubscriberIdHint, u"API: ID user in system ISP| id umowy klienta w systemie"},
        {ServicePortLabel, u"ServicePort"},
        {VlanLabel, u"VLAN"},
        {GemPortLabel, u"GEM port"},
        {UserVlanLabel, u"User VLAN"},
        {ServicePortEnabled, u"Wlacz"},
        {EvenNumbersTip, u"Liczby parzyste"},
        {OddNumbersTip, u"Liczby nieparzyste"},
        {NativeVlanBox, u"Native"},
        {IgmpBox, u"IGMP?"},
        {NoServiceTemplate, u"-WYBIERZ PROFIL USLUGOWY-"},
        {ProposeIdQuickButton, u"jaki Kolejny Id ont ?"},
        {ServicePortGapsOption, u"Luki w ServicePort"},
        // Followed by " [n]", the number of ONTs listed.
        {UnauthorisedCount, u"Nieautoryzowane koncowki!:"},
        {PonTypeColumn, u"EPGP?"},
        {PortColumn, u"Port"},
        {SerialOrMacColumn, u"MAC & S/N"},
        {ModelColumn, u"Model"},
        {ProfileNameColumn, u"Nazwa"},
        {BindingsColumn, u"B-times"},
        {AddNewProfileButton, u"[+] dodaj nowy"},
    };
    return kRows;
}

} // namespace tervix::core
