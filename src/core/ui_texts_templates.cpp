#include "core/ui_texts_templates.h"

namespace tervix::core {

std::span<const UiTextRow> templatesTextRows()
{
    static constexpr UiTextRow kRows[] = {
        {text::templates::ProfilesTab, u"Profile"},
        {text::templates::LineProfileLabel, u"LineProfile"},
        {text::templates::ServiceProfileLabel, u"SrvProfile"},
        {text::templates::VlanLabel, u"VLAN"},
        {text::templates::GemPortLabel, u"GEM port"},
        {text::templates::UserVlanLabel, u"User VLAN"},
        {text::templates::NativeBox, u"Native"},
        {text::templates::IgmpBox, u"IGMP?"},
        {text::templates::NameColumn, u"Nazwa Profilu"},
        {text::templates::SettingsColumn, u"ustawienia"},
        {text::templates::LineProfileColumn, u"LineP"},
        {text::templates::ServiceProfileColumn, u"SrvP"},
    };
    return kRows;
}

} // namespace tervix::core
