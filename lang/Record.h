/*
 * Turns a struct's field list into one function template, LangJsonFields, using the preprocessor
 * alone. JSON_RECORD counts its entries, picks the LANG_JSON_EACH_ macro with that number, and
 * that macro applies LANG_JSON_ITEM to the entries from left to right. Each item becomes one
 * statement: a visitor call for a plain field, or a call to the base's own LangJsonFields for
 * BASE(X). The function receives a tag and a visitor but no record, so applying the member
 * pointers to an object is up to the visitor. An empty list gives an empty body, and the closing
 * static_assert(true) takes the semicolon written after the macro.
 */
#pragma once
// Field lists for JSON records. Written once after a struct, at namespace scope in the struct's namespace:
//
//     struct Reply : BaseReply { int level = 0; std::vector<int> list; };
//     JSON_RECORD(Reply, BASE(BaseReply), level, list);
//
// Fields are written in the order listed; BASE(X) puts the fields of X (itself a JSON_RECORD) at the
// place it stands. lang/Json.h reads and writes such records; this header stays free of the JSON library
// so that record headers remain cheap to include. Up to 128 entries per record.

namespace lang::json {
// The argument through which the field list of T is found by argument-dependent lookup.
template <class T>
struct RecordTag {};
}  // namespace lang::json

// The field list becomes a function template that hands each field to a visitor as (name, member
// pointer) and forwards the visitor to each base's list in place.
#define JSON_RECORD(Type, ...)                                                                    \
    template <class LangJsonV>                                                                    \
    void LangJsonFields(::lang::json::RecordTag<Type>, [[maybe_unused]] LangJsonV& lang_json_v) { \
        __VA_OPT__(LANG_JSON_EACH(LANG_JSON_ITEM, Type, __VA_ARGS__))                             \
    }                                                                                             \
    static_assert(true)

// Two steps are needed because operands of ## are not macro-expanded. The outer macro expands its
// arguments first, so LANG_JSON_CAT(LANG_JSON_EACH_, LANG_JSON_COUNT(...)) pastes the number and
// not the words LANG_JSON_COUNT. The helpers may stand below JSON_RECORD, since macro names are
// resolved where JSON_RECORD is used, not where it is defined.
#define LANG_JSON_CAT(a, b) LANG_JSON_CAT_I(a, b)
#define LANG_JSON_CAT_I(a, b) a##b

// BASE(X) is told apart from a plain field name by pasting a prefix onto its first token: only
// LANG_JSON_PROBE_BASE is a macro, and it adds an argument that moves 1 into second place.
#define LANG_JSON_SECOND(...) LANG_JSON_SECOND_I(__VA_ARGS__)
// The extra step lets the comma produced by LANG_JSON_PROBE_BASE separate arguments. Without it,
// "~, 1" would still count as the single first argument and the 1 would never reach b.
#define LANG_JSON_SECOND_I(a, b, ...) b
// The ~ is only a filler for the first place and never reaches the generated code. X is dropped
// here, but it must be a single macro argument: a base such as Pair<int, int> has a comma outside
// parentheses and needs an alias before it can stand in BASE.
#define LANG_JSON_PROBE_BASE(X) ~, 1
// For BASE(X) the paste gives LANG_JSON_PROBE_BASE(X), so the arguments become ~, 1, 0, ~ and the
// second is 1. For a field named level it gives the unknown name LANG_JSON_PROBE_level, so they
// are LANG_JSON_PROBE_level, 0, ~ and the second is 0. The word BASE must not itself be defined as
// a macro, or it would be replaced before it gets here.
#define LANG_JSON_IS_BASE(e) LANG_JSON_SECOND(LANG_JSON_PROBE_##e, 0, ~)

// The 0 or 1 from LANG_JSON_IS_BASE completes the name of the macro to call, so both variants must
// take the same two parameters, even where one of them has no use for T.
#define LANG_JSON_ITEM(T, e) LANG_JSON_CAT(LANG_JSON_ITEM_, LANG_JSON_IS_BASE(e))(T, e)
// In Reply, level becomes lang_json_v("level", &Reply::level); so the JSON name is the member's
// C++ name, and renaming the member changes the JSON. The function stands outside the struct, so
// the member must be accessible from there, and it cannot be a bit-field or a reference, as
// neither has a member pointer. The visitor's result is dropped, so returning a value cannot stop
// the walk early. The semicolon belongs here because the chain puts nothing between items.
#define LANG_JSON_ITEM_0(T, f) lang_json_v(#f, &T::f);
// The paste meets the first token of b only, so BASE(BaseReply) turns into
// LANG_JSON_BASE_BASE(BaseReply) and keeps its parentheses as the argument list of the next macro.
#define LANG_JSON_ITEM_1(T, b) LANG_JSON_BASE_##b
// Passes on the same visitor object, so whatever state it holds carries across the base's fields
// and back to the fields that follow. The call depends on the visitor's type, so
// argument-dependent lookup finds the base's function through RecordTag<X>, even when X lives in
// another namespace; the base's JSON_RECORD must therefore stand in the namespace of X. The base's
// list names its fields as members of X, not of the derived struct.
#define LANG_JSON_BASE_BASE(X) LangJsonFields(::lang::json::RecordTag<X>{}, lang_json_v);

// clang-format off
#define LANG_JSON_COUNT(...) LANG_JSON_COUNT_I(__VA_ARGS__, 128, 127, 126, 125, 124, 123, 122, 121, 120, 119, 118, 117, 116, 115, 114, 113, 112, 111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101, 100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89, 88, 87, 86, 85, 84, 83, 82, 81, 80, 79, 78, 77, 76, 75, 74, 73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
// N is the 129th argument. The entries push the falling numbers to the right, so the number
// landing there equals the count of entries: with 3 entries, 128 lands in place 4 and 3 lands in
// place 129. The final 0 of the list leaves something for the trailing dots when there is a single
// entry. With 129 entries, N would be the last entry itself, the pasted macro name would not
// exist, and the record would not compile.
#define LANG_JSON_COUNT_I(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, _65, _66, _67, _68, _69, _70, _71, _72, _73, _74, _75, _76, _77, _78, _79, _80, _81, _82, _83, _84, _85, _86, _87, _88, _89, _90, _91, _92, _93, _94, _95, _96, _97, _98, _99, _100, _101, _102, _103, _104, _105, _106, _107, _108, _109, _110, _111, _112, _113, _114, _115, _116, _117, _118, _119, _120, _121, _122, _123, _124, _125, _126, _127, _128, N, ...) N
// Three entries select LANG_JSON_EACH_3 and call it with M, T and the entries. A call with no
// entries would count one empty argument, which is why JSON_RECORD skips this macro for an empty
// list.
#define LANG_JSON_EACH(M, T, ...) \
    LANG_JSON_CAT(LANG_JSON_EACH_, LANG_JSON_COUNT(__VA_ARGS__))(M, T, __VA_ARGS__)
// The end of the chain takes exactly one entry and has no trailing dots. A trailing comma in
// JSON_RECORD adds an empty entry that arrives here and becomes &T:: with no name, which does not
// compile.
#define LANG_JSON_EACH_1(M, T, a) M(T, a)
// Applies M to the first entry and hands the rest to the macro one lower. A macro is not expanded
// again inside its own expansion, so a single self-calling macro cannot do this, and each length
// needs its own definition.
#define LANG_JSON_EACH_2(M, T, a, ...) M(T, a) LANG_JSON_EACH_1(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_3(M, T, a, ...) M(T, a) LANG_JSON_EACH_2(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_4(M, T, a, ...) M(T, a) LANG_JSON_EACH_3(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_5(M, T, a, ...) M(T, a) LANG_JSON_EACH_4(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_6(M, T, a, ...) M(T, a) LANG_JSON_EACH_5(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_7(M, T, a, ...) M(T, a) LANG_JSON_EACH_6(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_8(M, T, a, ...) M(T, a) LANG_JSON_EACH_7(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_9(M, T, a, ...) M(T, a) LANG_JSON_EACH_8(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_10(M, T, a, ...) M(T, a) LANG_JSON_EACH_9(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_11(M, T, a, ...) M(T, a) LANG_JSON_EACH_10(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_12(M, T, a, ...) M(T, a) LANG_JSON_EACH_11(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_13(M, T, a, ...) M(T, a) LANG_JSON_EACH_12(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_14(M, T, a, ...) M(T, a) LANG_JSON_EACH_13(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_15(M, T, a, ...) M(T, a) LANG_JSON_EACH_14(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_16(M, T, a, ...) M(T, a) LANG_JSON_EACH_15(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_17(M, T, a, ...) M(T, a) LANG_JSON_EACH_16(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_18(M, T, a, ...) M(T, a) LANG_JSON_EACH_17(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_19(M, T, a, ...) M(T, a) LANG_JSON_EACH_18(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_20(M, T, a, ...) M(T, a) LANG_JSON_EACH_19(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_21(M, T, a, ...) M(T, a) LANG_JSON_EACH_20(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_22(M, T, a, ...) M(T, a) LANG_JSON_EACH_21(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_23(M, T, a, ...) M(T, a) LANG_JSON_EACH_22(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_24(M, T, a, ...) M(T, a) LANG_JSON_EACH_23(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_25(M, T, a, ...) M(T, a) LANG_JSON_EACH_24(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_26(M, T, a, ...) M(T, a) LANG_JSON_EACH_25(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_27(M, T, a, ...) M(T, a) LANG_JSON_EACH_26(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_28(M, T, a, ...) M(T, a) LANG_JSON_EACH_27(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_29(M, T, a, ...) M(T, a) LANG_JSON_EACH_28(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_30(M, T, a, ...) M(T, a) LANG_JSON_EACH_29(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_31(M, T, a, ...) M(T, a) LANG_JSON_EACH_30(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_32(M, T, a, ...) M(T, a) LANG_JSON_EACH_31(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_33(M, T, a, ...) M(T, a) LANG_JSON_EACH_32(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_34(M, T, a, ...) M(T, a) LANG_JSON_EACH_33(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_35(M, T, a, ...) M(T, a) LANG_JSON_EACH_34(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_36(M, T, a, ...) M(T, a) LANG_JSON_EACH_35(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_37(M, T, a, ...) M(T, a) LANG_JSON_EACH_36(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_38(M, T, a, ...) M(T, a) LANG_JSON_EACH_37(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_39(M, T, a, ...) M(T, a) LANG_JSON_EACH_38(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_40(M, T, a, ...) M(T, a) LANG_JSON_EACH_39(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_41(M, T, a, ...) M(T, a) LANG_JSON_EACH_40(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_42(M, T, a, ...) M(T, a) LANG_JSON_EACH_41(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_43(M, T, a, ...) M(T, a) LANG_JSON_EACH_42(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_44(M, T, a, ...) M(T, a) LANG_JSON_EACH_43(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_45(M, T, a, ...) M(T, a) LANG_JSON_EACH_44(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_46(M, T, a, ...) M(T, a) LANG_JSON_EACH_45(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_47(M, T, a, ...) M(T, a) LANG_JSON_EACH_46(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_48(M, T, a, ...) M(T, a) LANG_JSON_EACH_47(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_49(M, T, a, ...) M(T, a) LANG_JSON_EACH_48(M, T, __VA_ARGS__)
// In a list of n entries, entry k is produced by the macro numbered n - k + 1: with 50 entries the
// first comes from this one and the last from LANG_JSON_EACH_1.
#define LANG_JSON_EACH_50(M, T, a, ...) M(T, a) LANG_JSON_EACH_49(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_51(M, T, a, ...) M(T, a) LANG_JSON_EACH_50(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_52(M, T, a, ...) M(T, a) LANG_JSON_EACH_51(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_53(M, T, a, ...) M(T, a) LANG_JSON_EACH_52(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_54(M, T, a, ...) M(T, a) LANG_JSON_EACH_53(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_55(M, T, a, ...) M(T, a) LANG_JSON_EACH_54(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_56(M, T, a, ...) M(T, a) LANG_JSON_EACH_55(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_57(M, T, a, ...) M(T, a) LANG_JSON_EACH_56(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_58(M, T, a, ...) M(T, a) LANG_JSON_EACH_57(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_59(M, T, a, ...) M(T, a) LANG_JSON_EACH_58(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_60(M, T, a, ...) M(T, a) LANG_JSON_EACH_59(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_61(M, T, a, ...) M(T, a) LANG_JSON_EACH_60(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_62(M, T, a, ...) M(T, a) LANG_JSON_EACH_61(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_63(M, T, a, ...) M(T, a) LANG_JSON_EACH_62(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_64(M, T, a, ...) M(T, a) LANG_JSON_EACH_63(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_65(M, T, a, ...) M(T, a) LANG_JSON_EACH_64(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_66(M, T, a, ...) M(T, a) LANG_JSON_EACH_65(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_67(M, T, a, ...) M(T, a) LANG_JSON_EACH_66(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_68(M, T, a, ...) M(T, a) LANG_JSON_EACH_67(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_69(M, T, a, ...) M(T, a) LANG_JSON_EACH_68(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_70(M, T, a, ...) M(T, a) LANG_JSON_EACH_69(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_71(M, T, a, ...) M(T, a) LANG_JSON_EACH_70(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_72(M, T, a, ...) M(T, a) LANG_JSON_EACH_71(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_73(M, T, a, ...) M(T, a) LANG_JSON_EACH_72(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_74(M, T, a, ...) M(T, a) LANG_JSON_EACH_73(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_75(M, T, a, ...) M(T, a) LANG_JSON_EACH_74(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_76(M, T, a, ...) M(T, a) LANG_JSON_EACH_75(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_77(M, T, a, ...) M(T, a) LANG_JSON_EACH_76(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_78(M, T, a, ...) M(T, a) LANG_JSON_EACH_77(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_79(M, T, a, ...) M(T, a) LANG_JSON_EACH_78(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_80(M, T, a, ...) M(T, a) LANG_JSON_EACH_79(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_81(M, T, a, ...) M(T, a) LANG_JSON_EACH_80(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_82(M, T, a, ...) M(T, a) LANG_JSON_EACH_81(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_83(M, T, a, ...) M(T, a) LANG_JSON_EACH_82(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_84(M, T, a, ...) M(T, a) LANG_JSON_EACH_83(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_85(M, T, a, ...) M(T, a) LANG_JSON_EACH_84(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_86(M, T, a, ...) M(T, a) LANG_JSON_EACH_85(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_87(M, T, a, ...) M(T, a) LANG_JSON_EACH_86(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_88(M, T, a, ...) M(T, a) LANG_JSON_EACH_87(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_89(M, T, a, ...) M(T, a) LANG_JSON_EACH_88(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_90(M, T, a, ...) M(T, a) LANG_JSON_EACH_89(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_91(M, T, a, ...) M(T, a) LANG_JSON_EACH_90(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_92(M, T, a, ...) M(T, a) LANG_JSON_EACH_91(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_93(M, T, a, ...) M(T, a) LANG_JSON_EACH_92(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_94(M, T, a, ...) M(T, a) LANG_JSON_EACH_93(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_95(M, T, a, ...) M(T, a) LANG_JSON_EACH_94(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_96(M, T, a, ...) M(T, a) LANG_JSON_EACH_95(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_97(M, T, a, ...) M(T, a) LANG_JSON_EACH_96(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_98(M, T, a, ...) M(T, a) LANG_JSON_EACH_97(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_99(M, T, a, ...) M(T, a) LANG_JSON_EACH_98(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_100(M, T, a, ...) M(T, a) LANG_JSON_EACH_99(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_101(M, T, a, ...) M(T, a) LANG_JSON_EACH_100(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_102(M, T, a, ...) M(T, a) LANG_JSON_EACH_101(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_103(M, T, a, ...) M(T, a) LANG_JSON_EACH_102(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_104(M, T, a, ...) M(T, a) LANG_JSON_EACH_103(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_105(M, T, a, ...) M(T, a) LANG_JSON_EACH_104(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_106(M, T, a, ...) M(T, a) LANG_JSON_EACH_105(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_107(M, T, a, ...) M(T, a) LANG_JSON_EACH_106(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_108(M, T, a, ...) M(T, a) LANG_JSON_EACH_107(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_109(M, T, a, ...) M(T, a) LANG_JSON_EACH_108(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_110(M, T, a, ...) M(T, a) LANG_JSON_EACH_109(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_111(M, T, a, ...) M(T, a) LANG_JSON_EACH_110(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_112(M, T, a, ...) M(T, a) LANG_JSON_EACH_111(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_113(M, T, a, ...) M(T, a) LANG_JSON_EACH_112(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_114(M, T, a, ...) M(T, a) LANG_JSON_EACH_113(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_115(M, T, a, ...) M(T, a) LANG_JSON_EACH_114(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_116(M, T, a, ...) M(T, a) LANG_JSON_EACH_115(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_117(M, T, a, ...) M(T, a) LANG_JSON_EACH_116(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_118(M, T, a, ...) M(T, a) LANG_JSON_EACH_117(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_119(M, T, a, ...) M(T, a) LANG_JSON_EACH_118(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_120(M, T, a, ...) M(T, a) LANG_JSON_EACH_119(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_121(M, T, a, ...) M(T, a) LANG_JSON_EACH_120(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_122(M, T, a, ...) M(T, a) LANG_JSON_EACH_121(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_123(M, T, a, ...) M(T, a) LANG_JSON_EACH_122(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_124(M, T, a, ...) M(T, a) LANG_JSON_EACH_123(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_125(M, T, a, ...) M(T, a) LANG_JSON_EACH_124(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_126(M, T, a, ...) M(T, a) LANG_JSON_EACH_125(M, T, __VA_ARGS__)
#define LANG_JSON_EACH_127(M, T, a, ...) M(T, a) LANG_JSON_EACH_126(M, T, __VA_ARGS__)
// The longest list supported. Raising the limit means extending three places together: this chain,
// the numbered parameters of LANG_JSON_COUNT_I and the falling numbers in LANG_JSON_COUNT.
#define LANG_JSON_EACH_128(M, T, a, ...) M(T, a) LANG_JSON_EACH_127(M, T, __VA_ARGS__)
// clang-format on
