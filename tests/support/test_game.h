#pragma once

#include <memory>
#include <string>

#include "data/player_data.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/headless_platform.h"

// The real game scene on the headless backend, with the shipped data and a scripted HTTP
// responder. Script the responder and adjust the data before Start(); then drive it as a
// player would: tap by path, type, advance time, read texts and the store.
class TestGame {
public:
    static constexpr const char* kServer = "http://game.test";
    static constexpr const char* kCloud = "http://cloud.test/players/";
    static constexpr const char* kGeo = "http://geo.test";

    TestGame();
    ~TestGame();

    // Builds and loads the scene.
    void Start();
    // Starts, then plays through the loading screen with a stored record (or a new player
    // when `storedRecord` is "null") until the main screen shows.
    void StartAtMainScreen(const std::string& storedRecord = "null");

    // The address of this device's cloud document.
    std::string DocumentUrl() const;

    headless::HeadlessPlatform platform;
    PlayerData data;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<headless::HeadlessDriver> driver;
};
