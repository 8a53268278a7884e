#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/async_op.h"
#include "platform/sdl/curl_transfers.h"

// Polls as the frame loop would until the handle completes; returns a copy of the result. The bound only keeps a broken
// client from hanging the suite; it measures nothing.
template <class T>
T WaitFor(sdl::CurlTransfers& transfers, const engine::AsyncHandle<T>& handle)
{
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!handle->IsDone() && std::chrono::steady_clock::now() < giveUp) {
        transfers.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(handle->IsDone()) << "never completed";
    return handle->IsDone() ? handle->Result() : T{};
}
