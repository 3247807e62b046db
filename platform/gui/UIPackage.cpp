/*
 * Turns JSON package descriptions into registered packages, and their items into object trees.
 * AddPackageFromDescription validates the text, keeps a record per item and registers the package
 * once all of it has passed. The Create functions find an item by name or URL and hand it to
 * PackageBuilder, which builds the object, then its children recursively, then the links between
 * siblings. A worker can parse ahead with PrepareDescription; the result waits in a store guarded
 * by a mutex. The package registry has no lock, so its calls belong on one thread, and
 * CreateObjectAsync posts its work to the main thread.
 */
#include "platform/gui/UIPackage.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/Paths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GGroup.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GList.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GProgressBar.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/UIObjectFactory.h"

namespace gui {

using Json = nlohmann::ordered_json;

// One item's JSON record, moved out of the package description and read again whenever an object
// is built from the item.
struct ItemDescription {
    Json json;
};

namespace {

struct Registry {
    // In the order of adding, which is also the order of lookup.
    std::vector<std::shared_ptr<UIPackage>> packages;
    std::vector<std::shared_ptr<UIPackage>> removed;  // kept so that pointers handed out stay valid
};

Registry& Reg() {
    // Allocated once and not destroyed, so the packages can still be reached from code that runs
    // during static destruction.
    static Registry& registry = *new Registry;
    return registry;
}

// Descriptions parsed ahead on a worker, each waiting for the add of the same text. Only a few
// are prepared at a time (the start-up's packages); past that the oldest goes.
struct Prepared {
    // The full text is the key; a description that differs in one character is not a match.
    std::string text;
    Json json;
};
struct PreparedStore {
    static constexpr std::size_t kMost = 8;
    // Guards entries. Parsing happens outside the lock on both sides, so neither thread waits for
    // the other's parse.
    std::mutex mutex;
    std::vector<Prepared> entries;
};

PreparedStore& Store() {
    static PreparedStore& store = *new PreparedStore;
    return store;
}

// The prepared parse of exactly this text, taken out of the store; or the text parsed here.
Json ParseDescription(std::string_view text) {
    {
        // The block ends the lock before the fallback parse below.
        PreparedStore& store = Store();
        std::lock_guard lock(store.mutex);
        for (auto it = store.entries.begin(); it != store.entries.end(); ++it) {
            if (it->text != text) continue;
            // Moved out and erased because the add takes the JSON apart: it moves the item records
            // into the package, so one parse serves one add.
            Json json = std::move(it->json);
            store.entries.erase(it);
            return json;
        }
    }
    // With exceptions turned off, broken text gives a discarded value, which
    // AddPackageFromDescription checks for.
    return Json::parse(text, nullptr, false);
}

// A value of another type counts as missing: {"id": 5} gives the fallback, not "5".
std::string Str(const Json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Takes integers and fractions alike; a number written as a string is not converted.
std::optional<float> Num(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    return it->get<float>();
}

// Takes true and false alone; 0 and 1 are numbers and give nullopt, so the caller's default
// applies.
std::optional<bool> Bool(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// Needs an array of exactly two numbers, such as [0.5, 1]; anything else is treated as if the key
// were absent.
std::optional<Vector2> Pair(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return std::nullopt;
    return Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
}

// A missing key and an unreadable color both give nullopt, so callers keep their default in either
// case.
std::optional<Color> ColorOf(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return Color::FromHex(it->get<std::string>());
}

// The kinds a package item may have, fewer than BuildChild knows for children: "text" is a valid
// child but not an item. An unknown kind makes the whole package fail to add.
std::optional<PackageItemKind> ItemKind(const std::string& kind) {
    if (kind == "component") return PackageItemKind::Component;
    if (kind == "button") return PackageItemKind::Button;
    if (kind == "progressbar") return PackageItemKind::ProgressBar;
    if (kind == "image") return PackageItemKind::Image;
    return std::nullopt;
}

// Unknown words mean None, so the text keeps its described size.
AutoSizeType AutoSizeOf(const std::string& s) {
    if (s == "both") return AutoSizeType::Both;
    if (s == "height") return AutoSizeType::Height;
    if (s == "shrink") return AutoSizeType::Shrink;
    return AutoSizeType::None;
}

LoaderFillType FillOf(const std::string& s) {
    if (s == "scale") return LoaderFillType::Scale;
    if (s == "scaleMatchHeight") return LoaderFillType::ScaleMatchHeight;
    if (s == "scaleMatchWidth") return LoaderFillType::ScaleMatchWidth;
    if (s == "scaleFree") return LoaderFillType::ScaleFree;
    if (s == "scaleNoBorder") return LoaderFillType::ScaleNoBorder;
    return LoaderFillType::None;
}

// "ui://" + package id + item id (matched against the added packages' ids) or
// "ui://" + package name + "/" + item name.
const PackageItem* FindByURL(std::string_view url) {
    constexpr std::string_view kScheme = "ui://";
    // substr shortens to what is there, so a URL shorter than the scheme fails the comparison
    // instead of throwing.
    if (url.substr(0, kScheme.size()) != kScheme) return nullptr;
    std::string_view rest = url.substr(kScheme.size());
    // A slash selects the name form. The split is at the first one, so an item name may itself
    // contain slashes.
    if (auto slash = rest.find('/'); slash != std::string_view::npos) {
        UIPackage* pkg = UIPackage::GetByName(rest.substr(0, slash));
        return pkg ? pkg->GetItemByName(rest.substr(slash + 1)) : nullptr;
    }
    for (auto& pkg : Reg().packages) {
        const std::string& id = pkg->id();
        // Strictly longer, so at least one character is left for the item id.
        if (rest.size() > id.size() && rest.substr(0, id.size()) == id)
            if (const PackageItem* item = pkg->GetItem(rest.substr(id.size()))) return item;
    }
    return nullptr;
}

// Build accepts depths 0 to 32, which makes 33 levels. An item that contains itself ends there
// instead of exhausting the stack.
constexpr int kMaxDepth = 32;

}  // namespace

// Builds objects from descriptions; a friend of the object classes so that it can set what the
// description fixes (resource URL) and run the construction hook.
struct PackageBuilder {
    // Builds one item with all it contains. The result is null just when the nesting is too deep;
    // children that cannot be built are replaced by empty components.
    static GObject* Build(const PackageItem& item, int depth) {
        if (depth > kMaxDepth) {
            engine::Debug::LogError("gui: components nested too deep at " + item.name + " (a cycle?)");
            return nullptr;
        }
        // Images need nothing from the description beyond their size, so they skip the factory,
        // the child steps and OnConstruct.
        if (item.kind == PackageItemKind::Image) {
            auto* image = New<GImage>();
            image->resourceURL_ = item.url();
            image->SetSize(item.width, item.height);
            return image;
        }
        GComponent* object = UIObjectFactory::NewObject(item);
        object->resourceURL_ = item.url();
        object->SetName(item.name);
        const Json& j = item.description->json;
        object->SetSize(item.width, item.height);
        // Applied even when the key is missing: an item is opaque unless its description says
        // otherwise.
        object->SetOpaque(Bool(j, "opaque").value_or(true));
        if (auto pivot = Pair(j, "pivot"))
            object->SetPivot(pivot->x, pivot->y, Bool(j, "pivotAsAnchor").value_or(false));
        if (auto it = j.find("controllers"); it != j.end() && it->is_array()) {
            for (const auto& c : *it) {
                if (!c.is_object()) continue;
                std::vector<std::string> pages;
                if (auto p = c.find("pages"); p != c.end() && p->is_array())
                    for (const auto& page : *p)
                        pages.push_back(page.is_string() ? page.get<std::string>() : page.dump());
                object->AddController(Str(c, "name"), std::move(pages),
                                      static_cast<int>(Num(c, "selected").value_or(0)));
            }
        }
        if (auto it = j.find("children"); it != j.end() && it->is_array()) {
            for (const auto& c : *it) {
                GObject* child = c.is_object() ? BuildChild(c, *item.owner, depth) : nullptr;
                // An empty component stands in for a child that could not be built. Link pairs
                // children with their JSON records by index, so a gap here would give later
                // records to the wrong siblings.
                if (!child) child = New<GComponent>();
                object->AddChild(child);
            }
            Link(*object, *it);
        }
        if (auto it = j.find("transitions"); it != j.end() && it->is_array())
            for (const auto& t : *it)
                if (t.is_object()) object->AddTransition(Str(t, "name"), Num(t, "duration").value_or(0));
        // After the children and before OnConstruct, so the hook finds controllers, children,
        // links, transitions and the item's own keys in place.
        ApplyOwn(*object, j);
        object->OnConstruct();
        return object;
    }

    // Makes one child from its record, or gives null after logging; Build then puts the
    // placeholder in. A child with "src" is a full build of another item, the rest are new objects
    // filled from the record alone.
    static GObject* BuildChild(const Json& c, UIPackage& owner, int depth) {
        std::string kind = Str(c, "kind");
        std::string name = Str(c, "name");
        GObject* object = nullptr;
        if (kind == "component" || kind == "button" || kind == "progressbar") {
            std::string src = Str(c, "src");
            // With a source, the item's kind decides the class and the child's "kind" no longer
            // matters.
            if (!src.empty()) {
                std::string pkgKey = Str(c, "pkg");
                UIPackage* pkg = &owner;
                if (!pkgKey.empty()) {
                    // The key may be an id or a name, and an id match wins. When neither is found
                    // the owner is not tried instead, so the child counts as not loaded.
                    pkg = UIPackage::GetById(pkgKey);
                    if (!pkg) pkg = UIPackage::GetByName(pkgKey);
                }
                const PackageItem* item = pkg ? pkg->GetItem(src) : nullptr;
                if (!item) {
                    engine::Debug::LogWarning(
                        "gui: child " + name + " of " + owner.name() + " refers to item " + src +
                        (pkgKey.empty() ? "" : " of package " + pkgKey) + ", which is not loaded");
                    return nullptr;
                }
                // OnConstruct of the nested object runs inside this call, before the name and
                // values of this record are applied. The hook therefore sees the item's values,
                // not those of the placement.
                object = Build(*item, depth + 1);
                if (!object) return nullptr;
            } else if (kind == "button") {
                object = New<GButton>();
            } else if (kind == "progressbar") {
                object = New<GProgressBar>();
            } else {
                object = New<GComponent>();
            }
        } else if (kind == "image") {
            object = New<GImage>();
        } else if (kind == "graph") {
            object = New<GGraph>();
        } else if (kind == "text") {
            object = New<GTextField>();
        } else if (kind == "richtext") {
            object = New<GRichTextField>();
        } else if (kind == "input") {
            object = New<GTextInput>();
        } else if (kind == "loader") {
            object = New<GLoader>();
        } else if (kind == "loader3d") {
            object = New<GLoader3D>();
        } else if (kind == "list") {
            object = New<GList>();
        } else if (kind == "group") {
            object = New<GGroup>();
        } else {
            engine::Debug::LogWarning("gui: child " + name + " of " + owner.name() + " has an unknown kind " +
                                      kind);
            return nullptr;
        }
        // Replaces the item's name with the child's, the one that groups and relations of siblings
        // look up.
        object->SetName(name);
        // Position and size come first because ApplyOwn uses them: a rect is drawn at the current
        // size, and text with automatic height keeps the current width.
        ApplyCommon(*object, c);
        ApplyOwn(*object, c);
        return object;
    }

    // Missing keys leave the object as it is, so a placement overrides just what it names. An item
    // of 200 x 80 placed with "width": 300 becomes 300 x 80.
    static void ApplyCommon(GObject& o, const Json& c) {
        o.SetXY(Num(c, "x").value_or(o.x()), Num(c, "y").value_or(o.y()));
        o.SetSize(Num(c, "width").value_or(o.width()), Num(c, "height").value_or(o.height()));
        if (auto s = Pair(c, "scale")) o.SetScale(s->x, s->y);
        if (auto p = Pair(c, "pivot")) o.SetPivot(p->x, p->y, Bool(c, "pivotAsAnchor").value_or(false));
        if (auto v = Bool(c, "visible")) o.SetVisible(*v);
        if (auto t = Bool(c, "touchable")) o.SetTouchable(*t);
        if (auto a = Num(c, "alpha")) o.SetAlpha(*a);
        if (auto* component = o.As<GComponent>())
            if (auto op = Bool(c, "opaque")) component->SetOpaque(*op);
    }

    // Keys of the object's own kind, from an item or a child description.
    static void ApplyOwn(GObject& o, const Json& c) {
        if (auto* button = o.As<GButton>()) {
            // contains tells an absent title, which keeps the item's own, from a present one,
            // which replaces it even when empty. A title that is not a string sets an empty one.
            if (c.contains("title")) button->SetTitle(Str(c, "title"));
            if (c.contains("icon")) button->SetIcon(Str(c, "icon"));
            if (auto s = Bool(c, "selected")) button->SetSelected(*s);
        } else if (auto* bar = o.As<GProgressBar>()) {
            // The range goes in before the value, so SetValue runs with the new bounds.
            if (auto v = Num(c, "min")) bar->SetMin(*v);
            if (auto v = Num(c, "max")) bar->SetMax(*v);
            if (auto v = Num(c, "value")) bar->SetValue(*v);
        } else if (auto* image = o.As<GImage>()) {
            if (auto color = ColorOf(c, "color")) image->SetColor(*color);
        } else if (auto* graph = o.As<GGraph>()) {
            if (Str(c, "shape") == "rect") {
                // Takes the size set by ApplyCommon. Missing keys give line size 0, a black line
                // and a white fill.
                graph->DrawRect(graph->width(), graph->height(),
                                static_cast<int>(Num(c, "lineSize").value_or(0)),
                                ColorOf(c, "lineColor").value_or(Color::Black()),
                                ColorOf(c, "fillColor").value_or(Color::White()));
            } else if (auto fill = ColorOf(c, "fillColor")) {
                graph->SetColor(*fill);
            }
        } else if (auto* text = o.As<GTextField>()) {
            // Markup, font size and sizing mode precede the text, since SetText measures with
            // them. SetUBBEnabled does not measure again, so a later change of it would leave the
            // size as it was.
            if (auto ubb = Bool(c, "ubb")) text->SetUBBEnabled(*ubb);
            if (auto size = Num(c, "fontSize")) text->SetFontSize(static_cast<int>(*size));
            if (auto color = ColorOf(c, "color")) text->SetColor(*color);
            if (c.contains("font")) text->SetFont(Str(c, "font"));
            if (c.contains("autoSize")) text->SetAutoSize(AutoSizeOf(Str(c, "autoSize")));
            if (c.contains("text")) text->SetText(Str(c, "text"));
            // A text input is also a GTextField, so it is handled inside this branch and gets the
            // text keys as well.
            if (auto* input = o.As<GTextInput>(); input && c.contains("prompt"))
                input->SetPromptText(Str(c, "prompt"));
        } else if (auto* loader = o.As<GLoader>()) {
            if (c.contains("url")) loader->SetURL(Str(c, "url"));
            if (c.contains("fill")) loader->SetFill(FillOf(Str(c, "fill")));
            if (auto a = Bool(c, "autoSize")) loader->SetAutoSize(*a);
            if (auto color = ColorOf(c, "color")) loader->SetColor(*color);
        } else if (auto* loader3d = o.As<GLoader3D>()) {
            if (c.contains("url")) loader3d->SetURL(Str(c, "url"));
        }
        if (auto* list = o.As<GList>()) {
            if (c.contains("defaultItem")) list->SetDefaultItem(Str(c, "defaultItem"));
            if (auto gap = Num(c, "lineGap")) list->SetLineGap(*gap);
            // Only true has an effect; false or a missing key makes no call.
            if (Bool(c, "virtual").value_or(false)) list->SetVirtual();
        }
    }

    // Groups and relations name siblings, so they are linked once all children are in place.
    static void Link(GComponent& parent, const Json& children) {
        // Index i means the same child in both lists, thanks to the placeholders Build adds. The
        // second bound keeps the access valid if the lists differ in length.
        for (std::size_t i = 0; i < children.size() && i < parent.children_.size(); ++i) {
            const Json& c = children[i];
            if (!c.is_object()) continue;
            GObject* child = parent.children_[i];
            if (std::string group = Str(c, "group"); !group.empty()) {
                // The name must belong to a sibling that is a group; otherwise the child stays
                // ungrouped and its relations are still linked.
                if (auto* g = parent.GetChild(group); g && g->As<GGroup>())
                    child->SetGroup(g->As<GGroup>());
                else
                    engine::Debug::LogWarning("gui: no group " + group + " for " + child->name());
            }
            auto rel = c.find("relations");
            if (rel == c.end() || !rel->is_array()) continue;
            for (const auto& r : *rel) {
                if (!r.is_object()) continue;
                std::string targetName = Str(r, "target");
                // An empty or missing target means the parent itself.
                GObject* target =
                    targetName.empty() ? static_cast<GObject*>(&parent) : parent.GetChild(targetName);
                std::string type = Str(r, "type", "size");
                if (!target) {
                    engine::Debug::LogWarning("gui: no relation target " + targetName + " for " +
                                              child->name());
                    // Skips this relation alone; the child's others are still added.
                    continue;
                }
                // "size" and unknown words both end up as Size.
                child->AddRelation(target, type == "width"    ? RelationType::Width
                                           : type == "height" ? RelationType::Height
                                                              : RelationType::Size);
            }
        }
    }
};

std::string PackageItem::url() const { return "ui://" + (owner ? owner->id() : std::string()) + id; }

UIPackage* UIPackage::AddPackage(const std::shared_ptr<assets::AssetBundle>& descBundle,
                                 const std::shared_ptr<assets::AssetBundle>&) {
    if (!descBundle) {
        engine::Debug::LogError("gui: no description bundle");
        return nullptr;
    }
    auto text = descBundle->LoadAsset<assets::TextAsset>("package");
    if (!text) {
        engine::Debug::LogError("gui: no package description in " + descBundle->path());
        return nullptr;
    }
    return AddPackageFromDescription(text->text());
}

UIPackage* UIPackage::AddPackage(const std::string& descBundle, const std::string& resBundle) {
    // Bundle names are lowercased before the lookup, so callers may write them in any case.
    std::string root = assets::Paths::StreamingAssetsPath() + "/";
    auto desc = assets::AssetBundle::LoadFromFile(root + assets::ToLower(descBundle));
    auto res = assets::AssetBundle::LoadFromFile(root + assets::ToLower(resBundle));
    // The description bundle alone decides the outcome here; a resource bundle that did not load
    // is passed on as null.
    if (!desc) {
        engine::Debug::LogError("gui: no bundle " + descBundle);
        return nullptr;
    }
    return AddPackage(desc, res);
}

void UIPackage::PrepareDescription(std::string text) {
    // Parsed before the lock is taken. Broken text is stored too, as a discarded value, and the
    // later add reports it just as if it had parsed the text itself.
    Json json = Json::parse(text, nullptr, false);
    PreparedStore& store = Store();
    std::lock_guard lock(store.mutex);
    // The oldest entry is at the front. With 8 waiting, a ninth drops the first, whose add then
    // parses its text itself.
    if (store.entries.size() >= PreparedStore::kMost) store.entries.erase(store.entries.begin());
    store.entries.push_back({std::move(text), std::move(json)});
}

// Builds the package aside and registers it at the very end. A failure on the way returns null and
// drops what was built, so the registry does not hold half a package.
UIPackage* UIPackage::AddPackageFromDescription(std::string_view text) {
    Json j = ParseDescription(text);
    auto fail = [](const std::string& why) -> UIPackage* {
        engine::Debug::LogError("gui: bad package description: " + why);
        return nullptr;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto pkg = std::make_shared<UIPackage>();
    pkg->id_ = Str(j, "id");
    pkg->name_ = Str(j, "name");
    if (pkg->id_.empty() || pkg->name_.empty()) return fail("no id or name");
    // Adding a known id or name again returns the package already there, and the rest of the new
    // text is ignored. To take a changed description, remove the old package first.
    if (UIPackage* existing = GetById(pkg->id_)) return existing;
    if (UIPackage* existing = GetByName(pkg->name_)) return existing;
    // Dependencies may be left out, but a wrong type fails the add. They are recorded, not loaded.
    if (auto it = j.find("dependencies"); it != j.end()) {
        if (!it->is_array()) return fail(pkg->name_ + ": dependencies is not a list");
        for (const auto& d : *it) {
            if (!d.is_object()) return fail(pkg->name_ + ": a dependency is not a record");
            std::map<std::string, std::string> record;
            // Values that are not strings are left out of the record without failing the add.
            for (auto& [key, value] : d.items())
                if (value.is_string()) record[key] = value.get<std::string>();
            pkg->dependencies_.push_back(std::move(record));
        }
    }
    if (auto it = j.find("items"); it != j.end()) {
        if (!it->is_array()) return fail(pkg->name_ + ": items is not a list");
        for (auto& i : *it) {
            if (!i.is_object()) return fail(pkg->name_ + ": an item is not a record");
            auto item = std::make_shared<PackageItem>();
            // A plain pointer back to the package that holds the item. It stays valid after
            // removal because the registry keeps removed packages.
            item->owner = pkg.get();
            item->id = Str(i, "id");
            item->name = Str(i, "name");
            // A missing kind means component; an unknown word fails the add below.
            auto kind = ItemKind(Str(i, "kind", "component"));
            if (item->id.empty() || item->name.empty() || !kind)
                return fail(pkg->name_ + ": an item without id, name or a known kind");
            // Ids must be unique within the package, names need not be: GetItemByName returns the
            // first match.
            if (pkg->GetItem(item->id)) return fail(pkg->name_ + ": item id " + item->id + " twice");
            item->kind = *kind;
            // Negative and missing sizes become 0.
            item->width = std::max(0.0f, Num(i, "width").value_or(0));
            item->height = std::max(0.0f, Num(i, "height").value_or(0));
            auto description = std::make_shared<ItemDescription>();
            // This must stay after the reads above, as the move leaves the record empty.
            description->json = std::move(i);  // the whole description is dropped after this loop
            item->description = std::move(description);
            pkg->items_.push_back(std::move(item));
        }
    }
    // Taken before pkg is moved into the registry and becomes empty.
    UIPackage* raw = pkg.get();
    Reg().packages.push_back(std::move(pkg));
    return raw;
}

// Removes the first package whose name or id matches; false when there is none. Objects already
// built are not touched, and adding the same description later makes a new UIPackage.
bool UIPackage::RemovePackage(std::string_view nameOrId) {
    auto& packages = Reg().packages;
    for (auto it = packages.begin(); it != packages.end(); ++it) {
        if ((*it)->name_ == nameOrId || (*it)->id_ == nameOrId) {
            // Copied before the erase, so the package keeps an owner throughout.
            Reg().removed.push_back(*it);
            packages.erase(it);
            // The erase invalidates the iterator, so the loop must not go on.
            return true;
        }
    }
    return false;
}

void UIPackage::RemoveAllPackages() {
    auto& r = Reg();
    // Removed packages can no longer be found, yet item pointers and their owner pointers keep
    // working.
    for (auto& p : r.packages) r.removed.push_back(p);
    r.packages.clear();
}

UIPackage* UIPackage::GetByName(std::string_view name) {
    for (auto& p : Reg().packages)
        if (p->name_ == name) return p.get();
    return nullptr;
}

UIPackage* UIPackage::GetById(std::string_view id) {
    for (auto& p : Reg().packages)
        if (p->id_ == id) return p.get();
    return nullptr;
}

std::vector<UIPackage*> UIPackage::GetPackages() {
    // A separate list, so a caller can remove packages while walking it.
    std::vector<UIPackage*> all;
    for (auto& p : Reg().packages) all.push_back(p.get());
    return all;
}

const PackageItem* UIPackage::GetItem(std::string_view itemId) const {
    for (const auto& i : items_)
        if (i->id == itemId) return i.get();
    return nullptr;
}

// Compares exactly, case included, in the order of the description.
const PackageItem* UIPackage::GetItemByName(std::string_view itemName) const {
    for (const auto& i : items_)
        if (i->name == itemName) return i.get();
    return nullptr;
}

GObject* UIPackage::CreateObject(std::string_view resourceName) {
    const PackageItem* item = GetItemByName(resourceName);
    if (!item) {
        engine::Debug::LogWarning("gui: no item " + std::string(resourceName) + " in package " + name_);
        return nullptr;
    }
    // Depth 0 marks the top of the tree; BuildChild counts up from here.
    return PackageBuilder::Build(*item, 0);
}

GObject* UIPackage::CreateObject(std::string_view packageName, std::string_view resourceName) {
    UIPackage* pkg = GetByName(packageName);
    if (!pkg) {
        engine::Debug::LogWarning("gui: package " + std::string(packageName) + " is not added; cannot make " +
                                  std::string(resourceName));
        return nullptr;
    }
    return pkg->CreateObject(resourceName);
}

void UIPackage::CreateObjectAsync(std::string packageName, std::string resourceName,
                                  std::function<void(GObject*)> callback) {
    // The names are moved into the task, which runs after this call may have returned and so
    // cannot rely on the caller's strings.
    engine::MainThread::Post([packageName = std::move(packageName), resourceName = std::move(resourceName),
                              callback = std::move(callback)] {
        GObject* object = CreateObject(packageName, resourceName);
        // Also called when creation failed, then with null, so the caller must check the object.
        if (callback) callback(object);
    });
}

GObject* UIPackage::CreateObjectFromURL(std::string_view url) {
    const PackageItem* item = FindByURL(url);
    if (!item) {
        engine::Debug::LogWarning("gui: no package item for " + std::string(url));
        return nullptr;
    }
    return PackageBuilder::Build(*item, 0);
}

// Gives null without logging, unlike CreateObjectFromURL, so it can be used to test whether an
// item exists.
const PackageItem* UIPackage::GetItemByURL(std::string_view url) { return FindByURL(url); }

std::string UIPackage::GetItemURL(std::string_view packageName, std::string_view resourceName) {
    UIPackage* pkg = GetByName(packageName);
    const PackageItem* item = pkg ? pkg->GetItemByName(resourceName) : nullptr;
    // Empty when the package or the item is not found; otherwise the id form, even though the
    // lookup was by name.
    return item ? item->url() : std::string();
}

}  // namespace gui
