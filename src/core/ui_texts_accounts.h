#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the OLT user accounts window; keys 700 and up.
namespace tervix::core {

namespace text::accounts {
enum Key : int {
    WindowTitle = 700,
};
} // namespace text::accounts

std::span<const UiTextRow> accountsTextRows();

} // namespace tervix::core
