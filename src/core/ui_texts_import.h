#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the import and synchronisation window; keys 500 and up.
namespace tervix::core {

namespace text::import {
enum Key : int {
    WindowTitle = 500,
    SynchroniseButton = 501,
    FoundPrefix = 502, // before the count of rows read: "Znaleziono: 12"
    PonTypeColumn = 503,
    FrameColumn = 504,
    SlotColumn = 505,
    PortColumn = 506,
    OntIdColumn = 507,
    NameColumn = 508,
    SerialOrMacColumn = 509,
    ServicePortsColumn = 510,
    ActiveColumn = 511,
    OnlineColumn = 512,
    YourListCaption = 513,
    OltCountCaption = 514,
    MismatchEnglish = 515,
    MismatchPolish = 516,
    DontShowAgain = 517,
};
} // namespace text::import

std::span<const UiTextRow> importWindowTextRows();

} // namespace tervix::core
