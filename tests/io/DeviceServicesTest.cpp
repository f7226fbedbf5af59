/*
 * Checks what the game asks of its device: vibration, quitting, screen size, network state,
 * opening web pages and asking for a review. Requests are recorded by the object, so most tests
 * simply read back counters and lists. Opening a page is also tested for real, with a small script
 * placed first on PATH that writes down the arguments it receives. Review answers are not given
 * inside the call but by a later Poll, so the order of calls and polls in that test is part of
 * what it checks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "platform/DeviceServices.h"

namespace {

namespace fs = std::filesystem;

// The braces fill the list of allowed hosts and then the flag that decides whether an address is
// really handed to the opener. By default it is only recorded.
DeviceServices::Settings OurPages(bool launch = false) {
    return {{"play.morvane.test", "morvane.test"}, launch};
}

TEST(DeviceServicesTest, InstanceIsTheNewestLivingOne) {
    DeviceServices outer;
    EXPECT_EQ(DeviceServices::Instance(), &outer);
    {
        DeviceServices inner;
        EXPECT_EQ(DeviceServices::Instance(), &inner);
    }
    // Destroying the inner object must hand the role back to the outer one and not leave
    // Instance() pointing at a dead object.
    EXPECT_EQ(DeviceServices::Instance(), &outer);
}

TEST(DeviceServicesTest, VibrationQuitAndScreenSize) {
    DeviceServices device;
    device.Vibrate();
    device.Vibrate();
    EXPECT_EQ(device.vibrationCount(), 2);
    EXPECT_FALSE(device.quitRequested());
    device.Quit();
    EXPECT_TRUE(device.quitRequested());
    device.SetScreenSize(1080, 1920);
    EXPECT_EQ(device.ScreenSize().width, 1080);
    EXPECT_EQ(device.ScreenSize().height, 1920);
}

TEST(DeviceServicesTest, OfflineWinsOverTheOverride) {
    DeviceServices device;
    device.SetReachableOverride(true);
    EXPECT_TRUE(device.IsReachable());
    device.SetReachableOverride(false);
    EXPECT_FALSE(device.IsReachable());
    device.SetReachableOverride(true);
    device.SetOffline(true);
    // The override still says reachable at this point, so the refusal can come only from the
    // offline switch.
    EXPECT_FALSE(device.IsReachable());
    device.SetOffline(false);
    device.ClearReachableOverride();
    device.IsReachable();  // the machine's own answer: whatever it is, asking must be safe
}

TEST(DeviceServicesTest, OnlyOurHttpsPagesWithPlainCharactersAreAllowed) {
    DeviceServices device(OurPages());
    for (const char* url :
         {"https://morvane.test", "https://morvane.test/", "https://play.morvane.test/privacy",
          "https://morvane.test/privacy?lang=en&v=2#top", "https://morvane.test/a%20b"}) {
        EXPECT_TRUE(device.IsAllowedUrl(url)) << url;
    }
    // The part before the filler is already 21 characters, so the address is over the limit
    // whatever its value. The filler is plain letters, which leaves length as the only ground for
    // refusal.
    const std::string overlong = "https://morvane.test/" + std::string(DeviceServices::MAX_URL_LENGTH, 'a');
    for (const std::string& url : std::vector<std::string>{"",
                                                           "morvane.test",
                                                           "http://morvane.test/",
                                                           "HTTPS://morvane.test/",
                                                           "file:///etc/passwd",
                                                           "javascript:alert(1)",
                                                           "https://evil.test/",
                                                           "https://morvane.test.evil.test/",
                                                           "https://evilmorvane.test/",
                                                           "https://user@morvane.test/",
                                                           "https://morvane.test@evil.test/",
                                                           "https://morvane.test:8443/",
                                                           "https://Morvane.test/",
                                                           "https:///morvane.test",
                                                           "https://morvane.test/a b",
                                                           "https://morvane.test/'quoted'",
                                                           "https://morvane.test/\"x\"",
                                                           "https://morvane.test/`id`",
                                                           "https://morvane.test/$(id)",
                                                           "https://morvane.test/a\\b",
                                                           "https://morvane.test/a\nb",
                                                           std::string("https://morvane.test/a\0b", 23),
                                                           "https://morvane.test/%zz",
                                                           "https://morvane.test/%2",
                                                           overlong}) {
        EXPECT_FALSE(device.IsAllowedUrl(url)) << url;
    }
}

// Puts a stand-in opener first on PATH that writes its arguments, one per line, to a file.
class FakeOpener : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    fs::path dir = fs::temp_directory_path() / ("morvane-opener-" + std::to_string(::getpid()));
    fs::path record = dir / "arguments";
    // PATH is copied before SetUp changes it. The null test is needed because a std::string cannot
    // be made from a null pointer.
    std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";

    void SetUp() override {
        fs::create_directories(dir);
        const fs::path script = dir / DeviceServices::OPENER;
        // The script writes to a temporary name and then renames it, so the record appears only
        // when complete and WaitForRecord can go by its existence. The unnamed stream closes at
        // the end of the statement, before anything runs the script.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << record.string() << ".tmp' && mv '" << record.string() << ".tmp' '"
                              << record.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        // The directory goes in front so that the script is found before a real opener. The old
        // PATH stays behind it, because the script itself needs mv.
        setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // If the opener has not run within five seconds the result is an empty string, which fails the
    // caller's comparison.
    std::string WaitForRecord() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::stringstream text;
        text << std::ifstream(record).rdbuf();
        return text.str();
    }
};

TEST_F(FakeOpener, RecordOnlyModeNeverRunsAnything) {
    DeviceServices device(OurPages(false));
    EXPECT_TRUE(device.OpenURL("https://morvane.test/privacy"));
    EXPECT_FALSE(device.OpenURL("https://evil.test/"));
    device.Poll();
    // An opener started by mistake would run in the background, so it gets a moment to leave its
    // record before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(record));
    EXPECT_EQ(device.openedUrls(), std::vector<std::string>{"https://morvane.test/privacy"});
}

TEST_F(FakeOpener, LaunchPassesTheAddressAsOneArgumentWithoutAShell) {
    DeviceServices device(OurPages(true));
    EXPECT_FALSE(device.OpenURL("https://evil.test/"));
    // A shell would end the command at & and again at the semicolon. The script prints one line
    // per argument, so a split address would show as extra lines or lost text.
    const std::string url = "https://morvane.test/p?a=1&b=2;c=3#x";
    ASSERT_TRUE(device.OpenURL(url));
    EXPECT_EQ(WaitForRecord(), url + "\n") << "one argument, with & and ; untouched by any shell";
    device.Poll();
}

TEST(DeviceServicesReviewTest, AnswersComeOnALaterPollAndLaunchNeedsARequest) {
    DeviceServices device;
    device.SetReachableOverride(true);
    std::vector<std::string> answers;
    auto note = [&answers](const char* step) {
        return [&answers, step](bool ok) { answers.push_back(std::string(step) + (ok ? " ok" : " failed")); };
    };
    device.RequestReview([&](bool ok) {
        answers.push_back(ok ? "request ok" : "request failed");
        // This launch is made from inside the callback that the first Poll runs. Its answer must
        // wait for the second Poll, yet reviewsShown already counts it after the first.
        device.LaunchReview(note("launch"));
    });
    EXPECT_TRUE(answers.empty());
    device.Poll();
    EXPECT_EQ(answers, std::vector<std::string>{"request ok"});
    EXPECT_EQ(device.reviewsShown(), 1);
    device.Poll();
    EXPECT_EQ(answers, (std::vector<std::string>{"request ok", "launch ok"}));

    // The one granted request was used up by the first launch, so this one fails and is not
    // counted. Both failures arrive in the same Poll, in the order of the calls.
    device.LaunchReview(note("second launch"));
    device.SetOffline(true);
    device.RequestReview(note("offline request"));
    device.Poll();
    EXPECT_EQ(answers, (std::vector<std::string>{"request ok", "launch ok", "second launch failed",
                                                 "offline request failed"}));
    EXPECT_EQ(device.reviewsShown(), 1);
}

}  // namespace
