/*
 * Saves a frame by reading its pixels back and encoding them as PNG.
 */
#include "platform/RenderBackend.h"

#include "platform/PngWriter.h"

bool RenderBackend::SaveScreenshot(const std::string& path, std::string& error) {
    Image frame;
    if (!ReadPixels(frame, error)) return false;
    return PngWriter::Write(path, frame, error);
}
