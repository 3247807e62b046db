#pragma once

namespace fw {

// The event ids of the bus. Unscoped so that a member converts to the int key by itself.
enum EventDefine : int {
    // Start-up and login.
    WeiXinLoginCompleted = 0,
    InitializeCompleted = 1,
    LoginServerSuccess = 2,
    ServerDataSyncCompleted = 3,

    // Withdrawal and binding.
    CashOutSuccess = 200,
    CashOutFailed = 201,
    BindWXSuccess = 202,
    BindAlipaySuccess = 203,

    MoneyChanged = 300,

    // Rewarded video.
    RewardADClosed = 500,
    RewardADStart = 501,
    RewardAdTimeOut = 502,

    UpdateLevel = 600,
    FlyGoldAni = 601,

    // SDK and host signals.
    PL_LOGINPLATFORM_SUCCESS = 800,
    PL_VKSCONFIG_SUCCESS = 801,
    PL_PRELOAD_OVER = 802,
    PL_PLATFORM_ONSHOW = 803,
    PL_PLATFORM_ONHIDE = 804,
    PL_PLATFORM_DOWNLOADAPP_FAIL = 805,
    PL_PLATFORM_DOWNLOADAPP_PROGRESS = 806,
    PL_LAUNCH_SPLASHAD_OVER = 807,

    // Windows, day and night, props, sign-in.
    UI_OpenWindow = 900,
    Ui_Hidewindow = 901,
    DayNightChange = 902,
    PropCountChanged = 903,
    UPDATE_SIGNIN = 904,

    PushGameOverSceneWinGrow = 1000,

    // Notices and toasts.
    NoticeShow = 1001,
    NoticeShowTipCash = 1002,
    NoticeShowRed = 1003,

    // Board and guide.
    BlockStartInit = 1004,
    BlockInitDone = 1005,
    CompleteNewPlayerGuide = 1006,
    CreateTargetGroup = 1007,
    UpdateTargetGroup = 1008,
    FlyIcon = 1009,
    GameReset = 1010,
};

}  // namespace fw
