#pragma once

#include "core/olt_config_batches.h"

#include <QStringList>

namespace tervix::core {

// The ready-made profile pairs of the configuration window's preset chooser.
// Position 0 is the chooser's prompt and position 1 a load-from-file entry:
// neither is a preset, both only reset the form.

// How many entries the chooser has: the prompt, the load-from-file entry and
// the six presets. Their captions are the window's texts.
inline constexpr int kProfilePresetChoices = 8;

// The form reset: nothing ticked, every VLAN choice at "VLAN?", both names
// "Profil_" + serviceRows + "x" + number (the number 1..88 keeps two pairs
// made one after another apart).
ProfilePair clearedProfilePair(int serviceRows, int number);

// The preset at chooser position `position` (2..7) over a reset form, its
// names being its prefix + serviceRows + "x" + number; a position without a
// preset gives the reset form. serviceVlansDisabled tells whether the preset
// leaves the service VLAN choices switched off (the FX 660 has none).
struct ProfilePreset
{
    ProfilePair pair;
    bool serviceVlansDisabled = false;
};
ProfilePreset profilePreset(int position, int serviceRows, int number);

} // namespace tervix::core
