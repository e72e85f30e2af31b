#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the OLT picture, its undocked window and the all-ONT window; keys 900 and up.
namespace tervix::core {

namespace text::olt_view {
enum Key : int {
    // 900-999
    PictureTitle = 900,
    DrawSplitterAction = 901,
    AllOntsAction = 902,
    PortOntCaption = 903,
    PortErrCaption = 904,
    PortCriticalTip = 905,
    PictureWindowTitle = 910,
    AllOntTitle = 920,
    OltBoxHint = 921,
    SlotBoxHint = 922,
    WholeSlotBox = 923,
    CriticalBox = 924,
    BadBox = 925,
    OfflineBox = 926,
    OnlineBox = 927,
    // The summary captions, each followed by its count.
    SummaryAll = 928,
    SummaryCritical = 929,
    SummaryBad = 930,
    SummaryOnline = 931,
    SummaryOffline = 932,
    DiagnoseAction = 933,
    OntGoneTitle = 934,
    OntGoneText = 935,
};
} // namespace text::olt_view

std::span<const UiTextRow> oltViewTextRows();

} // namespace tervix::core
