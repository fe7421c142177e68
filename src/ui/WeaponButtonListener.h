#pragma once

namespace Morvek {

// Told when a weapon button of the rack is tapped.
class WeaponButtonListener {
public:
    virtual ~WeaponButtonListener() = default;
    virtual bool weaponSelected(int type) = 0;
};

}  // namespace Morvek
