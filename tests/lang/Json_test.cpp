/*
 * Pins how JSON text becomes C++ records and back. The structs at the top are fixtures:
 * JSON_RECORD gives each its list of fields, Read fills a record from text by that list, and Write
 * turns one into text in the same order. The reading tests fix what is accepted, what fails the
 * whole read and what keeps the constructor's value. The writing tests fix field order, number
 * form and escapes, and the round trip runs both ways over one full record.
 */
#include "lang/Json.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

namespace jt {

// Kinds travel as their numbers, not their positions: 2 in the JSON reads as Cash and 999 as
// Other.
enum class Kind { None = 0, Cash = 2, Other = 999 };

struct Inner {
    int level = 0;
    std::string name;
};
JSON_RECORD(Inner, level, name);

// The defaults 7, 0.5, "none" and {9} are neither zero nor empty, so a check can tell a field that
// kept its value from one that was cleared.
struct Sample {
    int id = 7;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    float ratio = 0.5f;
    double score = 0;
    bool on = false;
    std::string title = "none";
    std::optional<std::string> note;
    std::vector<int> list{9};
    Inner inner;
    std::map<int, Inner> byLevel;
    std::map<std::string, bool> flags;
    std::vector<Kind> kinds;
    lang::json::Json raw;
};
JSON_RECORD(Sample, id, big, small, ratio, score, on, title, note, list, inner, byLevel, flags, kinds, raw);

struct Reply {
    int error = 0;
    std::string msg;
};
JSON_RECORD(Reply, error, msg);

struct BaseFirst : Reply {
    int a = 1;
};
JSON_RECORD(BaseFirst, BASE(Reply), a);

struct BaseLast : Reply {
    int a = 1;
};
JSON_RECORD(BaseLast, a, BASE(Reply));

// Has a base with a base of its own in the middle of the list, so the fields must come out flat:
// b, error, msg, a, param.
struct Twice : BaseFirst {
    int b = 2;
    std::optional<std::string> param;
};
JSON_RECORD(Twice, b, BASE(BaseFirst), param);

// Field lists are not bound to declaration order.
struct Download {
    int serial = 0;
    std::string appid, download_url, title;
};
JSON_RECORD(Download, appid, download_url, title, serial);

struct TwoCases {
    int code = 0;
    int Code = 0;
};
// Code is listed before code, the reverse of the declaration, so a key like CODE shows that the
// list decides and not the struct.
JSON_RECORD(TwoCases, Code, code);

struct Floats {
    float f = 0;
    double d = 0;
};
JSON_RECORD(Floats, f, d);

struct Empty {};
JSON_RECORD(Empty);

}  // namespace jt

namespace {

using jt::Sample;
using lang::json::Json;
using lang::json::Read;
using lang::json::Write;

// Each row is read into a new Sample, so no row sees values set by another, and keys it leaves out
// stay at the defaults.
TEST(Json, ReadsRecordsByTheReadingRules) {
    struct Case {
        const char* text;
        std::function<void(const Sample&)> check;
    } cases[] = {
        {R"({"id":3,"big":9000000000,"small":200,"ratio":0.25,"score":2.5,"on":true,"title":"t",)"
         R"("note":"n","list":[1,2],"inner":{"level":4,"name":"x"},"kinds":[2,999]})",
         [](const Sample& s) {
             EXPECT_EQ(s.id, 3);
             EXPECT_EQ(s.big, 9000000000);
             EXPECT_EQ(s.small, 200);
             EXPECT_EQ(s.ratio, 0.25f);
             EXPECT_EQ(s.score, 2.5);
             EXPECT_TRUE(s.on);
             EXPECT_EQ(s.title, "t");
             EXPECT_EQ(s.note, "n");
             EXPECT_EQ(s.list, (std::vector<int>{1, 2}));
             EXPECT_EQ(s.inner.level, 4);
             EXPECT_EQ(s.inner.name, "x");
             EXPECT_EQ(s.kinds, (std::vector<jt::Kind>{jt::Kind::Cash, jt::Kind::Other}));
         }},
        // Keys in any letter case, also inside nested records.
        {R"({"ID":3,"Title":"t","INNER":{"Level":4,"NAME":"x"},"bYlEvEl":{"1":{"LEVEL":5}}})",
         [](const Sample& s) {
             EXPECT_EQ(s.id, 3);
             EXPECT_EQ(s.title, "t");
             EXPECT_EQ(s.inner.level, 4);
             EXPECT_EQ(s.inner.name, "x");
             EXPECT_EQ(s.byLevel.at(1).level, 5);
         }},
        // Unknown keys of any kind are skipped; missing keys keep the constructor's values.
        {R"({"cmd":"reportpkgname","extra":{"id":"not an int"},"more":[{}],"score":1})",
         [](const Sample& s) {
             EXPECT_EQ(s.id, 7);
             EXPECT_EQ(s.title, "none");
             EXPECT_EQ(s.list, std::vector<int>{9});
             EXPECT_FALSE(s.note);
             EXPECT_EQ(s.score, 1);
         }},
        {R"({})", [](const Sample& s) { EXPECT_EQ(Write(s), Write(Sample{})); }},
        // Null keeps the constructor's value, for every kind of field.
        {R"({"id":null,"title":null,"note":null,"list":null,"inner":null,"byLevel":null,"raw":null})",
         [](const Sample& s) { EXPECT_EQ(Write(s), Write(Sample{})); }},
        // Numbers from numeric text; blank text keeps the value.
        {R"({"id":"12","big":" -5 ","ratio":"1.5","score":"2e3","small":"+7","list":["1","2.9"]})",
         [](const Sample& s) {
             // Text may have blanks around the number and even a leading plus, which a bare JSON
             // number may not have: "+7" gives 7.
             EXPECT_EQ(s.id, 12);
             EXPECT_EQ(s.big, -5);
             EXPECT_EQ(s.ratio, 1.5f);
             EXPECT_EQ(s.score, 2000);
             EXPECT_EQ(s.small, 7);
             EXPECT_EQ(s.list, (std::vector<int>{1, 2}));
         }},
        {R"({"id":"","on":" "})",
         [](const Sample& s) {
             // Blank text counts as no value, not as zero; a conversion would have left 0 here.
             EXPECT_EQ(s.id, 7);
             EXPECT_FALSE(s.on);
         }},
        // Texts from numbers, written as their JSON text.
        {R"({"title":12,"note":1.5,"inner":{"name":-3}})",
         [](const Sample& s) {
             EXPECT_EQ(s.title, "12");
             EXPECT_EQ(s.note, "1.5");
             EXPECT_EQ(s.inner.name, "-3");
         }},
        // A fraction read into an integer is truncated toward zero.
        {R"({"id":3.9,"big":-3.9,"small":"0.5"})",
         [](const Sample& s) {
             EXPECT_EQ(s.id, 3);
             EXPECT_EQ(s.big, -3);
             EXPECT_EQ(s.small, 0);
         }},
        {R"({"id":-2147483648,"small":255,"big":-9223372036854775808})",
         [](const Sample& s) {
             EXPECT_EQ(s.id, INT32_MIN);
             EXPECT_EQ(s.small, 255);
             EXPECT_EQ(s.big, INT64_MIN);
         }},
        // Bools from numbers and from true/false text.
        {R"({"on":1,"flags":{"a":0,"b":2,"c":"TRUE","d":"false","e":true}})",
         [](const Sample& s) {
             EXPECT_TRUE(s.on);
             EXPECT_EQ(s.flags, (std::map<std::string, bool>{
                                    {"a", false}, {"b", true}, {"c", true}, {"d", false}, {"e", true}}));
         }},
        // Maps with decimal keys; a null element is a default element.
        {R"({"byLevel":{"3":{"level":1},"-2":{"name":"m"},"10":null},"list":[4,null]})",
         [](const Sample& s) {
             // The null under "10" still makes an entry, so the map has three.
             ASSERT_EQ(s.byLevel.size(), 3u);
             EXPECT_EQ(s.byLevel.at(3).level, 1);
             EXPECT_EQ(s.byLevel.at(-2).name, "m");
             EXPECT_EQ(s.byLevel.at(10).level, 0);
             // A null inside the list becomes 0 and keeps its place, while a null for the whole
             // field would leave {9}.
             EXPECT_EQ(s.list, (std::vector<int>{4, 0}));
         }},
        // A raw subtree is kept as it stands.
        {R"({"raw":{"b":[1,"x",null],"a":{}}})",
         [](const Sample& s) { EXPECT_EQ(lang::json::Dump(s.raw), R"({"b":[1,"x",null],"a":{}})"); }},
        // UTF-8 and escapes.
        {R"({"title":"加载配置\u0041\n"})", [](const Sample& s) { EXPECT_EQ(s.title, "加载配置A\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto s = Read<Sample>(c.text, &error);
        ASSERT_TRUE(s) << error;
        c.check(*s);
    }
}

// One bad value anywhere refuses the whole record: [1,"x"] is not read as [1]. Numeric text must
// be a decimal number from end to end, which rules out "12abc", "0x10" and "nan". Map keys are
// stricter than values: "2.9" reads as 2 for an int, but "1.5" is refused as a key. Range is
// checked against the target type, so 1e39 fails for a float though a double could hold it.
TEST(Json, WholeReadFailsOnValuesOfAnotherKindAndOutOfRange) {
    const char* cases[] = {
        R"({"id":{}})",
        R"({"id":[]})",
        R"({"id":true})",
        R"({"id":"abc"})",
        R"({"id":"12abc"})",
        R"({"id":"0x10"})",
        R"({"id":"nan"})",
        R"({"title":[]})",
        R"({"title":{}})",
        R"({"title":false})",
        R"({"note":{"a":1}})",
        R"({"on":"yes"})",
        R"({"on":{}})",
        R"({"list":{}})",
        R"({"list":5})",
        R"({"list":"1,2"})",
        R"({"list":[1,"x"]})",
        R"({"list":[1,[]]})",
        R"({"inner":5})",
        R"({"inner":[]})",
        R"({"inner":{"level":"high"}})",
        R"({"byLevel":[]})",
        R"({"byLevel":{"x":{}}})",
        R"({"byLevel":{"1.5":{}}})",
        R"({"byLevel":{"99999999999":{}}})",
        R"({"byLevel":{"1":5}})",
        R"({"kinds":[1.5e10]})",
        R"({"id":2147483648})",
        R"({"id":-2147483649})",
        R"({"id":1e300})",
        R"({"small":256})",
        R"({"small":-1})",
        R"({"big":9223372036854775808})",
        R"({"big":"1e19"})",
        R"({"ratio":1e39})",
        R"({"ratio":"-1e39"})",
        R"({"score":"1e400"})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Read<Sample>(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

// The rows from null on are valid JSON, but a record needs an object at the top; only inside it is
// a null harmless.
TEST(Json, TextThatIsNotAJsonObjectFails) {
    const char* cases[] = {"",     " ",    "{", "{'id':1}", "{\"id\":1} x", "{\"id\":1,}", "abc",
                           "null", "true", "5", "\"x\"",    "[]",           "[{}]"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Read<Sample>(text));
        // With false as its third argument, parse hands back a discarded value for broken text
        // instead of throwing, so FromJson has to refuse that value too.
        EXPECT_FALSE(lang::json::FromJson<Sample>(Json::parse(text, nullptr, false)));
    }
}

// The path grows as the read goes down: names and map keys are joined by dots, array positions
// stand in brackets and count from 0, so the second element is [1].
TEST(Json, ErrorTellsWhereTheReadFailed) {
    std::string error;
    EXPECT_FALSE(Read<Sample>(R"({"byLevel":{"3":{"level":[1]}}})", &error));
    EXPECT_NE(error.find("at 'byLevel.3.level'"), std::string::npos) << error;
    EXPECT_FALSE(Read<std::vector<jt::Inner>>(R"([{},{"name":{}}])", &error));
    EXPECT_NE(error.find("at '[1].name'"), std::string::npos) << error;
}

TEST(Json, DeepNestingFailsCleanly) {
    std::string deep(100000, '[');
    EXPECT_FALSE(Read<Sample>(deep));
    // This text is well formed and raw takes objects and arrays as they come, so it is the depth
    // of 300 brackets that fails it.
    std::string nested = R"({"raw":)" + std::string(300, '[') + std::string(300, ']') + "}";
    EXPECT_FALSE(Read<Sample>(nested));
    // Brackets inside texts do not count.
    std::string inText = R"({"title":")" + std::string(300, '[') + R"("})";
    ASSERT_TRUE(Read<Sample>(inText));
    EXPECT_EQ(Read<Sample>(inText)->title, std::string(300, '['));
}

TEST(Json, ExactNameWinsOverOneThatDiffersInCase) {
    auto r = Read<jt::TwoCases>(R"({"code":1,"Code":2})");
    ASSERT_TRUE(r);
    // Code comes first in the list, so a search that ignored case from the start would put this 1
    // into Code.
    EXPECT_EQ(r->code, 1);
    EXPECT_EQ(r->Code, 2);
    r = Read<jt::TwoCases>(R"({"CODE":3})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Code, 3);  // the first listed field that matches
    EXPECT_EQ(r->code, 0);
}

TEST(Json, ReadsArraysOfRecords) {
    auto rows = Read<std::vector<jt::Inner>>(R"([{"level":1,"name":"a"},{"Level":"2"},null,{}])");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_EQ((*rows)[0].name, "a");
    EXPECT_EQ((*rows)[1].level, 2);
    EXPECT_EQ((*rows)[2].level, 0);
    EXPECT_TRUE(Read<std::vector<jt::Inner>>("[]")->empty());
    EXPECT_FALSE(Read<std::vector<jt::Inner>>(R"({"level":1})"));
    EXPECT_FALSE(Read<std::vector<jt::Inner>>("[1]"));
    EXPECT_FALSE(Read<std::vector<jt::Inner>>("null"));
    EXPECT_FALSE(Read<std::vector<jt::Inner>>(R"([{"level":{}}])"));
}

// id and title are good and stand before the bad list, so storing fields as they are read would
// already have changed them. The target may change only once the whole read has succeeded.
TEST(Json, ReadIntoLeavesTheTargetAloneOnFailure) {
    Sample s;
    s.title = "kept";
    EXPECT_FALSE(lang::json::ReadInto(Json::parse(R"({"id":1,"title":"new","list":{}})"), s));
    EXPECT_EQ(s.id, 7);
    EXPECT_EQ(s.title, "kept");
    EXPECT_TRUE(lang::json::ReadInto(Json::parse(R"({"id":1})"), s));
    EXPECT_EQ(s.id, 1);
    // On success a missing key keeps what the target held, here "kept", not the "none" a new
    // Sample starts with.
    EXPECT_EQ(s.title, "kept");
}

TEST(Json, PlainValuesReadAndWrite) {
    EXPECT_EQ(Read<int>("12"), 12);
    EXPECT_EQ(Read<std::string>("\"a\""), "a");
    // A plain int has no place for a null, so this fails. For an optional it succeeds: the outer
    // optional tells that the read worked, the inner one that the value was null.
    EXPECT_FALSE(Read<int>("null"));
    auto none = Read<std::optional<int>>("null");
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    auto installed = Read<std::map<std::string, bool>>(R"({"com.a":true,"com.b":false})");
    ASSERT_TRUE(installed);
    EXPECT_EQ(*installed, (std::map<std::string, bool>{{"com.a", true}, {"com.b", false}}));
    EXPECT_EQ(Write(std::vector<std::string>{"com.a", "b\"c"}), R"(["com.a","b\"c"])");
    EXPECT_EQ(Write(std::map<int, int>{{10, 1}, {-2, 3}}), R"({"-2":3,"10":1})");
    EXPECT_EQ(Write(jt::Empty{}), "{}");
    EXPECT_TRUE(Read<jt::Empty>(R"({"a":1})"));
}

TEST(Json, WritesFieldsInListOrderWithBasesInPlace) {
    jt::BaseFirst first;
    first.error = 306;
    first.msg = "m";
    EXPECT_EQ(Write(first), R"({"error":306,"msg":"m","a":1})");
    jt::BaseLast last;
    last.msg = "m";
    EXPECT_EQ(Write(last), R"({"a":1,"error":0,"msg":"m"})");
    jt::Twice twice;
    // An empty optional is written as null and not left out, so the param key is still there.
    EXPECT_EQ(Write(twice), R"({"b":2,"error":0,"msg":"","a":1,"param":null})");
    jt::Download d;
    d.serial = 5;
    d.appid = "id";
    EXPECT_EQ(Write(d), R"({"appid":"id","download_url":"","title":"","serial":5})");

    // Base fields read through the derived record, in any letter case.
    auto read = Read<jt::Twice>(R"({"ERROR":-2,"msg":"x","a":4,"b":5,"param":"p"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->error, -2);
    EXPECT_EQ(read->msg, "x");
    EXPECT_EQ(read->a, 4);
    EXPECT_EQ(read->b, 5);
    EXPECT_EQ(read->param, "p");
}

// Expects the shortest text that reads back as the same float. Widening 0.1f to double first would
// give 0.10000000149011612, so the float has to be formatted at its own precision.
TEST(Json, WritesFloatsInTheirShortestForm) {
    struct Case {
        float f;
        const char* text;
    } cases[] = {{3.33f, "3.33"},
                 {0.1f, "0.1"},
                 {-2.5f, "-2.5"},
                 {1.0f, "1.0"},
                 {0.0f, "0.0"},
                 {1e-7f, "1e-07"},
                 {16777216.0f, "16777216.0"},
                 {123.456f, "123.456"},
                 {FLT_MAX, "3.4028235e+38"},
                 {FLT_MIN, "1.1754944e-38"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        jt::Floats v{c.f, 0.1};
        EXPECT_EQ(Write(v), std::string(R"({"f":)") + c.text + R"(,"d":0.1})");
        auto back = Read<jt::Floats>(Write(v));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->f, c.f);
    }
    // JSON has no NaN or infinity, so both become null, which on reading leaves a field at its
    // default.
    EXPECT_EQ(Write(jt::Floats{std::nanf(""), INFINITY}), R"({"f":null,"d":null})");
}

TEST(Json, WritesTextsAsUtf8AndSurvivesInvalidUtf8) {
    jt::Inner inner{1, "服务器返回错误码\"\\\t"};
    EXPECT_EQ(Write(inner), R"({"level":1,"name":"服务器返回错误码\"\\\t"})");
    // The literal is split because a hex escape takes in the hex digits that follow, and b is one
    // of them.
    inner.name =
        "a\xff"
        "b";
    // The byte 0xFF cannot occur in UTF-8 and comes out as U+FFFD, the bytes EF BF BD; its
    // neighbours stay.
    EXPECT_EQ(Write(inner),
              "{\"level\":1,\"name\":\"a\xEF\xBF\xBD"
              "b\"}");
}

TEST(Json, RoundTripKeepsEveryField) {
    Sample s;
    s.id = -4;
    // INT64_MAX would be rounded on its way through a double, and 0.1 + 0.2 below needs 17 digits,
    // so lost precision would show.
    s.big = INT64_MAX;
    s.small = 255;
    s.ratio = 3.33f;
    s.score = 0.1 + 0.2;
    s.on = true;
    s.title = "金币";
    // An empty text is a value and must come back as one, not as an absent note.
    s.note = "";
    // The empty list has to replace the default {9} on reading, not pass for a missing key.
    s.list = {};
    s.inner = {2, "in"};
    s.byLevel = {{1, {1, "a"}}, {-7, {}}};
    s.flags = {{"x", true}};
    s.kinds = {jt::Kind::None, jt::Kind::Other};
    s.raw = Json::parse(R"({"z":1,"a":[true]})");
    std::string text = Write(s);
    auto back = Read<Sample>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(Write(*back), text);
    EXPECT_EQ(back->big, INT64_MAX);
    EXPECT_EQ(back->ratio, 3.33f);
    EXPECT_EQ(back->score, 0.1 + 0.2);
    EXPECT_EQ(back->note, "");
    EXPECT_TRUE(back->list.empty());
    EXPECT_EQ(back->byLevel.at(-7).name, "");
    EXPECT_EQ(lang::json::ToJson(*back), lang::json::ToJson(s));
}

// Records with many fields are common among the server replies.
struct Wide {
    int f0 = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, f7 = 0, f8 = 0, f9 = 0, f10 = 0, f11 = 0,
        f12 = 0, f13 = 0, f14 = 0, f15 = 0, f16 = 0, f17 = 0, f18 = 0, f19 = 0, f20 = 0, f21 = 0, f22 = 0,
        f23 = 0, f24 = 0, f25 = 0, f26 = 0, f27 = 0, f28 = 0, f29 = 0, f30 = 0, f31 = 0, f32 = 0, f33 = 0,
        f34 = 0, f35 = 0, f36 = 0, f37 = 0, f38 = 0, f39 = 0, f40 = 0, f41 = 0, f42 = 0, f43 = 0, f44 = 0,
        f45 = 0, f46 = 0, f47 = 0, f48 = 0, f49 = 0, f50 = 0, f51 = 0, f52 = 0, f53 = 0, f54 = 0, f55 = 0,
        f56 = 0, f57 = 0, f58 = 0, f59 = 0, f60 = 0, f61 = 0, f62 = 0, f63 = 0;
};
JSON_RECORD(Wide, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
            f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38,
            f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57,
            f58, f59, f60, f61, f62, f63);

TEST(Json, RecordsWithManyFields) {
    auto w = Read<Wide>(R"({"f0":1,"F31":2,"f63":3})");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->f0, 1);
    EXPECT_EQ(w->f31, 2);
    EXPECT_EQ(w->f63, 3);
    // The tree keeps the list order, which the loop checks by counting; sorted keys would run f0,
    // f1, f10.
    Json tree = lang::json::ToJson(*w);
    ASSERT_EQ(tree.size(), 64u);
    int i = 0;
    for (auto it = tree.begin(); it != tree.end(); ++it, ++i) EXPECT_EQ(it.key(), "f" + std::to_string(i));
}

}  // namespace
