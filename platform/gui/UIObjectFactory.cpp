/*
 * Chooses and creates the object for a package item. NewObject looks up a creator by the item's
 * URL, checks its result against the item's kind and otherwise falls back to the kind's own class;
 * the new object goes to Adopt and the caller gets a plain pointer. Registrations live in one
 * process-wide map.
 */
#include "platform/gui/UIObjectFactory.h"

#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GProgressBar.h"
#include "platform/gui/UIPackage.h"

namespace gui {

namespace {
std::unordered_map<std::string, UIObjectFactory::Creator>& Creators() {
    static auto& creators = *new std::unordered_map<std::string, UIObjectFactory::Creator>;
    return creators;
}

std::unique_ptr<GComponent> OfKind(PackageItemKind kind) {
    switch (kind) {
        case PackageItemKind::Button:
            return std::make_unique<GButton>();
        case PackageItemKind::ProgressBar:
            return std::make_unique<GProgressBar>();
        default:
            return std::make_unique<GComponent>();
    }
}

// Subclasses pass, since dynamic_cast accepts derived types; kinds without a case here accept any
// component.
bool Fits(const GComponent& object, PackageItemKind kind) {
    switch (kind) {
        case PackageItemKind::Button:
            return dynamic_cast<const GButton*>(&object) != nullptr;
        case PackageItemKind::ProgressBar:
            return dynamic_cast<const GProgressBar*>(&object) != nullptr;
        default:
            return true;
    }
}
}  // namespace

void UIObjectFactory::SetPackageItemExtension(const std::string& url, Creator creator) {
    if (creator)
        Creators()[url] = std::move(creator);
    else
        Creators().erase(url);
}

bool UIObjectFactory::HasPackageItemExtension(const std::string& url) { return Creators().count(url) > 0; }

void UIObjectFactory::Clear() { Creators().clear(); }

GComponent* UIObjectFactory::NewObject(const PackageItem& item) {
    std::unique_ptr<GComponent> object;
    std::string url = item.url();
    if (auto it = Creators().find(url); it != Creators().end()) {
        // Copied, because a registration made inside the call could replace or erase the stored
        // function while it runs.
        auto creator = it->second;  // a creator may register others
        object = creator();
        if (object && !Fits(*object, item.kind)) {
            engine::Debug::LogError("gui: the class registered for " + url + " (" + item.name +
                                    ") does not fit the item's kind");
            object.reset();
        }
    }
    // Reached with no creator, with one that returned null, and after a misfit.
    if (!object) object = OfKind(item.kind);
    // Taken first, because the move leaves object empty.
    GComponent* raw = object.get();
    Adopt(std::move(object));
    return raw;
}

}  // namespace gui
