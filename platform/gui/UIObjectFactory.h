#pragma once
// The object factory: the class to build for a package item, keyed by the item's URL.
#include <functional>
#include <memory>
#include <string>

#include "platform/gui/GComponent.h"

namespace gui {

struct PackageItem;

class UIObjectFactory {
public:
    using Creator = std::function<std::unique_ptr<GComponent>()>;

    // Objects made from the item afterwards are of the creator's class. Registering a URL again
    // replaces its creator; an empty creator removes it.
    static void SetPackageItemExtension(const std::string& url, Creator creator);
    template <class T>
    static void SetPackageItemExtension(const std::string& url) {
        static_assert(std::is_base_of_v<GComponent, T>);
        SetPackageItemExtension(url, [] { return std::unique_ptr<GComponent>(std::make_unique<T>()); });
    }
    static bool HasPackageItemExtension(const std::string& url);
    static void Clear();

    // A new, unbuilt object of the item's class, owned by the toolkit. A registered class that does
    // not fit the item's kind (a button item needs a button class, a progress bar item a progress
    // bar class) is logged and the kind's own class is used.
    static GComponent* NewObject(const PackageItem& item);
};

}  // namespace gui
