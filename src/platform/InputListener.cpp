/*
 * Unregisters a dying listener from the Input that still lists it.
 */
#include "platform/InputListener.h"

#include "platform/Input.h"

InputListener::~InputListener() {
    if (input_ != nullptr) input_->RemoveListener(*this);
}
