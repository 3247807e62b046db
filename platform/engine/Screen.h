#pragma once
// The device screen size in pixels. Headless: it is whatever was set (720 x 1280 by default).

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 are refused (logged, unchanged).
    static void SetResolution(int width, int height);
};

}  // namespace engine
