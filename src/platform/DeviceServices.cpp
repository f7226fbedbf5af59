/*
 * Answers device requests with POSIX calls, counters and queued callbacks. OpenURL checks an
 * address, records it and, if the settings allow, has Launch start the opener, whose process id
 * stays in openers_ until ReapOpeners collects it. The review calls settle their outcome at once
 * but only queue the callback, so Poll must run regularly both to deliver answers and to collect
 * finished children.
 */
#include "platform/DeviceServices.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/SessionTap.h"

extern char** environ;

DeviceServices* DeviceServices::instance_ = nullptr;

namespace {

constexpr std::string_view SCHEME = "https://";

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Path, query and fragment: unreserved characters and the few delimiters our pages use. Quotes,
// spaces, brackets, backslashes and control characters never pass, whatever would receive them.
bool IsPathChar(char c) {
    // The cast matters: passing a negative char to isalnum is undefined behaviour.
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) return true;
    return std::string_view("-._~/?#&=+,;:%").find(c) != std::string_view::npos;
}

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Accepts an empty path. A percent sign must be followed by two hex digits inside the text, so
// "%2F" passes while "%2" and "%zz" fail.
bool ValidPath(std::string_view path) {
    for (size_t i = 0; i < path.size(); ++i) {
        if (!IsPathChar(path[i])) return false;
        if (path[i] == '%' && !(i + 2 < path.size() && IsHexDigit(path[i + 1]) && IsHexDigit(path[i + 2]))) {
            return false;
        }
    }
    return true;
}

bool HasNetworkInterface() {
    ifaddrs* list = nullptr;
    // A failed query counts as having no network.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so this check must come before the
        // family is read.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        found = (family == AF_INET || family == AF_INET6) && (entry->ifa_flags & IFF_UP) != 0 &&
                (entry->ifa_flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

DeviceServices::DeviceServices() : DeviceServices(Settings{}) {}

// The newest instance becomes the current one and remembers the one it replaced, so a nested
// instance hands back on destruction. This relies on instances being destroyed in reverse order of
// creation.
DeviceServices::DeviceServices(Settings settings) : previous_(instance_), settings_(std::move(settings)) {
    instance_ = this;
}

DeviceServices::~DeviceServices() {
    // A last collection that does not wait: an opener still running is left to itself.
    ReapOpeners();
    if (instance_ == this) instance_ = previous_;
}

void DeviceServices::Vibrate() {
    ++vibrations_;
    DebugCustom::Log("Vibrate");
}

bool DeviceServices::IsReachable() const {
    const bool reachable = !offline_ && (reachableOverride_ ? *reachableOverride_ : HasNetworkInterface());
    const Engine* engine = Engine::Instance();
    SessionTap* tap = engine != nullptr ? engine->sessionTap() : nullptr;
    // An installed tap receives the computed answer, and what it returns is what callers see.
    return tap != nullptr ? tap->OnReachable(reachable) : reachable;
}

bool DeviceServices::IsAllowedUrl(std::string_view url) const {
    if (url.size() > MAX_URL_LENGTH || !url.starts_with(SCHEME)) return false;
    const std::string_view rest = url.substr(SCHEME.size());
    // The host runs to the first slash, question mark or hash; min turns "not found" into the end
    // of the text. After the scheme, "host/x?y=1" splits into "host" and "/x?y=1".
    const size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view host = rest.substr(0, hostEnd);
    // Colons and at signs are not host characters, so an address with a port or a user part fails
    // here.
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return false;
    const bool allowed = std::find(settings_.allowedHosts.begin(), settings_.allowedHosts.end(), host) !=
                         settings_.allowedHosts.end();
    return allowed && ValidPath(rest.substr(hostEnd));
}

bool DeviceServices::OpenURL(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        DebugCustom::LogWarning("OpenURL: refused an address that is not one of our https pages");
        return false;
    }
    openedUrls_.emplace_back(url);
    DebugCustom::Log("OpenURL: " + openedUrls_.back());
    // The address is already recorded, even if the launch then fails. With launching off, being
    // allowed is enough for true.
    return !settings_.launchBrowser || Launch(openedUrls_.back());
}

bool DeviceServices::Launch(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The browser the opener starts must not inherit our stores' or the window's descriptors.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // argv needs writable char pointers, hence the local copies; they only have to outlive the
    // spawn call.
    std::string opener = OPENER;
    std::string argument = url;
    char* argv[] = {opener.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so result rather than errno goes to strerror.
    const int result = posix_spawnp(&pid, OPENER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        DebugCustom::LogError(std::string("OpenURL: cannot start ") + OPENER + ": " + std::strerror(result));
        return false;
    }
    // Kept so that the child can be waited for later; otherwise it would remain a zombie after
    // exiting.
    openers_.push_back(pid);
    return true;
}

void DeviceServices::ReapOpeners() {
    std::erase_if(openers_, [](pid_t pid) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, which keeps the entry. A collected child
        // or a failed wait drops it; status is read only when the wait returned this pid, since a
        // failure does not fill it in.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == 0) return false;
        if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            DebugCustom::LogWarning(std::string(OPENER) + " exited with status " +
                                    std::to_string(WEXITSTATUS(status)));
        }
        return true;
    });
}

// The outcome is fixed now, not when Poll delivers it. A failed request also discards review
// information left by an earlier one.
void DeviceServices::RequestReview(ReviewCallback done) {
    const bool success = IsReachable();
    hasReviewInfo_ = success;
    pendingReviews_.emplace_back(std::move(done), success);
}

void DeviceServices::LaunchReview(ReviewCallback done) {
    const bool success = hasReviewInfo_;
    // Cleared before the answer is delivered, so a second launch fails until another request
    // succeeds.
    hasReviewInfo_ = false;
    if (success) {
        ++reviewsShown_;
        DebugCustom::Log("Store review shown");
    }
    pendingReviews_.emplace_back(std::move(done), success);
}

void DeviceServices::Poll() {
    ReapOpeners();
    // Taken out first: an answer may start the next step, which then waits for the next Poll.
    auto answering = std::move(pendingReviews_);
    // A moved-from vector has unspecified contents; clearing it guarantees that callbacks append
    // to an empty queue.
    pendingReviews_.clear();
    for (auto& [done, success] : answering) {
        // An empty callback is allowed and simply gets no answer.
        if (done) done(success);
    }
}
