/*
 * Checks how an input script's text becomes a list of timed events, both from strings through
 * parse and from disk through load. Accepted scripts are compared event by event, and rejected
 * ones by the start of their error message. Two of the tests also pass parsed events through
 * formatEvent and parse the result again, so reader and writer must agree on one format. Order
 * matters in every script used here: times may repeat but not go back, and a move or up needs its
 * finger to be down already.
 */
#include "InputScript.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TemporaryDirectory.h"

namespace {

using morvek_desktop::InputScript;
using Phase = InputScript::Phase;

TEST(InputScriptTest, ReadsEventsCommentsAndBlankLines) {
    InputScript script;
    std::string error;
    // One script mixes the accepted spellings: leading spaces, a tab between fields, a trailing
    // comment, exponents in either case, a carriage return before the line feed and a last line
    // without a break. Two lines share the time 0.25, so equal times must pass.
    ASSERT_TRUE(
        script.parse("# a swipe across the screen\n"
                     "\n"
                     "0 down 100 200\n"
                     "  0.25\tmove 300.5 -20   # off the bottom edge\n"
                     "0.25 move 1e2 2E1\n"
                     "0.5 up 500 200\r\n"
                     "1 down 0 0\n"
                     "1.5 up 0 0",  // no final line break
                     "swipe.txt", error))
        << error;
    const auto& events = script.getEvents();
    // Eight lines give six events, as the comment line and the blank line add none. The assertion
    // stops the test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].phase, Phase::Down);
    EXPECT_EQ(events[0].x, 100.0f);
    EXPECT_EQ(events[0].y, 200.0f);
    EXPECT_EQ(events[1].phase, Phase::Move);
    EXPECT_DOUBLE_EQ(events[1].time, 0.25);
    // Exact comparison is sound because 300.5 has an exact float value.
    EXPECT_EQ(events[1].x, 300.5f);
    EXPECT_EQ(events[1].y, -20.0f);
    EXPECT_EQ(events[2].x, 100.0f);
    EXPECT_EQ(events[3].phase, Phase::Up);
    EXPECT_DOUBLE_EQ(events[5].time, 1.5);

    // A formatted event reads back as itself (recordings are written this way).
    InputScript again;
    // The formatted event is a move, which is refused while no finger is down, so a down line has
    // to come first. That puts the event under test at index 1.
    ASSERT_TRUE(
        again.parse("0 down 1 2\n" + InputScript::formatEvent(events[1]) + "\n", "again", error))
        << error;
    EXPECT_DOUBLE_EQ(again.getEvents()[1].time, 0.25);
    EXPECT_EQ(again.getEvents()[1].x, 300.5f);
}

TEST(InputScriptTest, ABadLineIsAnErrorNamingTheFileAndTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 down 1 2\n\n0.1 jump 1 2\n", "s.txt:3: expected down, move or up (got \"jump\")"},
        {"0 down 1\n", "s.txt:1: expected TIME down|move|up X Y"},
        {"0 down 1 2 3 4\n", "s.txt:1: unexpected \"4\" after X Y FINGER"},
        {"0 down 1 2 x\n", "s.txt:1: FINGER must be a whole number from 0 to 9 (got \"x\")"},
        {"0 down 1 2 10\n", "s.txt:1: FINGER must be a whole number from 0 to 9"},
        {"0 down 1 2 99999999999\n", "s.txt:1: FINGER must be a whole number from 0 to 9"},
        {"0 down 1 2 -1\n", "s.txt:1: FINGER must be a whole number from 0 to 9"},
        {"0 down 1 2 1\n0 down 3 4 1\n", "s.txt:2: down while finger 1 is already down"},
        {"0 down 1 2 1\n0 up 1 2 2\n", "s.txt:2: up while finger 2 is not down"},
        {"0 key\n", "s.txt:1: expected TIME key escape|back"},
        {"0 key enter\n", "s.txt:1: expected escape or back (got \"enter\")"},
        {"0 app sleep\n", "s.txt:1: expected background, foreground, terminating or lowmemory"},
        {"0 app background now\n", "s.txt:1: unexpected \"now\" after background"},
        {"1 app background\n0.5 down 1 2\n", "s.txt:2: TIME 0.5 is earlier than the line before"},
        {"-1 down 1 2\n", "s.txt:1: TIME must be seconds of at least 0 (got \"-1\")"},
        {"nan down 1 2\n", "s.txt:1: TIME must be seconds"},
        {"1e999 down 1 2\n", "s.txt:1: TIME must be seconds"},
        {"0x10 down 1 2\n", "s.txt:1: TIME must be seconds"},
        {"0 down inf 2\n", "s.txt:1: X and Y must be numbers"},
        {"0 down 1 2,5\n", "s.txt:1: X and Y must be numbers"},
        {"# ok\n1 down 1 2\n0.5 up 1 2\n", "s.txt:3: TIME 0.5 is earlier than the line before"},
        {"0 down 1 2\n0 down 1 2\n", "s.txt:2: down while the finger is already down"},
        {"0 move 1 2\n", "s.txt:1: move while no finger is down"},
        {"0 down 1 2\n0 up 1 2\n0 up 1 2\n", "s.txt:3: up while no finger is down"},
        {"0 DOWN 1 2\n", "s.txt:1: expected down, move or up"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, "s.txt", error)) << c.text;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
        EXPECT_TRUE(script.getEvents().empty()) << c.text;
    }
}

TEST(InputScriptTest, FilesThatCannotBeReadAreErrors) {
    morvek_test::TemporaryDirectory dir;
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.load(dir.pathOf("missing.txt"), error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
    EXPECT_FALSE(script.load(dir.path(), error));  // a folder
    ASSERT_TRUE(dir.writeFile("taps.txt", "0 down 5 5\n0.1 up 5 5\n"));
    // The same object has just failed to load twice, so this also shows that a failure doesn't
    // spoil a later load.
    ASSERT_TRUE(script.load(dir.pathOf("taps.txt"), error)) << error;
    EXPECT_EQ(script.getEvents().size(), 2u);
}

}  // namespace

namespace {

using morvek_desktop::InputScript;

TEST(InputScriptTest, FingersKeysAndApplicationEventsReadBackAsTheyAreWritten) {
    InputScript script;
    std::string error;
    // Fingers 0 and 2 overlap, and each has its own down and up. Finger 2 lifts and lands again at
    // 0.2 while finger 0 stays down until 0.3, so the state has to be kept per finger.
    ASSERT_TRUE(
        script.parse("0 down 10 20\n"  // the old form: finger 0
                     "0 down 30 40 2\n"
                     "0.1 move 35 45 2\n"
                     "0.1 move 15 25 0\n"
                     "0.2 up 35 45 2\n"
                     "0.2 down 50 50 2\n"  // finger 2 again, after its up
                     "0.3 up 15 25\n"
                     "0.3 up 50 50 2\n"
                     "0.4 key back\n"
                     "0.5 app background\n"
                     "0.5 app foreground\n"
                     "0.6 app lowmemory\n"
                     "0.7 key escape\n"
                     "0.8 app terminating\n",
                     "f.txt", error))
        << error;
    const auto& events = script.getEvents();
    // Indexes 0 to 7 are finger events, and the key and application events start at 8.
    ASSERT_EQ(events.size(), 14u);
    EXPECT_EQ(events[0].finger, 0);
    EXPECT_EQ(events[1].finger, 2);
    EXPECT_EQ(events[3].finger, 0);
    EXPECT_EQ(events[8].kind, InputScript::Kind::Key);
    EXPECT_EQ(events[8].key, InputScript::Key::Back);
    EXPECT_EQ(events[9].kind, InputScript::Kind::App);
    EXPECT_EQ(events[9].app, InputScript::App::Background);
    EXPECT_EQ(events[10].app, InputScript::App::Foreground);
    EXPECT_EQ(events[11].app, InputScript::App::LowMemory);
    EXPECT_EQ(events[12].key, InputScript::Key::Escape);
    EXPECT_EQ(events[13].app, InputScript::App::Terminating);

    // Each event formats to a line that reads back as the same event; finger 0 keeps the old
    // form, so recordings without fingers read as before.
    std::string text;
    for (const auto& event : events) {
        text += InputScript::formatEvent(event) + "\n";
    }
    // Times are written with six decimals and coordinates with three. The line break in the
    // searched text proves that no finger number follows for finger 0.
    EXPECT_NE(text.find("0.000000 down 10.000 20.000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0.000000 down 30.000 40.000 2\n"), std::string::npos) << text;
    InputScript again;
    ASSERT_TRUE(again.parse(text, "again", error)) << error;
    // Equal sizes are required first, since the loop indexes both lists with one counter.
    ASSERT_EQ(again.getEvents().size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(again.getEvents()[i].kind, events[i].kind) << i;
        EXPECT_EQ(again.getEvents()[i].finger, events[i].finger) << i;
        // Phase, key and app are compared whatever the event's kind, so fields that a kind doesn't
        // use must also come out the same from both parses.
        EXPECT_EQ(again.getEvents()[i].phase, events[i].phase) << i;
        EXPECT_EQ(again.getEvents()[i].key, events[i].key) << i;
        EXPECT_EQ(again.getEvents()[i].app, events[i].app) << i;
        EXPECT_EQ(again.getEvents()[i].x, events[i].x) << i;
    }
}

}  // namespace
