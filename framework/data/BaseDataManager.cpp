#include "framework/data/BaseDataManager.h"

#include <filesystem>

#include "framework/core/App.h"
#include "framework/data/SaveUtil.h"

namespace fw {

BaseDataManager::BaseDataManager() : path(SaveUtil::CurrentSaveData() + "/LocalData/GameData.bytes") {}

void BaseDataManager::Initialize() {
    App::OnAppPause.Add(lang::Action(this, &BaseDataManager::SaveLocalData));
    remoteDataDic.clear();
    dataPreProcessorDic.clear();
    runtimeDataDic.clear();
    try {
        LoadLocalData();
    } catch (const std::exception&) {
        LogUtil::Log("本地数据加载失败");
    }
}

void BaseDataManager::LoadLocalData() {
    SaveUtil::RemoveStaleTemp(path);
    badCopyKept = false;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    auto loaded = SaveUtil::Load<std::map<std::string, lang::json::Json>>(path);
    if (!loaded) {
        // Keep the unreadable file for recovery instead of letting the next pause overwrite it.
        std::string error;
        if (SaveUtil::SetAside(path, &error)) {
            LogUtil::LogWaring("本地数据无法读取,原文件已另存为 " + SaveUtil::SetAsidePath(path));
        } else {
            LogUtil::LogError("本地数据无法读取,原文件另存失败 : " + error);
        }
        return;
    }
    localDataDic.clear();
    for (auto& [key, value] : *loaded) {
        LocalDataSlot slot;
        slot.parsed = std::move(value);
        localDataDic.insert_or_assign(key, std::move(slot));
    }
}

void BaseDataManager::OnUnreadableLocalData(const std::string& key, std::string_view typeName,
                                            const std::string& error) {
    // The value stays in the table as read, but its user goes on with defaults and will most likely
    // store them under the key: the file as it was is kept beside it first, once a run.
    std::string kept;
    if (badCopyKept) {
        kept = "原文件已另存为 " + SaveUtil::SetAsidePath(path);
    } else {
        std::string copyError;
        badCopyKept = SaveUtil::KeepBadCopy(path, &copyError);
        kept =
            badCopyKept ? "原文件已另存为 " + SaveUtil::SetAsidePath(path) : "原文件另存失败 : " + copyError;
    }
    LogUtil::LogError("本地数据读取失败 , 文件 = " + path + " , 键 = " + key + " , 类型 = " +
                      std::string(typeName) + " , 消息 : " + error + " ; 该项使用默认值," + kept);
}

void BaseDataManager::Terminate() {
    runtimeDataDic.clear();
    remoteDataDic.clear();
    dataPreProcessorDic.clear();
    App::OnAppPause.Remove(lang::Action(this, &BaseDataManager::SaveLocalData));
}

void BaseDataManager::SaveLocalData() {
    try {
        // Captured here, on the main thread; only the finished text goes to the worker.
        lang::json::Json table = lang::json::Json::object();
        for (const auto& [key, slot] : localDataDic) table[key] = slot.ToJson();
        SaveUtil::AsyncSave(path, table);
    } catch (const std::exception& e) {
        LogUtil::Log(std::string("Local Data Save Failed , Error Message ") + e.what());
    }
}

}  // namespace fw
