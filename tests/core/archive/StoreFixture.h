#pragma once
// A test with its own persistent store in a temporary folder, and the profile records reset
// before and after, so each test starts from an empty installation.

#include <gtest/gtest.h>

#include "config/ConfigTestSupport.h"
#include "core/archive/PlayerData.h"
#include "core/archive/SettingData.h"
#include "engine/store/Prefs.h"
#include "engine/core/GlobalState.h"

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GlobalState::ResetAll();
        std::string error;
        ASSERT_TRUE(engine::Prefs::Open(_dir.Path() / "prefs.db", &error)) << error;
    }
    void TearDown() override {
        engine::GlobalState::ResetAll();
        engine::Prefs::Close();
    }

    ConfigTest::TempFolder _dir;
};
