#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the main window: connection bar, log, its buttons and boxes; keys 100 and up.
namespace tervix::core {

namespace text::main_window {
enum Key : int {
    CaptionPrefix = 100,
    ReadyLine = 101,
    SafeModeBox = 102,
    SiblingButton = 103,
    NextPageButton = 104,
    OltConfigButton = 105,
    QuickLogTab = 106,
    ExtraOptionsTab = 107,
    UnauthorisedTab = 108,
    EmptyListLine = 109,
    SlotReportItem = 110,
    ReportBoxTitle = 111,
    ReportNotWritten = 112,
    ReportNotOpened = 113,
    ErrorBoxTitle = 114,
    ConnectFirst = 115,
    OntInfoWindowTitle = 116,
    RebootRunning = 117,
    RebootAgain = 118,
};
} // namespace text::main_window

std::span<const UiTextRow> mainWindowTextRows();

} // namespace tervix::core
