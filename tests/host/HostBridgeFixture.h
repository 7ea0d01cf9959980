#pragma once
// A bridge on a scripted host with an in-memory preference store, for the bridge tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/ADManager.h"
#include "host/desktop/HostSettings.h"
#include "platform/engine/Engine.h"
#include "platform/host/ScriptedHost.h"
#include "platform/prefs/PrefStore.h"

class HostBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        prefs = engine::MakeMemoryPrefs();
        engine::SetPrefs(prefs.get());
        engine::SetHost(&host);
        CurrentHostSettings() = HostSettings{};
        ADManager::_instance = nullptr;
        ADManager::ggtype = 0;
        ADManager::isNotTapTap = false;
    }
    void TearDown() override {
        Drop();
        engine::SetHost(nullptr);
        engine::SetPrefs(nullptr);
    }

    // Creates, in a fresh engine, the bridge object with its children for a market (0 EN, 1 CN, 2 APP),
    // the host's ad level and the ads switch. It has been created but has not run its first frame.
    ADManager& Make(int market, int hostAdLevel, bool adsBuild = true) {
        Drop();
        eng = std::make_unique<engine::Engine>();
        HostSettings& s = CurrentHostSettings();
        s.market = market;
        s.isNotTapTap = adsBuild;
        host.SetInt("getGGtype", hostAdLevel);
        engine::GameObject* go = engine::GameObject::Create("ADManager");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas_AD", &go->transform());
        engine::GameObject::Create("Image", &canvas->transform());
        engine::GameObject* test = engine::GameObject::Create("ADTest", &canvas->transform());
        for (const char* n : {"native", "nativeImg", "InsertTest", "bannerTest", "videoTest", "InsertVideo",
                              "gameCenterDialog"})
            engine::GameObject::Create(n, &test->transform());
        bridge = go->AddComponent<ADManager>();
        return *bridge;
    }
    // Ends the bridge and its engine.
    void Drop() {
        bridge = nullptr;
        eng.reset();
        ADManager::_instance = nullptr;
    }

    // The texts of the toasts shown so far.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& c : host.calls())
            if (c.method == "androidToast") out.push_back(c.args.at(0).asString());
        return out;
    }
    std::vector<std::string> MethodsExcept(const char* skip) const {
        std::vector<std::string> out;
        for (const auto& m : host.methods())
            if (m != skip) out.push_back(m);
        return out;
    }
    void DeliverHost() {
        host.DeliverPending([this](const engine::HostMessage& m) { bridge->HandleHostMessage(m); });
    }

    engine::ScriptedHost host;
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::Engine> eng;
    ADManager* bridge = nullptr;
};

// Counts what a rewarded video reported, by kind.
struct VideoReceiver : ADCallback {
    std::vector<std::string> seen;
    void onVideoComplete(int i) override { seen.push_back("complete" + std::to_string(i)); }
    void onVideoFailed(int i) override { seen.push_back("failed" + std::to_string(i)); }
    void onVideoClose(int i) override { seen.push_back("close" + std::to_string(i)); }
    void onVideoShow(int i) override { seen.push_back("show" + std::to_string(i)); }
};
