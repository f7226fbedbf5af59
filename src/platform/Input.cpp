/*
 * Turns injected pointer, key and pad events into queued records, which Dispatch later turns into
 * state changes and listener calls. Delivery updates the stored key, pad or pointer state before
 * routing, so a handler that polls sees the new state. Key edges are not flags to be cleared but
 * stamps of dispatchCount_, compared with the current count by the polling methods. Listener
 * changes made while dispatching are parked, as null entries or in pendingAdds_, and settled
 * between events, because the Route loops index into entries_ while handlers run.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/DebugCustom.h"
#include "platform/InputListener.h"
#include "platform/PadNames.h"
#include "platform/SessionTap.h"

namespace {
// Folds only the asked name, so the stored one must already be lower case, as InternKey makes it.
// "Space" matches a stored "space".
bool SameKeyName(std::string_view stored, std::string_view asked) {
    if (stored.size() != asked.size()) return false;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != std::tolower(static_cast<unsigned char>(asked[i]))) return false;
    }
    return true;
}

PadEvent PadChange(PadPhase phase, int pad) {
    PadEvent event;
    event.phase = phase;
    event.pad = pad;
    return event;
}
}  // namespace

// Listeners may outlive this object. Clearing their back pointers keeps their destructors from
// calling RemoveListener on an Input that is gone.
Input::~Input() {
    for (const Entry& e : entries_) {
        if (e.listener != nullptr) e.listener->input_ = nullptr;
    }
    for (const Entry& e : pendingAdds_) {
        if (e.listener != nullptr) e.listener->input_ = nullptr;
    }
}

void Input::InjectPointer(PointerPhase phase, int pointerId, float x, float y) {
    if (tap_ != nullptr) tap_->OnPointer(phase, pointerId, x, y);
    Queued q;
    q.pointerPhase = phase;
    q.pointerId = pointerId;
    q.position = {x, y};
    queue_.push_back(q);
}

void Input::InjectKey(KeyPhase phase, std::string_view name) {
    // Interning comes before the tap, so a refused name is neither recorded nor queued, and the
    // tap gets the lower-case form.
    KeyState* key = InternKey(name);
    if (key == nullptr) return;
    if (tap_ != nullptr) tap_->OnKey(phase, key->name);
    Queued q;
    q.kind = Kind::Key;
    q.keyPhase = phase;
    q.key = key;
    queue_.push_back(q);
}

void Input::InjectPadButton(KeyPhase phase, int pad, std::string_view button) {
    if (!PadNames::IsButton(button)) {
        DebugCustom::LogWarning("Input: pad button \"" + std::string(button) + "\" is not a standard name");
        return;
    }
    Queued q;
    q.kind = Kind::Key;
    q.keyPhase = phase;
    // The pad id is part of the key's identity, so the same button on two pads, or a keyboard key
    // of that name, has its own state.
    q.key = InternKey(button, pad);
    q.pad = pad;
    if (tap_ != nullptr) {
        PadEvent event = PadChange(phase == KeyPhase::Down ? PadPhase::ButtonDown : PadPhase::ButtonUp, pad);
        event.button = q.key->name;
        tap_->OnPad(event);
    }
    queue_.push_back(q);
}

void Input::InjectPadAxis(int pad, PadAxis axis, float value) {
    Queued q;
    q.kind = Kind::PadAxis;
    q.pad = pad;
    q.axis = axis;
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    // Triggers run from 0 to 1 and sticks from -1 to 1: -0.3 becomes 0 for a trigger but stays
    // -0.3 for a stick. The tap is given the clamped value too.
    q.value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    if (tap_ != nullptr) {
        PadEvent event = PadChange(PadPhase::Axis, pad);
        event.axis = axis;
        event.value = q.value;
        tap_->OnPad(event);
    }
    queue_.push_back(q);
}

void Input::InjectPadConnection(int pad, bool connected) {
    Queued q;
    q.kind = connected ? Kind::PadConnected : Kind::PadDisconnected;
    q.pad = pad;
    if (tap_ != nullptr)
        tap_->OnPad(PadChange(connected ? PadPhase::Connected : PadPhase::Disconnected, pad));
    queue_.push_back(q);
}

void Input::Dispatch() {
    // A nested call would swap the vector that the outer loop is still walking.
    if (dispatching_) return;
    dispatching_ = true;
    // Raised before delivery, so edges stamped during this call compare equal to the count until
    // the next Dispatch.
    ++dispatchCount_;
    // Handlers that inject events append to queue_, which is now a different vector from the one
    // being walked.
    std::swap(queue_, delivering_);
    for (const Queued& event : delivering_) {
        // With Down and Up of one key queued together, dispatch 7 delivers the Down and stamps it
        // 7; the Up finds that stamp and is set aside, and dispatch 8 delivers it. Events of other
        // keys are not held up.
        if (event.kind == Kind::Key && DefersKey(event)) {
            event.key->deferDispatch = dispatchCount_;
            deferred_.push_back(event);
        } else if (event.kind == Kind::Key) {
            DeliverKey(event);
        } else if (event.kind == Kind::Pointer) {
            DeliverPointer(event);
        } else {
            DeliverPad(event);
        }
        // Settled after each event rather than at the end, so a listener added by one handler
        // already gets the next event of this dispatch.
        ApplyListenerChanges();
    }
    delivering_.clear();
    // Held-back edges were injected before anything queued during this dispatch, so they go first.
    queue_.insert(queue_.begin(), deferred_.begin(), deferred_.end());
    deferred_.clear();
    dispatching_ = false;
}

// True once the key has had an edge, or an event held back, in the current dispatch. Later events
// of that key must then wait too, or they would overtake the earlier one.
bool Input::DefersKey(const Queued& event) const {
    const KeyState& key = *event.key;
    return key.deferDispatch == dispatchCount_ || key.downDispatch == dispatchCount_ ||
           key.upDispatch == dispatchCount_;
}

void Input::AddListener(InputListener& listener, int priority) {
    // Covers both a move from another Input and a second registration here, so a listener has at
    // most one live entry. Registering again also drops its pointer captures and puts it behind
    // listeners of equal priority.
    if (listener.input_ != nullptr) listener.input_->RemoveListener(listener);
    listener.input_ = this;
    if (dispatching_) {
        pendingAdds_.push_back({&listener, priority});
    } else {
        Insert(listener, priority);
    }
}

// Entries are nulled rather than erased, since a Route loop may be standing on them; the erasing
// waits for ApplyListenerChanges. Does nothing for a listener registered elsewhere or not at all.
void Input::RemoveListener(InputListener& listener) {
    if (listener.input_ != this) return;
    listener.input_ = nullptr;
    for (Entry& e : entries_) {
        if (e.listener == &listener) e.listener = nullptr;
    }
    // A listener can be added and removed again within one event, before its pending entry was
    // inserted.
    for (Entry& e : pendingAdds_) {
        if (e.listener == &listener) e.listener = nullptr;
    }
    for (ActivePointer& p : pointers_) {
        // captured stays true, which is how later events of this pointer are told from those of an
        // uncaptured one and dropped.
        if (p.captor == &listener) p.captor = nullptr;
    }
    entriesDirty_ = true;
    if (!dispatching_) ApplyListenerChanges();
}

bool Input::IsKeyHeld(std::string_view name) const {
    const KeyState* key = FindKey(name);
    return key != nullptr && key->held;
}

bool Input::GetKeyDown(std::string_view name) const {
    const KeyState* key = FindKey(name);
    return key != nullptr && key->downDispatch == dispatchCount_;
}

bool Input::GetKeyUp(std::string_view name) const {
    const KeyState* key = FindKey(name);
    return key != nullptr && key->upDispatch == dispatchCount_;
}

bool Input::IsPadButtonHeld(int pad, std::string_view button) const {
    const KeyState* key = FindKey(button, pad);
    return key != nullptr && key->held;
}

float Input::PadAxisValue(int pad, PadAxis axis) const {
    const PadState* state = FindPad(pad);
    return state == nullptr ? 0.0f : state->axes[static_cast<size_t>(axis)];
}

Vector2 Input::LeftStick() const {
    // Starts at zero and is replaced only by a strictly longer stick, so of two equally pushed
    // sticks the pad known earlier wins.
    Vector2 strongest;
    for (const PadState& pad : pads_) {
        Vector2 stick{pad.axes[static_cast<size_t>(PadAxis::LeftX)], pad.axes[static_cast<size_t>(PadAxis::LeftY)]};
        if (stick.SqrMagnitude() > strongest.SqrMagnitude()) strongest = stick;
    }
    return strongest;
}

// Walks the keys seen so far instead of the bindings, so a bound key that was never injected
// simply doesn't count. Keyboard names are compared without regard to case, pad button names
// exactly against the stored lower-case form.
template <typename Test>
bool Input::AnyBound(std::string_view action, Test test) const {
    const ActionMap::Binding* binding = actions_.Find(action);
    if (binding == nullptr) return false;
    for (const KeyState& key : keys_) {
        const auto& names = key.pad == NO_PAD ? binding->keys : binding->padButtons;
        const bool bound = std::any_of(names.begin(), names.end(), [&key](const std::string& name) {
            return key.pad == NO_PAD ? SameKeyName(key.name, name) : key.name == name;
        });
        if (bound && test(key)) return true;
    }
    return false;
}

bool Input::IsActionHeld(std::string_view action) const {
    return AnyBound(action, [](const KeyState& key) { return key.held; });
}

bool Input::GetActionDown(std::string_view action) const {
    return AnyBound(action, [this](const KeyState& key) { return key.downDispatch == dispatchCount_; });
}

const Input::ActivePointer* Input::FindPointer(int pointerId) const {
    for (const ActivePointer& p : pointers_) {
        if (p.id == pointerId) return &p;
    }
    return nullptr;
}

Input::ActivePointer* Input::FindPointerMutable(int pointerId) {
    // Casting const away is sound here, as this object and its pointers_ are not const in this
    // method.
    return const_cast<ActivePointer*>(std::as_const(*this).FindPointer(pointerId));
}

// The pad must match as well as the name; the default NO_PAD searches keyboard keys alone.
Input::KeyState* Input::FindKey(std::string_view name, int pad) const {
    for (KeyState& key : keys_) {
        if (key.pad == pad && SameKeyName(key.name, name)) return &key;
    }
    return nullptr;
}

// Gives the one KeyState for a name and pad, adding it on first use, or null for a refused name.
// Entries are not erased and appending to a deque leaves its elements in place, so queued events
// can hold the pointer across dispatches.
Input::KeyState* Input::InternKey(std::string_view name, int pad) {
    if (name.empty() || name.size() > MAX_KEY_NAME) {
        DebugCustom::LogWarning("Input: key name refused (empty or too long)");
        return nullptr;
    }
    if (KeyState* known = FindKey(name, pad)) return known;
    KeyState& added = keys_.emplace_back();
    added.pad = pad;
    added.name.reserve(name.size());
    for (char c : name) added.name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return &added;
}

void Input::DeliverKey(const Queued& event) {
    KeyState& key = *event.key;
    if (event.keyPhase == KeyPhase::Down) {
        key.held = true;
        key.downDispatch = dispatchCount_;
    } else {
        key.held = false;
        key.upDispatch = dispatchCount_;
    }
    if (key.pad == NO_PAD) {
        Route(KeyEvent{event.keyPhase, key.name});
        return;
    }
    // A button event from a pad not yet known registers it, even without a connection event.
    KnownPad(key.pad);
    if (event.keyPhase == KeyPhase::Down) padInUse_ = true;
    PadEvent out = PadChange(event.keyPhase == KeyPhase::Down ? PadPhase::ButtonDown : PadPhase::ButtonUp, key.pad);
    out.button = key.name;
    Route(out);
}

void Input::DeliverPad(const Queued& event) {
    if (event.kind == Kind::PadConnected) {
        KnownPad(event.pad);
        Route(PadChange(PadPhase::Connected, event.pad));
        return;
    }
    if (event.kind == Kind::PadDisconnected) {
        // Disconnecting an unknown pad is ignored, so listeners get no Disconnected for a pad that
        // was not there.
        if (FindPad(event.pad) == nullptr) return;
        // Buttons go up while the pad is still listed; it is then erased, so by the time
        // Disconnected is routed padCount no longer includes it and its axes read zero.
        ReleasePadButtons(event.pad);
        std::erase_if(pads_, [&event](const PadState& p) { return p.id == event.pad; });
        Route(PadChange(PadPhase::Disconnected, event.pad));
        return;
    }
    KnownPad(event.pad).axes[static_cast<size_t>(event.axis)] = event.value;
    // Either direction counts, so -0.7 on a stick sets the flag. Returning to centre doesn't clear
    // it; a pointer going down does.
    if (std::abs(event.value) >= PAD_ACTIVE_AXIS) padInUse_ = true;
    PadEvent out = PadChange(PadPhase::Axis, event.pad);
    out.axis = event.axis;
    out.value = event.value;
    Route(out);
}

// Sends a ButtonUp for each button still held, as if the player had let go, and stamps it so that
// GetActionDown's counterpart state, held, and the up edge agree.
void Input::ReleasePadButtons(int pad) {
    for (KeyState& key : keys_) {
        if (key.pad != pad || !key.held) continue;
        key.held = false;
        key.upDispatch = dispatchCount_;
        PadEvent out = PadChange(PadPhase::ButtonUp, pad);
        out.button = key.name;
        Route(out);
    }
}

// Finds the pad or adds it with centred axes. The reference points into a vector, so use it before
// anything adds or removes a pad.
Input::PadState& Input::KnownPad(int pad) {
    for (PadState& state : pads_) {
        if (state.id == pad) return state;
    }
    return pads_.emplace_back(PadState{.id = pad});
}

const Input::PadState* Input::FindPad(int pad) const {
    for (const PadState& state : pads_) {
        if (state.id == pad) return &state;
    }
    return nullptr;
}

void Input::DeliverPointer(const Queued& event) {
    PointerEvent out;
    out.phase = event.pointerPhase;
    out.pointerId = event.pointerId;
    out.position = event.position;
    // Points into pointers_, so it is stale after any push_back or erase on that vector.
    ActivePointer* pointer = FindPointerMutable(event.pointerId);

    if (event.pointerPhase == PointerPhase::Down) {
        padInUse_ = false;
        // A Down for a pointer that is still down means its Up was lost; release it first.
        if (pointer != nullptr) {
            PointerEvent lost = out;
            lost.phase = PointerPhase::Up;
            lost.position = pointer->position;
            DeliverRelease(*pointer, lost);
        }
        out.pressPosition = event.position;
        // Listed before routing, so a handler of the Down that asks IsPointerDown gets true.
        pointers_.push_back(
            {.id = event.pointerId, .position = event.position, .pressPosition = event.position});
        InputListener* consumer = Route(out);
        // The consumer may have unregistered while handling the event, or a handler may have
        // released this very pointer; look it up again rather than trusting the old address.
        if (ActivePointer* added = FindPointerMutable(event.pointerId)) {
            added->captured = consumer != nullptr;
            added->captor = consumer;
        }
        return;
    }
    // A move or Up without a Down before it ends here.
    if (pointer == nullptr) return;
    out.pressPosition = pointer->pressPosition;
    // Must be taken before the stored position is overwritten. Pressed at (10, 10) and moved to
    // (14, 10), the event has delta (4, 0) and pressPosition (10, 10).
    out.delta = event.position - pointer->position;
    pointer->position = event.position;
    if (event.pointerPhase == PointerPhase::Up) {
        DeliverRelease(*pointer, out);
        return;
    }
    // Three cases: uncaptured events go through the priority order, captured ones straight to the
    // captor, and captured ones whose captor has gone to nobody.
    if (!pointer->captured) {
        Route(out);
    } else if (pointer->captor != nullptr) {
        pointer->captor->OnPointerEvent(out);
    }
}

void Input::DeliverRelease(ActivePointer& pointer, const PointerEvent& event) {
    // Copied out first, because the erase below destroys the element that the reference names.
    InputListener* captor = pointer.captor;
    const bool captured = pointer.captured;
    const int id = pointer.id;
    // Forget the pointer before telling anyone, so a handler that asks sees it already up.
    std::erase_if(pointers_, [id](const ActivePointer& p) { return p.id == id; });
    if (!captured) {
        Route(event);
    } else if (captor != nullptr) {
        captor->OnPointerEvent(event);
    }
}

InputListener* Input::Route(const PointerEvent& event) {
    // Indexing is steady here: during a dispatch, additions wait in pendingAdds_ and removals only
    // null an entry, so nothing shifts until the event is done.
    for (size_t i = 0; i < entries_.size(); ++i) {
        InputListener* listener = entries_[i].listener;
        if (listener == nullptr) continue;
        const bool consumed = listener->OnPointerEvent(event);
        // A listener that unregistered during its own call cannot keep what it consumed.
        if (consumed) return entries_[i].listener;
    }
    return nullptr;
}

void Input::Route(const KeyEvent& event) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        InputListener* listener = entries_[i].listener;
        if (listener != nullptr && listener->OnKeyEvent(event)) return;
    }
}

void Input::Route(const PadEvent& event) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        InputListener* listener = entries_[i].listener;
        if (listener != nullptr && listener->OnPadEvent(event)) return;
    }
}

// Goes in front of the first entry of lower priority, behind its equals. With 100, 0, 0
// registered, 50 lands second and another 0 lands last.
void Input::Insert(InputListener& listener, int priority) {
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [priority](const Entry& e) { return e.priority < priority; });
    entries_.insert(at, {&listener, priority});
}

void Input::ApplyListenerChanges() {
    if (entriesDirty_) {
        std::erase_if(entries_, [](const Entry& e) { return e.listener == nullptr; });
        entriesDirty_ = false;
    }
    if (pendingAdds_.empty()) return;
    for (const Entry& e : pendingAdds_) {
        // Null entries were removed again before they took effect.
        if (e.listener != nullptr) Insert(*e.listener, e.priority);
    }
    pendingAdds_.clear();
}
