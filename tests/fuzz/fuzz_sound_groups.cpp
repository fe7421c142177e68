// The sound definition loader over any bytes, streamed or from memory: whatever it keeps must
// respect the groups' rules (named groups, unique files, positive durations).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "framework/assets/AudioManager.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    morvek_fuzz::writeDefinitionFile("Sounds.cfg", data, size);
    {
        AudioManager manager;
        manager.readSoundGroupsFrom("Sounds.cfg", true);
        for (int g = 0; g < manager.numberOfSoundGroups(); ++g) {
            const SoundGroup* group = manager.getSoundGroup(g);
            if (group->getName().empty() || manager.getSoundGroup(group->getName()) != group) {
                std::abort();
            }
            for (int s = 0; s < group->numberOfSounds(); ++s) {
                if (!(group->getSoundDuration(s) > 0.0f) ||
                    group->indexOfSoundWithFileName(group->getSoundFileName(s)) != s) {
                    std::abort();
                }
            }
        }
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
