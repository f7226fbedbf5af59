#pragma once

#include <sys/types.h>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The phone-like services the game asks of its device, as a desktop provides them: vibration (logged
// and counted), network reachability, opening one of our own web pages, quitting, the screen size and
// a simulated store-review flow. The host owns the one instance and calls Poll once per frame.
class DeviceServices {
public:
    static constexpr const char* OPENER = "xdg-open";
    static constexpr size_t MAX_URL_LENGTH = 2000;

    struct Settings {
        // OpenURL accepts only https addresses on exactly these hosts (lower case, no port).
        std::vector<std::string> allowedHosts;
        // Off in tests and headless runs: OpenURL then only records the address and runs nothing.
        bool launchBrowser = false;
    };
    struct PixelSize {
        int width = 0;
        int height = 0;
    };
    using ReviewCallback = std::function<void(bool success)>;

    DeviceServices();
    explicit DeviceServices(Settings settings);
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;
    ~DeviceServices();

    static DeviceServices* Instance() { return instance_; }

    void Vibrate();
    int vibrationCount() const { return vibrations_; }

    // Offline wins over the override, and the override over the machine's interfaces, which count
    // as reachable when one that is up and not loopback has an IPv4 or IPv6 address.
    bool IsReachable() const;
    void SetOffline(bool offline) { offline_ = offline; }
    void SetReachableOverride(bool reachable) { reachableOverride_ = reachable; }
    void ClearReachableOverride() { reachableOverride_.reset(); }

    // Opens an allowed address in the desktop's browser; false (and logged) when it is refused or
    // the opener cannot be started. The opener runs with an argument vector, never through a shell.
    bool OpenURL(std::string_view url);
    bool IsAllowedUrl(std::string_view url) const;
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    PixelSize ScreenSize() const { return screenSize_; }
    void SetScreenSize(int width, int height) { screenSize_ = {width, height}; }

    // The store's two-step review flow. Both answer on a later Poll, never inside the call, as a
    // store would. A request succeeds while the network is reachable and hands over the review
    // information that one launch then uses up; a launch without it fails. A successful launch
    // counts as shown; the store never says whether a review was written.
    void RequestReview(ReviewCallback done);
    void LaunchReview(ReviewCallback done);
    int reviewsShown() const { return reviewsShown_; }

    // Answers the review calls made before this Poll and reaps finished openers without waiting.
    void Poll();

private:
    bool Launch(const std::string& url);
    void ReapOpeners();

    static DeviceServices* instance_;
    DeviceServices* previous_ = nullptr;
    Settings settings_;
    int vibrations_ = 0;
    bool offline_ = false;
    std::optional<bool> reachableOverride_;
    std::vector<std::string> openedUrls_;
    std::vector<pid_t> openers_;
    bool quitRequested_ = false;
    PixelSize screenSize_{720, 1280};
    bool hasReviewInfo_ = false;
    int reviewsShown_ = 0;
    std::vector<std::pair<ReviewCallback, bool>> pendingReviews_;
};
