#pragma once
// Writes the view classes and the binder of a UI package from its package description, and the
// table of every package's binder. The description format and what is written: README.md here.
#include <string>
#include <vector>

namespace viewgen {

struct Description {
    std::string path;  // for error messages
    std::string text;  // the JSON
};

struct GeneratedFile {
    std::string path;  // relative to the output folder
    std::string content;
};

// Either files or errors: a faulty description yields no file at all.
struct Result {
    std::vector<GeneratedFile> files;
    std::vector<std::string> errors;
};

// The package's files: views/<package>/vw_<item>.h for each exported item, views/<package>/
// <package>Binder.h, viewgen/<package>Views.cpp (the views' construct hooks and the binder) and
// viewgen/<package>Catalog.cpp (the views as the view tests walk them). `others` are the
// descriptions of the packages whose items the package's children may use.
Result GeneratePackage(const Description& package, const std::vector<Description>& others);

// viewgen/BinderTable.cpp (every package's binder by package name) and viewgen/CatalogIndex.cpp.
Result GenerateIndex(const std::vector<Description>& packages);

}  // namespace viewgen
