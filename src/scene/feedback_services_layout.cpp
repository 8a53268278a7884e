/*
 * Adds the sound service, with the paths of its music and three effects, and the toast service
 * below the given node.
 */
#include "scene/feedback_services_layout.h"

#include "game/show_toast.h"
#include "game/sound_manager.h"

void FeedbackServicesLayout::Build(engine::Node& services)
{
    auto& sound = services.AddChild("SoundManager").Add<SoundManager>();
    sound.bgSound = "sounds/music.ogg";
    sound.buttonClick = "sounds/click.wav";
    sound.correctAnswer = "sounds/correct.wav";
    sound.wrongAnswer = "sounds/wrong.wav";

    services.AddChild("ShowToast").Add<ShowToast>();
}
