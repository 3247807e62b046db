#pragma once
// Every generated view of every UI package, with its bound members, as tools/viewgen wrote them from
// the package descriptions: the view tests walk it instead of keeping a copy of the URLs and indices.
#include <vector>

#include "platform/gui/GObject.h"

namespace testsupport::views {

struct BoundMember {
    const char* what;  // "controller", "child" or "transition"
    int index;
    const char* field;
    const char* kind;  // the class the field expects ("GGraph", "vw_tipsTmp", "Controller")
    // The field of a view object (nullptr for another class).
    const void* (*value)(gui::GObject* view);
    // Children only: whether an object is of the expected class.
    bool (*ofKind)(const gui::GObject* member);
};

struct ViewEntry {
    const char* view;
    const char* package;        // the class's PackageName
    const char* resource;       // its ResourceName
    const char* url;            // its URL
    const char* base;           // "GComponent", "GButton" or "GProgressBar"
    gui::GObject* (*create)();  // CreateInstance
    bool (*isView)(const gui::GObject* object);
    std::vector<BoundMember> members;
};

struct PackageEntry {
    const char* package;
    std::vector<ViewEntry> (*views)();
};

// In the order of the package description folders.
const std::vector<PackageEntry>& Packages();

}  // namespace testsupport::views
