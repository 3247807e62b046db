/*
 * Feeds package descriptions as JSON text to the view generator and compares the C++ text and
 * error messages that come back. Nothing touches the disk: each input is a file name paired with
 * its text, and a Result carries the written files, as path and content, beside a list of errors.
 * GeneratePackage takes the package to write first and the packages it may refer to second, while
 * GenerateIndex takes a list of packages of equal rank. The checks rest on exact text, so a change
 * of spacing, member order or wording in the generator shows up here.
 */
#include "tools/viewgen/ViewGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using viewgen::Description;

// A package whose winTip uses a view of another package and binds members of every sort.
constexpr const char* kCommon = R"({
  "id": "h1px0nlm", "name": "A_Common",
  "items": [
    {"id": "lzz", "name": "tipsTmp", "kind": "component", "export": true},
    {"id": "m00", "name": "winTip", "kind": "component", "export": true,
     "controllers": [{"name": "c1", "pages": ["a", "b"]}, {"name": "state", "export": true}],
     "transitions": [{"name": "appear", "export": true}],
     "children": [
       {"kind": "graph", "name": "closeBg", "export": true},
       {"kind": "component", "name": "tmp", "src": "lzz", "export": "box"},
       {"kind": "button", "name": "ok", "src": "k01", "pkg": "Other", "export": true, "class": "GButton"},
       {"kind": "loader3d", "name": "effect", "export": true}
     ]}
  ]
})";
// Given as the second argument, this lets the child ok of winTip find its source k01 in package
// Other.
constexpr const char* kOther = R"({
  "id": "zzzz0000", "name": "Other",
  "items": [{"id": "k01", "name": "BtnOk", "kind": "button", "export": true}]
})";

// Matches the path exactly and yields an empty string when no such file was written. A search for
// expected text then fails as it should, but a check that text is absent would pass on the empty
// string, so it needs a presence check on the same text before it.
std::string FileOf(const viewgen::Result& r, const std::string& path) {
    for (const auto& f : r.files)
        if (f.path == path) return f.content;
    return "";
}

TEST(ViewGen, WritesTheViewWithItsMembersByIndexAndTheirClasses) {
    viewgen::Result r = viewgen::GeneratePackage({"common.json", kCommon}, {{"other.json", kOther}});
    ASSERT_EQ(r.errors, std::vector<std::string>{});

    const std::string header = FileOf(r, "views/A_Common/vw_winTip.h");
    // The last fragment spans six fields with their line breaks, so it fixes their order and that
    // nothing stands between them.
    for (const char* expected :
         {"class vw_winTip : public gui::GComponent {", "URL = \"ui://h1px0nlmm00\";",
          "PackageName = \"A_Common\";", "ResourceName = \"winTip\";",
          "#include \"views/A_Common/vw_tipsTmp.h\"", "#include \"platform/gui/GButton.h\"",
          "#include \"platform/gui/GLoader.h\"",
          // controllers, then children, then transitions
          "    gui::Controller* state = nullptr;\n    gui::GGraph* closeBg = nullptr;\n"
          "    vw_tipsTmp* box = nullptr;\n    gui::GButton* ok = nullptr;\n"
          "    gui::GLoader3D* effect = nullptr;\n    gui::Transition* appear = nullptr;\n"})
        EXPECT_NE(header.find(expected), std::string::npos) << expected;

    const std::string source = FileOf(r, "viewgen/A_CommonViews.cpp");
    // Indexes count positions in the description, not exported members: c1 has no export and gets
    // no field, yet it takes controller index 0, so state is bound from 1. The fragment starts at
    // the binder's construction, so a stray line for c1 would break the match.
    for (const char* expected :
         {"    ViewBinder bind(*this, \"vw_winTip\");\n    state = bind.Controller(1);\n"
          "    closeBg = bind.Child<gui::GGraph>(0);\n    box = bind.Child<vw_tipsTmp>(1);\n"
          "    ok = bind.Child<gui::GButton>(2);\n    effect = bind.Child<gui::GLoader3D>(3);\n"
          "    appear = bind.Transition(0);\n",
          "SetPackageItemExtension<vw_tipsTmp>(vw_tipsTmp::URL);",
          "SetPackageItemExtension<vw_winTip>(vw_winTip::URL);"})
        EXPECT_NE(source.find(expected), std::string::npos) << expected;
    // Bound by another package's binder, not this one's.
    EXPECT_EQ(source.find("vw_BtnOk"), std::string::npos);
}

// Generation is all or nothing: one faulty child leaves the file list empty, even though tipsTmp
// in the same package is sound.
TEST(ViewGen, AFaultyDescriptionIsReportedAndWritesNothing) {
    struct Case {
        const char* fault;
        // The inside of the JSON children array, without its brackets; several children are parted
        // by commas.
        std::string children;
        // Written without the file name, which the loop puts in front.
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a wrong kind at a bound index",
         R"({"kind": "image", "name": "closeBg", "export": true, "class": "GGraph"})",
         "vw_winTip: child 0 (closeBg) is not a GGraph"},
        {"a view where the package builds a plain button",
         R"({"kind": "button", "name": "n0"}, {"kind": "button", "name": "ok", "export": true, "class": "vw_tipsTmp"})",
         "vw_winTip: child 1 (ok) is not a vw_tipsTmp"},
        {"a class that does not exist",
         R"({"kind": "image", "name": "bg", "export": true, "class": "GPicture"})",
         "vw_winTip: child 0 (bg) is bound as GPicture, which is no class"},
        {"an item that no description holds",
         R"({"kind": "component", "name": "tmp", "src": "nope", "pkg": "Gone", "export": true})",
         "vw_winTip: child 0 (tmp) refers to item nope of package Gone, which no description holds"},
        {"two members under one field",
         R"({"kind": "image", "name": "bg", "export": true}, {"kind": "graph", "name": "n1", "export": "bg"})",
         "vw_winTip: child 1 (n1) is bound as 'bg', which another member already is"},
        {"a field that is no C++ name", R"({"kind": "image", "name": "背景", "export": true})",
         "vw_winTip: child 0 (背景) cannot be bound as '背景': not a C++ name"},
        {"an unknown kind", R"({"kind": "sprite", "name": "s", "export": true})",
         "vw_winTip: child 0 (s) has an unknown kind sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // tipsTmp stays in the package so that vw_tipsTmp is a known class. The case of the plain
        // button thus fails over the kind of child and not over an unknown class name.
        std::string description = R"({"id": "h1px0nlm", "name": "A_Common", "items": [
            {"id": "lzz", "name": "tipsTmp", "kind": "component", "export": true},
            {"id": "m00", "name": "winTip", "kind": "component", "export": true, "children": [)" +
                                  c.children + "]}]}";
        // With no other packages given, a reference to package Gone cannot be resolved.
        viewgen::Result r = viewgen::GeneratePackage({"a_common.json", description}, {});
        EXPECT_TRUE(r.files.empty());
        // The expected message may stand among others, so the list is searched rather than
        // compared whole; on failure the first error is shown.
        EXPECT_NE(std::find(r.errors.begin(), r.errors.end(), "a_common.json: " + c.error), r.errors.end())
            << (r.errors.empty() ? "no error" : r.errors.front());
    }

    // Here the exported item itself is at fault, so the message names the view but no child index.
    viewgen::Result image = viewgen::GeneratePackage(
        {"p.json",
         R"({"id": "p", "name": "P", "items": [{"id": "i", "name": "pic", "kind": "image", "export": true}]})"},
        {});
    EXPECT_EQ(image.errors,
              std::vector<std::string>{"p.json: vw_pic: an item of kind image cannot have a view"});
    // The text breaks off after a key, so there is no package name to report and the message has
    // only the file name to go by.
    viewgen::Result garbled = viewgen::GeneratePackage({"g.json", "{\"id\": "}, {});
    EXPECT_EQ(garbled.errors, std::vector<std::string>{"g.json: not a JSON object"});
}

TEST(ViewGen, TheIndexListsEveryPackagesBinderOnce) {
    viewgen::Result r = viewgen::GenerateIndex({{"common.json", kCommon}, {"other.json", kOther}});
    ASSERT_EQ(r.errors, std::vector<std::string>{});
    const std::string table = FileOf(r, "viewgen/BinderTable.cpp");
    // One fragment covers both rows, which fixes that they follow each other in the order of the
    // input.
    EXPECT_NE(
        table.find("{\"A_Common\", &A_CommonBinder::BindAll},\n        {\"Other\", &OtherBinder::BindAll},"),
        std::string::npos);

    // The same package comes in under two file names. The later file is blamed, and no table is
    // written, not even with the first entry.
    viewgen::Result twice = viewgen::GenerateIndex({{"a.json", kOther}, {"b.json", kOther}});
    EXPECT_TRUE(twice.files.empty());
    EXPECT_EQ(twice.errors, std::vector<std::string>{"b.json: package Other twice"});
}

}  // namespace
