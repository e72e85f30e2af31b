#include "core/ui_texts_accounts.h"

namespace tervix::core {

std::span<const UiTextRow> accountsTextRows()
{
    static constexpr UiTextRow kRows[] = {
        {text::accounts::WindowTitle, u"Edycja Uzytkownikow "},
    };
    return kRows;
}

} // namespace tervix::core
