#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the OLT configuration window (two blocks: 1000-1199); keys 1000 and up.
namespace tervix::core {

namespace text::olt_config {
enum Key : int {
    // 1000-1199
    WindowTitle = 1000,

    // Boards.
    BoardGroup = 1001,
    RefreshBoardsButton = 1002,
    BoardNameColumn = 1003,
    BoardStatusColumn = 1004,
    BoardVlansColumn = 1005,
    ResetSlotAction = 1006,
    DeleteSlotAction = 1007,
    ConfirmSlotsAction = 1008,
    EnableAutofindAction = 1009,
    DisableAutofindAction = 1010,
    SaveConfigAction = 1011,
    RebootAction = 1012,
    SlotMenu = 1013,
    AutofindMenu = 1014,

    // VLANs.
    VlanGroup = 1020,
    VlanTypeSmart = 1021,
    VlanTypeStandard = 1022,
    VlanTypeMux = 1023,
    VlanTypeSuper = 1024,
    VlanDescriptionPlaceholder = 1025,
    UplinkBoardTip = 1026,
    UplinkPortTip = 1027,
    MulticastVlanCheck = 1028,
    IgmpDefaultUplinkCheck = 1029,
    IgmpUplinkCheck = 1030,
    IgmpMatchCheck = 1031,
    EnableChoice = 1032,
    DisableChoice = 1033,
    IgmpModeCheck = 1034,
    SnoopingChoice = 1035,
    ProxyChoice = 1036,
    OffChoice = 1037,
    IgmpVersionCheck = 1038,
    RefreshVlansButton = 1039,
    VlanCountPrefix = 1040,
    VlanLabel = 1041,
    VlanTypeColumn = 1042,
    VlanBindColumn = 1043,
    DeleteVlanAction = 1044,
    UndoInterfaceAction = 1045,
    UndoFromPortAction = 1046,
    AddToPortAction = 1047,
    ChangeAddressAction = 1048,
    ChangeAddressHint = 1049,
    ChangeMulticastUplinkAction = 1050,
    ChangeMulticastUplinkHint = 1051,
    DeleteVlanMenu = 1052,
    UplinkLabel = 1053,
    VlanAddressLabel = 1054,

    // The uplink panel.
    UplinkPanel = 1060,
    PanelDeleteChoice = 1061,
    PanelAddChoice = 1062,

    // DBA.
    DbaGroup = 1070,
    DbaTypeNone = 1071, // 1071-1076: the DBA type choice, in its order
    DbaTypeFixed = 1072,
    DbaTypeAssured = 1073,
    DbaTypeAssuredMaximum = 1074,
    DbaTypeMaximum = 1075,
    DbaTypeFixAssuredMaximum = 1076,
    DbaNamePlaceholder = 1077,
    AntiRogueCheck = 1078,
    RefreshDbaButton = 1079,
    DbaTypeColumn = 1080,
    DbaFixColumn = 1081,
    DbaAssureColumn = 1082,
    DbaMaxColumn = 1083,
    DeleteDbaAction = 1084,
    DbaFixLabel = 1085,
    DbaAssureLabel = 1086,
    DbaMaxLabel = 1087,
    NoDbaChoice = 1088,

    // Service and line profiles.
    ProfileGroup = 1100,
    PresetFirst = 1101, // 1101-1108: the preset chooser, in its order
    PresetLast = 1108,
    TechnologyChoice = 1109,
    ServiceIdLabel = 1110,
    EthPortsCheck = 1111,
    PotsCheck = 1112,
    PotsTip = 1113,
    PotsAdaptiveLabel = 1114,
    IgmpForwardCheck = 1115,
    TransparentLabel = 1116,
    MulticastForwardCheck = 1117,
    TagTransparentLabel = 1118,
    MulticastModeCheck = 1119,
    IgmpSnoopingLabel = 1120,
    PortMulticastVlanCheck = 1121,
    EthTip = 1122,
    PortVlanEthCheck = 1123,
    TranslationUserVlanCheck = 1124,
    LineIdLabel = 1125,
    FecUpstreamCheck = 1126,
    TcontCheck = 1127,
    BestDbaTip = 1128,
    GemCheck = 1129,
    RefreshProfilesButton = 1130,
    ServiceNameColumn = 1131,
    LineNameColumn = 1132,
    BindTimesColumn = 1133,
    DeleteServiceAction = 1134,
    DeleteLineAction = 1135,

    // Time and autosave.
    OltGroup = 1140,
    RefreshInfoButton = 1141,
    DailySaveCheck = 1142,
    IntervalSaveCheck = 1143,
    ModificationSaveCheck = 1144,
    AutosaveLabel = 1145,
    ChangeTimeLabel = 1146,
};
} // namespace text::olt_config

std::span<const UiTextRow> oltConfigTextRows();

} // namespace tervix::core
