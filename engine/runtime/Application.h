#pragma once

namespace engine {

// The game's application object. The host constructs one, calls initContextAttributes() before
// it makes the view, then applicationDidFinishLaunching() once, and the background/foreground
// calls as the platform reports them. The first application constructed is the instance.
class Application {
public:
    static Application* getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Gives View::setContextAttributes the surface bits the game wants. Default: nothing.
    virtual void initContextAttributes() {}
    // Builds the first scene. false: the launch failed and the host shows nothing.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The platform is about to end the process (a phone may give no other word): whatever must
    // outlive it is written now. Default: nothing.
    virtual void applicationWillTerminate() {}
    // The platform is short of memory: drop what can be made again. Default: nothing.
    virtual void applicationDidReceiveMemoryWarning() {}

    // Seconds between frames the host aims for.
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }

protected:
    Application();

private:
    float animationInterval_ = 1.0f / 60.0f;
};

}  // namespace engine
