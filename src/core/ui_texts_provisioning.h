#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the add/edit form, the profile picker and the unauthorised tab; keys 200 and up.
namespace tervix::core {

namespace text::provisioning {
enum Key : int {
    // The add/edit form.
    DetectPonType = 200,
    EPonType = 201,
    GPonType = 202,
    SerialOrMacLabel = 203,
    LineProfileLabel = 204,
    SrvProfileLabel = 205,
    ActiveOnt = 206,
    DisabledOnt = 207,
    CatvBox = 208,
    SubscriberIdHint = 209,
    ServicePortLabel = 210,
    VlanLabel = 211,
    GemPortLabel = 212,
    UserVlanLabel = 213,
    ServicePortEnabled = 214,
    EvenNumbersTip = 215,
    OddNumbersTip = 216,
    NativeVlanBox = 217,
    IgmpBox = 218,
    NoServiceTemplate = 219,
    ProposeIdQuickButton = 220,
    ServicePortGapsOption = 221,
    // The unauthorised tab and its list.
    UnauthorisedCount = 222,
    PonTypeColumn = 223,
    PortColumn = 224,
    SerialOrMacColumn = 225,
    ModelColumn = 226,
    // The profile picker.
    ProfileNameColumn = 227,
    BindingsColumn = 228,
    AddNewProfileButton = 229,
};
} // namespace text::provisioning

std::span<const UiTextRow> provisioningTextRows();

} // namespace tervix::core
