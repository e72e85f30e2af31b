#include "core/ui_texts_main_window.h"

namespace tervix::core {

std::span<const UiTextRow> mainWindowTextRows()
{
    using namespace text::main_window;
    static constexpr UiTextRow kRows[] = {
        {CaptionPrefix, u"Tervix v"},
        // %1: the program's version.
        {ReadyLine, u"Tervix %1 - gotowy / ready."},
        {SafeModeBox, u"Safe Mode"},
        {SiblingButton, u"kvx"},
        {NextPageButton, u"Przesun liste"},
        {OltConfigButton, u">> OLT conf!"},
        {QuickLogTab, u"Szybki log"},
        {ExtraOptionsTab, u"Dodatkowe Opcje"},
        {UnauthorisedTab, u"Nieautoryzowane"},
        {EmptyListLine, u"Lista ONT tego OLT jest pusta - zaimportuj ja z OLT. / "
                        u"This OLT's ONT list is empty: import it from the OLT."},
        {SlotReportItem, u"Generate Raport int in OLT"},
        {ReportBoxTitle, u"Raport"},
        // The file's path follows on the next line.
        {ReportNotWritten, u"Nie moge zapisac raportu / The report could not be written:"},
        {ReportNotOpened, u"Nie moge otworzyc raportu / The report could not be opened:"},
        {ErrorBoxTitle, u"Blad!"},
        {ConnectFirst, u"Najpierw polacz sie z oltem"},
        {OntInfoWindowTitle, u"Diagnoza koncowki"},
        {RebootRunning, u"Wykonuje..."},
        {RebootAgain, u"[OK] Ponowic Reboot?"},
    };
    return kRows;
}

} // namespace tervix::core
