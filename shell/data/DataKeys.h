#pragma once
// The keys under which the shell keeps its data in the data module.

namespace game {

// Runtime data (memory only).
class RuntimeDataKey {
public:
    // The account mirror, GameRemoteData.
    static constexpr const char* RemoteData = "RemoteData";
    static constexpr const char* DelayCash = "DelayCash";
    static constexpr const char* DownloadOpenState = "DownloadOpenState";
};

// Local data (the save file keys its entries by these texts, so they never change).
class LocalDataKey {
public:
    static constexpr const char* GameLocalData = "GameLocalData";
    static constexpr const char* CashRecord = "CashRecord";
    static constexpr const char* AchivementTipShow = "AchivementTipShow";
    static constexpr const char* SingleReportRecord = "SingleReportRecord";
    // Spelled so in the save files written so far.
    static constexpr const char* GiftBoxLocalData = "GifxBoxLocalData";
    static constexpr const char* GamePropData = "GamePropData";
    static constexpr const char* RuntimeGameDta = "RuntimeGameDta_1";
    static constexpr const char* GuideData = "GuideData";
};

}  // namespace game
