/*
 * Tests how a text definition file becomes a collection of sprite animations and how those
 * animations play on sprites in a scene. The fixture first puts a sheet of named frames into the
 * shared engine::SpriteFrameCache, since definitions refer to frames by name. Most tests then
 * build a definition from the small text helpers, read it into a SpriteAnimationCollection and
 * check what was kept. The playback tests ask the collection for an instance, add its sprite to
 * the scene, play it, step the engine with runFrames and then look at the sprite. The last test
 * does its reading in a child process with limited memory.
 */
#include "framework/assets/SpriteAnimation.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "support/SheetFixture.h"

namespace {

// The match is exact, including case and number: the header test expects no collection for a
// lower-case variant or for a 1 in place of the 2.
const std::string kHeader = "Animation Collection Definition File 2\n";

// Builds a definition whose frame names are derived from one sprite name and a count. The type and
// duration are passed as text, so that cases can put in values that do not parse, such as "Twice"
// or "1s".
std::string generated(const std::string& name, const std::string& sprite, int count,
                      const char* type = "Single", const char* duration = "0.5") {
    return "Animation Name: " + name + "\nAnimation Type: " + type +
           "\nAnimation Duration: " + duration + "\nSprite Name: " + sprite +
           "\nSprite Sheet Name: Effects\nNumber of Frames: " + std::to_string(count) + "\n";
}

// Builds the start of a definition that lists its frames one by one. It has no Sprite Name before
// the count, which is what sets it apart from the text of generated(); entry() blocks are appended
// to it.
std::string listHead(const std::string& name, int count) {
    return "Animation Name: " + name +
           "\nAnimation Type: Loop\nAnimation Duration: 1\nNumber of Frames: " +
           std::to_string(count) + "\n";
}

// One block of a frame list. Positions count from 1, so a list of 2 needs k = 1 and k = 2, in
// either order.
std::string entry(int k, const std::string& sprite) {
    return "Frame: " + std::to_string(k) + "\nSprite Name: " + sprite +
           "\nSprite Sheet Name: Effects\n";
}

// Shared set-up and helpers for the tests below. Sheet and definition are real files, so the
// reading runs through the same file access and frame cache as it would outside a test.
class SpriteAnimationTest : public morvek_test::SheetFixture {
protected:
    void SetUp() override {
        // The override replaces the base version, so it has to be called by hand, and before the
        // sheet is written with the base fixture's helpers.
        SheetFixture::SetUp();
        // The gap between boom2.png and boom7.png is deliberate input: "boom" with 3 frames
        // resolves, while a count of 4 asks for boom3.png, which does not exist.
        writeSheet("effects", {"boom0.png", "boom1.png", "boom2.png", "boom7.png", "boom8.png",
                               "boom9.png", "a.png", "b.png", "c.png"});
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // cache without its frames.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "effects.json", "effects.png"));
    }

    // Puts the valid header before the body and reads the file back. Each call overwrites the same
    // file, so a test can read many bodies in turn. Tests of the header itself must write the file
    // directly.
    std::unique_ptr<SpriteAnimationCollection> read(const std::string& body) {
        dir_.writeFile("Animations.cfg", kHeader + body);
        return SpriteAnimationCollection::readFrom("Animations.cfg");
    }

    // Frame names of an animation, looked up back in the cache.
    std::vector<std::string> frameNames(const SpriteAnimation& animation) const {
        std::vector<std::string> names;
        for (int i = 0; i < animation.numberOfSpriteFrames(); ++i) {
            // Stays "?" when no candidate name leads to the same frame, so a failed comparison
            // shows the position of the unexpected frame instead of shortening the list.
            std::string found = "?";
            for (const char* name :
                 {"boom0.png", "boom1.png", "boom2.png", "boom7.png", "boom8.png", "boom9.png",
                  "a.png", "b.png", "c.png", "11.png", "12.png"}) {
                // Compares frame pointers, not names: the animation has to hold the very frame
                // object that the cache returns for that name.
                if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) ==
                    animation.getSpriteFrame(i)) {
                    found = name;
                }
            }
            names.push_back(found);
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(SpriteAnimationTest, GeneratedFrameNamesCountOnFromTheTrailingNumber) {
    // These two are not in the sheet, so they can only be found as image files. Width and height
    // differ so that swapping them would show.
    writeImage("11.png", 6, 3);
    writeImage("12.png", 6, 3);
    // Covers three forms of sprite name. "boom" has no number and starts at 0; "boom07" starts at
    // 7 and drops the leading zero, giving boom7 to boom9; "1" gives 11 and 12. The blank line
    // after the first definition must not end the reading.
    auto collection = read(generated("Plain", "boom", 3) + "\n" + generated("Zeros", "boom07", 3) +
                           generated("Digits", "1", 2));
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->numberOfAnimations(), 3);
    // Looked up as "plain" though defined as "Plain": names match regardless of case.
    const SpriteAnimation* plain = collection->getAnimation("plain");
    EXPECT_EQ(frameNames(*plain), (Names{"boom0.png", "boom1.png", "boom2.png"}));
    EXPECT_EQ(plain->getSpriteFileName(), "boom0.png");
    EXPECT_EQ(frameNames(*collection->getAnimation("Zeros")),
              (Names{"boom7.png", "boom8.png", "boom9.png"}));

    // A name of digits only is all prefix, counting from 1; frames that no sheet holds come from
    // image files covering the whole picture.
    const SpriteAnimation* digits = collection->getAnimation("Digits");
    EXPECT_EQ(frameNames(*digits), (Names{"11.png", "12.png"}));
    const engine::Rect rect = digits->getSpriteFrame(0)->getRect();
    EXPECT_FLOAT_EQ(rect.size.width, 6.0f);
    EXPECT_FLOAT_EQ(rect.size.height, 3.0f);
    EXPECT_FLOAT_EQ(plain->getDuration(), 0.5f);
    EXPECT_EQ(plain->getType(), SpriteAnimationTypes::Single);
}

struct AnimationCase {
    const char* name;
    // Text that follows the header; read() adds the header itself.
    std::string body;
    Names animations;  // names read, in order
};

TEST_F(SpriteAnimationTest, MalformedDefinitionsEndTheReadingButKeepWhatCameBefore) {
    // Many cases place this both before and after the bad definition. The expected result is a
    // single "Ok": the first is kept, and a second one would show that the reader had carried on
    // past the error.
    const std::string ok = generated("Ok", "boom", 1);
    // Some inputs rest on numbers. A duration of 0.02 is below 1/30, about 0.033. A 1 followed by
    // 40 zeros is 1e40, beyond the largest float of about 3.4e38. In the last case substr(22) cuts
    // off "Animation Name: Third" and its line break (16 + 5 + 1 characters), so the remaining
    // fields complete the definition named "Second".
    const AnimationCase cases[] = {
        {"frame list in any order", listHead("List", 2) + entry(2, "b") + entry(1, "a"), {"List"}},
        {"comments inside a frame list are skipped",
         listHead("List", 1) + "// note\n// note: with a colon\n" + entry(1, "a"),
         {"List"}},
        {"a frame list that repeats 2 and never gives 1",
         ok + listHead("List", 2) + entry(2, "b") + entry(2, "c") + ok,
         {"Ok"}},
        {"a frame position outside the count", ok + listHead("List", 2) + entry(3, "a"), {"Ok"}},
        {"a frame missing from the cache", ok + listHead("List", 1) + entry(1, "zzz"), {"Ok"}},
        {"the file ends inside a frame list", ok + listHead("List", 2) + entry(1, "a"), {"Ok"}},
        {"only a sprite name",
         ok +
             "Animation Name: X\nAnimation Type: Loop\nAnimation Duration: 1\n"
             "Sprite Name: boom\nNumber of Frames: 1\n" +
             ok,
         {"Ok"}},
        {"an unknown type", ok + generated("X", "boom", 1, "Twice") + ok, {"Ok"}},
        {"a duration below 1/30 s", ok + generated("X", "boom", 1, "Loop", "0.02") + ok, {"Ok"}},
        {"a duration that is no number", ok + generated("X", "boom", 1, "Loop", "1s") + ok, {"Ok"}},
        {"a duration past the float range (infinite, would never finish)",
         ok + generated("X", "boom", 1, "Single", ("1" + std::string(40, '0')).c_str()) + ok,
         {"Ok"}},
        {"no frames", ok + generated("X", "boom", 0) + ok, {"Ok"}},
        {"a generated frame with no sheet and no image",
         ok + generated("X", "boom", 4) + ok,
         {"Ok"}},
        {"an incomplete last animation",
         ok + "Animation Name: Late\nAnimation Type: Single\n",
         {"Ok"}},
        {"a later line overwrites an earlier one",
         "Animation Name: First\nAnimation Name: Second\n" +
             generated("Third", "boom", 1).substr(22),
         {"Second"}},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto collection = read(c.body);
        // A bad definition after a valid header still gives a collection, unlike a bad header,
        // which gives null.
        ASSERT_NE(collection, nullptr);
        Names names;
        for (int i = 0; i < collection->numberOfAnimations(); ++i) {
            names.push_back(collection->getAnimation(i)->getName());
        }
        EXPECT_EQ(names, c.animations);
    }
}

TEST_F(SpriteAnimationTest, WrongHeadersAndMissingFilesGiveNoCollection) {
    // Three ways to fail: wrong case, wrong number, and no header at all, where the first line is
    // already an animation name. The definition that follows is valid, so only the header can
    // cause the refusal.
    for (const char* header : {"animation collection definition file 2\n",
                               "Animation Collection Definition File 1\n", ""}) {
        dir_.writeFile("Animations.cfg", std::string(header) + generated("Ok", "boom", 1));
        EXPECT_EQ(SpriteAnimationCollection::readFrom("Animations.cfg"), nullptr) << header;
    }
    EXPECT_EQ(SpriteAnimationCollection::readFrom("Missing.cfg"), nullptr);
    EXPECT_EQ(SpriteAnimationCollection::readFrom(""), nullptr);
}

TEST_F(SpriteAnimationTest, DurationsBelowTheMinimumAreRaisedOrRefused) {
    // The constructor cannot report failure, so it corrects its input: 0.02 is raised to the
    // minimum of 1/30, and the unknown type 7 becomes Single.
    SpriteAnimation animation("A", "boom0.png", 0.02f, 7);
    EXPECT_FLOAT_EQ(animation.getDuration(), 0.0333333351f);
    EXPECT_EQ(animation.getType(), SpriteAnimationTypes::Single);
    EXPECT_TRUE(animation.setDuration(1.0f));
    // The setter refuses what the constructor would correct, and leaves the current value alone;
    // the check for 1.0 further down depends on that.
    EXPECT_FALSE(animation.setDuration(0.02f));
    // NaN compares false with everything, so a plain "less than the minimum" test would let it
    // through; infinity passes such a test as well. Both need handling of their own.
    for (float endless : {std::numeric_limits<float>::infinity(), std::nanf("")}) {
        EXPECT_FALSE(animation.setDuration(endless));
        EXPECT_FLOAT_EQ(SpriteAnimation("B", "boom0.png", endless, 0).getDuration(),
                        SpriteAnimation::minimumDuration);
    }
    EXPECT_FLOAT_EQ(animation.getDuration(), 1.0f);
    EXPECT_FALSE(animation.setType("sometimes"));
    // Surrounding spaces and case are ignored when a type is parsed, yet getTypeName gives back
    // the standard spelling.
    EXPECT_TRUE(animation.setType(" loop "));
    EXPECT_STREQ(animation.getTypeName(), "Loop");
    EXPECT_FALSE(animation.play());  // no frame, no sprite
    EXPECT_FALSE(animation.addSpriteFrame(nullptr));
}

TEST_F(SpriteAnimationTest, AnAnimationMadeInCodeWithAnUncachedSpriteNameStartsOnItsFirstFrame) {
    // The sprite normally comes from the cached frame of the sprite file name; a name that is not
    // cached still gives a playable animation, on its first frame, and its copies do the same.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    SpriteAnimation animation(
        "Hand", "not-cached.png", 0.2f, SpriteAnimationTypes::Loop,
        {cache->getSpriteFrameByName("b.png"), cache->getSpriteFrameByName("c.png")});
    ASSERT_NE(animation.getSprite(), nullptr);
    EXPECT_EQ(animation.getSprite()->getSpriteFrame(), cache->getSpriteFrameByName("b.png"));
    EXPECT_TRUE(animation.play());
    std::unique_ptr<SpriteAnimation> copy = animation.clone();
    ASSERT_NE(copy->getSprite(), nullptr);
    // A clone has a sprite of its own, so playing or hiding one does not touch the other.
    EXPECT_NE(copy->getSprite(), animation.getSprite());
    EXPECT_TRUE(copy->play());
}

TEST_F(SpriteAnimationTest, ASingleAnimationHidesItsSpriteOnceItHasRun) {
    auto collection = read(generated("Boom", "boom", 3, "Single", "0.3"));
    ASSERT_NE(collection, nullptr);
    auto copy = collection->getNewInstanceOfAnimation("boom");
    ASSERT_NE(copy, nullptr);
    engine::Sprite* sprite = copy->getSprite();
    ASSERT_NE(sprite, nullptr);
    scene()->addChild(sprite);
    // The sprite is hidden until play() is called, even though it is already in the scene.
    EXPECT_FALSE(sprite->isVisible());
    ASSERT_TRUE(copy->play());
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(copy->isFinished());

    // Three frames over 0.3 s give 0.1 s each. After these two steps the animation is still
    // running and shows the frame at index 1.
    runFrames(2, 0.1f);
    copy->update(0.1f);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getSpriteFrame(), copy->getSpriteFrame(1));
    // Brings the total to four steps of 0.1 s, past the 0.3 s length, so the run is over when
    // update() is called.
    runFrames(2, 0.1f);
    copy->update(0.1f);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_TRUE(copy->isFinished());
    EXPECT_FALSE(sprite->isVisible());

    // It can be played again; the prototype never played.
    EXPECT_TRUE(copy->play());
    EXPECT_FALSE(collection->getAnimation("Boom")->isPlaying());
    // Playing the copy must not create an engine animation in the collection's own entry, which
    // serves only as the source for copies.
    EXPECT_EQ(collection->getAnimation("Boom")->getAnimation(), nullptr);
}

TEST_F(SpriteAnimationTest, ALoopNeverFinishesAndPausingHaltsIt) {
    auto collection = read(generated("Spin", "boom", 3, "Loop", "0.3"));
    ASSERT_NE(collection, nullptr);
    auto first = collection->getNewInstanceOfAnimation(0);
    auto second = collection->getNewInstanceOfAnimation("Spin");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->getSprite(), second->getSprite());
    scene()->addChild(first->getSprite());
    scene()->addChild(second->getSprite());
    ASSERT_TRUE(first->play());
    // One second is more than three rounds of the 0.3 s loop, so a Single animation would have
    // finished long before.
    runFrames(10, 0.1f);
    first->update(0.1f);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(first->isFinished());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_FALSE(second->getSprite()->isVisible());

    first->pause();
    const engine::SpriteFrame* shown = first->getSprite()->getSpriteFrame();
    runFrames(5, 0.1f);
    EXPECT_EQ(first->getSprite()->getSpriteFrame(), shown);
    // The return value is the new paused state: false means it is running again.
    EXPECT_FALSE(first->togglePaused());
    // One step of 0.1 s is the time of one frame, enough for the sprite to move on from the frame
    // it was paused on.
    runFrames(1, 0.1f);
    EXPECT_NE(first->getSprite()->getSpriteFrame(), shown);

    first->stop();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(first->getSprite()->isVisible());
    // With automatic visibility off, play() and stop() leave the sprite's visibility to the
    // caller, so it stays visible after the stop.
    first->setAutomaticVisibilityEnabled(false);
    first->getSprite()->setVisible(true);
    first->play();
    first->stop();
    EXPECT_TRUE(first->getSprite()->isVisible());
}

TEST_F(SpriteAnimationTest, DestroyingAPlayingCopyLeavesItsSpriteSafeInTheScene) {
    auto collection = read(generated("Boom", "boom", 3, "Single", "0.3"));
    ASSERT_NE(collection, nullptr);
    auto copy = collection->getNewInstanceOfAnimation("Boom");
    // Fetched before the copy is destroyed. The scene then keeps the sprite alive, which is why it
    // can still be examined after the reset.
    engine::Sprite* sprite = copy->getSprite();
    scene()->addChild(sprite);
    ASSERT_TRUE(copy->play());
    runFrames(1, 0.1f);
    copy.reset();
    // Destroying the animation has to stop the action it started on the sprite, because that
    // action would otherwise outlive it.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    runFrames(5, 0.1f);  // the finishing call-back must not reach the destroyed animation
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(SpriteAnimationTest, LookUpsFindTheFirstOfEqualNames) {
    // "Twin" and "twin" count as the same name, and both are kept. Their frame counts, 1 and 2,
    // tell them apart in the checks below.
    auto collection = read(generated("Twin", "boom", 1) + generated("twin", "boom", 2));
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->numberOfAnimations(), 2);
    auto copy = collection->getNewInstanceOfAnimation(" TWIN ");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->numberOfSpriteFrames(), 1);
    EXPECT_EQ(collection->getNewInstanceOfAnimation("None"), nullptr);
    EXPECT_EQ(collection->getNewInstanceOfAnimation(5), nullptr);
    // Removes just the first match, so the next look-up finds the one with 2 frames.
    EXPECT_TRUE(collection->removeAnimation("twin"));
    EXPECT_EQ(collection->getAnimation("twin")->numberOfSpriteFrames(), 2);

    SpriteAnimation empty("Empty", "boom0.png", 1.0f, SpriteAnimationTypes::Loop);
    EXPECT_FALSE(collection->addAnimation(&empty));  // no frame
}

TEST_F(SpriteAnimationTest, AHugeFrameCountIsNotTakenAsAnAllocationSize) {
    // The count comes from the file: a first frame that cannot be found must end the reading
    // before anything is sized by it. A child process with little room to spare shows it.
    dir_.writeFile("Animations.cfg",
                   kHeader + generated("Ok", "boom", 1) + generated("Huge", "nothing", 2000000000));
    // Empties the output buffers before the fork, so the child does not start with a copy of text
    // the parent has yet to print.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first number in /proc/self/statm is the total size of the process in pages. It stays
        // 0 if the file cannot be read, and the child then gives up with code 3.
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) {
                pages = 0;
            }
            std::fclose(statm);
        }
        // 1 GiB of room. Two billion elements would not fit even at one byte each, so reserving by
        // the count must fail here, while normal reading has plenty.
        const rlim_t spare = rlim_t{1} << 30;
        // RLIMIT_AS limits the whole address space, including what is already mapped, so the
        // present size has to be added to the spare room.
        const rlimit limit{
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(::getpagesize()) + spare,
            RLIM_INFINITY};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) {
            ::_exit(3);
        }
        // Exit codes tell the outcomes apart: 0 for the expected single animation, 2 for another
        // result, 3 when the limit could not be set and 4 for an exception such as a failed
        // allocation.
        try {
            auto collection = SpriteAnimationCollection::readFrom("Animations.cfg");
            ::_exit(collection != nullptr && collection->numberOfAnimations() == 1 ? 0 : 2);
        } catch (...) {
            ::_exit(4);  // the child must never return into the test runner
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read, so this has to be checked before
    // WEXITSTATUS is used.
    ASSERT_TRUE(WIFEXITED(status)) << "the reader died (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
