#include "core/ui_texts_olt_view.h"

namespace tervix::core {

std::span<const UiTextRow> oltViewTextRows()
{
    using namespace text::olt_view;
    static constexpr UiTextRow kRows[] = {
        {PictureTitle, u"OLT"},
        {DrawSplitterAction, u"draw rysuj spliter"},
        {AllOntsAction, u"all ont wszystkie"},
        {PortOntCaption, u"Ont:"},
        {PortErrCaption, u"Err:"},
        {PortCriticalTip, u"Critical"},
        {PictureWindowTitle, u"OLT"},
        {AllOntTitle, u"All ONT"},
        {OltBoxHint, u"OLT"},
        {SlotBoxHint, u"Slot"},
        {WholeSlotBox, u"Caly Slot / This Slot"},
        {CriticalBox, u"Critical"},
        {BadBox, u"Bad"},
        {OfflineBox, u"Offline"},
        {OnlineBox, u"Online"},
        {SummaryAll, u"All:"},
        {SummaryCritical, u"Critical:"},
        {SummaryBad, u"Bad:"},
        {SummaryOnline, u"Online:"},
        {SummaryOffline, u"Offline:"},
        {DiagnoseAction, u"Diagnozuj / Info / reboot"},
        {OntGoneTitle, u"Blad!"},
        {OntGoneText, u"Tego ONT nie ma juz na liscie / This ONT is no longer in the list."},
    };
    return kRows;
}

} // namespace tervix::core
