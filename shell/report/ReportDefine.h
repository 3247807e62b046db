/*
 * Supplies compile-time text for the event and property arguments of calls such as
 * ReportUtil::Report(event, property, value). A caller picks one nested class, takes EventName
 * from it and, where the class has any, a property constant beside it. The two belong together,
 * since several property names recur under different events. Nothing runs here and no state is
 * kept; a mistyped constant stops the build, where a mistyped literal would pass unnoticed. Report
 * and ReportSingle of ReportUtil have empty bodies, so a name handed to them has no further
 * effect.
 */
#pragma once
// The legacy analytics definitions, one class per event: its name and its properties, each property
// constant holding its own name. Only the properties that the game's calls use are listed.

// One text constant whose value is its own name.
#define PT_REPORT_NAME(name) static constexpr const char* name = #name;

namespace game {

// Serves as a named scope: its nested classes hold nothing but static constants, so no object of
// any of them is needed. A caller writes ReportDefine::prop_Define::open_times. Static constexpr
// members are implicitly inline from C++17 on, so many sources can include the header without a
// separate definition for each constant.
class ReportDefine {
public:
    // The class name is the event name plus _Define, while EventName holds the event name alone.
    // EventName is therefore written out by hand: PT_REPORT_NAME(EventName) would give the text
    // "EventName". Renaming an event means changing both places.
    class ABTest79_Define {
    public:
        // A const char* converts by itself where a reporter takes a std::string. Comparing two of
        // these constants with == compares addresses, not letters, so build a std::string first if
        // a comparison is needed.
        static constexpr const char* EventName = "ABTest79";
    };
    class ABTest80_Define {
    public:
        static constexpr const char* EventName = "ABTest80";
    };
    class ABTest81_Define {
    public:
        static constexpr const char* EventName = "ABTest81";
    };
    // Event names are plain case-sensitive text and their styles are mixed: CashAll here, cashRed
    // and ad_loading further down. Take the constant instead of retyping the name.
    class CashAll_Define {
    public:
        static constexpr const char* EventName = "CashAll";
    };
    class SpExpress_Define {
    public:
        static constexpr const char* EventName = "SpExpress";
        // This line expands to static constexpr const char* LoadResult1 = "LoadResult1"; and the
        // macro brings its own semicolon, so its uses carry none. The numbers 1, 3 and 8 are just
        // part of the names; nothing here counts through them.
        PT_REPORT_NAME(LoadResult1)
        PT_REPORT_NAME(LoadResult3)
        PT_REPORT_NAME(LoadResult8)
    };
    // A class with EventName alone offers no property constant. To give it one, add a
    // PT_REPORT_NAME line after EventName; the identifier chosen there becomes the property's
    // text.
    class ad_loading_Define {
    public:
        static constexpr const char* EventName = "ad_loading";
    };
    class alipay_mainCsh_Define {
    public:
        static constexpr const char* EventName = "alipay_mainCsh";
        // Both names appear again in fruit_main_cash_Define with the same text. Only the event
        // name keeps the two sets apart, so take both arguments of a report from one class.
        PT_REPORT_NAME(clickBtnDraw)
        PT_REPORT_NAME(successDrawMoney)
    };
    class alipay_red_Define {
    public:
        static constexpr const char* EventName = "alipay_red";
    };
    class alipay_sign_Define {
    public:
        static constexpr const char* EventName = "alipay_sign";
        // open_times is spelled the same under fruit_forceRed, fruit_main_cash, fruit_typeRed,
        // prop and revive. ReportUtil2::ReportSingle keys its record by event name plus property
        // name, so "alipay_signopen_times" and "propopen_times" would be two separate entries.
        PT_REPORT_NAME(open_times)
        PT_REPORT_NAME(clickDraw)
        PT_REPORT_NAME(drawSuccess)
        PT_REPORT_NAME(drawFail)
    };
    class cashRed_Define {
    public:
        static constexpr const char* EventName = "cashRed";
    };
    class download_money_Define {
    public:
        static constexpr const char* EventName = "download_money";
    };
    class energy_Define {
    public:
        static constexpr const char* EventName = "energy";
    };
    class first_load_ecpm_Define {
    public:
        static constexpr const char* EventName = "first_load_ecpm";
    };
    class first_play_info_Define {
    public:
        static constexpr const char* EventName = "first_play_info";
    };
    class force_normalVideo_Define {
    public:
        static constexpr const char* EventName = "force_normalVideo";
    };
    class fruit_balloonRed_Define {
    public:
        static constexpr const char* EventName = "fruit_balloonRed";
    };
    class fruit_check_points_Define {
    public:
        static constexpr const char* EventName = "fruit_check_points";
        // PassLevel and PassLevelCount are two whole names. The once-only record finds a key by
        // its full text, not by prefix, so one of them being recorded says nothing about the
        // other.
        PT_REPORT_NAME(EnterLevel)
        PT_REPORT_NAME(PassLevel)
        PT_REPORT_NAME(PassLevelCount)
    };
    class fruit_forceRed_Define {
    public:
        static constexpr const char* EventName = "fruit_forceRed";
        // These four names recur in fruit_typeRed_Define, which adds video_type. The type of the
        // value shapes the JSON text in ReportUtil2::ToJson: red_money with the int 30 gives
        // {"red_money":30}, with the string "30" it gives {"red_money":"30"}.
        PT_REPORT_NAME(open_times)
        PT_REPORT_NAME(ad_isok)
        PT_REPORT_NAME(red_money)
        PT_REPORT_NAME(red_sum)
    };
    class fruit_gameover_Define {
    public:
        static constexpr const char* EventName = "fruit_gameover";
    };
    class fruit_levelTurn_Define {
    public:
        static constexpr const char* EventName = "fruit_levelTurn";
    };
    class fruit_main_cash_Define {
    public:
        static constexpr const char* EventName = "fruit_main_cash";
        // The longest property list in the file. A report call carries one property and one value,
        // so a caller with several of these figures needs one call for each.
        PT_REPORT_NAME(open_times)
        PT_REPORT_NAME(remainMoney)
        PT_REPORT_NAME(clickBtnDraw)
        PT_REPORT_NAME(successDrawMoney)
        PT_REPORT_NAME(dailySuccessDrawCount)
        PT_REPORT_NAME(historySuccessDrawCount)
        PT_REPORT_NAME(historySuccessDrawMoney)
        PT_REPORT_NAME(successDrawRoi)
        PT_REPORT_NAME(successDrawEcpm)
        PT_REPORT_NAME(cashType)
        PT_REPORT_NAME(falseType)
        PT_REPORT_NAME(notEnoughWxToAlipay)
        PT_REPORT_NAME(clickAlipayCash)
        PT_REPORT_NAME(alipayMoney)
    };
    class fruit_newPlayer_Define {
    public:
        static constexpr const char* EventName = "fruit_newPlayer";
        // The digits are fixed parts of the names: PassLevel1 and EnterLevel2 are not built from a
        // level number, and they differ from PassLevel and EnterLevel under fruit_check_points.
        PT_REPORT_NAME(OpenWinNewPlayerRed)
        PT_REPORT_NAME(OpenWinNewPlayerRed2)
        PT_REPORT_NAME(OpenWinGold)
        PT_REPORT_NAME(CloseWinGold)
        PT_REPORT_NAME(FirstOpenGameScene)
        PT_REPORT_NAME(FirstGuide)
        PT_REPORT_NAME(SecondGuide)
        PT_REPORT_NAME(ThirdGuide)
        PT_REPORT_NAME(PassLevel1)
        PT_REPORT_NAME(EnterLevel2)
    };
    class fruit_petVideo_Define {
    public:
        static constexpr const char* EventName = "fruit_petVideo";
    };
    class fruit_pet_Define {
    public:
        static constexpr const char* EventName = "fruit_pet";
    };
    class fruit_twiceRed_Define {
    public:
        static constexpr const char* EventName = "fruit_twiceRed";
    };
    class fruit_typeRed_Define {
    public:
        static constexpr const char* EventName = "fruit_typeRed";
        PT_REPORT_NAME(open_times)
        PT_REPORT_NAME(ad_isok)
        PT_REPORT_NAME(video_type)
        PT_REPORT_NAME(red_money)
        PT_REPORT_NAME(red_sum)
    };
    // A separate event from fruit_gameover above. The prefix is part of the text, and neither name
    // stands in for the other.
    class gameover_Define {
    public:
        static constexpr const char* EventName = "gameover";
    };
    class gift_box_Define {
    public:
        static constexpr const char* EventName = "gift_box";
    };
    class grandprize_Define {
    public:
        static constexpr const char* EventName = "grandprize";
    };
    class gyroscope_Define {
    public:
        static constexpr const char* EventName = "gyroscope";
    };
    class house_Define {
    public:
        static constexpr const char* EventName = "house";
    };
    class joinprepare_Define {
    public:
        static constexpr const char* EventName = "joinprepare";
    };
    class key_behaviors_Define {
    public:
        static constexpr const char* EventName = "key_behaviors";
    };
    class logout_Define {
    public:
        static constexpr const char* EventName = "logout";
        PT_REPORT_NAME(click)
    };
    class money_god_Define {
    public:
        static constexpr const char* EventName = "money_god";
    };
    class more_game_Define {
    public:
        static constexpr const char* EventName = "more_game";
    };
    class native_user_Define {
    public:
        static constexpr const char* EventName = "native_user";
    };
    class newPlayerSplash_Define {
    public:
        static constexpr const char* EventName = "newPlayerSplash";
    };
    class phone_develop_mode_Define {
    public:
        static constexpr const char* EventName = "phone_develop_mode";
    };
    class phone_no_limit_Define {
    public:
        static constexpr const char* EventName = "phone_no_limit";
    };
    class phone_root_Define {
    public:
        static constexpr const char* EventName = "phone_root";
    };
    class price_releva_new_Define {
    public:
        static constexpr const char* EventName = "price_releva_new";
    };
    class prop_Define {
    public:
        static constexpr const char* EventName = "prop";
        // Spelling varies within this list: open_times, WindowType, videoState. The text follows
        // the identifier letter for letter, so tidying an identifier's case would change the
        // property name as well.
        PT_REPORT_NAME(open_times)
        PT_REPORT_NAME(WindowType)
        PT_REPORT_NAME(videoState)
        PT_REPORT_NAME(Reward)
        PT_REPORT_NAME(TotalReward)
        PT_REPORT_NAME(UserProp)
    };
    class rank_Define {
    public:
        static constexpr const char* EventName = "rank";
    };
    class revive_Define {
    public:
        static constexpr const char* EventName = "revive";
        // Four of the names under prop, without WindowType and UserProp. They are declared again
        // because the nested classes share nothing: a change in one list does not reach the other.
        PT_REPORT_NAME(open_times)
        PT_REPORT_NAME(videoState)
        PT_REPORT_NAME(Reward)
        PT_REPORT_NAME(TotalReward)
    };
    class share_money_Define {
    public:
        static constexpr const char* EventName = "share_money";
    };
    class shumeiUser_Define {
    public:
        static constexpr const char* EventName = "shumeiUser";
    };
    class shumeng_Define {
    public:
        static constexpr const char* EventName = "shumeng";
    };
    class sign_Define {
    public:
        static constexpr const char* EventName = "sign";
    };
    class sim_Define {
    public:
        static constexpr const char* EventName = "sim";
    };
    class spin_table_Define {
    public:
        static constexpr const char* EventName = "spin_table";
    };
    class super_red_Define {
    public:
        static constexpr const char* EventName = "super_red";
    };
    class task_system_Define {
    public:
        static constexpr const char* EventName = "task_system";
    };
    class time_money_Define {
    public:
        static constexpr const char* EventName = "time_money";
    };
    class title_Define {
    public:
        static constexpr const char* EventName = "title";
    };
    class engine_bigCash_Define {
    public:
        static constexpr const char* EventName = "engine_bigCash";
    };
    class engine_check_points_Define {
    public:
        static constexpr const char* EventName = "engine_check_points";
    };
    // The ending _1 makes this a different event from engine_clearance_red below, just as
    // engine_newPlayer_1 differs from engine_newPlayer. Nothing here adds or strips the ending.
    class engine_clearance_red_1_Define {
    public:
        static constexpr const char* EventName = "engine_clearance_red_1";
    };
    class engine_clearance_red_Define {
    public:
        static constexpr const char* EventName = "engine_clearance_red";
    };
    class engine_firstRed_Define {
    public:
        static constexpr const char* EventName = "engine_firstRed";
        // openTimes, here and under engine_passlevel_force_video, is a different text from the
        // open_times of other events. A constant borrowed from another class would still compile,
        // yet name a property that this event does not list.
        PT_REPORT_NAME(openTimes)
        PT_REPORT_NAME(openLevel)
        PT_REPORT_NAME(whether_video)
        PT_REPORT_NAME(ad_isok)
        PT_REPORT_NAME(red_money)
        PT_REPORT_NAME(red_sum)
    };
    class engine_gold_Define {
    public:
        static constexpr const char* EventName = "engine_gold";
    };
    class engine_hotStart_Define {
    public:
        static constexpr const char* EventName = "engine_hotStart";
    };
    class engine_loginProcess_Define {
    public:
        static constexpr const char* EventName = "engine_loginProcess";
    };
    class engine_newPlayer_1_Define {
    public:
        static constexpr const char* EventName = "engine_newPlayer_1";
        // The property names end in _1 like the event, except engine_open_new_reward and
        // engine_click_new_reward. The ending is not derived from the event name, so a new
        // property must be written in full.
        PT_REPORT_NAME(engine_click_start_1)
        PT_REPORT_NAME(engine_open_new_reward)
        PT_REPORT_NAME(engine_click_new_reward)
        PT_REPORT_NAME(engine_click_answear_1)
        PT_REPORT_NAME(engine_click_settlement_1)
        PT_REPORT_NAME(engine_click_next_level_1)
        PT_REPORT_NAME(engine_StartWxLogin_1)
        PT_REPORT_NAME(engine_wx_sign_reason_1)
        PT_REPORT_NAME(engine_wx_withdraw_fail_1)
        PT_REPORT_NAME(engine_fail_reason_1)
        PT_REPORT_NAME(engine_first_ecpm_1)
    };
    class engine_newPlayer_Define {
    public:
        static constexpr const char* EventName = "engine_newPlayer";
    };
    class engine_passlevel_force_video_Define {
    public:
        static constexpr const char* EventName = "engine_passlevel_force_video";
        // The same names as under engine_firstRed, less openLevel and whether_video.
        PT_REPORT_NAME(openTimes)
        PT_REPORT_NAME(ad_isok)
        PT_REPORT_NAME(red_money)
        PT_REPORT_NAME(red_sum)
    };
    class engine_passlevel_treasure_chest_Define {
    public:
        static constexpr const char* EventName = "engine_passlevel_treasure_chest";
    };
    class engine_thousand_Define {
    public:
        static constexpr const char* EventName = "engine_thousand";
    };
    class engine_toLobby_Define {
    public:
        static constexpr const char* EventName = "engine_toLobby";
    };
    class engine_wechat_login_Define {
    public:
        static constexpr const char* EventName = "engine_wechat_login";
    };
    class video_releva_Define {
    public:
        static constexpr const char* EventName = "video_releva";
    };
    class wife_Define {
    public:
        static constexpr const char* EventName = "wife";
    };
    // A new event class that lists properties must stand above the #undef that closes the file.
    // After that line PT_REPORT_NAME no longer exists, which keeps the macro out of the sources
    // that include this header.
    class xposed_Define {
    public:
        static constexpr const char* EventName = "xposed";
    };
};

}  // namespace game

#undef PT_REPORT_NAME
