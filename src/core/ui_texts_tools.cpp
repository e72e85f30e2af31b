#include "core/ui_texts_tools.h"

namespace tervix::core {

std::span<const UiTextRow> toolsTextRows()
{
    using namespace text::tools;
    static constexpr UiTextRow kRows[] = {
        // Followed by " n ", the number of ONTs found.
        {FoundCaption, u"Znaleziono:"},
        {SearchByPlaceShort, u"000 (buda slot port)"},
        {WholeTextBox, u"char = char"},
        {WholeTextTip, u"Find only words = words | Szukaj slowo = slowo"},
        {FrameColumn, u"buda"},
        {NameColumn, u"Nazwa"},
        {SerialOrMacColumn, u"MAC-SN"},
        {DebugWindowTitle, u"Tervix debug"},
        {KeepAllBox, u"LOG TSL - ALL"},
        {MirrorBox, u"LOGI?"},
        {ShowNewestButton, u"pokaz ostatnie"},
        {TypedCommandsTitle, u"Lumora - Wpisywane komendy!"},
        {ClearLogsButton, u"czysc logi"},
    };
    return kRows;
}

} // namespace tervix::core
