/*
 * Drives the text console one command line at a time and compares its answers. The fixture
 * registers a writable value, a read-only value and a call, which get, set and call look up by
 * name, while step, pointer, key and press act on the Engine. The tests then look past the answer
 * at the state behind it: the number member, the frame counter, the events a listener received or
 * the clicks a button caused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputListener.h"
#include "platform/PointerEvent.h"
#include "platform/Scene.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"

namespace {

struct PointerLog : InputListener {
    std::vector<PointerEvent> events;
    bool OnPointerEvent(const PointerEvent& e) override {
        events.push_back(e);
        return true;
    }
};

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A setter returns an empty string for success and the error text otherwise. The word
        // "bad" is caught before std::stoi, which would throw on it.
        values.AddValue("Test.number", [this] { return std::to_string(number); },
                        [this](std::string_view v) -> std::string {
                            if (v == "bad") return "Test.number: bad value";
                            number = std::stoi(std::string(v));
                            return {};
                        });
        // Registered without a setter, so "set Test.flag false" has to be an error. Its text
        // "true" must come back from the state command as a JSON boolean, not as a string.
        values.AddValue("Test.flag", [] { return std::string("true"); });
        // Unlike a setter, a call returns its whole answer, with the "ok" or the "error: " prefix
        // included.
        values.AddCall("Test.Add", [this](std::span<const std::string> args) -> std::string {
            if (args.size() != 1) return "error: usage: Test.Add N";
            number += std::stoi(args[0]);
            return "ok";
        });
    }

    Engine engine;
    // Must be declared before the console, which is built from it. SetUp adds the entries after
    // that, so the console has to see this object and not an earlier copy.
    NamedValues values;
    Console console{engine, values};
    int number = 5;
};

TEST_F(ConsoleTest, AnswersEveryCommandWithOneLine) {
    EXPECT_EQ(console.Execute("get Test.number"), "Test.number=5");
    EXPECT_EQ(console.Execute("set Test.number 9"), "ok");
    EXPECT_EQ(console.Execute("call Test.Add 3"), "ok");
    // The set replaces the initial 5 with 9 and the call adds 3.
    EXPECT_EQ(number, 12);
    EXPECT_EQ(console.Execute("step 3"), "ok frame=3");
    nlohmann::json state = nlohmann::json::parse(console.Execute("state"));
    EXPECT_EQ(state["Test.number"], 12);
    EXPECT_EQ(state["Test.flag"], true);
    EXPECT_FALSE(console.quitRequested());
    EXPECT_EQ(console.Execute("quit"), "ok");
    EXPECT_TRUE(console.quitRequested());
}

TEST_F(ConsoleTest, MalformedCommandsAnswerErrorsAndChangeNothing) {
    for (const char* line : {"", "fly", "step", "step -1", "step x", "get", "get Nope", "set Test.number bad",
                             "set Test.flag false", "call Nope", "pointer down 0 1", "pointer twist 0 1 2",
                             "pointer down 0 nan 2", "key press w", "screenshot"}) {
        std::string answer = console.Execute(line);
        // rfind from position 0 can match only at the start of the answer, which makes this a
        // prefix test.
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << line << " -> " << answer;
    }
    EXPECT_EQ(number, 5);
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(ConsoleTest, NumberArgumentsAreStrictAndTheRefusalNamesCommandAndArgument) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // Text that is not a number is quoted in the answer, while a number out of range is printed
    // bare. 99999999999999999999 does not fit in 64 bits and must still be reported as out of
    // range, not as badly spelled.
    const Case cases[] = {
        {"step 0x10", "error: step N: \"0x10\" is not a decimal whole number"},
        {"step +3", "error: step N: \"+3\" is not a decimal whole number"},
        {"step 1e3", "error: step N: \"1e3\" is not a decimal whole number"},
        {"step 10000001", "error: step N: 10000001 is out of range (1 to 10000000)"},
        {"step 99999999999999999999", "error: step N: 99999999999999999999 is out of range (1 to 10000000)"},
        {"pointer down 0x1 1 2", "error: pointer ID: \"0x1\" is not a decimal whole number"},
        {"pointer down 1001 1 2", "error: pointer ID: 1001 is out of range (0 to 1000)"},
        {"pointer down 0 1e3 2", "error: pointer X: \"1e3\" is not a decimal number"},
        {"pointer down 0 1 inf", "error: pointer Y: \"inf\" is not a decimal number"},
    };
    for (const Case& c : cases) EXPECT_EQ(console.Execute(c.line), c.answer);
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(ConsoleTest, PointerAndKeyCommandsReachInputOnTheNextFrame) {
    PointerLog log;
    engine.input().AddListener(log, Input::WORLD_PRIORITY);
    EXPECT_EQ(console.Execute("pointer down 0 100 200"), "ok");
    EXPECT_EQ(console.Execute("key down w"), "ok");
    // Both commands have answered "ok", yet nothing is delivered until a frame runs.
    EXPECT_TRUE(log.events.empty());
    console.Execute("step 1");
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].position, (Vector2{100, 200}));
    EXPECT_TRUE(engine.input().IsKeyHeld("w"));
    // The log is a local and the engine outlives it, so it is taken off the listener list before
    // it goes out of scope.
    engine.input().RemoveListener(log);
}

}  // namespace

TEST_F(ConsoleTest, PressClicksAWidgetByItsPathOnAnyCanvas) {
    // This canvas is created first and has no Panel, so the search must carry on to the next
    // canvas.
    engine.scene().CreateGameObject("Other")->AddComponent<UiCanvas>();
    auto* canvas = engine.scene().CreateGameObject("Canvas")->AddComponent<UiCanvas>();
    int clicks = 0;
    GameObject* panel = canvas->CreateChild("Panel");
    canvas->CreateChild("btnGo", panel)->AddComponent<UiButton>()->onClick().Connect([&clicks] { ++clicks; });
    EXPECT_EQ(console.Execute("press Panel/btnGo"), "ok");
    EXPECT_EQ(clicks, 1);
    // Hiding the parent is enough to put the button out of reach.
    panel->SetActive(false);
    EXPECT_EQ(console.Execute("press Panel/btnGo"), "error: nothing to press at Panel/btnGo");
    EXPECT_EQ(console.Execute("press"), "error: usage: press PATH");
    EXPECT_EQ(clicks, 1);
}
