#include "core/ui_texts_language.h"

namespace tervix::core {

std::span<const UiTextRow> languageTextRows()
{
    using namespace text::language;
    static constexpr UiTextRow kRows[] = {
        // Shown as built in whatever language file is in use (see LanguageWindow).
        {ChangeLanguage, u"Change Lang"},
    };
    return kRows;
}

} // namespace tervix::core
