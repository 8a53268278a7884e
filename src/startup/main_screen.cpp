/*
 * Showing this screen starts a country lookup, hiding it asks for a cloud save, and its two
 * buttons lead to other screens. The lookup is a coroutine whose failure leaves the region flag as
 * it was.
 */
#include "startup/main_screen.h"

#include <nlohmann/json.hpp>

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/game_config.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/engine/node.h"
#include "platform/services/service_locator.h"

void MainScreen::OnShown() { StartCoroutine(DetectCountry()); }

void MainScreen::OnHidden() { CloudSave::PostAllData(); }

void MainScreen::OnClick_Start()
{
    UIManager& screens = *UIManager::Instance;
    screens.Interstitial();
    screens.Open(*this, *screens.LevelScreen);
    SoundManager::Play_ButtonClick();
}

void MainScreen::OnClick_Setting()
{
    UIManager::Instance->Overlay(*this, *UIManager::Instance->SettingScreen);
    SoundManager::Play_ButtonClick();
}

engine::Routine MainScreen::DetectCountry()
{
    auto request = services::ServiceLocator::Get().http->Get(GameConfig::Current().geoUrl + "/json");
    services::HttpResponse response = co_await request;
    if (response.Failed()) co_return;
    std::optional<Country> answer = ReadCountry(response.body);
    // An object that names no country gives an empty string here, which differs from "India" and
    // so sets the flag to false.
    if (answer) DatabaseEntity::set_isIndian(answer->country == "India");
}

std::optional<Country> MainScreen::ReadCountry(const std::string& body)
{
    // With exceptions turned off, malformed text parses to a discarded value, for which is_object
    // is false as well.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Country answer;
    auto country = json.find("country");
    if (country != json.end() && country->is_string()) answer.country = country->get<std::string>();
    return answer;
}
