#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the scanning window, its list, the chart and the critical lists; keys 800 and up.
namespace tervix::core {

namespace text::signal {
enum Key : int {
    // 800-899
    ScanWindowTitle = 800,
    ScanFromAction = 801,
    NextScanTimeTip = 802,
    DebugButton = 803,
    OntRxThreshold = 804,
    OltRxThreshold = 805,
    FastStatusScan = 806,
    WholePortMode = 807,
    PerOntMode = 808,
    LoginRefusedStatus = 809,
    LoginErrorTitle = 810,
    PassFigures = 811,
    // The scan list's and the pass's critical list's column headers.
    StateColumn = 820,
    PonTypeColumn = 821,
    FrameColumn = 822,
    SlotColumn = 823,
    PortColumn = 824,
    OntIdColumn = 825,
    NameColumn = 826,
    LevelsColumn = 827,
    LastDayColumn = 828,
    OltColumn = 829,
    IndexColumn = 830,
    PlaceColumn = 831,
    NoteColumn = 832,
    ChartWindowTitle = 840,
    ChartOntCaption = 841,
    ChartOltCaption = 842,
    ChartLoidCaption = 843,
    // Followed by " N!" in the critical lists' caption and title.
    PortCriticalCaption = 850,
    AllCriticalCaption = 851,
};
} // namespace text::signal

std::span<const UiTextRow> signalTextRows();

} // namespace tervix::core
