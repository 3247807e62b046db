#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "lang/TypeName.h"
#include "platform/engine/Debug.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GGraph.h"
#include "platform/gui/GGroup.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GList.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GProgressBar.h"
#include "platform/gui/GTextField.h"
#include "platform/rig/SkeletonData.h"
#include "tests/game/views/ViewsWorld.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_BtnClose_White.h"
#include "views/A_Common/vw_BtnComCashRecord.h"
#include "views/A_Common/vw_BtnComKnow.h"
#include "views/A_Common/vw_BtnComKnow2.h"
#include "views/A_Common/vw_BtnComRule.h"
#include "views/A_Common/vw_BtnGM.h"
#include "views/A_Common/vw_BtnLevelTurnTable.h"
#include "views/A_Common/vw_ButtonBackgroundAndIconTemplate.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/A_Common/vw_ButtonIconTemplate.h"
#include "views/A_Common/vw_ButtonTipCashAlipay.h"
#include "views/A_Common/vw_ButtonTipGoMoney.h"
#include "views/A_Common/vw_ButtonUnlock.h"
#include "views/A_Common/vw_ComTipComp.h"
#include "views/A_Common/vw_CommonProgress.h"
#include "views/A_Common/vw_CommonTipCashSuccess.h"
#include "views/A_Common/vw_Common_Progress_1.h"
#include "views/A_Common/vw_CompVideoGoldTip.h"
#include "views/A_Common/vw_CompVideoWXTip.h"
#include "views/A_Common/vw_DiamondComp.h"
#include "views/A_Common/vw_GMButton.h"
#include "views/A_Common/vw_GMMessageItem.h"
#include "views/A_Common/vw_MainCashRedComp.h"
#include "views/A_Common/vw_MainHeadIcon.h"
#include "views/A_Common/vw_RedTips.h"
#include "views/A_Common/vw_Tips.h"
#include "views/A_Common/vw_WinNotice.h"
#include "views/A_Common/vw_btnSettingInGame.h"
#include "views/A_Common/vw_comEmptyContainer.h"
#include "views/A_Common/vw_comheadIcon.h"
#include "views/A_Common/vw_comheadIconCircular.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/A_Common/vw_fingerCommon.h"
#include "views/A_Common/vw_fingerSpecial.h"
#include "views/A_Common/vw_flyRed.h"
#include "views/A_Common/vw_flyRedCoin.h"
#include "views/A_Common/vw_redPoint.h"
#include "views/A_Common/vw_tipCashSuccess.h"
#include "views/A_Common/vw_tipCashSuccessAlipay.h"
#include "views/A_Common/vw_tipsTmp.h"
#include "views/A_Common/vw_videoLoadingEffectContainer.h"
#include "views/A_Common/vw_winGM.h"
#include "views/A_Common/vw_winGMMessage.h"
#include "views/A_Common/vw_winTip.h"
#include "views/A_Common/vw_winTipCashAlipay.h"
#include "views/A_Common/vw_winTipCashAlipayContent.h"
#include "views/GameScene/vw_MaskComp.h"
#include "views/GameScene/vw_WinMask.h"
#include "views/GameScene/vw_WinMask1.h"
#include "views/GameScene/vw_WinMask2.h"
#include "views/Setting/vw_ButtonSettingSwitch.h"
#include "views/Setting/vw_ComCopy2.h"
#include "views/Setting/vw_SetContent.h"
#include "views/Setting/vw_Setting.h"
#include "views/Setting/vw_SettingHeadIcon.h"
#include "views/Setting/vw_btnUnregister.h"
#include "views/Tips/vw_BtnClose_tip.h"
#include "views/Tips/vw_BtnReBindWX.h"
#include "views/Tips/vw_WinPassLevel.h"
#include "views/Tips/vw_WinTipForDifficulty.h"
#include "views/Tips/vw_winTipForBindWX.h"
#include "views/Tips/vw_winTipForBindWXContent.h"
#include "views/loading/vw_BtnConceal.h"
#include "views/loading/vw_BtnLoadingComKnow.h"
#include "views/loading/vw_BtnProtocol.h"
#include "views/loading/vw_LoadingtipsTmp.h"
#include "views/loading/vw_agree1.h"
#include "views/loading/vw_loadingscene.h"
#include "views/loading/vw_winLoadingTip.h"

namespace {

using namespace game::ui;
using viewstest::ViewsWorld;

// One bound member: the view's field, the member at its index in the component, and whether that
// member is of the kind the view expects.
struct Member {
    std::string what;
    std::function<const void*(gui::GObject*)> field;
    std::function<const void*(gui::GComponent*)> atIndex;
    std::function<bool(gui::GComponent*)> ofKind;
};

template <class T, class V, class F>
Member Child(F* V::*field, const char* name, int index) {
    return {"child " + std::to_string(index) + " " + name,
            [field](gui::GObject* o) -> const void* {
                auto* view = dynamic_cast<V*>(o);
                return view ? static_cast<const gui::GObject*>(view->*field) : nullptr;
            },
            [index](gui::GComponent* c) -> const void* {
                return static_cast<const gui::GObject*>(c->GetChildAt(index));
            },
            [index](gui::GComponent* c) { return dynamic_cast<const T*>(c->GetChildAt(index)) != nullptr; }};
}

template <class V>
Member Ctrl(gui::Controller* V::*field, const char* name, int index) {
    return {"controller " + std::to_string(index) + " " + name,
            [field](gui::GObject* o) -> const void* {
                auto* view = dynamic_cast<V*>(o);
                return view ? view->*field : nullptr;
            },
            [index](gui::GComponent* c) -> const void* { return c->GetControllerAt(index); },
            [index](gui::GComponent* c) { return c->GetControllerAt(index) != nullptr; }};
}

template <class V>
Member Trans(gui::Transition* V::*field, const char* name, int index) {
    return {"transition " + std::to_string(index) + " " + name,
            [field](gui::GObject* o) -> const void* {
                auto* view = dynamic_cast<V*>(o);
                return view ? view->*field : nullptr;
            },
            [index](gui::GComponent* c) -> const void* { return c->GetTransitionAt(index); },
            [index](gui::GComponent* c) { return c->GetTransitionAt(index) != nullptr; }};
}

struct Case {
    std::string view;
    std::string package;
    std::string resource;
    std::string url;
    std::string declared[3];  // the class's URL, PackageName and ResourceName
    std::function<gui::GObject*()> create;
    std::function<bool(gui::GObject*)> isView;
    std::vector<Member> members;
};

template <class V, class Base>
Case View(const char* package, const char* resource, const char* url, std::vector<Member> members) {
    static_assert(std::is_base_of_v<Base, V>);
    if constexpr (std::is_same_v<Base, gui::GComponent>)
        static_assert(!std::is_base_of_v<gui::GButton, V> && !std::is_base_of_v<gui::GProgressBar, V>);
    return {std::string(lang::TypeName<V>()),
            package,
            resource,
            url,
            {V::URL, V::PackageName, V::ResourceName},
            [] { return static_cast<gui::GObject*>(V::CreateInstance()); },
            [](gui::GObject* o) { return dynamic_cast<V*>(o) != nullptr; },
            std::move(members)};
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        View<vw_BtnClose_Bule, gui::GButton>(
            "A_Common", "BtnClose_Bule", "ui://h1px0nlmu54l12j2q0d",
            {Child<gui::GImage>(&vw_BtnClose_Bule::png_close, "png_close", 0)}),
        View<vw_BtnClose_White, gui::GButton>(
            "A_Common", "BtnClose_White", "ui://h1px0nlmicmk12j2q3g",
            {Child<gui::GImage>(&vw_BtnClose_White::png_close, "png_close", 0)}),
        View<vw_BtnComCashRecord, gui::GButton>(
            "A_Common", "BtnComCashRecord", "ui://h1px0nlmatui12j2mc1",
            {Child<gui::GImage>(&vw_BtnComCashRecord::png_icon, "png_icon", 0)}),
        View<vw_BtnComKnow, gui::GButton>(
            "A_Common", "BtnComKnow", "ui://h1px0nlmzps012j2m6e",
            {Child<gui::GImage>(&vw_BtnComKnow::png_icon, "png_icon", 1),
             Trans(&vw_BtnComKnow::appear, "appear", 0), Trans(&vw_BtnComKnow::idle, "idle", 1)}),
        View<vw_BtnComKnow2, gui::GButton>(
            "A_Common", "BtnComKnow2", "ui://h1px0nlmzm4512j2q2m",
            {Child<gui::GImage>(&vw_BtnComKnow2::png_icon, "png_icon", 1),
             Trans(&vw_BtnComKnow2::appear, "appear", 0), Trans(&vw_BtnComKnow2::idle, "idle", 1)}),
        View<vw_BtnComRule, gui::GButton>("A_Common", "BtnComRule", "ui://h1px0nlmzps012j2l1l",
                                          {Child<gui::GImage>(&vw_BtnComRule::png_icon, "png_icon", 0)}),
        View<vw_BtnGM, gui::GButton>("A_Common", "BtnGM", "ui://h1px0nlmt9uy12j2mz3",
                                     {Child<gui::GImage>(&vw_BtnGM::png_icon, "png_icon", 0)}),
        View<vw_BtnLevelTurnTable, gui::GButton>(
            "A_Common", "BtnLevelTurnTable", "ui://h1px0nlmf47v12j2q4a",
            {Child<vw_effectContainer>(&vw_BtnLevelTurnTable::effect, "effect", 0),
             Child<gui::GTextField>(&vw_BtnLevelTurnTable::t_desc, "t_desc", 1),
             Child<vw_fingerSpecial>(&vw_BtnLevelTurnTable::finger, "finger", 2),
             Ctrl(&vw_BtnLevelTurnTable::guide, "guide", 0)}),
        View<vw_btnSettingInGame, gui::GButton>(
            "A_Common", "btnSettingInGame", "ui://h1px0nlmphad12j2nsv",
            {Child<gui::GImage>(&vw_btnSettingInGame::png_icon, "png_icon", 0)}),
        View<vw_ButtonBackgroundAndIconTemplate, gui::GButton>(
            "A_Common", "ButtonBackgroundAndIconTemplate", "ui://h1px0nlmsrbi12j2q75",
            {Child<gui::GLoader>(&vw_ButtonBackgroundAndIconTemplate::Image_Background, "Image_Background",
                                 0),
             Child<gui::GLoader>(&vw_ButtonBackgroundAndIconTemplate::Image_Icon, "Image_Icon", 1)}),
        View<vw_ButtonCloseGreen, gui::GButton>(
            "A_Common", "ButtonCloseGreen", "ui://h1px0nlmsrbi12j2q6r",
            {Child<gui::GLoader>(&vw_ButtonCloseGreen::Image, "Image", 0)}),
        View<vw_ButtonIconTemplate, gui::GButton>(
            "A_Common", "ButtonIconTemplate", "ui://h1px0nlmsrbi12j2q6q",
            {Child<gui::GLoader>(&vw_ButtonIconTemplate::Image, "Image", 0)}),
        View<vw_ButtonTipCashAlipay, gui::GButton>(
            "A_Common", "ButtonTipCashAlipay", "ui://h1px0nlmicmk12j2q3u",
            {Child<gui::GImage>(&vw_ButtonTipCashAlipay::png_close, "png_close", 0),
             Child<gui::GTextField>(&vw_ButtonTipCashAlipay::TextDesc, "TextDesc", 2)}),
        View<vw_ButtonTipGoMoney, gui::GButton>(
            "A_Common", "ButtonTipGoMoney", "ui://h1px0nlmicmk12j2q3s",
            {Child<gui::GImage>(&vw_ButtonTipGoMoney::png_close, "png_close", 0)}),
        View<vw_ButtonUnlock, gui::GButton>("A_Common", "ButtonUnlock", "ui://h1px0nlmn09s12j2qec",
                                            {Child<gui::GLoader>(&vw_ButtonUnlock::Image, "Image", 0)}),
        View<vw_comEmptyContainer, gui::GComponent>(
            "A_Common", "comEmptyContainer", "ui://h1px0nlmjx8e12j2py4",
            {Child<gui::GGraph>(&vw_comEmptyContainer::png_icon, "png_icon", 0)}),
        View<vw_comheadIcon, gui::GComponent>(
            "A_Common", "comheadIcon", "ui://h1px0nlmzps012j2lsg",
            {Child<gui::GLoader>(&vw_comheadIcon::loader_icon, "loader_icon", 0)}),
        View<vw_comheadIconCircular, gui::GComponent>(
            "A_Common", "comheadIconCircular", "ui://h1px0nlmo67e12j2q2k",
            {Child<gui::GLoader>(&vw_comheadIconCircular::loader_icon, "loader_icon", 0)}),
        View<vw_Common_Progress_1, gui::GProgressBar>(
            "A_Common", "Common_Progress_1", "ui://h1px0nlmsrbi12j2q7k",
            {Child<gui::GImage>(&vw_Common_Progress_1::bg, "bg", 0)}),
        View<vw_CommonProgress, gui::GProgressBar>(
            "A_Common", "CommonProgress", "ui://h1px0nlmzm4512j2q2l",
            {Child<gui::GTextField>(&vw_CommonProgress::txt, "txt", 3)}),
        View<vw_CommonTipCashSuccess, gui::GComponent>(
            "A_Common", "CommonTipCashSuccess", "ui://h1px0nlmfxoq12j2q3y",
            {Child<vw_tipCashSuccess>(&vw_CommonTipCashSuccess::wxComp, "wxComp", 0),
             Child<vw_tipCashSuccessAlipay>(&vw_CommonTipCashSuccess::alipayComp, "alipayComp", 1),
             Ctrl(&vw_CommonTipCashSuccess::c1, "c1", 0)}),
        View<vw_CompVideoGoldTip, gui::GComponent>(
            "A_Common", "CompVideoGoldTip", "ui://h1px0nlmsrbi12j2q6t",
            {Child<gui::GImage>(&vw_CompVideoGoldTip::image_2, "image_2", 1)}),
        View<vw_CompVideoWXTip, gui::GComponent>(
            "A_Common", "CompVideoWXTip", "ui://h1px0nlmpeaq12j2q9x",
            {Child<gui::GImage>(&vw_CompVideoWXTip::image_2, "image_2", 1)}),
        View<vw_ComTipComp, gui::GComponent>(
            "A_Common", "ComTipComp", "ui://h1px0nlmv0z412j2py8",
            {Child<vw_BtnClose_Bule>(&vw_ComTipComp::btn_close, "btn_close", 2),
             Child<vw_BtnComKnow>(&vw_ComTipComp::btn_iknow, "btn_iknow", 5),
             Ctrl(&vw_ComTipComp::HideIKown, "HideIKown", 0), Trans(&vw_ComTipComp::appear, "appear", 0)}),
        View<vw_DiamondComp, gui::GComponent>("A_Common", "DiamondComp", "ui://h1px0nlmqdx312j2q5g",
                                              {Child<gui::GImage>(&vw_DiamondComp::png_icon, "png_icon", 1),
                                               Child<gui::GTextField>(&vw_DiamondComp::Count, "Count", 2),
                                               Trans(&vw_DiamondComp::t0, "t0", 0)}),
        View<vw_effectContainer, gui::GComponent>(
            "A_Common", "effectContainer", "ui://h1px0nlmclkp12j2n1v",
            {Child<gui::GLoader3D>(&vw_effectContainer::effectContent, "effectContent", 0)}),
        View<vw_fingerCommon, gui::GComponent>(
            "A_Common", "fingerCommon", "ui://h1px0nlmkohwhk",
            {Ctrl(&vw_fingerCommon::circleState, "circleState", 0), Trans(&vw_fingerCommon::t1, "t1", 0)}),
        View<vw_fingerSpecial, gui::GComponent>("A_Common", "fingerSpecial", "ui://h1px0nlmz78a12j2q2r",
                                                {Trans(&vw_fingerSpecial::t1, "t1", 0)}),
        View<vw_flyRed, gui::GComponent>(
            "A_Common", "flyRed", "ui://h1px0nlmejez12j2ma3",
            {Child<gui::GImage>(&vw_flyRed::img_png, "img_png", 0), Ctrl(&vw_flyRed::type, "type", 0)}),
        View<vw_flyRedCoin, gui::GComponent>(
            "A_Common", "flyRedCoin", "ui://h1px0nlmzps012j2lwu",
            {Child<vw_MainCashRedComp>(&vw_flyRedCoin::mainCashComp, "mainCashComp", 0),
             Child<vw_DiamondComp>(&vw_flyRedCoin::CompWechat, "CompWechat", 1),
             Child<vw_MainHeadIcon>(&vw_flyRedCoin::ButtonHead, "ButtonHead", 2)}),
        View<vw_GMButton, gui::GButton>("A_Common", "GMButton", "ui://h1px0nlmpbjxo5",
                                        {Child<gui::GGraph>(&vw_GMButton::png_icon, "png_icon", 0)}),
        View<vw_GMMessageItem, gui::GComponent>(
            "A_Common", "GMMessageItem", "ui://h1px0nlmzrq312j2pyq",
            {Child<gui::GTextField>(&vw_GMMessageItem::t_key, "t_key", 1),
             Child<gui::GTextField>(&vw_GMMessageItem::t_value, "t_value", 2)}),
        View<vw_MainCashRedComp, gui::GComponent>(
            "A_Common", "MainCashRedComp", "ui://h1px0nlmbz3b12j2pyr",
            {Child<gui::GImage>(&vw_MainCashRedComp::png_icon, "png_icon", 1),
             Child<gui::GTextField>(&vw_MainCashRedComp::TextCoin, "TextCoin", 4),
             Ctrl(&vw_MainCashRedComp::cashTipState, "cashTipState", 0),
             Trans(&vw_MainCashRedComp::t0, "t0", 0)}),
        View<vw_MainHeadIcon, gui::GButton>("A_Common", "MainHeadIcon", "ui://h1px0nlmbz3b12j2pyi",
                                            {Child<vw_comheadIcon>(&vw_MainHeadIcon::headComp, "headComp", 1),
                                             Ctrl(&vw_MainHeadIcon::isBind, "isBind", 0)}),
        View<vw_redPoint, gui::GComponent>(
            "A_Common", "redPoint", "ui://h1px0nlmzps012j2knx",
            {Child<gui::GImage>(&vw_redPoint::piggyRedPoint, "piggyRedPoint", 0),
             Trans(&vw_redPoint::t0, "t0", 0)}),
        View<vw_RedTips, gui::GComponent>("A_Common", "RedTips", "ui://h1px0nlmpjj912j2qed",
                                          {Child<gui::GTextField>(&vw_RedTips::Red, "Red", 1)}),
        View<vw_tipCashSuccess, gui::GComponent>(
            "A_Common", "tipCashSuccess", "ui://h1px0nlmfxoq12j2q42",
            {Child<gui::GTextField>(&vw_tipCashSuccess::t_cashDesc, "t_cashDesc", 3)}),
        View<vw_tipCashSuccessAlipay, gui::GComponent>(
            "A_Common", "tipCashSuccessAlipay", "ui://h1px0nlmfxoq12j2q46",
            {Child<gui::GTextField>(&vw_tipCashSuccessAlipay::t_cashDesc, "t_cashDesc", 3)}),
        View<vw_Tips, gui::GComponent>(
            "A_Common", "Tips", "ui://h1px0nlmejez12j2m6y",
            {Child<gui::GImage>(&vw_Tips::imgNotice, "imgNotice", 0),
             Child<gui::GRichTextField>(&vw_Tips::txtNotice, "txtNotice", 1), Trans(&vw_Tips::t0, "t0", 0)}),
        View<vw_tipsTmp, gui::GComponent>("A_Common", "tipsTmp", "ui://h1px0nlmzps012j2lzz",
                                          {Child<vw_ComTipComp>(&vw_tipsTmp::tipComp, "tipComp", 0),
                                           Child<gui::GRichTextField>(&vw_tipsTmp::t_value, "t_value", 2),
                                           Trans(&vw_tipsTmp::appear, "appear", 0)}),
        View<vw_videoLoadingEffectContainer, gui::GComponent>(
            "A_Common", "videoLoadingEffectContainer", "ui://h1px0nlmbnil12j2oxr",
            {Child<gui::GImage>(&vw_videoLoadingEffectContainer::t1, "t1", 0),
             Child<vw_effectContainer>(&vw_videoLoadingEffectContainer::effect, "effect", 1)}),
        View<vw_winGM, gui::GComponent>(
            "A_Common", "winGM", "ui://h1px0nlmt9uy12j2mz2",
            {Child<vw_GMButton>(&vw_winGM::btn_close, "btn_close", 0),
             Child<gui::GList>(&vw_winGM::List, "List", 1),
             Child<vw_GMButton>(&vw_winGM::btnInstructions, "btnInstructions", 2),
             Child<gui::GTextInput>(&vw_winGM::TextInstructions, "TextInstructions", 4),
             Child<gui::GTextField>(&vw_winGM::blockType, "blockType", 5)}),
        View<vw_winGMMessage, gui::GComponent>(
            "A_Common", "winGMMessage", "ui://h1px0nlmzrq312j2pyp",
            {Child<vw_BtnClose_Bule>(&vw_winGMMessage::btn_close, "btn_close", 0),
             Child<gui::GList>(&vw_winGMMessage::messageList, "messageList", 2)}),
        View<vw_WinNotice, gui::GComponent>("A_Common", "WinNotice", "ui://h1px0nlmsjig12j2py5",
                                            {Child<gui::GGraph>(&vw_WinNotice::png_icon, "png_icon", 0)}),
        View<vw_winTip, gui::GComponent>("A_Common", "winTip", "ui://h1px0nlmzps012j2m00",
                                         {Child<gui::GGraph>(&vw_winTip::closeBg, "closeBg", 0),
                                          Child<vw_tipsTmp>(&vw_winTip::tmp, "tmp", 1)}),
        View<vw_winTipCashAlipay, gui::GComponent>(
            "A_Common", "winTipCashAlipay", "ui://h1px0nlmicmk12j2q3i",
            {Child<vw_winTipCashAlipayContent>(&vw_winTipCashAlipay::content, "content", 0)}),
        View<vw_winTipCashAlipayContent, gui::GComponent>(
            "A_Common", "winTipCashAlipayContent", "ui://h1px0nlmicmk12j2q3t",
            {Child<vw_ButtonCloseGreen>(&vw_winTipCashAlipayContent::btn_close, "btn_close", 0),
             Child<gui::GRichTextField>(&vw_winTipCashAlipayContent::t_value, "t_value", 2),
             Child<vw_ButtonBackgroundAndIconTemplate>(&vw_winTipCashAlipayContent::ButtonGoon, "ButtonGoon",
                                                       3),
             Trans(&vw_winTipCashAlipayContent::appear, "appear", 0)}),
        View<vw_agree1, gui::GButton>("loading", "agree1", "ui://tygbfaahlhsq48v",
                                      {Ctrl(&vw_agree1::c1, "c1", 0)}),
        View<vw_BtnConceal, gui::GComponent>(
            "loading", "BtnConceal", "ui://tygbfaahh8364jk",
            {Child<gui::GTextField>(&vw_BtnConceal::btnConceal, "btnConceal", 0)}),
        View<vw_BtnLoadingComKnow, gui::GButton>(
            "loading", "BtnLoadingComKnow", "ui://tygbfaahdk664jf",
            {Trans(&vw_BtnLoadingComKnow::appear, "appear", 0), Trans(&vw_BtnLoadingComKnow::t1, "t1", 1),
             Trans(&vw_BtnLoadingComKnow::idle, "idle", 2)}),
        View<vw_BtnProtocol, gui::GComponent>(
            "loading", "BtnProtocol", "ui://tygbfaahh8364ji",
            {Child<gui::GTextField>(&vw_BtnProtocol::btnProtocol, "btnProtocol", 0)}),
        View<vw_loadingscene, gui::GComponent>(
            "loading", "loadingscene", "ui://tygbfaahphc33",
            {Child<gui::GProgressBar>(&vw_loadingscene::loadingProg, "loadingProg", 2),
             Child<gui::GTextField>(&vw_loadingscene::tfProgress, "tfProgress", 3),
             Child<gui::GGroup>(&vw_loadingscene::boxProgress, "boxProgress", 4),
             Child<gui::GTextField>(&vw_loadingscene::txt_prog, "txt_prog", 5),
             Child<gui::GButton>(&vw_loadingscene::btnLogin, "btnLogin", 7),
             Child<vw_agree1>(&vw_loadingscene::btnSelect1, "btnSelect1", 8),
             Child<vw_BtnProtocol>(&vw_loadingscene::btnProtocol, "btnProtocol", 10),
             Child<vw_BtnConceal>(&vw_loadingscene::btnConceal, "btnConceal", 12),
             Child<vw_effectContainer>(&vw_loadingscene::loadingSlider, "loadingSlider", 15),
             Ctrl(&vw_loadingscene::c1, "c1", 0)}),
        View<vw_LoadingtipsTmp, gui::GComponent>(
            "loading", "LoadingtipsTmp", "ui://tygbfaahdk664j2",
            {Child<gui::GImage>(&vw_LoadingtipsTmp::bg, "bg", 0),
             Child<gui::GRichTextField>(&vw_LoadingtipsTmp::t_value, "t_value", 2),
             Child<vw_BtnLoadingComKnow>(&vw_LoadingtipsTmp::btn_sure, "btn_sure", 3)}),
        View<vw_winLoadingTip, gui::GComponent>("loading", "winLoadingTip", "ui://tygbfaahdk664j1",
                                                {Child<vw_LoadingtipsTmp>(&vw_winLoadingTip::tmp, "tmp", 0)}),
        View<vw_btnUnregister, gui::GButton>("Setting", "btnUnregister", "ui://3c9dtbnfscq912j2p50",
                                             {Child<gui::GLoader>(&vw_btnUnregister::Image, "Image", 0)}),
        View<vw_ButtonSettingSwitch, gui::GButton>(
            "Setting", "ButtonSettingSwitch", "ui://3c9dtbnfsrbi12j2q34",
            {Child<gui::GLoader>(&vw_ButtonSettingSwitch::Image_1, "Image_1", 2),
             Ctrl(&vw_ButtonSettingSwitch::state, "state", 0)}),
        View<vw_ComCopy2, gui::GButton>("Setting", "ComCopy2", "ui://3c9dtbnf10k7f12j2p6o",
                                        {Child<gui::GImage>(&vw_ComCopy2::tfCopy, "tfCopy", 0)}),
        View<vw_SetContent, gui::GComponent>(
            "Setting", "SetContent", "ui://3c9dtbnfzps012j2lqj",
            {Child<vw_ButtonCloseGreen>(&vw_SetContent::btnClose, "btnClose", 3),
             Child<vw_SettingHeadIcon>(&vw_SetContent::comHead, "comHead", 5),
             Child<vw_ButtonSettingSwitch>(&vw_SetContent::btnSound, "btnSound", 6),
             Child<vw_ButtonSettingSwitch>(&vw_SetContent::btnMusic, "btnMusic", 7),
             Child<vw_ComCopy2>(&vw_SetContent::tfCopy, "tfCopy", 8),
             Child<gui::GTextField>(&vw_SetContent::tfName, "tfName", 9),
             Child<gui::GTextField>(&vw_SetContent::tfGameId, "tfGameId", 10),
             Child<gui::GTextField>(&vw_SetContent::tfID, "tfID", 11),
             Child<gui::GButton>(&vw_SetContent::btnConceal, "btnConceal", 13),
             Child<gui::GButton>(&vw_SetContent::btnProtocol, "btnProtocol", 14),
             Child<vw_btnUnregister>(&vw_SetContent::btn_unregister, "btn_unregister", 19),
             Child<vw_btnUnregister>(&vw_SetContent::btn_feedback, "btn_feedback", 20),
             Child<gui::GTextField>(&vw_SetContent::tfTotal, "tfTotal", 27),
             Child<gui::GTextField>(&vw_SetContent::tfRoi, "tfRoi", 28),
             Child<gui::GTextField>(&vw_SetContent::tfRoi2, "tfRoi2", 29),
             Child<gui::GTextField>(&vw_SetContent::tfRoi3, "tfRoi3", 30),
             Child<gui::GGroup>(&vw_SetContent::Bottom, "Bottom", 31),
             Child<gui::GGraph>(&vw_SetContent::btnGM, "btnGM", 32),
             Trans(&vw_SetContent::appear, "appear", 0)}),
        View<vw_Setting, gui::GComponent>("Setting", "Setting", "ui://3c9dtbnfzps012j2lqk",
                                          {Child<vw_SetContent>(&vw_Setting::comContent, "comContent", 0)}),
        View<vw_SettingHeadIcon, gui::GComponent>(
            "Setting", "SettingHeadIcon", "ui://3c9dtbnfgj7l12j2nwo",
            {Child<gui::GLoader>(&vw_SettingHeadIcon::Image, "Image", 0)}),
        View<vw_BtnClose_tip, gui::GButton>(
            "Tips", "BtnClose_tip", "ui://53h8uau7m5w812j2pze",
            {Child<gui::GImage>(&vw_BtnClose_tip::png_close, "png_close", 0)}),
        View<vw_BtnReBindWX, gui::GButton>("Tips", "BtnReBindWX", "ui://53h8uau7c40412j2px1",
                                           {Child<gui::GImage>(&vw_BtnReBindWX::btn_sure, "btn_sure", 0),
                                            Trans(&vw_BtnReBindWX::breathing, "breathing", 0)}),
        View<vw_WinPassLevel, gui::GComponent>(
            "Tips", "WinPassLevel", "ui://53h8uau7x1cp12j2pzp",
            {Child<vw_effectContainer>(&vw_WinPassLevel::effect, "effect", 0)}),
        View<vw_winTipForBindWX, gui::GComponent>(
            "Tips", "winTipForBindWX", "ui://53h8uau7qy1r12j2pwe",
            {Child<vw_winTipForBindWXContent>(&vw_winTipForBindWX::content, "content", 0)}),
        View<vw_winTipForBindWXContent, gui::GComponent>(
            "Tips", "winTipForBindWXContent", "ui://53h8uau7qy1r12j2pwf",
            {Child<vw_BtnClose_tip>(&vw_winTipForBindWXContent::btn_close, "btn_close", 2),
             Child<gui::GTextField>(&vw_winTipForBindWXContent::t_cash, "t_cash", 6),
             Child<gui::GTextField>(&vw_winTipForBindWXContent::t_desc, "t_desc", 7),
             Child<vw_BtnReBindWX>(&vw_winTipForBindWXContent::btn_bindWX, "btn_bindWX", 8),
             Trans(&vw_winTipForBindWXContent::appear, "appear", 0)}),
        View<vw_WinTipForDifficulty, gui::GComponent>(
            "Tips", "WinTipForDifficulty", "ui://53h8uau7x1cp12j2pzm",
            {Child<gui::GButton>(&vw_WinTipForDifficulty::ButtonOK, "ButtonOK", 3),
             Child<gui::GTextField>(&vw_WinTipForDifficulty::TextReLife, "TextReLife", 4),
             Child<gui::GTextField>(&vw_WinTipForDifficulty::TextProp, "TextProp", 5),
             Trans(&vw_WinTipForDifficulty::appear, "appear", 0),
             Trans(&vw_WinTipForDifficulty::t1, "t1", 1)}),
        View<vw_MaskComp, gui::GComponent>("GameScene", "MaskComp", "ui://tylsj82kx1cp12j2q3j",
                                           {Child<gui::GGraph>(&vw_MaskComp::RectMask, "RectMask", 0),
                                            Child<gui::GGraph>(&vw_MaskComp::Background, "Background", 1)}),
        View<vw_WinMask, gui::GComponent>("GameScene", "WinMask", "ui://tylsj82kx1cp12j2q3i",
                                          {Child<vw_MaskComp>(&vw_WinMask::Mask, "Mask", 0),
                                           Child<gui::GGraph>(&vw_WinMask::Trigger, "Trigger", 1),
                                           Child<vw_fingerCommon>(&vw_WinMask::Finger, "Finger", 2)}),
        View<vw_WinMask1, gui::GComponent>("GameScene", "WinMask1", "ui://tylsj82kq2qf12j2q3p",
                                           {Child<vw_MaskComp>(&vw_WinMask1::Mask, "Mask", 0),
                                            Child<gui::GGraph>(&vw_WinMask1::Trigger, "Trigger", 1),
                                            Child<vw_fingerCommon>(&vw_WinMask1::Finger, "Finger", 5)}),
        View<vw_WinMask2, gui::GComponent>("GameScene", "WinMask2", "ui://tylsj82kq2qf12j2q3w",
                                           {Child<vw_MaskComp>(&vw_WinMask2::Mask, "Mask", 0),
                                            Child<gui::GGraph>(&vw_WinMask2::Trigger, "Trigger", 1),
                                            Child<vw_fingerCommon>(&vw_WinMask2::Finger, "Finger", 5)}),
    };
    return cases;
}

std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level != engine::LogLevel::Info) errors.push_back(line.text);
    return errors;
}

TEST(ShellViews, EveryViewIsBuiltWithEachMemberAtItsIndexAndOfItsKind) {
    ViewsWorld world;
    ASSERT_TRUE(viewstest::LoadShellPackages());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(c.declared[0], c.url);
        EXPECT_EQ(c.declared[1], c.package);
        EXPECT_EQ(c.declared[2], c.resource);
        EXPECT_EQ(gui::UIPackage::GetItemURL(c.package, c.resource), c.url);

        gui::GObject* made = c.create();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->resourceURL(), c.url);
        auto* component = made->As<gui::GComponent>();
        ASSERT_NE(component, nullptr);
        for (const Member& m : c.members) {
            SCOPED_TRACE(m.what);
            const void* field = m.field(made);
            EXPECT_NE(field, nullptr);
            EXPECT_EQ(field, m.atIndex(component));
            EXPECT_TRUE(m.ofKind(component));
        }

        // The factory builds the view class for its item URL, whoever asks for the item.
        gui::GObject* byUrl = gui::UIPackage::CreateObjectFromURL(c.url);
        ASSERT_NE(byUrl, nullptr);
        EXPECT_TRUE(c.isView(byUrl));
    }
    // Nested views (a window's content, a button inside it) bound their own members without complaint.
    EXPECT_EQ(Errors(world.log), std::vector<std::string>{});
}

TEST(ShellViews, EachBinderRegistersEveryViewOfItsPackage) {
    ViewsWorld world;
    for (const char* name : {"A_Common", "loading", "Setting", "Tips", "GameScene"})
        ASSERT_NE(viewstest::AddGamePackage(name), nullptr) << name;

    struct Binder {
        const char* package;
        int count;
    };
    for (const Binder& b :
         {Binder{"A_Common", 47}, Binder{"loading", 7}, Binder{"Setting", 6}, Binder{"Tips", 6}}) {
        SCOPED_TRACE(b.package);
        gui::UIObjectFactory::Clear();
        BinderRegistry::BindAllFn bindAll = BinderRegistry::Find(b.package);
        ASSERT_NE(bindAll, nullptr);
        bindAll();
        int registered = 0;
        for (gui::UIPackage* package : gui::UIPackage::GetPackages())
            for (const auto& item : package->items())
                if (gui::UIObjectFactory::HasPackageItemExtension(item->url())) ++registered;
        EXPECT_EQ(registered, b.count);
        for (const Case& c : Cases()) {
            if (c.package == b.package) {
                EXPECT_TRUE(gui::UIObjectFactory::HasPackageItemExtension(c.url)) << c.view;
            }
        }
    }
}

// The window manager and the loading scene reach these through the asset module, by the names they
// build ("UI/<package>_Desc", "Rig/Other"), which the manifest must list.
TEST(ShellViews, ThePackageBundlesAndTheLoadingAnimationAreInTheManifest) {
    ViewsWorld world;
    fw::AssetManager assetsModule;
    assetsModule.Initialize();
    ASSERT_NE(assetsModule.Manifest(), nullptr);
    const std::vector<std::string> listed = assetsModule.Manifest()->GetAllAssetBundles();
    auto isListed = [&](const std::string& name) {
        return std::find(listed.begin(), listed.end(), name) != listed.end();
    };
    for (std::string package : {"A_Common", "loading", "Setting", "Tips", "GameScene"}) {
        SCOPED_TRACE(package);
        for (const std::string& bundle : {"UI/" + package + "_Desc", "UI/" + package + "_Res"}) {
            EXPECT_TRUE(isListed(assets::ToLower(bundle))) << bundle;
            EXPECT_NE(assetsModule.LoadAssetBundle(bundle), nullptr) << bundle;
        }
    }
    EXPECT_TRUE(isListed("rig/other"));
    auto loading = assetsModule.Load<rig::SkeletonData>("Rig/Other", "loading3/loading3");
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->FindAnimation("appear"), nullptr);
    assetsModule.Terminate();
}

TEST(ShellViews, BinderRegistryFindsBindersByPackageName) {
    EXPECT_EQ(BinderRegistry::Find("NoSuchPackage"), nullptr);
    EXPECT_EQ(BinderRegistry::Find("a_common"), nullptr);  // names match exactly

    static int calls = 0;
    BinderRegistry::Register("Extra", [] { ++calls; });
    ASSERT_NE(BinderRegistry::Find("Extra"), nullptr);
    BinderRegistry::Find("Extra")();
    EXPECT_EQ(calls, 1);
    BinderRegistry::Register("Extra", nullptr);
    EXPECT_EQ(BinderRegistry::Find("Extra"), nullptr);
}

}  // namespace
