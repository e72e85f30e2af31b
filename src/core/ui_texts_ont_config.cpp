#include "core/ui_texts_ont_config.h"

namespace tervix::core {

std::span<const UiTextRow> ontConfigTextRows()
{
    using namespace text::ont_config;
    static constexpr UiTextRow kRows[] = {
        {WindowTitle, u"Tervix Config / Konfiguracja"},
        {ConfigTab, u"Config"},
        {OldTemplateItem, u"Huawei 4p old"},
        {NewTemplateItem, u"Huawei 4p ac (new)"},
        {InternetGroup, u"WAN Internet"},
        {DhcpBox, u"DHCP!"},
        {VlanLabel, u"VLAN"},
        {MaskLabel, u"Maska"},
        {GatewayLabel, u"Brama"},
        {Dns1Label, u"DNS1"},
        {Dns2Label, u"DNS2"},
        {IptvGroup, u"WAN IPTV"},
        {IgmpBox, u"IGMP"},
        {Lan1Box, u"LAN1"},
        {Lan2Box, u"LAN2"},
        {Lan3Box, u"LAN3"},
        {Lan4Box, u"LAN4"},
        {Ssid1Box, u"SSID1"},
        {Ssid2Box, u"SSID2"},
        {LanGroup, u"LAN DHCP"},
        {StartLabel, u"Start"},
        {EndLabel, u"Koniec"},
        {WifiGroup, u"WIFI "},
        {FtpGroup, u"Your Local/Twoj loklany Server FTP (OLT mus see this IP!/ OLT musi widziec ten IP!)  "},
        {FtpAddressTip, u"Paste Your local IP FTP/Wspisz adres ip tego FTP"},
        {FtpUserLabel, u"User"},
        {FtpPasswordLabel, u"Pass"},
        {FtpFolderLabel, u"Folder"},
        {LogGroup, u"LOG ! "},
        {CancelButton, u"Cancel/Anuluj"},
        {FactoryResetButton, u"Reset fabryczny / Factory reset"},
        {StartButton, u"Go change! Dokonaj zmiany!"},
        {LoadButton, u"Change!/Wgraj!"},
        {WaitCaption, u"wait %1 sek!"},
        {ListMenuItem, u"Configure/Konfiguruj ONT Wan/Wifi/LAN.."},
        {FormButton, u"Conf!"},
    };
    return kRows;
}

} // namespace tervix::core
