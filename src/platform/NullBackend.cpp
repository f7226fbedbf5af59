/*
 * Answers every pixel read with an empty image and a reason.
 */
#include "platform/NullBackend.h"

bool NullBackend::ReadPixels(Image& out, std::string& error) {
    out = Image();
    error = "nothing is drawn without a display backend";
    return false;
}
