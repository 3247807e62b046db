#pragma once
// The data module: owns the four tables. Local data is read from its file at start and written, whole,
// on every pause: the table is turned into text on the main thread, the file is written on a worker.
#include <string>

#include "framework/data/IDataManager.h"

namespace fw {

class BaseDataManager : public IDataManager {
public:
    // The file path is fixed here: the save folder must be known by then.
    BaseDataManager();

    void Initialize() override;
    void Update(float) override {}
    // Empties the runtime, observed and pre-processor tables; local data stays in memory, unwritten.
    void Terminate() override;

    const std::string& Path() const { return path; }
    void SaveLocalData() override;

protected:

    void OnUnreadableLocalData(const std::string& key, std::string_view typeName,
                               const std::string& error) override;

    RemoteDataMap& RemoteDataDic() override { return remoteDataDic; }
    LocalDataMap& LocalDataDic() override { return localDataDic; }
    PreProcessorMap& DataPreProcessorDic() override { return dataPreProcessorDic; }
    RuntimeDataMap& RuntimeDataDic() override { return runtimeDataDic; }

private:
    void LoadLocalData();

    RemoteDataMap remoteDataDic;
    LocalDataMap localDataDic;
    PreProcessorMap dataPreProcessorDic;
    RuntimeDataMap runtimeDataDic;
    std::string path;
    // Whether this run already kept the file, as it was read, beside it as ".bad".
    bool badCopyKept = false;
};

class DataManager : public BaseDataManager {
public:
    std::string Name() const override { return "DataManager"; }
    int Priority() const override { return 3; }
};

}  // namespace fw
