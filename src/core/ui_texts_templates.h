#pragma once

#include "core/ui_texts.h"

#include <span>

// Texts of the service-profile templates window; keys 600 and up.
namespace tervix::core {

namespace text::templates {
enum Key : int {
    ProfilesTab = 600,
    LineProfileLabel = 601,
    ServiceProfileLabel = 602,
    VlanLabel = 603,
    GemPortLabel = 604,
    UserVlanLabel = 605,
    NativeBox = 606,
    IgmpBox = 607,
    NameColumn = 608,
    SettingsColumn = 609,
    LineProfileColumn = 610,
    ServiceProfileColumn = 611,
};
} // namespace text::templates

std::span<const UiTextRow> templatesTextRows();

} // namespace tervix::core
