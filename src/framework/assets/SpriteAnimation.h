#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Action;
class Animation;
class Sprite;
class SpriteFrame;
}  // namespace engine

class FileReader;

// How a sprite animation plays.
class SpriteAnimationTypes {
public:
    enum SpriteAnimationType { Invalid = -1, Single, Loop, NumberOfSpriteAnimationTypes };

    static const char* const spriteAnimationTypeNames[NumberOfSpriteAnimationTypes];
    static constexpr SpriteAnimationType defaultSpriteAnimationType = Single;

    static bool isValid(int type);
    static const char* toString(int type);
    // Trimmed, ignoring case; -1 when unknown.
    static int parseFrom(const char* text);
    static int parseFrom(const std::string& text);
};

// A named flip-book: frames shown one after another on a sprite of its own, once ("Single") or
// for ever ("Loop"), over a total duration. The collection keeps prototypes; users play copies.
// With automatic visibility (the default) the sprite is visible exactly while playing.
//
// The sprite is the caller's to place in the scene; the animation keeps a reference to it.
class SpriteAnimation {
public:
    // 1/30 s: the shortest total duration accepted.
    static const float minimumDuration;

    SpriteAnimation(const char* name, const char* spriteFileName, float duration, int type);
    SpriteAnimation(const std::string& name, const std::string& spriteFileName, float duration,
                    int type);
    SpriteAnimation(const char* name, const char* spriteFileName, float duration, int type,
                    const std::vector<engine::SpriteFrame*>& frames);
    SpriteAnimation(const std::string& name, const std::string& spriteFileName, float duration,
                    int type, const std::vector<engine::SpriteFrame*>& frames);
    // A copy shares the frames, gets its own sprite and is not playing.
    SpriteAnimation(const SpriteAnimation& other);
    SpriteAnimation& operator=(const SpriteAnimation& other);
    virtual ~SpriteAnimation();

    std::unique_ptr<SpriteAnimation> clone() const;

    const std::string& getName() const { return name_; }
    const std::string& getSpriteFileName() const { return spriteFileName_; }
    int getType() const { return type_; }
    const char* getTypeName() const { return SpriteAnimationTypes::toString(type_); }
    // Seconds for one pass through all frames.
    float getDuration() const { return duration_; }
    // Built at the first play; null before.
    engine::Animation* getAnimation() const { return animation_; }
    engine::Sprite* getSprite() const { return sprite_; }
    bool isAutomaticVisibilityEnabled() const { return automaticVisibility_; }

    void setName(const char* name);
    void setName(const std::string& name);
    void setSpriteFileName(const char* fileName);
    void setSpriteFileName(const std::string& fileName);
    bool setType(int type);
    bool setType(const char* typeName);
    bool setType(const std::string& typeName);
    // Refused below minimumDuration and when not finite.
    bool setDuration(float duration);
    void setAutomaticVisibilityEnabled(bool enabled);

    int numberOfSpriteFrames() const { return static_cast<int>(frames_.size()); }
    engine::SpriteFrame* getSpriteFrame(int index) const;
    bool hasSpriteFrame(const engine::SpriteFrame* frame) const {
        return indexOfSpriteFrame(frame) >= 0;
    }
    int indexOfSpriteFrame(const engine::SpriteFrame* frame) const;
    // False for null. The first frame also makes the sprite.
    bool addSpriteFrame(engine::SpriteFrame* frame);
    // True when at least one was added.
    bool addSpriteFrames(const std::vector<engine::SpriteFrame*>& frames);

    virtual bool play();
    virtual bool isPlaying() const { return playing_; }
    virtual bool isFinished() const;
    virtual void stop();
    // Retires a finished "Single" animation (dt is not used).
    virtual void update(float dt);
    virtual bool isPaused() const { return paused_; }
    virtual void setPaused(bool paused);
    virtual void pause() { setPaused(true); }
    virtual void unpause() { setPaused(false); }
    virtual void resume() { setPaused(false); }
    virtual bool togglePaused();
    void animationFinished();

    // Reads one animation; null at the end of the file or for a malformed definition.
    static std::unique_ptr<SpriteAnimation> readFrom(FileReader& reader);

    // Names equal ignoring case.
    bool operator==(const SpriteAnimation& other) const;
    bool operator!=(const SpriteAnimation& other) const { return !(*this == other); }

private:
    void setPlaying(bool playing);
    void applyVisibility();
    void makeSprite();
    void releaseEngineObjects();
    void copyFrom(const SpriteAnimation& other);

    std::string name_;
    std::string spriteFileName_;
    std::vector<engine::SpriteFrame*> frames_;  // each retained
    int type_ = SpriteAnimationTypes::defaultSpriteAnimationType;
    float duration_ = 0.0f;
    engine::Animation* animation_ = nullptr;  // retained
    engine::Sprite* sprite_ = nullptr;        // retained
    engine::Action* action_ = nullptr;        // retained
    bool playing_ = false;
    bool paused_ = false;
    bool automaticVisibility_ = true;
};
