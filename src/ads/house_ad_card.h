#pragma once

#include <string>

// One in-house promotion: a picture below assets/, a headline and a line of text.
struct HouseAdCard {
    std::string picture;
    std::string title;
    std::string body;
};
