#pragma once

struct KeyEvent;
struct PadEvent;
struct PointerEvent;
class Input;

// Receives routed input. Returning true consumes the event, so listeners of lower priority never see
// it; a listener that consumes a pointer's Down also receives that pointer's moves and its Up.
// Destroying a listener unregisters it.
class InputListener {
public:
    InputListener(const InputListener&) = delete;
    InputListener& operator=(const InputListener&) = delete;
    virtual ~InputListener();

    virtual bool OnPointerEvent(const PointerEvent& /*event*/) { return false; }
    virtual bool OnKeyEvent(const KeyEvent& /*event*/) { return false; }
    virtual bool OnPadEvent(const PadEvent& /*event*/) { return false; }

protected:
    InputListener() = default;

private:
    friend class Input;
    Input* input_ = nullptr;
};
