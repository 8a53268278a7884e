#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/log.h"

namespace engine {

// Runs one step of game code (a click, a frame handler, a routine step, a task step).
// An exception ends that step only: it goes to the error log and the game goes on.
template <class Fn>
bool Dispatch(std::string_view where, Fn&& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        Log::Error(std::string(where) + ": " + error.what());
    } catch (...) {
        Log::Error(std::string(where) + ": unknown error");
    }
    return false;
}

void LogException(std::string_view where, std::exception_ptr error);

}  // namespace engine
