#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the search box, the trace log and the typed-commands window; keys 1300 and up.
namespace tervix::core {

namespace text::tools {
enum Key : int {
    // The search box (its other texts are core::text::SearchText to SearchHint).
    FoundCaption = 1300,
    SearchByPlaceShort = 1301,
    WholeTextBox = 1302,
    WholeTextTip = 1303,
    FrameColumn = 1304,
    NameColumn = 1305,
    SerialOrMacColumn = 1306,
    // The trace log.
    DebugWindowTitle = 1307,
    KeepAllBox = 1308,
    MirrorBox = 1309,
    ShowNewestButton = 1310,
    // The typed-commands window.
    TypedCommandsTitle = 1311,
    ClearLogsButton = 1312,
};
} // namespace text::tools

std::span<const UiTextRow> toolsTextRows();

} // namespace tervix::core
