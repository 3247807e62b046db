/*
 * Maps layer values to string literals, which stay valid for the whole run and must not be freed.
 */
#include "framework/ui/UILayer.h"

namespace fw {

const char* UILayerName(UILayer layer) {
    switch (layer) {
        case UILayer::Bottom:
            return "Bottom";
        case UILayer::Normal:
            return "Normal";
        case UILayer::Top:
            return "Top";
        case UILayer::Dynamic:
            return "Dynamic";
        case UILayer::Overlay:
            return "Overlay";
        case UILayer::Max:
            return "Max";
    }
    // Reached only by values cast from outside the enum.
    return "";
}

}  // namespace fw
