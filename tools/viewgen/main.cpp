// viewgen package <out-dir> <description> [<description of another package>...]
// viewgen index <out-dir> <description>...
//
// Writes the files under <out-dir>, each only when its content changes, so that a regenerated
// package recompiles only what includes a view that did change.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/viewgen/ViewGen.h"

namespace {

// Binary mode passes the bytes on unchanged, line ends included. On false, d keeps its old value.
bool ReadFile(const std::string& path, viewgen::Description& d) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    d = {path, text.str()};
    return true;
}

// True covers both an unchanged file and a written one, so false means that the write failed.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& content) {
    {
        // This stream lives in its own block so that it is closed before the same path is opened
        // for truncation.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        if (in) {
            old << in.rdbuf();
            if (old.str() == content) return true;
        }
    }
    // Package files go into subfolders such as views/<package>, which a first run has to create.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Flushing here brings buffered write errors to light while they can still be returned.
    return static_cast<bool>(out.flush());
}

int Usage() {
    std::cerr << "usage: viewgen package <out-dir> <description> [<other description>...]\n"
                 "       viewgen index <out-dir> <description>...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name, mode, output folder and one description make 4, so descriptions[0] exists
    // below.
    if (argc < 4) return Usage();
    std::string mode = argv[1];
    std::filesystem::path out = argv[2];
    std::vector<viewgen::Description> descriptions;
    for (int i = 3; i < argc; ++i) {
        viewgen::Description d;
        if (!ReadFile(argv[i], d)) {
            std::cerr << "viewgen: cannot read " << argv[i] << "\n";
            return 1;
        }
        descriptions.push_back(std::move(d));
    }
    viewgen::Result result;
    // The first description is the package to generate. The rest only serve its lookups and may be
    // none.
    if (mode == "package")
        result = viewgen::GeneratePackage(descriptions[0], {descriptions.begin() + 1, descriptions.end()});
    else if (mode == "index")
        result = viewgen::GenerateIndex(descriptions);
    else
        return Usage();
    // All errors are printed before exiting, and nothing has been written by then.
    for (const std::string& e : result.errors) std::cerr << "viewgen: " << e << "\n";
    if (!result.errors.empty()) return 1;
    for (const auto& f : result.files) {
        // The first failure ends the run, but files written before it stay.
        if (!WriteIfChanged(out / f.path, f.content)) {
            std::cerr << "viewgen: cannot write " << (out / f.path).string() << "\n";
            return 1;
        }
    }
    return 0;
}
