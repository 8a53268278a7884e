#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/services/http_response.h"
#include "platform/ui/raw_image.h"

// The picture of a question: the cached file first, the game server when the cache has none.
// Only the picture of the latest request is drawn, so a slow answer for a question that was
// replaced never covers the picture of the question on screen.
class QuizPicture {
public:
    // `path`: persistent data folder + "/QuizGame/" + folder + picture name, without ".png".
    // The routines run on `owner` and stop when it is hidden.
    void Load(engine::Behaviour& owner, ui::RawImage& img, engine::Node& loadingObject, const std::string& path);

    // The request number a routine draws for; older ones are dropped.
    int Latest() const { return latest_; }

private:
    engine::Routine GetTexture(std::string path, int request);
    engine::Routine GetTextureFromOnline(std::string path, int request);
    // False (with the reason logged) when the answer is no usable picture.
    bool Draw(const services::HttpResponse& response, int request);

    engine::Behaviour* owner_ = nullptr;
    ui::RawImage* img_ = nullptr;
    engine::Node* loadingObject_ = nullptr;
    int latest_ = 0;
};
