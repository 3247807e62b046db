#pragma once
// A record type that is a configuration table: its table name (the simple class name) and its reader.
// The game lists its record types explicitly (ConfigManager).
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/config/ConfigTable.h"
#include "lang/Json.h"
#include "lang/TypeName.h"

namespace fw {

struct ConfigType {
    std::string name;
    // The table read from its text. nullopt for the JSON literal null; throws std::runtime_error with
    // the reader's message for text that is not a JSON array of the record type.
    std::function<std::optional<ConfigTable>(const std::string& text)> read;

    template <class T>
    static ConfigType Of() {
        static_assert(std::is_base_of_v<IConfig, T>, "a table's record type implements IConfig");
        std::string name(lang::TypeName<T>());
        return ConfigType{name, [name](const std::string& text) -> std::optional<ConfigTable> {
                              std::string error;
                              std::optional<lang::json::Json> tree = lang::json::Parse(text, &error);
                              if (!tree) throw std::runtime_error(error);
                              if (tree->is_null()) return std::nullopt;
                              std::optional<std::vector<T>> rows =
                                  lang::json::FromJson<std::vector<T>>(*tree, &error);
                              if (!rows) throw std::runtime_error(error);
                              std::vector<std::unique_ptr<IConfig>> stored;
                              stored.reserve(rows->size());
                              for (std::size_t i = 0; i < rows->size(); ++i) {
                                  if ((*tree)[i].is_null()) {
                                      stored.push_back(nullptr);
                                  } else {
                                      stored.push_back(std::make_unique<T>(std::move((*rows)[i])));
                                  }
                              }
                              return ConfigTable(name, std::make_unique<T>(), std::move(stored));
                          }};
    }
};

}  // namespace fw
