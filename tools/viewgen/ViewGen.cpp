/*
 * Turns the JSON descriptions of UI packages into the text of C++ sources, returned as path and
 * content pairs with nothing written to disk. GeneratePackage outlines the package and the others
 * it may refer to, lets a Generator resolve exported items and members into View records, and then
 * has the text functions render those records. GenerateIndex works from outlines alone and emits
 * the two tables that join the packages together. Problems are collected as messages along the
 * way, and files are rendered only once the list of errors is still empty. The rendering functions
 * therefore do no checks of their own and rely on names and types settled before them.
 */
#include "tools/viewgen/ViewGen.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

namespace viewgen {

namespace {

using Json = nlohmann::ordered_json;

// Maps a description's kind to the toolkit class built for it. Code that reads a kind straight
// from a child looks it up with find and reports a miss, while MakeView uses at() because Views
// has already limited the kinds. A class added here needs an entry in GuiClasses too, or GuiHeader
// throws on it.
const std::map<std::string, std::string>& KindClasses() {
    static const std::map<std::string, std::string> classes = {
        {"component", "GComponent"},
        {"button", "GButton"},
        {"progressbar", "GProgressBar"},
        {"image", "GImage"},
        {"graph", "GGraph"},
        {"text", "GTextField"},
        {"richtext", "GRichTextField"},
        {"input", "GTextInput"},
        {"loader", "GLoader"},
        {"loader3d", "GLoader3D"},
        {"list", "GList"},
        {"group", "GGroup"},
    };
    return classes;
}

// The toolkit's classes with their base and the header that declares them.
struct GuiClass {
    // Empty for the root class, which is what ends the walk in IsA.
    const char* base;
    // The header's file name without path or extension. It can differ from the class name:
    // GRichTextField is declared in GTextField.h and GLoader3D in GLoader.h.
    const char* header;
};
// Besides giving headers, this table decides which names count as toolkit classes: Qualified puts
// those in namespace gui, and BaseOf and HeaderOfNamed consult it before they search the views.
const std::map<std::string, GuiClass>& GuiClasses() {
    static const std::map<std::string, GuiClass> classes = {
        {"GObject", {"", "GObject"}},
        {"GComponent", {"GObject", "GComponent"}},
        {"GButton", {"GComponent", "GButton"}},
        {"GProgressBar", {"GComponent", "GProgressBar"}},
        {"GList", {"GComponent", "GList"}},
        {"GImage", {"GObject", "GImage"}},
        {"GGraph", {"GObject", "GGraph"}},
        {"GTextField", {"GObject", "GTextField"}},
        {"GRichTextField", {"GTextField", "GTextField"}},
        {"GTextInput", {"GTextField", "GTextField"}},
        {"GLoader", {"GObject", "GLoader"}},
        {"GLoader3D", {"GObject", "GLoader"}},
        {"GGroup", {"GObject", "GGroup"}},
    };
    return classes;
}

// Tells whether a name can be pasted into generated code as an identifier. Keywords are refused,
// and so are the names each view class declares itself: a field called URL would clash with the
// constant of that name. "closeBtn" and "_x1" pass; "", "2x" and "close-btn" do not.
bool IsIdentifier(const std::string& s) {
    static const std::set<std::string> reserved = {
        "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class",
        "const", "constexpr", "continue", "default", "delete", "do", "double", "else", "enum", "explicit",
        "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
        "mutable", "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "private", "protected",
        "public", "register", "return", "short", "signed", "sizeof", "static", "struct", "switch", "template",
        "this", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
        "virtual", "void", "volatile", "while", "xor",
        // the view's own members
        "URL", "PackageName", "ResourceName", "CreateInstance", "OnConstruct"};
    if (s.empty() || reserved.count(s)) return false;
    // The cast matters because the cctype functions are undefined for negative values, which a
    // plain char holding a UTF-8 byte can be.
    if (!(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Reads an optional text value. A key that is absent and one whose value is not a string both
// yield the fallback, so callers that require the value test for an empty result.
std::string Str(const Json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

struct Item {
    std::string id;
    std::string name;
    std::string kind;
    // Set for items that get a view class of their own; a child that refers to any other item is
    // typed by the item's toolkit class.
    bool exported = false;
};

struct Package {
    std::string path;
    // The whole parsed description, kept because Views returns to it for the controllers, children
    // and transitions that the outline does not hold.
    Json json;
    std::string id;
    std::string name;
    // One entry for each element of the JSON "items" list, in the same order. Views uses one index
    // for both, so nothing may be dropped or sorted here.
    std::vector<Item> items;

    // The pointer leads into items and is valid only while that vector stays unchanged. With a
    // repeated id the first item wins.
    const Item* Find(const std::string& itemId) const {
        for (const Item& i : items)
            if (i.id == itemId) return &i;
        return nullptr;
    }
    // Item "Main" gives "vw_Main". The name is formed whether or not the item is exported, so
    // callers check that first.
    std::string ViewOf(const Item& item) const { return "vw_" + item.name; }
};

// A package's outline: enough of it to name the class of another package's item.
std::optional<Package> Outline(const Description& d, std::vector<std::string>& errors) {
    // Stops at the first problem, adds one message for it and returns nothing; a caller can thus
    // go on to outline the next description and gather its errors as well.
    Package p;
    p.path = d.path;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested below, instead of a throw.
    p.json = Json::parse(d.text, nullptr, false);
    // Records the message and yields nullopt, which lets each check report and leave in a single
    // return statement.
    auto fail = [&](const std::string& why) {
        errors.push_back(d.path + ": " + why);
        return std::nullopt;
    };
    if (p.json.is_discarded() || !p.json.is_object()) return fail("not a JSON object");
    p.id = Str(p.json, "id");
    p.name = Str(p.json, "name");
    if (p.id.empty() || p.name.empty()) return fail("no package id or name");
    // The package name becomes part of class and function names, such as CommonBinder and
    // CommonViews for "Common", as well as of file paths.
    if (!IsIdentifier(p.name)) return fail("package name " + p.name + " is not a C++ name");
    // A package without items is accepted and yields no views; only a value that is not a list is
    // an error.
    auto items = p.json.find("items");
    if (items != p.json.end() && !items->is_array()) return fail("items is not a list");
    if (items != p.json.end()) {
        for (const auto& i : *items) {
            if (!i.is_object()) return fail("an item is not a record");
            // An item that states no kind is taken as a component. Its name is not checked here,
            // since it matters only when the item is exported; Views does that.
            Item item{Str(i, "id"), Str(i, "name"), Str(i, "kind", "component"), false};
            // For an item, export is just true or false. The form with a field name exists for
            // members only, see Exported.
            if (auto e = i.find("export"); e != i.end()) {
                if (!e->is_boolean()) return fail("item " + item.name + ": export is not true or false");
                item.exported = e->get<bool>();
            }
            p.items.push_back(std::move(item));
        }
    }
    return p;
}

struct Member {
    std::string field;
    std::string type;  // the field's class: a view class, a toolkit class, Controller or Transition
    // The position in the description's list, counting members that are not exported, because the
    // generated code fetches the member by this number.
    int index = 0;
};

struct View {
    std::string cls;
    std::string resource;
    std::string url;
    std::string base;
    std::vector<Member> controllers;
    std::vector<Member> children;
    std::vector<Member> transitions;
    // Header paths as written in the #include lines. The set removes repeats and sorts them, so
    // the same description gives the same text each time.
    std::set<std::string> includes;
};

// Resolves one package's exported items against all the described packages. It keeps a reference
// and pointers to the caller's packages, so these must outlive it and the vector of others must
// not change meanwhile. Errors add up over its lifetime and are read after Views.
class Generator {
public:
    Generator(const Package& package, const std::vector<Package>& others) : package_(package) {
        // The package itself goes first: the lookups return the first match, so its own views win
        // over another package's view of the same class name.
        all_.push_back(&package);
        // The caller may pass the package among the others too; comparing ids keeps it from being
        // listed twice.
        for (const Package& o : others)
            if (o.id != package.id) all_.push_back(&o);
    }

    // An item that cannot have a view is reported and skipped, and the loop goes on, so one run
    // shows the problems of the remaining items as well.
    std::vector<View> Views() {
        std::vector<View> views;
        std::set<std::string> classes;
        for (size_t n = 0; n < package_.items.size(); ++n) {
            const Item& item = package_.items[n];
            if (!item.exported) continue;
            std::string cls = package_.ViewOf(item);
            if (!IsIdentifier(item.name)) {
                Error("item " + item.name + " cannot have a view: its name is not a C++ name");
                continue;
            }
            // Item ids may differ while names agree. Two exported items called "Cell" would both
            // become vw_Cell and claim the same header path.
            if (!classes.insert(cls).second) {
                Error(cls + ": two items of that name are exported");
                continue;
            }
            // The kinds whose views can be generated. A list is a GComponent in the class table as
            // well, but is not accepted as a view.
            if (item.kind != "component" && item.kind != "button" && item.kind != "progressbar") {
                Error(cls + ": an item of kind " + item.kind + " cannot have a view");
                continue;
            }
            // The index n holds for both lists because Outline added one Item for each JSON
            // element.
            views.push_back(MakeView(item, package_.json.at("items").at(n), cls));
        }
        return views;
    }

    const std::vector<std::string>& errors() const { return errors_; }

private:
    void Error(const std::string& what) { errors_.push_back(package_.path + ": " + what); }

    // The field name a member is bound under: nothing when it is not exported.
    std::optional<std::string> Exported(const Json& member, const std::string& view,
                                        const std::string& what) {
        // A member with export true is bound under its own name, one with a string under that
        // string: {"name": "n3", "export": "closeBtn"} gives the field closeBtn. A missing or
        // false export is no error. Callers get the same empty result for that and for a reported
        // problem, and skip the member either way.
        auto e = member.find("export");
        if (e == member.end() || (e->is_boolean() && !e->get<bool>())) return std::nullopt;
        std::string field;
        if (e->is_boolean())
            field = Str(member, "name");
        else if (e->is_string())
            field = e->get<std::string>();
        else {
            Error(view + ": " + what + ": export is neither true, false nor a field name");
            return std::nullopt;
        }
        // This also catches export true on a member without a name, whose field would be empty.
        if (!IsIdentifier(field)) {
            Error(view + ": " + what + " cannot be bound as '" + field + "': not a C++ name");
            return std::nullopt;
        }
        return field;
    }

    // A child may name its package by id or by name, so both are compared.
    const Package* PackageByKey(const std::string& key) const {
        for (const Package* p : all_)
            if (p->id == key || p->name == key) return p;
        return nullptr;
    }

    // Follows the bases upward, the class itself included. For a button item's view vw_Ok and
    // wanted "GObject" the steps are vw_Ok, GButton, GComponent, GObject, a match. The walk ends
    // because a view leads straight to a toolkit class and those end at the root's empty base.
    bool IsA(const std::string& cls, const std::string& wanted) const {
        std::string c = cls;
        while (!c.empty()) {
            if (c == wanted) return true;
            c = BaseOf(c);
        }
        return false;
    }

    // A view's base is the toolkit class of its item's kind, not another view. An unknown name
    // gives an empty string, which makes IsA answer false.
    std::string BaseOf(const std::string& cls) const {
        if (auto it = GuiClasses().find(cls); it != GuiClasses().end()) return it->second.base;
        auto [p, item] = ViewNamed(cls);
        return item ? KindClasses().at(item->kind) : "";
    }

    // The package and the item of a view class of the described packages.
    std::pair<const Package*, const Item*> ViewNamed(const std::string& cls) const {
        // Only exported items have a view class, so others are passed over. The two pointers are
        // either both set or both null, which lets callers test just the item.
        for (const Package* p : all_)
            for (const Item& i : p->items)
                if (i.exported && p->ViewOf(i) == cls) return {p, &i};
        return {nullptr, nullptr};
    }

    // The class of the object the toolkit builds for a child, and the header that declares it.
    std::optional<std::pair<std::string, std::string>> ChildClass(const Json& c, const std::string& what,
                                                                  const std::string& view) {
        std::string kind = Str(c, "kind");
        auto k = KindClasses().find(kind);
        if (k == KindClasses().end()) {
            Error(view + ": " + what + " has an unknown kind " + kind);
            return std::nullopt;
        }
        std::string src = Str(c, "src");
        // These kinds can be instances of a package item named by src. Without a src, or with
        // another kind, the kind alone decides the class.
        bool built = kind == "component" || kind == "button" || kind == "progressbar";
        if (!built || src.empty()) return std::make_pair(k->second, GuiHeader(k->second));
        std::string pkgKey = Str(c, "pkg");
        const Package* owner = pkgKey.empty() ? &package_ : PackageByKey(pkgKey);
        // An unknown package and an unknown item both end in a null item and share the error
        // below.
        const Item* item = owner ? owner->Find(src) : nullptr;
        if (!item) {
            Error(view + ": " + what + " refers to item " + src +
                  (pkgKey.empty() ? "" : " of package " + pkgKey) + ", which no description holds");
            return std::nullopt;
        }
        // The item's own kind counts here, not the child's: a child of kind "component" whose src
        // is an unexported button item is typed GButton. The item's class must be a GComponent, so
        // an image item, for example, is refused.
        if (!item->exported) {
            auto own = KindClasses().find(item->kind);
            if (own == KindClasses().end() || !IsA(own->second, "GComponent")) {
                Error(view + ": " + what + " refers to item " + src + " of kind " + item->kind);
                return std::nullopt;
            }
            return std::make_pair(own->second, GuiHeader(own->second));
        }
        // An exported item is built as its view once its package's binder has run, so the field
        // can have the view's type, from that package's generated header.
        std::string cls = owner->ViewOf(*item);
        return std::make_pair(cls, "views/" + owner->name + "/" + cls + ".h");
    }

    // at() throws for a name outside the table, so callers pass a class from KindClasses or one
    // they have looked up first.
    static std::string GuiHeader(const std::string& cls) {
        return std::string("platform/gui/") + GuiClasses().at(cls).header + ".h";
    }

    // The class a view names: a toolkit class or a view of a described package.
    std::optional<std::string> HeaderOfNamed(const std::string& cls) const {
        // An empty result means that the name is neither a toolkit class nor the view of an
        // exported item.
        if (GuiClasses().count(cls)) return GuiHeader(cls);
        if (auto [p, item] = ViewNamed(cls); item) return "views/" + p->name + "/" + cls + ".h";
        return std::nullopt;
    }

    // Fills the record that the text functions print. After an error it carries on with the next
    // member; the half-filled view does no harm, as GeneratePackage renders nothing once there are
    // errors.
    View MakeView(const Item& item, const Json& j, const std::string& cls) {
        View v;
        v.cls = cls;
        v.resource = item.name;
        v.url = "ui://" + package_.id + item.id;
        v.base = KindClasses().at(item.kind);
        v.includes.insert(GuiHeader(v.base));
        // One set for controllers, transitions and children together, since all of them become
        // fields of the same class.
        std::set<std::string> fields;
        auto addField = [&](const std::string& field, const std::string& what) {
            if (fields.insert(field).second) return true;
            Error(cls + ": " + what + " is bound as '" + field + "', which another member already is");
            return false;
        };

        // A missing list just means no such members. A value that is not a list is reported and
        // then treated as missing.
        auto list = [&](const char* key) -> const Json* {
            auto it = j.find(key);
            if (it == j.end()) return nullptr;
            if (!it->is_array()) {
                Error(cls + ": " + key + " is not a list");
                return nullptr;
            }
            return &*it;
        };
        for (const char* key : {"controllers", "transitions"}) {
            const Json* members = list(key);
            if (!members) continue;
            bool controller = std::string(key) == "controllers";
            int index = 0;
            for (const auto& m : *members) {
                std::string what =
                    std::string(controller ? "controller " : "transition ") + std::to_string(index);
                if (m.is_object())
                    if (auto field = Exported(m, cls, what); field && addField(*field, what))
                        (controller ? v.controllers : v.transitions)
                            .push_back({*field, controller ? "Controller" : "Transition", index});
                // Counts skipped members too: if only the third controller is exported, its index
                // must be 2 for the binding to reach it.
                ++index;
            }
        }
        if (const Json* children = list("children")) {
            int index = 0;
            for (const auto& c : *children) {
                std::string what = "child " + std::to_string(index) + " (" + Str(c, "name") + ")";
                auto field = c.is_object() ? Exported(c, cls, what) : std::nullopt;
                if (field) {
                    // The class is settled before the field name is claimed, so a child that fails
                    // here does not take the name from a later one.
                    if (auto built = ChildClass(c, what, cls)) {
                        std::string type = built->first;
                        std::string header = built->second;
                        // A stated class is what the view expects; the package must build one.
                        if (std::string named = Str(c, "class"); !named.empty()) {
                            // A stated class may be the built one or any of its bases. A child
                            // built as vw_Ok with class "GComponent" gets a GComponent field and
                            // that class's header, and the view no longer depends on vw_Ok.
                            auto namedHeader = HeaderOfNamed(named);
                            if (!namedHeader)
                                Error(cls + ": " + what + " is bound as " + named + ", which is no class");
                            else if (!IsA(type, named))
                                Error(cls + ": " + what + " is not a " + named);
                            type = named;
                            if (namedHeader) header = *namedHeader;
                        }
                        if (addField(*field, what)) {
                            v.children.push_back({*field, type, index});
                            v.includes.insert(header);
                        }
                    }
                }
                ++index;
            }
        }
        // A child can have the very class being generated, and the header must not include itself.
        // A pointer field to the class needs no include inside its own definition.
        v.includes.erase("views/" + package_.name + "/" + cls + ".h");
        return v;
    }

    // The caller's object, not a copy; all_ holds its address as well.
    const Package& package_;
    std::vector<const Package*> all_;
    std::vector<std::string> errors_;
};

// View classes stay unqualified because the generated code that names them is inside game::ui or
// has a using directive for it.
std::string Qualified(const std::string& type) {
    if (type == "Controller" || type == "Transition" || GuiClasses().count(type)) return "gui::" + type;
    return type;
}

// Renders a view's class declaration. Its fields start as null and are filled by the generated
// OnConstruct, so they are usable only after construction has run.
std::string Header(const Package& p, const View& v) {
    std::ostringstream o;
    o << "#pragma once\n"
      << "// Generated by tools/viewgen from the description of package " << p.name << ": the view of its\n"
      << "// component \"" << v.resource << "\". Edit the description, not this file.\n";
    for (const std::string& inc : v.includes) o << "#include \"" << inc << "\"\n";
    o << "\nnamespace game::ui {\n\n"
      << "class " << v.cls << " : public gui::" << v.base << " {\npublic:\n"
      << "    static constexpr const char* URL = \"" << v.url << "\";\n"
      << "    static constexpr const char* PackageName = \"" << p.name << "\";\n"
      << "    static constexpr const char* ResourceName = \"" << v.resource << "\";\n\n";
    // Remembers whether a field was written, just to place the blank line after the fields.
    bool any = false;
    for (const auto* group : {&v.controllers, &v.children, &v.transitions})
        for (const Member& m : *group) {
            o << "    " << Qualified(m.type) << "* " << m.field << " = nullptr;\n";
            any = true;
        }
    if (any) o << "\n";
    o << "    static " << v.cls << "* CreateInstance();\n\n"
      << "protected:\n    void OnConstruct() override;\n};\n\n}  // namespace game::ui\n";
    return o.str();
}

// The class name and BindAll must match what ViewsSource defines and what GenerateIndex takes the
// address of.
std::string BinderHeader(const Package& p) {
    std::ostringstream o;
    o << "#pragma once\n"
      << "// Generated by tools/viewgen from the description of package " << p.name << ". Registers the\n"
      << "// package's view classes with the object factory, so that objects made from its items\n"
      << "// afterwards are built as their views.\n\n"
      << "namespace game::ui {\n\nclass " << p.name << "Binder {\npublic:\n"
      << "    static void BindAll();\n};\n\n}  // namespace game::ui\n";
    return o.str();
}

// Puts the definitions of all the package's views and its binder in one source file, so the
// headers carry declarations only.
std::string ViewsSource(const Package& p, const std::vector<View>& views) {
    std::ostringstream o;
    o << "// Generated by tools/viewgen from the description of package " << p.name << ".\n"
      << "#include \"views/" << p.name << "/" << p.name << "Binder.h\"\n\n"
      << "#include \"platform/gui/UIObjectFactory.h\"\n";
    // Starting from the binding helpers' header in a set sorts it among the view headers.
    std::set<std::string> includes = {"views/ViewBinding.h"};
    for (const View& v : views) includes.insert("views/" + p.name + "/" + v.cls + ".h");
    for (const std::string& inc : includes) o << "#include \"" << inc << "\"\n";
    o << "\nnamespace game::ui {\n";
    for (const View& v : views) {
        // The base's OnConstruct is called first, and the fields are bound after it by index.
        // Child<T> names the field's type, which may be a base of the class actually built.
        o << "\n"
          << v.cls << "* " << v.cls << "::CreateInstance() {\n"
          << "    return CreateView<" << v.cls << ">(PackageName, ResourceName);\n}\n\n"
          << "void " << v.cls << "::OnConstruct() {\n"
          << "    gui::" << v.base << "::OnConstruct();\n";
        // The binder object is declared only if a line below uses it; a view without members gets
        // just the base call.
        if (!v.controllers.empty() || !v.children.empty() || !v.transitions.empty())
            o << "    ViewBinder bind(*this, \"" << v.cls << "\");\n";
        for (const Member& m : v.controllers)
            o << "    " << m.field << " = bind.Controller(" << m.index << ");\n";
        for (const Member& m : v.children)
            o << "    " << m.field << " = bind.Child<" << Qualified(m.type) << ">(" << m.index << ");\n";
        for (const Member& m : v.transitions)
            o << "    " << m.field << " = bind.Transition(" << m.index << ");\n";
        o << "}\n";
    }
    // A package without views still gets an empty BindAll, because the index refers to one for
    // each package.
    o << "\nvoid " << p.name << "Binder::BindAll() {\n";
    for (const View& v : views)
        o << "    gui::UIObjectFactory::SetPackageItemExtension<" << v.cls << ">(" << v.cls << "::URL);\n";
    o << "}\n\n}  // namespace game::ui\n";
    return o.str();
}

// Describes the same views as data for the tests: for each view its names, a function that creates
// it, a type check, and a record for each bound field. The tests can thus compare the fields with
// the package without naming the view classes.
std::string CatalogSource(const Package& p, const std::vector<View>& views) {
    std::ostringstream o;
    o << "// Generated by tools/viewgen from the description of package " << p.name << ".\n"
      << "#include \"tests/support/ViewCatalog.h\"\n";
    for (const View& v : views) o << "#include \"views/" << p.name << "/" << v.cls << ".h\"\n";
    o << "\nnamespace testsupport::views {\n\n"
      << "std::vector<ViewEntry> " << p.name << "Views() {\n"
      << "    using namespace game::ui;\n    return {\n";
    for (const View& v : views) {
        o << "        {\"" << v.cls << "\", " << v.cls << "::PackageName, " << v.cls << "::ResourceName, "
          << v.cls << "::URL, \"" << v.base << "\",\n"
          << "         []() -> gui::GObject* { return " << v.cls << "::CreateInstance(); },\n"
          << "         [](const gui::GObject* o) { return dynamic_cast<const " << v.cls
          << "*>(o) != nullptr; },\n"
          << "         {\n";
        // Writes one field's record: its description, a getter, and a type check for children. The
        // getter returns null when the object is not of this view's class. A child is cast to
        // GObject before it becomes a void pointer, so the address is that of its GObject part
        // whatever the field's type.
        auto member = [&](const char* what, const Member& m, bool child) {
            o << "             {\"" << what << "\", " << m.index << ", \"" << m.field << "\", \"" << m.type
              << "\",\n"
              << "              [](gui::GObject* o) -> const void* {\n"
              << "                  auto* v = dynamic_cast<" << v.cls << "*>(o);\n"
              << "                  return v ? " << (child ? "static_cast<const gui::GObject*>(v->" : "(v->")
              << m.field << ") : nullptr;\n"
              << "              },\n";
            // Controllers and transitions have one fixed type each, so their check is left null.
            if (child)
                o << "              [](const gui::GObject* m) { return dynamic_cast<const "
                  << Qualified(m.type) << "*>(m) != nullptr; }},\n";
            else
                o << "              nullptr},\n";
        };
        for (const Member& m : v.controllers) member("controller", m, false);
        for (const Member& m : v.children) member("child", m, true);
        for (const Member& m : v.transitions) member("transition", m, false);
        o << "         }},\n";
    }
    o << "    };\n}\n\n}  // namespace testsupport::views\n";
    return o.str();
}

}  // namespace

// An error in one of the other descriptions stops the output as well, because a reference into
// that package could not be resolved.
Result GeneratePackage(const Description& package, const std::vector<Description>& others) {
    Result r;
    auto p = Outline(package, r.errors);
    // Filled completely before the Generator is made, since that keeps pointers to the elements
    // and a growing vector could move them.
    std::vector<Package> outlines;
    for (const Description& d : others)
        if (auto o = Outline(d, r.errors)) outlines.push_back(std::move(*o));
    if (!p || !r.errors.empty()) return r;
    Generator g(*p, outlines);
    std::vector<View> views = g.Views();
    // The list is known to be empty at this point, so the assignment loses no message.
    r.errors = g.errors();
    if (!r.errors.empty()) return r;
    for (const View& v : views) r.files.push_back({"views/" + p->name + "/" + v.cls + ".h", Header(*p, v)});
    // The binder, the view source and the catalog are emitted even when there are no views, so the
    // names the index uses exist for such a package too.
    r.files.push_back({"views/" + p->name + "/" + p->name + "Binder.h", BinderHeader(*p)});
    r.files.push_back({"viewgen/" + p->name + "Views.cpp", ViewsSource(*p, views)});
    r.files.push_back({"viewgen/" + p->name + "Catalog.cpp", CatalogSource(*p, views)});
    return r;
}

// Needs all packages at once and looks only at their outlines; errors in members show up in
// GeneratePackage instead.
Result GenerateIndex(const std::vector<Description>& packages) {
    Result r;
    std::vector<Package> outlines;
    std::set<std::string> names;
    for (const Description& d : packages)
        if (auto o = Outline(d, r.errors)) {
            // Class names, function names and paths derive from the package name, so two packages
            // that share it would define the same things twice.
            if (!names.insert(o->name).second) r.errors.push_back(d.path + ": package " + o->name + " twice");
            outlines.push_back(std::move(*o));
        }
    if (!r.errors.empty()) return r;

    std::ostringstream b;
    b << "// Generated by tools/viewgen: the binder of every package under the assets.\n"
      << "#include \"views/BinderRegistry.h\"\n";
    for (const Package& p : outlines) b << "#include \"views/" << p.name << "/" << p.name << "Binder.h\"\n";
    b << "\nnamespace game::ui::detail {\n\n"
      << "std::vector<std::pair<std::string, BinderRegistry::BindAllFn>> GeneratedBinders() {\n    return "
         "{\n";
    // Entries follow the order in which the descriptions were passed, so a caller that wants
    // stable output must pass them in a stable order.
    for (const Package& p : outlines)
        b << "        {\"" << p.name << "\", &" << p.name << "Binder::BindAll},\n";
    b << "    };\n}\n\n}  // namespace game::ui::detail\n";
    r.files.push_back({"viewgen/BinderTable.cpp", b.str()});

    std::ostringstream c;
    c << "// Generated by tools/viewgen: the views of every package under the assets.\n"
      << "#include \"tests/support/ViewCatalog.h\"\n\nnamespace testsupport::views {\n\n";
    // The functions are declared right here instead of coming from a header, so name, namespace
    // and return type must stay in step with CatalogSource, which defines them; a mismatch would
    // show only at link time.
    for (const Package& p : outlines) c << "std::vector<ViewEntry> " << p.name << "Views();\n";
    c << "\nconst std::vector<PackageEntry>& Packages() {\n"
      << "    static const std::vector<PackageEntry> packages = {\n";
    for (const Package& p : outlines) c << "        {\"" << p.name << "\", &" << p.name << "Views},\n";
    c << "    };\n    return packages;\n}\n\n}  // namespace testsupport::views\n";
    r.files.push_back({"viewgen/CatalogIndex.cpp", c.str()});
    return r;
}

}  // namespace viewgen
