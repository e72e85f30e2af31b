#include "core/ui_texts_ont_list.h"

namespace tervix::core {

std::span<const UiTextRow> ontListTextRows()
{
    using namespace text::ont_list;
    static constexpr UiTextRow kRows[] = {
        {AdvancedTab, u"Zaawansowany"},
        {BasicTab, u"Podstawowy"},
        {AllCounter, u"All"},
        {DisabledCounter, u"Disabled ONT"},
        {CriticalCounter, u"Critical Signal"},
        {BadCounter, u"Bad Signal"},
        {OnlineCounter, u"Online"},
        {OfflineCounter, u"Offline"},
        {StateColumn, u"Stan"},
        {PonTypeColumn, u"E/G PON"},
        {FrameColumn, u"buda"},
        {SlotColumn, u"karta"},
        {PortColumn, u"port"},
        {OntIdColumn, u"ontID"},
        {SerialOrMacColumn, u"MAC/SN"},
        {LineProfileColumn, u"LineProfile"},
        {SrvProfileColumn, u"SrvProfile"},
        {ServicePortsColumn, u"ServicePort/VLAN/U-TAG/IGMP"},
        {SignalColumn, u"rx ont/olt"},
        {AttributesColumn, u"atrr"},
        {ClientDeviceColumn, u"idUrzKL"},
        {ActiveColumn, u"Active?"},
        {IconColumn, u"ikona"},
        {GeponColumn, u"gepon"},
        {VlanColumn, u"vlan"},
        {InfoColumn, u"info"},
        {IncompleteLine, u"NIEKOMPLETNY / INCOMPLETE"},
    };
    return kRows;
}

} // namespace tervix::core
