/*
 * Keeps the screen size in two process-wide atomics, which the getters read and SetResolution
 * writes.
 */
#include "platform/engine/Screen.h"

#include <atomic>
#include <string>

#include "platform/engine/Debug.h"

namespace engine {

namespace {
std::atomic<int> gWidth{720};
std::atomic<int> gHeight{1280};
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetResolution(int width, int height) {
    // Both sides are checked before either is stored, so 0x1280 leaves the old width and height in
    // place.
    if (width < 1 || height < 1) {
        Debug::LogWarning("Screen::SetResolution: refused " + std::to_string(width) + "x" +
                          std::to_string(height));
        return;
    }
    gWidth = width;
    gHeight = height;
}

}  // namespace engine
