#include "core/ui_texts_ont_info.h"

namespace tervix::core {

std::span<const UiTextRow> ontInfoTextRows()
{
    static constexpr UiTextRow kRows[] = {
        {text::ont_info::PanelTitle, u"Diagnoza koncowki"},
        {text::ont_info::UptimeCaption, u"Uptime"},
        {text::ont_info::LastUpCaption, u"On:"},
        {text::ont_info::LastDownCaption, u"Off:"},
        {text::ont_info::DownCauseCaption, u"Powód: "},
        {text::ont_info::DistanceCaption, u"Odlegly:"},
        {text::ont_info::OntRxCaption, u"ONT RX"},
        {text::ont_info::OntTxCaption, u"ONT TX"},
        {text::ont_info::OltRxCaption, u"OLT RX"},
        {text::ont_info::BiasCaption, u"LaserUsg"},
        {text::ont_info::TemperatureCaption, u"Temp.:"},
        {text::ont_info::StateColumn, u"Stan"},
        {text::ont_info::ServicePortColumn, u"srvP"},
        {text::ont_info::VlanColumn, u"Vlan"},
        {text::ont_info::MacVlanColumn, u"VLAN"},
        {text::ont_info::MacColumn, u"MAC"},
        {text::ont_info::DistanceUnit, u"metr(ow)"},
        {text::ont_info::Online, u"online!"},
        {text::ont_info::Offline, u"offline!"},
    };
    return kRows;
}

} // namespace tervix::core
