#include "scene/game_scene.h"

#include "ads/ad_service.h"
#include "data/database.h"
#include "device/safe_area.h"
#include "game/player_store.h"
#include "game/ui_manager.h"
#include "scene/achive_screen_layout.h"
#include "scene/ad_overlay_layout.h"
#include "scene/character_anim_layout.h"
#include "scene/chest_screen_layout.h"
#include "scene/complete_screen_layout.h"
#include "scene/credits_screen_layout.h"
#include "scene/energy_screen_layout.h"
#include "scene/level_screen_layout.h"
#include "scene/loading_screen_layout.h"
#include "scene/main_screen_layout.h"
#include "scene/not_saved_marker_layout.h"
#include "scene/play_area_layout.h"
#include "scene/redeem_screen_layout.h"
#include "scene/scratch_screen_layout.h"
#include "scene/services_layout.h"
#include "scene/setting_screen_layout.h"
#include "scene/store_screen_layout.h"
#include "scene/sub_level_screen_layout.h"

namespace {

// How a screen keeps its controls where the player can see and reach them.
enum class Fit {
    Screen,   // the whole screen keeps to the safe area, clear of the banner
    Content,  // the layout fits its own "Content" child
};

template <class BuildLayout>
engine::Node& Screen(engine::Node& root, const char* name, bool shown, BuildLayout build, Fit fit = Fit::Screen)
{
    engine::Node& screen = root.AddChild(name);
    screen.rect.Stretch();
    if (fit == Fit::Screen) {
        // Its background and dimmers run under the edges and the banner all the same.
        screen.rect.Stretch(0, 0, 0, AdOverlayLayout::BannerHeight);
        screen.Add<SafeArea>();
    }
    build(screen);
    screen.SetActive(shown);
    return screen;
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const PlayerData& data)
{
    engine::Node& root = scene.Root();
    // The store's Init lays the levels out over the bank, so the table and the bank come
    // first; the start-up director later points the catalogue at its own copy of the bank.
    Database::SetCategoryTable(&data.categories);
    Database::SetQuestionBank(&data.questionBank);
    scene.AddTeardown([] {
        Database::SetQuestionBank(nullptr);
        Database::SetCategoryTable(nullptr);
    });
    engine::Node& services = root.AddChild("Services");
    services.Add<PlayerStore>(data.defaultRecord, data.redeemSettings);
    scene.AddTeardown(AdService::Clear);
    auto& ui = services.Add<UIManager>();
    ui.showInterstitial = [] { AdService::ShowInterstitialAction.Raise(); };
    ui.showRewarded = [] { AdService::ShowRewardedAction.Raise(); };
    ServicesLayout::Build(services, data);

    // Later panels are drawn above earlier ones: the overlays come last.
    ui.LoadingScreen = &Screen(root, "LoadingScreen", true, LoadingScreenLayout::Build);
    ui.MainScreen = &Screen(root, "MainScreen", false, MainScreenLayout::Build);
    ui.LevelScreen = &Screen(root, "LevelScreen", false, LevelScreenLayout::Build);
    ui.SubLevelScreen = &Screen(root, "SubLevelScreen", false, SubLevelScreenLayout::Build);
    ui.PlayArea = &Screen(root, "PlayArea", false, PlayAreaLayout::Build);
    ui.ScratchScreen = &Screen(root, "ScratchScreen", false, ScratchScreenLayout::Build);
    ui.characterAnim = &Screen(root, "characterAnim", true, CharacterAnimLayout::Build);
    ui.StoreScreen = &Screen(root, "StoreScreen", false, StoreScreenLayout::Build, Fit::Content);
    ui.ChestScreen = &Screen(root, "ChestScreen", false, ChestScreenLayout::Build);
    ui.AchiveScreen = &Screen(root, "AchiveScreen", false, AchiveScreenLayout::Build);
    ui.SettingScreen = &Screen(root, "SettingScreen", false, SettingScreenLayout::Build, Fit::Content);
    ui.CreditsScreen = &Screen(
        root, "CreditsScreen", false,
        [&data](engine::Node& screen) { CreditsScreenLayout::Build(screen, data.credits); }, Fit::Content);
    ui.CompleteScreeen = &Screen(root, "CompleteScreeen", false, CompleteScreenLayout::Build);
    ui.EnergyScreeen = &Screen(root, "EnergyScreeen", false, EnergyScreenLayout::Build);
    ui.RedeemScreen = &Screen(root, "RedeemScreen", false, RedeemScreenLayout::Build, Fit::Content);
    NotSavedMarkerLayout::Build(root);

    // Advertisements are drawn above every screen and cover its controls while they show.
    AdOverlayLayout::Build(root);
}
