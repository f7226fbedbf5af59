#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ActionMap.h"
#include "platform/KeyEvent.h"
#include "platform/PadEvent.h"
#include "platform/PointerEvent.h"
#include "platform/Vector2.h"

class InputListener;
class SessionTap;

// Queues pointer and key events from hosts, tests, the autoplay bot and the console, and routes them
// at the start of each frame to listeners in priority order (higher first; equal priorities in
// registration order). A pointer whose Down was consumed is captured: its moves and its Up go to that
// listener alone. A pointer nobody consumed stays uncaptured and its later events are routed like
// its Down. Moves of a pointer that is not down (mouse hover) are dropped.
// Game pads arrive as button and axis changes of a pad id; a pad is known from its first event (or its
// connection) until it is disconnected, which releases its buttons and centres its axes.
class Input {
public:
    static constexpr int UI_PRIORITY = 100;
    static constexpr int WORLD_PRIORITY = 0;
    static constexpr size_t MAX_KEY_NAME = 31;
    // A stick or trigger pushed this far counts as using the pad.
    static constexpr float PAD_ACTIVE_AXIS = 0.5f;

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
    // Button names must be standard (PadNames); others are refused. Axis values are clamped.
    void InjectPadButton(KeyPhase phase, int pad, std::string_view button);
    void InjectPadAxis(int pad, PadAxis axis, float value);
    void InjectPadConnection(int pad, bool connected);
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

    bool IsPadButtonHeld(int pad, std::string_view button) const;
    float PadAxisValue(int pad, PadAxis axis) const;
    // The left stick pushed furthest among the known pads, y down; zero without pads.
    Vector2 LeftStick() const;
    size_t padCount() const { return pads_.size(); }
    // Set by a pad's button press or a pushed stick, cleared by a pointer going down.
    bool padInUse() const { return padInUse_; }

    // Whether any key or pad button bound to the action is held, or went down this frame.
    bool IsActionHeld(std::string_view action) const;
    bool GetActionDown(std::string_view action) const;
    ActionMap& actions() { return actions_; }
    const ActionMap& actions() const { return actions_; }

    bool IsPointerDown(int pointerId) const { return FindPointer(pointerId) != nullptr; }
    const ActivePointer* FindPointer(int pointerId) const;
    const std::vector<ActivePointer>& activePointers() const { return pointers_; }

private:
    static constexpr int NO_PAD = -1;

    // A keyboard key, or a button of one pad.
    struct KeyState {
        std::string name;
        int pad = NO_PAD;
        bool held = false;
        uint64_t downDispatch = 0;
        uint64_t upDispatch = 0;
        // The dispatch that held back this key's remaining events for the next one.
        uint64_t deferDispatch = 0;
    };
    enum class Kind { Pointer, Key, PadAxis, PadConnected, PadDisconnected };
    struct Queued {
        Kind kind = Kind::Pointer;
        PointerPhase pointerPhase = PointerPhase::Down;
        KeyPhase keyPhase = KeyPhase::Down;
        int pointerId = 0;
        Vector2 position;
        KeyState* key = nullptr;
        int pad = 0;
        PadAxis axis = PadAxis::LeftX;
        float value = 0.0f;
    };
    struct PadState {
        int id = 0;
        std::array<float, 6> axes{};
    };
    struct Entry {
        InputListener* listener = nullptr;
        int priority = 0;
    };

    KeyState* FindKey(std::string_view name, int pad = NO_PAD) const;
    bool DefersKey(const Queued& event) const;
    KeyState* InternKey(std::string_view name, int pad = NO_PAD);
    void DeliverKey(const Queued& event);
    void DeliverPad(const Queued& event);
    void ReleasePadButtons(int pad);
    PadState& KnownPad(int pad);
    const PadState* FindPad(int pad) const;
    template <typename Test>
    bool AnyBound(std::string_view action, Test test) const;
    void DeliverPointer(const Queued& event);
    void DeliverRelease(ActivePointer& pointer, const PointerEvent& event);
    // Offers the event in priority order; returns the listener that consumed it, if any.
    InputListener* Route(const PointerEvent& event);
    void Route(const KeyEvent& event);
    void Route(const PadEvent& event);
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
    std::vector<PadState> pads_;
    bool padInUse_ = false;
    ActionMap actions_;
};
