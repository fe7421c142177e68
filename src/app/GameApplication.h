#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Application.h"

class AudioManager;
class SpriteAnimationCollection;
class SpriteSheetCollection;

namespace Morvek {

class ItemManager;
class SettingsManager;

// The game's application object. Constructing it makes the settings, audio and item managers
// (in that order, so they are the instances everything else reaches); launching loads the
// settings, applies the sound switches, sets the asset search paths for the screen's size, reads
// the three definition files and runs the one scene.
class GameApplication : public engine::Application {
public:
    static const char* const DISPLAY_TITLE;
    static const char* const SPRITE_SHEETS_FILE_NAME;  // "SpriteSheets.cfg"
    static const char* const ANIMATIONS_FILE_NAME;     // "Animations.cfg"
    static const char* const SOUNDS_FILE_NAME;         // "Sounds.cfg"

    GameApplication();
    ~GameApplication() override;

    // 8 bits per colour channel and alpha, 24 of depth, 8 of stencil.
    void initContextAttributes() override;
    // False, with nothing shown, when the item manager could not be made.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and every sound; the game's own paused state is left alone. The
    // settings file is written when anything in it changed since it was last read or written:
    // a phone may end a backgrounded app without another word.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Writes the settings file.
    void applicationWillTerminate() override;
    // Drops the cached textures nothing shows and the sound data of effects not playing; both
    // load again when asked for.
    void applicationDidReceiveMemoryWarning() override;

    SettingsManager* getSettingsManager() const { return settingsManager_; }
    AudioManager* getAudioManager() const { return audioManager_; }
    ItemManager* getItemManager() const { return itemManager_; }
    // Null before launch or when the file could not be read.
    SpriteSheetCollection* getSpriteSheets() const { return spriteSheets_.get(); }
    SpriteAnimationCollection* getAnimations() const { return animations_.get(); }

    // The search paths launch sets, in order, for a resource folder (null: none for the size).
    static std::vector<std::string> searchPathsFor(const char* resourceFolder);

private:
    SettingsManager* settingsManager_ = nullptr;  // one reference
    std::unique_ptr<SpriteSheetCollection> spriteSheets_;
    std::unique_ptr<SpriteAnimationCollection> animations_;
    AudioManager* audioManager_ = nullptr;  // one reference
    ItemManager* itemManager_ = nullptr;    // one reference; null when its creation failed
};

}  // namespace Morvek
