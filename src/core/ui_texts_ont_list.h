#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the ONT list panel, its menus and the list's column headers; keys 300 and up.
namespace tervix::core {

namespace text::ont_list {
enum Key : int {
    // The panel: its pages and the counters strip (each counter is "<name>: n").
    AdvancedTab = 300,
    BasicTab = 301,
    AllCounter = 302,
    DisabledCounter = 303,
    CriticalCounter = 304,
    BadCounter = 305,
    OnlineCounter = 306,
    OfflineCounter = 307,
    // Column headers; "Nazwa" is core::text::NameColumn.
    StateColumn = 308,
    PonTypeColumn = 309,
    FrameColumn = 310,
    SlotColumn = 311,
    PortColumn = 312,
    OntIdColumn = 313,
    SerialOrMacColumn = 314,
    LineProfileColumn = 315,
    SrvProfileColumn = 316,
    ServicePortsColumn = 317,
    SignalColumn = 318,
    AttributesColumn = 319,
    ClientDeviceColumn = 320,
    ActiveColumn = 321,
    IconColumn = 322,
    GeponColumn = 323,
    VlanColumn = 324,
    InfoColumn = 325,
    // An incomplete row's mark.
    IncompleteLine = 326,
};
} // namespace text::ont_list

std::span<const UiTextRow> ontListTextRows();

} // namespace tervix::core
