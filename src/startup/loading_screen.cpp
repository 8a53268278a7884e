/*
 * Runs the opening as two chained coroutines: the first polls the reachability flag once a second
 * and then asks for the cloud record, the second animates the bar and opens the main screen. The
 * load is not awaited, so the main screen can appear before the record has arrived.
 */
#include "startup/loading_screen.h"

#include <string>

#include "game/cloud_save.h"
#include "game/timer.h"
#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "startup/internet_check.h"

void LoadingScreen::Start() { StartCoroutine(StartDownload()); }

void LoadingScreen::LateUpdate()
{
    if (!loading || !percentage) return;
    // The cast drops the fraction: a fill of 0.756 shows 75.
    percentage->text = std::to_string(static_cast<int>(loading->fillAmount * 100));
}

engine::Routine LoadingScreen::StartDownload()
{
    engine::Log::Write(std::string("InterNet :  ") + (InternetCheck::isInternet ? "True" : "False"));
    while (!InternetCheck::isInternet) co_await engine::WaitForSeconds{1};
    engine::Log::Write("True");
    CloudSave::RetriveAllData();
    StartCoroutine(LoadingAnimate());
}

engine::Routine LoadingScreen::LoadingAnimate()
{
    if (loading) engine::Scene::Current().Tweens().Fill(*loading, 1, FillSeconds);
    co_await engine::WaitForSeconds{FillSeconds};
    // Emptied at the hand-over rather than when the fill ends, so the last frame shows it full.
    if (loading) loading->fillAmount = 0;
    UIManager::Instance->OpenNow(*UIManager::Instance->LoadingScreen, *UIManager::Instance->MainScreen);
    Timer::StartAllTimer();
}
