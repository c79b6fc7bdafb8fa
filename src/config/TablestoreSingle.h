#pragma once
// TablestoreSingle<Conf_X>: the one loaded instance of each configuration table.
//
//   const Conf_Rune* runes = TablestoreSingle<Conf_Rune>::ins();
//   if (runes != nullptr) { const Conf_Rune_Struct* row = runes->Item(confId); … }
//
// The first ins() loads the asset "ConfigData/Conf_X" through engine::Assets (the roots must be
// set) and keeps the table for the rest of the run; later calls return the same object and never
// reload. When the file is missing, is not JSON or has any faulty row, the faults are written to
// the error log (file, row, field and expected type) and ins() returns nullptr — then and on every
// later call: a broken table is not retried, so its error is logged once. The content checker
// (`runereel --check-content`) finds such faults before they ship.
//
// Main thread only. Each instantiation registers its reset with engine::GlobalState when it first
// loads (ResetState: the next ins() loads again); tests may SetForTests() a table built in the test.

#include <memory>
#include <string>
#include <utility>

#include "config/TableLoader.h"
#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"
#include "framework/common/Logger.h"

namespace ConfigData {

template <class Table>
class TablestoreSingle {
public:
    static const Table* ins() {
        if (!_loadAttempted) {
            engine::GlobalState::Register(&ResetState);
            _loadAttempted = true;
            _table = Load();
        }
        return _table.get();
    }

    // Forgets the table (and a failed attempt); the next ins() loads the file again.
    static void ResetState() {
        _table.reset();
        _loadAttempted = false;
    }

    // Makes ins() return this table (nullptr: behave like a failed load) until the next reset.
    static void SetForTests(std::unique_ptr<Table> table) {
        engine::GlobalState::Register(&ResetState);
        _table = std::move(table);
        _loadAttempted = true;
    }

private:
    static std::unique_ptr<Table> Load() {
        const std::string fileName = TableLoader::FileName<Table>();
        const auto document = engine::Assets::LoadJson("ConfigData/" + std::string(Table::TableName));
        if (!document.ok()) {
            Logger::Error("配置表加载失败: " + fileName + ": " + document.error);
            return nullptr;
        }
        TableLoadResult<Table> result = TableLoader::FromJson<Table>(document.value, fileName);
        if (!result.ok()) TableLoader::LogLoadErrors(result.errors);
        return std::move(result.table);
    }

    static inline std::unique_ptr<Table> _table;
    static inline bool _loadAttempted = false;
};

}  // namespace ConfigData
