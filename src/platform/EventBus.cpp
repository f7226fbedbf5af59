/*
 * Keeps one channel per event name and forwards subscribing, unsubscribing and emitting to it.
 * Only Subscribe creates channels, and none is erased, so the other calls treat an unknown name as
 * nothing to do.
 */
#include "platform/EventBus.h"

#include <utility>

EventBus::Subscription EventBus::Subscribe(std::string_view name, Handler handler) {
    auto it = channels_.find(name);
    if (it == channels_.end()) it = channels_.emplace(std::string(name), std::make_unique<Channel>()).first;
    return {std::string(name), it->second->Connect(std::move(handler))};
}

Disposable EventBus::SubscribeDisposable(std::string_view name, Handler handler) {
    Subscription sub = Subscribe(name, std::move(handler));
    // The callback holds a plain pointer to this bus, so the bus must outlive the Disposable.
    return Disposable([this, sub = std::move(sub)] { Unsubscribe(sub); });
}

void EventBus::Unsubscribe(const Subscription& subscription) {
    if (Channel* channel = Find(subscription.name)) channel->Disconnect(subscription.id);
}

void EventBus::Emit(std::string_view name, const EventPayload& payload) {
    if (Channel* channel = Find(name)) channel->Invoke(payload);
}

bool EventBus::HasSubscribers(std::string_view name) const {
    Channel* channel = Find(name);
    // A channel stays in the map after its last handler leaves, so finding one is not enough.
    return channel != nullptr && !channel->empty();
}

EventBus::Channel* EventBus::Find(std::string_view name) const {
    auto it = channels_.find(name);
    return it == channels_.end() ? nullptr : it->second.get();
}
