#pragma once

#include <string>

#include "platform/engine/action.h"
#include "platform/engine/behaviour.h"

// Shows short notices (a refused chest, a lifeline without lives) through the platform's toast
// facility. Game code raises `Toast` with the text; every platform that has a toast facility
// shows it, each request with its own text.
class ShowToast : public engine::Behaviour {
public:
    static engine::Action<std::string> Toast;

    // Subscribes the first instance to the channel.
    void Awake() override;

    void MyShowToastMethod(const std::string& print);

private:
    static bool subscribed_;
    // The text of the latest request.
    std::string toastString;
    engine::Subscription subscription_;
};
