// The two save files through their loaders: GameData.bytes by the data module, with every record the
// game keeps there read under its key as the game reads it, and GameSetting.bytes by the settings
// module. The first byte picks the file (even: GameData, odd: GameSetting); the rest is the file.
//
// Rules: loading never crashes; what the modules write at the next pause loads again without being
// set aside; a file that does not load is set aside as ".bad", never silently lost.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/core/App.h"
#include "framework/data/AppSetting.h"
#include "framework/data/BaseDataManager.h"
#include "framework/data/SaveUtil.h"
#include "gameplay/GuideMediator.h"
#include "gameplay/board/RuntimeGameData.h"
#include "platform/engine/MainThread.h"
#include "rewards/cash/CashRecord.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameLocalData.h"
#include "shell/report/SingleReportRecord.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/support/FuzzWorld.h"

namespace {

using namespace game;

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Loads the data module from its file and reads every record of the game; true when the file was
// kept (not set aside).
bool LoadGameData(const std::string& path, bool readRecords) {
    fw::DataManager data;
    data.Initialize();
    if (readRecords) {
        (void)data.LoadData<GameLocalData>(LocalDataKey::GameLocalData);
        (void)data.LoadData<CashRecordMap>(LocalDataKey::CashRecord);
        (void)data.LoadData<SingleReportRecord>(LocalDataKey::SingleReportRecord);
        (void)data.LoadData<GuideData>(GuideData::kDataKey);
        (void)data.LoadData<RuntimeGameData>(RuntimeGameData::kDataKey);
        // The pause writes the table; the write runs on a worker.
        fw::App::OnAppPause.Invoke();
        engine::Worker::WaitIdle();
        fuzz::World().Step(1);
    }
    data.Terminate();
    fw::App::OnAppPause.Clear();
    return !Exists(fw::SaveUtil::SetAsidePath(path));
}

bool LoadSetting(const std::string& path, bool save) {
    fw::AppSetting setting;
    setting.Initialize();
    for (const auto& [name, field] : setting.GetAllSetting()) (void)field;
    if (save) fw::App::OnAppPause.Invoke();
    fw::App::OnAppPause.Clear();
    return !Exists(fw::SaveUtil::SetAsidePath(path));
}

}  // namespace

PT_FUZZ_TARGET(SaveFile) {
    if (size == 0) return 0;
    fuzz::World();
    static const bool ready = (fw::SaveUtil::SetPersistentDataPath(fuzz::ScratchFolder("save")), true);
    (void)ready;
    const std::string save = fw::SaveUtil::CurrentSaveData();
    std::error_code ec;
    std::filesystem::remove_all(save, ec);

    const bool gameData = (data[0] & 1) == 0;
    const std::string path = gameData ? save + "/LocalData/GameData.bytes" : save + "/GameSetting.bytes";
    fuzz::WriteFile(path, fuzz::Text(data + 1, size - 1));

    const bool kept = gameData ? LoadGameData(path, true) : LoadSetting(path, true);
    if (!kept) {
        // Set aside whole, and nothing written over it.
        if (fuzz::ReadFile(fw::SaveUtil::SetAsidePath(path)) != fuzz::Text(data + 1, size - 1)) std::abort();
        std::filesystem::remove(fw::SaveUtil::SetAsidePath(path), ec);
    }
    // Whatever the pause wrote loads again as it is.
    if (Exists(path) && !(gameData ? LoadGameData(path, false) : LoadSetting(path, false))) std::abort();
    return 0;
}
