#pragma once
// Data by text key, of three kinds:
//  - local data (LoadData, SaveData): outlives the process; the whole table is written at every pause.
//    LoadData hands out the live stored object, so callers change it in place and the change reaches
//    the next save. Numbers, bools, enums and texts come back as copies and need SaveData.
//  - runtime data (GetRuntimeData, SetRuntimeData): kept in memory for the run.
//  - observed data (RxData per key): a key's pre-processor runs first, observers hear only a different
//    object, subscribing does not deliver the current value.
//
// Objects travel as std::shared_ptr<T>; DataRef<T> is that, or T itself for the copied kinds. The
// value type of a key is given explicitly: dataManager->LoadData<GameLocalData>("GameLocalData").
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "framework/core/IGameModule.h"
#include "framework/core/LogUtil.h"
#include "framework/data/RxData.h"
#include "lang/Format.h"
#include "lang/Json.h"
#include "lang/TypeName.h"

namespace fw {

template <class T>
inline constexpr bool kIsDataValue =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <class T>
using DataRef = std::conditional_t<kIsDataValue<T>, T, std::shared_ptr<T>>;

// The simple name in log lines; texts read as the managed name.
template <class T>
constexpr std::string_view DataTypeName() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "String";
    } else {
        return lang::TypeName<T>();
    }
}

// A stored value of another type than the one asked for.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One local value: straight from the file (parsed, not yet asked for) or a typed object that knows how
// to write itself.
struct LocalDataSlot {
    std::optional<lang::json::Json> parsed;
    std::shared_ptr<void> value;
    std::type_index type{typeid(void)};
    std::string_view typeName;
    lang::json::Json (*write)(const void*) = nullptr;

    lang::json::Json ToJson() const {
        if (parsed) return *parsed;
        return write ? write(value.get()) : lang::json::Json(nullptr);
    }
};

struct RuntimeDataSlot {
    std::shared_ptr<void> value;
    std::type_index type{typeid(void)};
    std::string_view typeName;
};

struct PreProcessorSlot {
    std::type_index type{typeid(void)};
    std::shared_ptr<const void> handler;  // a const RxData<T>::Observer
};

class IDataManager : public IGameModule {
public:
    template <class T>
    using Observer = typename RxData<T>::Observer;

    // ---- observed data
    template <class T>
    void Subscribe(const std::string& key, const Observer<T>& observer) {
        if (auto rx = GetOrCreateRxData<T>(key)) rx->SubScribe(observer);
    }
    template <class T>
    void Unsubscribe(const std::string& key, const Observer<T>& observer) {
        if (auto rx = GetOrCreateRxData<T>(key)) rx->Unsubscribe(observer);
    }
    template <class T>
    void SetObserverData(const std::string& key, std::shared_ptr<T> data) {
        std::shared_ptr<RxData<T>> rx = GetOrCreateRxData<T>(key);
        // The pre-processor runs on every call, even for the object already held.
        auto& processors = DataPreProcessorDic();
        if (auto it = processors.find(key); it != processors.end() && it->second.type == typeid(T)) {
            Observer<T> preProcessor = *static_cast<const Observer<T>*>(it->second.handler.get());
            preProcessor.Invoke(data);
        }
        if (rx) rx->SetData(std::move(data));
    }
    template <class T>
    std::shared_ptr<T> GetObserverData(const std::string& key) {
        auto rx = GetOrCreateRxData<T>(key);
        return rx ? rx->GetData() : nullptr;
    }
    // Replaces the key's pre-processor; an empty one is ignored.
    template <class T>
    void SetPreProcessing(const std::string& key, const Observer<T>& preProcessor) {
        if (!preProcessor) return;
        DataPreProcessorDic()[key] =
            PreProcessorSlot{typeid(T), std::make_shared<const Observer<T>>(preProcessor)};
    }

    // ---- runtime data
    template <class T>
    void SetRuntimeData(const std::string& key, DataRef<T> data) {
        RuntimeDataDic()[key] = RuntimeDataSlot{Share<T>(std::move(data)), typeid(T), DataTypeName<T>()};
    }
    // A stored value of another type throws InvalidCastException.
    template <class T>
    DataRef<T> GetRuntimeData(const std::string& key, bool create = true) {
        auto& dic = RuntimeDataDic();
        auto it = dic.find(key);
        if (it != dic.end() && it->second.value) {
            if (it->second.type != typeid(T)) {
                throw InvalidCastException("Unable to cast object of type '" +
                                           std::string(it->second.typeName) + "' to type '" +
                                           std::string(DataTypeName<T>()) + "'.");
            }
            return Out<T>(std::static_pointer_cast<T>(it->second.value));
        }
        if (!create) return DataRef<T>{};
        DataRef<T> made = CreateData<T>();
        SetRuntimeData<T>(key, made);
        return made;
    }

    // ---- local data
    // Writes the whole local data to its file now, as a pause does; nothing where there is no file.
    virtual void SaveLocalData() {}
    // Replaces the stored value; the file is written at the next pause.
    template <class T>
    void SaveData(const std::string& key, DataRef<T> data) {
        LocalDataDic()[key] = MakeLocalSlot<T>(Share<T>(std::move(data)));
    }
    // The live stored object (a copy for the copied kinds). A value read from the file is converted once,
    // on the first call; a value that cannot be converted, or one of another type, is logged and gives the
    // default value, leaving the stored value as it is.
    template <class T>
    DataRef<T> LoadData(const std::string& key, bool create = true) {
        auto& dic = LocalDataDic();
        if (auto it = dic.find(key); it != dic.end()) {
            LocalDataSlot& slot = it->second;
            if (slot.parsed) {
                std::string error;
                std::optional<T> converted = lang::json::FromJson<T>(*slot.parsed, &error);
                if (!converted) {
                    OnUnreadableLocalData(key, DataTypeName<T>(), error);
                    return DataRef<T>{};
                }
                auto stored = std::make_shared<T>(std::move(*converted));
                slot = MakeLocalSlot<T>(stored);
                return Out<T>(stored);
            }
            if (slot.type == typeid(T)) return Out<T>(std::static_pointer_cast<T>(slot.value));
            LogUtil::LogError(lang::Format("解析数据失败,数据类型 : {0} , value : {1}", DataTypeName<T>(),
                                           lang::json::Dump(slot.ToJson())));
            return DataRef<T>{};
        }
        if (!create) return DataRef<T>{};
        DataRef<T> made = CreateData<T>();
        SaveData<T>(key, made);
        return made;
    }

protected:
    using RemoteDataMap = std::map<std::string, std::shared_ptr<IRxData>, std::less<>>;
    using LocalDataMap = std::map<std::string, LocalDataSlot, std::less<>>;
    using PreProcessorMap = std::map<std::string, PreProcessorSlot, std::less<>>;
    using RuntimeDataMap = std::map<std::string, RuntimeDataSlot, std::less<>>;

    // A value from the file that does not read as the type asked for: logged with the reason. The
    // implementation that owns the file says which file and keeps what it held.
    virtual void OnUnreadableLocalData(const std::string& key, std::string_view typeName,
                                       const std::string& error) {
        LogUtil::LogError(key + " (" + std::string(typeName) + ") : " + error);
    }

    // The storage, kept by the implementation.
    virtual RemoteDataMap& RemoteDataDic() = 0;
    virtual LocalDataMap& LocalDataDic() = 0;
    virtual PreProcessorMap& DataPreProcessorDic() = 0;
    virtual RuntimeDataMap& RuntimeDataDic() = 0;

    // The key's RxData, made when absent; nullptr (logged) when the key holds another value type.
    template <class T>
    std::shared_ptr<RxData<T>> GetOrCreateRxData(const std::string& key) {
        auto& dic = RemoteDataDic();
        auto it = dic.find(key);
        if (it == dic.end()) {
            auto rx = std::make_shared<RxData<T>>();
            dic.emplace(key, rx);
            return rx;
        }
        if (it->second->ValueType() == typeid(T)) return std::static_pointer_cast<RxData<T>>(it->second);
        LogUtil::LogError("GetRxData Failed, MessageType：" + key + ",Convert Data Type：" +
                          std::string(DataTypeName<T>()) + " , Already exists Type：" +
                          std::string(it->second->ValueTypeName()));
        return nullptr;
    }

    // Default values: zero, false, the empty text, or a new T (nullptr, logged, when that throws).
    template <class T>
    static DataRef<T> CreateData() {
        if constexpr (kIsDataValue<T>) {
            return T{};
        } else {
            try {
                return std::make_shared<T>();
            } catch (const std::exception& e) {
                LogUtil::LogError(e.what());
                return nullptr;
            }
        }
    }

private:
    template <class T>
    static std::shared_ptr<T> Share(DataRef<T> data) {
        if constexpr (kIsDataValue<T>) {
            return std::make_shared<T>(std::move(data));
        } else {
            return data;
        }
    }
    template <class T>
    static DataRef<T> Out(const std::shared_ptr<T>& stored) {
        if constexpr (kIsDataValue<T>) {
            return stored ? *stored : T{};
        } else {
            return stored;
        }
    }
    template <class T>
    static LocalDataSlot MakeLocalSlot(std::shared_ptr<T> value) {
        LocalDataSlot slot;
        slot.value = std::move(value);
        slot.type = typeid(T);
        slot.typeName = DataTypeName<T>();
        slot.write = [](const void* stored) -> lang::json::Json {
            return stored ? lang::json::ToJson(*static_cast<const T*>(stored)) : lang::json::Json(nullptr);
        };
        return slot;
    }
};

}  // namespace fw
