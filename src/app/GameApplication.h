#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Application.h"

class AudioManager;
class SpriteAnimationCollection;
class SpriteSheetCollection;

namespace engine {
class View;
}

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
    // The shapes (width / height) of screen the game is laid out for: a landscape game from 4:3
    // to the widest 21:9 panels (3840 x 1600). A narrower screen, portrait included, shows the
    // game in its largest 4:3 area, a wider one in its largest 12:5 area, with a plain border.
    static constexpr float MIN_ASPECT_RATIO = 4.0f / 3.0f;
    static constexpr float MAX_ASPECT_RATIO = 12.0f / 5.0f;
    // The smallest window on the desktop: its 4:3 game area is as high as the smallest text (the
    // weapon cards of the information popup) needs to be drawn at a 12 px font, the smallest
    // that reads. Text scales with the area's height; a larger window has larger text.
    static constexpr int MIN_WINDOW_WIDTH = 832;
    static constexpr int MIN_WINDOW_HEIGHT = 624;
    // Applies those limits to a view (before its resource size is chosen).
    static void limitScreenShape(engine::View* view);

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
