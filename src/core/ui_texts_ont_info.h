#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the ONT information and diagnosis panel; keys 400 and up.
namespace tervix::core {

namespace text::ont_info {
enum Key : int {
    PanelTitle = 400,
    UptimeCaption = 401,
    LastUpCaption = 402,
    LastDownCaption = 403,
    DownCauseCaption = 404,
    DistanceCaption = 405,
    OntRxCaption = 406,
    OntTxCaption = 407,
    OltRxCaption = 408,
    BiasCaption = 409,
    TemperatureCaption = 410,
    StateColumn = 411,
    ServicePortColumn = 412,
    VlanColumn = 413,
    MacVlanColumn = 414,
    MacColumn = 415,
    DistanceUnit = 416, // after the distance read: "1234 metr(ow)"
    Online = 417,
    Offline = 418,
};
} // namespace text::ont_info

std::span<const UiTextRow> ontInfoTextRows();

} // namespace tervix::core
