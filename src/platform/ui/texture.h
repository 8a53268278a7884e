#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// A picture that arrived at run time (a downloaded or cached PNG). The drawing backend
// turns the bytes into whatever it draws with and keeps that in `backendData`.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> png;
    std::shared_ptr<void> backendData;

    // Checks the PNG signature and header; nullptr (with a reason) for anything else.
    static std::shared_ptr<Texture> FromPng(std::vector<std::uint8_t> bytes, std::string& error);
};

}  // namespace ui
