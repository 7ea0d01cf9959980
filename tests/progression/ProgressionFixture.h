#pragma once
// A fresh install for every test: an in-memory preference store that counts saves, the shipped
// tables, an empty event bus, and a bridge on a scripted host that records analytics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/tables/TableLoader.h"
#include "content/tables/Tables.h"
#include "core/Messenger.h"
#include "host/ADManager.h"
#include "host/desktop/HostSettings.h"
#include "platform/host/ScriptedHost.h"
#include "platform/prefs/PrefStore.h"

// Forwards to a memory store and counts Save() calls, so a test can see that a write was saved.
class CountingPrefs final : public engine::PrefStore {
  public:
    int GetInt(std::string_view k, int d) override { return _inner->GetInt(k, d); }
    float GetFloat(std::string_view k, float d) override { return _inner->GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) override { return _inner->GetString(k, d); }
    void SetInt(std::string_view k, int v) override { _inner->SetInt(k, v), ++writes; }
    void SetFloat(std::string_view k, float v) override { _inner->SetFloat(k, v), ++writes; }
    void SetString(std::string_view k, std::string_view v) override { _inner->SetString(k, v), ++writes; }
    bool HasKey(std::string_view k) override { return _inner->HasKey(k); }
    void Save() override { ++saves; }

    int writes = 0;
    int saves = 0;

  private:
    std::unique_ptr<engine::PrefStore> _inner = engine::MakeMemoryPrefs();
};

class ProgressionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SetPrefs(&prefs);
        TableLoader::RegisterAll();
        Tables::SetDirectory(EGGBORN_SOURCE_DIR "/assets/tables");
        Messenger::ClearAllDelegate();
        engine::SetHost(&host);
        CurrentHostSettings() = HostSettings{};
        ADManager::_instance = nullptr;
        bridge = std::make_unique<ADManager>();
        bridge->Create();
        host.ClearCalls();
    }
    void TearDown() override {
        bridge.reset();
        ADManager::_instance = nullptr;
        engine::SetHost(nullptr);
        Messenger::ClearAllDelegate();
        Tables::SetDirectory(EGGBORN_SOURCE_DIR "/assets/tables");
        engine::SetPrefs(nullptr);
    }

    // The analytics events sent so far, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& c : host.calls())
            if (c.method == "onEvent") out.push_back(c.args.at(0).asString());
        return out;
    }

    CountingPrefs prefs;
    engine::ScriptedHost host;
    std::unique_ptr<ADManager> bridge;
};
