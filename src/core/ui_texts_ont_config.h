#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the ONT configuration window; keys 1200 and up.
namespace tervix::core {

namespace text::ont_config {
enum Key : int {
    WindowTitle = 1200,
    ConfigTab = 1201,
    OldTemplateItem = 1202,
    NewTemplateItem = 1203,
    InternetGroup = 1204,
    DhcpBox = 1205,
    VlanLabel = 1206,
    MaskLabel = 1207,
    GatewayLabel = 1208,
    Dns1Label = 1209,
    Dns2Label = 1210,
    IptvGroup = 1211,
    IgmpBox = 1212,
    Lan1Box = 1213, // the six port/SSID boxes follow in order
    Lan2Box = 1214,
    Lan3Box = 1215,
    Lan4Box = 1216,
    Ssid1Box = 1217,
    Ssid2Box = 1218,
    LanGroup = 1219,
    StartLabel = 1220,
    EndLabel = 1221,
    WifiGroup = 1222,
    FtpGroup = 1223,
    FtpAddressTip = 1224,
    FtpUserLabel = 1225,
    FtpPasswordLabel = 1226,
    FtpFolderLabel = 1227,
    LogGroup = 1228,
    CancelButton = 1229,
    FactoryResetButton = 1230,
    StartButton = 1231,
    LoadButton = 1232,
    WaitCaption = 1233, // the load button while the cycle counts down; %1 is the seconds
    ListMenuItem = 1234, // the ONT list's menu item that opens the window
    FormButton = 1235,   // the button beside the add form
};
} // namespace text::ont_config

std::span<const UiTextRow> ontConfigTextRows();

} // namespace tervix::core
