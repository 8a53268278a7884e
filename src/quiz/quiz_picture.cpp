/*
 * Loads a question's picture from the local file and falls back to the server. Load stores the
 * targets and numbers the request, GetTexture tries the file, and GetTextureFromOnline follows
 * when that fails or cannot be decoded. Both hand their answer to Draw, which compares the
 * request's number with latest_.
 */
#include "quiz/quiz_picture.h"

#include <vector>

#include "game/game_config.h"
#include "platform/engine/log.h"
#include "platform/services/service_locator.h"
#include "platform/ui/texture.h"

void QuizPicture::Load(engine::Behaviour& owner, ui::RawImage& img, engine::Node& loadingObject,
                       const std::string& path)
{
    owner_ = &owner;
    img_ = &img;
    loadingObject_ = &loadingObject;
    // The last question's picture must not stand beside the new question.
    img.texture = nullptr;
    // Raising latest_ outdates the routines still waiting: if request 4 is pending when 5 starts,
    // the picture of 4 is decoded and dropped.
    owner.StartCoroutine(GetTexture(path, ++latest_));
}

// path is taken by value because a reference could dangle once the routine suspends.
engine::Routine QuizPicture::GetTexture(std::string path, int request)
{
    auto pending = services::ServiceLocator::Get().http->Get("file://" + path + ".png");
    services::HttpResponse response = co_await pending;
    // Draw also returns true for an outdated request, so a readable but late file does not send a
    // request to the server.
    if (!response.Failed() && Draw(response, request)) co_return;
    if (response.Failed()) engine::Log::Write(response.error);
    // A missing or damaged cached file: the server has the same tree below the data folder.
    const std::string dataFolder = services::ServiceLocator::Get().files->PersistentDataPath();
    // With the data folder "/data", "/data/QuizGame/a/cat" becomes "/QuizGame/a/cat".
    std::string below = path.starts_with(dataFolder) ? path.substr(dataFolder.size()) : path;
    owner_->StartCoroutine(GetTextureFromOnline(std::move(below), request));
}

engine::Routine QuizPicture::GetTextureFromOnline(std::string path, int request)
{
    auto pending = services::ServiceLocator::Get().http->Get(GameConfig::Current().serverUrl +
                                                             "/Games_and_Apps/trivexa" + path + ".png");
    services::HttpResponse response = co_await pending;
    if (response.Failed()) {
        engine::Log::Write(response.error);
        co_return;
    }
    Draw(response, request);
}

bool QuizPicture::Draw(const services::HttpResponse& response, int request)
{
    std::string error;
    auto texture = ui::Texture::FromPng(std::vector<std::uint8_t>(response.body.begin(), response.body.end()), error);
    if (!texture) {
        engine::Log::Write(error);
        return false;
    }
    // Dropped, not drawn: the question it was asked for is gone.
    if (request != latest_) return true;
    img_->texture = std::move(texture);
    img_->SetNativeSize();
    loadingObject_->Hide();
    return true;
}
