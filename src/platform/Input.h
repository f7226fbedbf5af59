#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyEvent.h"
#include "platform/PointerEvent.h"
#include "platform/Vector2.h"

class InputListener;
class SessionTap;

// Queues pointer and key events from hosts, tests, the autoplay bot and the console, and routes them
// at the start of each frame to listeners in priority order (higher first; equal priorities in
// registration order). A pointer whose Down was consumed is captured: its moves and its Up go to that
// listener alone. A pointer nobody consumed stays uncaptured and its later events are routed like
// its Down. Moves of a pointer that is not down (mouse hover) are dropped.
class Input {
public:
    static constexpr int UI_PRIORITY = 100;
    static constexpr int WORLD_PRIORITY = 0;
    static constexpr size_t MAX_KEY_NAME = 31;

    struct ActivePointer {
        int id = 0;
        Vector2 position;
        Vector2 pressPosition;
        // Set when a listener consumed the Down. The captor turns null if that listener goes away;
        // the pointer's remaining events are then dropped, not offered to listeners that never saw it.
        bool captured = false;
        InputListener* captor = nullptr;
    };

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    // Every injected event is shown to the tap first, so a recording holds exactly what was queued.
    void SetSessionTap(SessionTap* tap) { tap_ = tap; }
    void InjectPointer(PointerPhase phase, int pointerId, float x, float y);
    // Names are matched without regard to case; an empty or overlong name is refused.
    void InjectKey(KeyPhase phase, std::string_view name);
    // Delivers everything queued so far, in order. Events injected meanwhile wait for the next call;
    // a call made from inside a listener does nothing. A key gets at most one edge a call: a press
    // and release that arrived between two frames are seen as held for one frame, then released, and
    // the key's later events wait their turn, so every press is seen by whoever polls the key.
    void Dispatch();

    // Registering again only changes the priority. Changes made during dispatch apply from the next
    // event on; a removed listener is never called again.
    void AddListener(InputListener& listener, int priority);
    void RemoveListener(InputListener& listener);

    bool IsKeyHeld(std::string_view name) const;
    // Whether the key went down (or up) during this frame's dispatch.
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    bool IsPointerDown(int pointerId) const { return FindPointer(pointerId) != nullptr; }
    const ActivePointer* FindPointer(int pointerId) const;
    const std::vector<ActivePointer>& activePointers() const { return pointers_; }

private:
    struct KeyState {
        std::string name;
        bool held = false;
        uint64_t downDispatch = 0;
        uint64_t upDispatch = 0;
        // The dispatch that held back this key's remaining events for the next one.
        uint64_t deferDispatch = 0;
    };
    struct Queued {
        bool isKey = false;
        PointerPhase pointerPhase = PointerPhase::Down;
        KeyPhase keyPhase = KeyPhase::Down;
        int pointerId = 0;
        Vector2 position;
        KeyState* key = nullptr;
    };
    struct Entry {
        InputListener* listener = nullptr;
        int priority = 0;
    };

    KeyState* FindKey(std::string_view name) const;
    bool DefersKey(const Queued& event) const;
    KeyState* InternKey(std::string_view name);
    void DeliverKey(const Queued& event);
    void DeliverPointer(const Queued& event);
    void DeliverRelease(ActivePointer& pointer, const PointerEvent& event);
    // Offers the event in priority order; returns the listener that consumed it, if any.
    InputListener* Route(const PointerEvent& event);
    void Route(const KeyEvent& event);
    ActivePointer* FindPointerMutable(int pointerId);
    void Insert(InputListener& listener, int priority);
    void ApplyListenerChanges();

    SessionTap* tap_ = nullptr;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
    std::vector<Queued> deferred_;
    std::vector<Entry> entries_;
    std::vector<Entry> pendingAdds_;
    bool entriesDirty_ = false;
    bool dispatching_ = false;
    uint64_t dispatchCount_ = 0;
    // A deque keeps names at fixed addresses, so KeyEvent::key and queued events can point at them.
    mutable std::deque<KeyState> keys_;
    std::vector<ActivePointer> pointers_;
};
