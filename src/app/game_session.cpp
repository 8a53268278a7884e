/*
 * Puts one run of the game together from ready-made services and plays it in one of three ways: a
 * script, a short headless run, or the normal window loop. The constructor does the wiring in a
 * fixed order: services, then the locator, then the scene, then the input handlers. Play picks the
 * way, and the first two drive the backend frame by frame themselves.
 */
#include "app/game_session.h"

#include <iostream>

#include "app/frame_driver.h"
#include "app/script_runner.h"
#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/services/service_locator.h"
#include "quiz/keyboard_play.h"
#include "scene/game_scene.h"
#include "scene/widget_demo.h"

namespace app {
namespace {

sdl::BackendOptions BackendOptionsOf(const Settings& settings)
{
    sdl::BackendOptions options;
    options.window.width = settings.width;
    options.window.height = settings.height;
    options.window.fullscreen = settings.fullscreen;
    options.window.offscreen = settings.headless;
    options.assetsDir = settings.assetsDir;
    return options;
}

// Scripted play drives the real backend frame by frame.
class BackendFrames : public FrameDriver {
public:
    BackendFrames(sdl::SdlBackend& backend, engine::Scene& scene, services::PlatformServices& services)
        : backend_(backend), scene_(scene), services_(services)
    {
    }
    void Step(double seconds) override { backend_.Step(scene_, services_, seconds); }
    bool Screenshot(const std::string& path, std::string& error) override
    {
        return backend_.SaveScreenshot(path, error);
    }
    bool IsOpen() const override { return backend_.IsOpen(); }

private:
    sdl::SdlBackend& backend_;
    engine::Scene& scene_;
    services::PlatformServices& services_;
};

}  // namespace

GameSession::GameSession(const Settings& settings, const PlayerData& data, DesktopServices& desktop,
                         services::FileSystem& files)
    : settings_(settings), backend_(BackendOptionsOf(settings))
{
    // Only addresses are kept, so `desktop` and `files` must outlive the session.
    services_.http = &desktop.http;
    services_.downloads = &desktop.downloads;
    services_.files = &files;
    services_.device = &desktop.device;
    backend_.Provide(services_);
    // Registered before the scene is built and loaded, so code run by those calls finds the
    // locator set.
    services::ServiceLocator::Set(&services_);
    if (settings.demo) {
        WidgetDemo::Build(scene_.Root(), settings.assetsDir, &backend_.toast);
    } else {
        GameScene::Build(scene_, data);
    }
    scene_.Load();
    backend_.input.onBack.Subscribe([] {
        // The manager is looked up at each back press, and a press while there is none does
        // nothing.
        if (UIManager::Instance) UIManager::Instance->Back();
    });
    backend_.input.onKey.Subscribe([this](const std::string& key) { PressKey(key); });
}

// The locator points at a member, so it is cleared before the members are destroyed.
GameSession::~GameSession() { services::ServiceLocator::Set(nullptr); }

int GameSession::Play()
{
    // A script wins over the headless report, so --headless with --script runs the script.
    if (!settings_.scriptFile.empty()) return RunScript();
    if (settings_.headless) return ReportWhereItStands();
    backend_.Run(scene_, services_);
    return 0;
}

int GameSession::RunScript()
{
    BackendFrames frames(backend_, scene_, services_);
    ScriptRunner runner(scene_, frames);
    std::string error;
    int exitCode = runner.RunFile(settings_.scriptFile, error);
    if (exitCode != 0) std::cerr << "trivexa: " << error << '\n';
    return exitCode;
}

// Without a script a headless run plays the start for a few seconds and says what is shown.
int GameSession::ReportWhereItStands()
{
    // 600 frames of 1/60 second make 10 seconds, played without waiting in between.
    for (int frame = 0; frame < 600; ++frame) backend_.Step(scene_, services_, ScriptRunner::kFrame);
    std::cout << "Screens shown:";
    for (const auto& child : scene_.Root().Children()) {
        if (child->IsShown() && child->Name() != "Services") std::cout << ' ' << child->Name();
    }
    std::cout << '\n';
    return 0;
}

// Keyboard play on the play screen; Ctrl+B and Ctrl+H reach the lifelines while spelling.
void GameSession::PressKey(const std::string& key)
{
    engine::Node* playArea = scene_.Root().Find("PlayArea");
    // Keys do nothing while the play screen is missing or hidden.
    if (!playArea || !playArea->IsShown()) return;
    if (auto* keys = playArea->Get<KeyboardPlay>()) {
        bool ctrl = backend_.input.Modifiers().ctrl;
        keys->OnKey(ctrl ? "Ctrl+" + key : key);
    }
}

}  // namespace app
