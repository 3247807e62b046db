#pragma once
// A group of siblings for layout. Hiding a group hides its members (see GObject::internalVisible);
// members join by GObject::SetGroup.
#include "platform/gui/GObject.h"

namespace gui {

class GGroup : public GObject {};

}  // namespace gui
