#pragma once
// One loaded configuration table: its rows in file order, all of one record type. A JSON null element
// is kept as an empty row, which every lookup treats as absent.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/config/ConfigRecords.h"

namespace fw {

// Row predicates get the row, or nullptr for a row that is not a T.
template <class T>
using Predicate = std::function<bool(const T*)>;

class ConfigTable {
public:
    ConfigTable(std::string name, std::unique_ptr<IConfig> prototype,
                std::vector<std::unique_ptr<IConfig>> rows)
        : name_(std::move(name)), prototype_(std::move(prototype)), rows_(std::move(rows)) {}

    const std::string& Name() const { return name_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    // nullptr for a position outside the table and for an empty row.
    IConfig* Row(int index) const {
        return index >= 0 && index < Count() ? rows_[static_cast<std::size_t>(index)].get() : nullptr;
    }

    // Whether the table's record type is T or derives from it.
    template <class T>
    bool HoldsA() const {
        return dynamic_cast<const T*>(prototype_.get()) != nullptr;
    }

    // The rows seen as T, made once per T and kept, so every caller gets the same array; nullptr when
    // the record type is not a T.
    template <class T>
    const std::vector<T*>* View() {
        if (!HoldsA<T>()) return nullptr;
        std::shared_ptr<void>& slot = views_[std::type_index(typeid(T))];
        if (!slot) {
            auto view = std::make_shared<std::vector<T*>>();
            view->reserve(rows_.size());
            for (const auto& row : rows_) view->push_back(dynamic_cast<T*>(row.get()));
            slot = view;
        }
        return static_cast<const std::vector<T*>*>(slot.get());
    }

private:
    std::string name_;
    std::unique_ptr<IConfig> prototype_;  // a default row, so even an empty table knows its type
    std::vector<std::unique_ptr<IConfig>> rows_;
    std::map<std::type_index, std::shared_ptr<void>> views_;
};

}  // namespace fw
