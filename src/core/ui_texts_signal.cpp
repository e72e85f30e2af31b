#include "core/ui_texts_signal.h"

namespace tervix::core {

std::span<const UiTextRow> signalTextRows()
{
    using namespace text::signal;
    static constexpr UiTextRow kRows[] = {
        {ScanWindowTitle, u"Diagnoza ONT / Diagnose ONT"},
        {ScanFromAction, u"Scan from / Skanuj od"},
        {NextScanTimeTip, u"Godzina nastepnego skanowania / time of next scan"},
        {DebugButton, u"debug"},
        {OntRxThreshold, u"ONT RX"},
        {OltRxThreshold, u"OLT RX"},
        {FastStatusScan, u"(Beta) Status Fast Scan"},
        {WholePortMode, u"Caly port / Whole port"},
        {PerOntMode, u"Po jednym ONT / One ONT at a time"},
        {LoginRefusedStatus,
         u"Skanowanie zatrzymane: OLT odrzucil logowanie / Scanning stopped: the OLT refused the login."},
        {LoginErrorTitle, u"Blad logowania!"},
        {PassFigures, u"running=%1 position=%2/%3 | last pass: %4 ms, readings %5, no reading %6, port tables %7, "
                      u"single reads %8"},
        {StateColumn, u"st"},
        {PonTypeColumn, u"typ"},
        {FrameColumn, u"b"},
        {SlotColumn, u"k"},
        {PortColumn, u"p"},
        {OntIdColumn, u"id"},
        {NameColumn, u"Nazwa/Name"},
        {LevelsColumn, u"rx ont/olt"},
        {LastDayColumn, u"Data/Day"},
        {OltColumn, u"OLT"},
        {IndexColumn, u"Index"},
        {PlaceColumn, u"F/S/P/ID"},
        {NoteColumn, u"D."},
        {ChartWindowTitle, u"Wykres / Chart (rx ont/olt)"},
        {ChartOntCaption, u"ONT:"},
        {ChartOltCaption, u"OLT:"},
        {ChartLoidCaption, u"Loid:"},
        {PortCriticalCaption, u"Critical:"},
        {AllCriticalCaption, u"Critical Signal:"},
    };
    return kRows;
}

} // namespace tervix::core
