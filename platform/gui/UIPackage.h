#pragma once
// UI packages: the description of a package's components, and the making of objects from them.
//
// A package ships as two bundles, "ui/<package>_desc" and "ui/<package>_res" (lower case). The
// description bundle holds the text asset "package" (package.json); the resource bundle holds the
// art, which this headless toolkit does not read. The description:
//
//   {
//     "id": "h1px0nlm",                          // package id: item URLs are "ui://" + id + item id
//     "name": "A_Common",
//     "dependencies": [ {"id": "tygbfaah", "name": "loading"} ],   // records of text keys
//     "items": [
//       { "id": "zps012j2m00", "name": "winTip",
//         "kind": "component",                   // component | button | progressbar | image
//         "width": 720, "height": 1280,          // the item's size (default 0)
//         "opaque": true,                        // components and buttons; default true
//         "pivot": [0.5, 0.5], "pivotAsAnchor": false,
//         "controllers": [ {"name": "c1", "pages": ["up", "down"], "selected": 0} ],
//         "transitions": [ {"name": "appear", "duration": 0.5} ],
//         "title": "OK", "icon": "ui://...",     // buttons
//         "value": 0, "min": 0, "max": 100,      // progress bars
//         "children": [ <child>, ... ] }         // in child-index order (drawing order)
//     ]
//   }
//
//   <child>: { "kind": "...", "name": "...", and any of:
//     "x", "y", "width", "height", "scale": [sx, sy], "pivot": [px, py], "pivotAsAnchor",
//     "visible", "touchable", "alpha",
//     "group": "<name of a group sibling>",
//     "relations": [ {"target": "" (the parent) or "<sibling name>", "type": "size" | "width" | "height"} ] }
//   kinds and their own keys:
//     component | button | progressbar: "src" (an item id), "pkg" (the item's package id or name,
//         when it is another package's; that package must be loaded), "opaque"; with a src the child is
//         built from that item (its kind decides the class), without one it is an empty object of the
//         kind; buttons "title", "icon", "selected"; progress bars "value", "min", "max";
//     image: "color"; graph: "shape" ("rect" | "empty"), "fillColor", "lineSize", "lineColor";
//     text | richtext | input: "text", "fontSize", "color", "font", "autoSize" ("none" | "both" |
//         "height" | "shrink"), "ubb"; input also "prompt";
//     loader: "url", "fill" ("none" | "scale" | "scaleMatchHeight" | "scaleMatchWidth" | "scaleFree" |
//         "scaleNoBorder"), "autoSize", "color"; loader3d: "url";
//     list: "defaultItem" (an item URL), "virtual", "lineGap";
//     group: nothing more.
//   Colours are "#RRGGBB" or "#AARRGGBB". Missing keys keep the object's defaults (a child with a src
//   keeps its item's size).
//   "export" (on items, controllers, transitions and children) and "class" (on children) say what the
//   generated views bind (tools/viewgen/README.md); the toolkit ignores them.
//
// A child that cannot be built (an item or package that is missing) becomes an empty component with
// a logged warning, so the indices of its siblings stay as the description gives them.
//
// Making an object: the class is the one registered with UIObjectFactory for the item's URL (the
// item kind's own class otherwise); children, controllers and transitions are added in order, nested
// components built the same way first; then the object's OnConstruct runs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace assets {
class AssetBundle;
}

namespace gui {

class GObject;
class UIPackage;
struct ItemDescription;

enum class PackageItemKind { Component, Button, ProgressBar, Image };

struct PackageItem {
    UIPackage* owner = nullptr;
    std::string id;
    std::string name;
    PackageItemKind kind = PackageItemKind::Component;
    float width = 0;
    float height = 0;
    std::shared_ptr<const ItemDescription> description;

    // "ui://" + package id + item id.
    std::string url() const;
};

class UIPackage {
public:
    // Adds the package described in the description bundle; a package with the same id or name that
    // is already added is returned as it is. nullptr (logged) when the bundle is missing, has no
    // description, or the description is malformed.
    static UIPackage* AddPackage(const std::shared_ptr<assets::AssetBundle>& descBundle,
                                 const std::shared_ptr<assets::AssetBundle>& resBundle);
    // The same with the bundles read by name from the streaming-assets folder (assets::Paths),
    // lower-cased.
    static UIPackage* AddPackage(const std::string& descBundle, const std::string& resBundle);
    static UIPackage* AddPackageFromDescription(std::string_view json);
    // Parses a description ahead, on any thread (a worker), and keeps it for the one
    // AddPackageFromDescription call that comes with the same text, which then does not parse it
    // again. What that call does and logs stays the same; a text that differs is parsed as usual.
    static void PrepareDescription(std::string json);
    // By name or id. Objects already made stay; a removed package's pointer stays valid.
    static bool RemovePackage(std::string_view nameOrId);
    static void RemoveAllPackages();
    static UIPackage* GetByName(std::string_view name);
    static UIPackage* GetById(std::string_view id);
    static std::vector<UIPackage*> GetPackages();

    // nullptr (logged) when the package is not added or has no such item.
    static GObject* CreateObject(std::string_view packageName, std::string_view resourceName);
    // The same, handed to callback on a later frame (a main-thread task of the next frame).
    static void CreateObjectAsync(std::string packageName, std::string resourceName,
                                  std::function<void(GObject*)> callback);
    // "ui://" + package id + item id, or "ui://" + package name + "/" + item name.
    static GObject* CreateObjectFromURL(std::string_view url);
    static const PackageItem* GetItemByURL(std::string_view url);
    // "ui://" + package id + item id; empty when either is unknown.
    static std::string GetItemURL(std::string_view packageName, std::string_view resourceName);

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::vector<std::map<std::string, std::string>>& dependencies() const { return dependencies_; }
    const std::vector<std::shared_ptr<PackageItem>>& items() const { return items_; }
    const PackageItem* GetItem(std::string_view itemId) const;
    const PackageItem* GetItemByName(std::string_view itemName) const;
    GObject* CreateObject(std::string_view resourceName);

private:
    std::string id_;
    std::string name_;
    std::vector<std::map<std::string, std::string>> dependencies_;
    std::vector<std::shared_ptr<PackageItem>> items_;
};

}  // namespace gui
