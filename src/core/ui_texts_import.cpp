#include "core/ui_texts_import.h"

namespace tervix::core {

std::span<const UiTextRow> importWindowTextRows()
{
    static constexpr UiTextRow kRows[] = {
        {text::import::WindowTitle, u"[Import danych z OLT] Pobierz wszystkie informacje o koncowkach na OLT"},
        {text::import::SynchroniseButton, u"Synchronize / Synchronizuj z OLT!"},
        {text::import::FoundPrefix, u"Znaleziono:"},
        {text::import::PonTypeColumn, u"E/Gpon"},
        {text::import::FrameColumn, u"buda"},
        {text::import::SlotColumn, u"karta"},
        {text::import::PortColumn, u"port"},
        {text::import::OntIdColumn, u"IDont"},
        {text::import::NameColumn, u"Nazwa"},
        {text::import::SerialOrMacColumn, u"MAC S/N"},
        {text::import::ServicePortsColumn, u"SrvisPort/vlan/u-tag/igmp/Gemport"},
        {text::import::ActiveColumn, u"Active?"},
        {text::import::OnlineColumn, u"Online?"},
        {text::import::YourListCaption, u"Your List / Twoja Lista:"},
        {text::import::OltCountCaption, u"OLT Real ONT / Realna na OLT:"},
        {text::import::MismatchEnglish, u"Count of ont in OLT and your List not match! Must synhronize with OLT."},
        {text::import::MismatchPolish,
         u"Ilosc ONT na twojej liscie jest rozna od ilosci realnej na OLT! Zalecana synchronizacja"},
        {text::import::DontShowAgain, u"Dont show egain / Nie pokazuj wiecej!"},
    };
    return kRows;
}

} // namespace tervix::core
