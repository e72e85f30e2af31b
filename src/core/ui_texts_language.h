#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the language chooser; keys 1400 and up.
namespace tervix::core {

namespace text::language {
enum Key : int {
    // The chooser's caption and the main window's button that opens it.
    ChangeLanguage = 1400,
};
} // namespace text::language

std::span<const UiTextRow> languageTextRows();

} // namespace tervix::core
