#pragma once
// Builds configuration tables for a test from short inline JSON rows. Fields a row leaves out take
// the record's defaults (enumerations their first member), so a fixture names only what the test
// is about: InstallTable<Conf_Monster>(R"([{"m_id":1,"m_hp":10}])").
//
// ConfigTablesTest, the base of the lookup tests, points the asset roots at an empty folder (a
// table a test did not install fails to load) and resets all process-wide state (engine::GlobalState)
// before and after each test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ConfigData/Conf_CanUsedEffect.h"
#include "config/ConfigData/Conf_CombineSkill.h"
#include "config/ConfigData/Conf_GameConst.h"
#include "config/ConfigData/Conf_Guide_Guide.h"
#include "config/ConfigData/Conf_Item.h"
#include "config/ConfigData/Conf_Language.h"
#include "config/ConfigData/Conf_Monster.h"
#include "config/ConfigData/Conf_RoleLv.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/ConfigData/Conf_RuneColorType.h"
#include "config/ConfigData/Conf_ScreenShock.h"
#include "config/TableLoader.h"
#include "config/TablestoreSingle.h"
#include "config/ConfigTestSupport.h"
#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"
#include "engine/random/Random.h"

namespace table_fixture {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
nlohmann::json DefaultValue() {
    if constexpr (ConfigData::ConfEnum<T>) {
        return static_cast<int>(ConfigData::EnumMembers<T>().front().value);
    } else if constexpr (IsVector<T>::value) {
        return nlohmann::json::array();
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return nlohmann::json::array({0, 0});
    } else {
        return T{};
    }
}

}  // namespace table_fixture

// Makes TablestoreSingle<Table>::ins() answer the rows of `rowsJson` until the next reset.
template <class Table>
void InstallTable(std::string_view rowsJson) {
    using Record = typename Table::Struct;
    nlohmann::json rows = nlohmann::json::parse(rowsJson);
    for (nlohmann::json& row : rows) {
        std::apply(
            [&](const auto&... field) {
                ((row.contains(field.name) ? void()
                                           : void(row[std::string(field.name)] =
                                                      table_fixture::DefaultValue<typename std::decay_t<decltype(field)>::Type>())),
                 ...);
            },
            Record::Schema());
    }
    auto result = ConfigData::TableLoader::FromJson<Table>(rows, ConfigData::TableLoader::FileName<Table>());
    ASSERT_TRUE(result.ok()) << result.errors.front().ToString();
    ConfigData::TablestoreSingle<Table>::SetForTests(std::move(result.table));
}

class ConfigTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoots({_emptyAssets.Path()});
        ResetAll();
        engine::Random::Seed(20240601);
    }
    void TearDown() override {
        ResetAll();
        engine::Assets::SetRoots({});
    }

    // Every table, cache and singleton back to before first use.
    static void ResetAll() { engine::GlobalState::ResetAll(); }

    ConfigTest::TempFolder _emptyAssets;
};
