/*
 * Routes named events to handlers through one Signal per name. Subscribe hands back a Subscription
 * to pass to Unsubscribe later, while SubscribeDisposable wraps the same pair of calls in an
 * object. The short Emit overloads pack their argument into an EventPayload and go through the
 * general one.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Disposable.h"
#include "platform/EventPayload.h"
#include "platform/Signal.h"

// Named events, delivered synchronously in subscription order. Emitting a name nobody listens to
// does nothing.
class EventBus {
public:
    using Handler = std::function<void(const EventPayload&)>;

    // The id comes from the channel of that name, so the two are only meaningful together.
    struct Subscription {
        std::string name;
        uint64_t id = 0;
    };

    Subscription Subscribe(std::string_view name, Handler handler);
    Disposable SubscribeDisposable(std::string_view name, Handler handler);
    void Unsubscribe(const Subscription& subscription);
    void Emit(std::string_view name) { Emit(name, EventPayload::None()); }
    void Emit(std::string_view name, float value) { Emit(name, EventPayload::Of(value)); }
    void Emit(std::string_view name, const Vector3& point) { Emit(name, EventPayload::Of(point)); }
    void Emit(std::string_view name, const EventPayload& payload);
    bool HasSubscribers(std::string_view name) const;

private:
    using Channel = Signal<const EventPayload&>;
    // is_transparent, together with equal_to<>, lets find() take a string_view without building a
    // std::string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Channel* Find(std::string_view name) const;

    std::unordered_map<std::string, std::unique_ptr<Channel>, NameHash, std::equal_to<>> channels_;
};
