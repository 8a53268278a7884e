#pragma once

#include <string>

namespace engine {
class Node;
}

namespace services {
class Toast;
}

// A busy screen with every kind of widget in the game's look: counters, texts of several
// sizes, pictures, filled images (horizontal, vertical, radial), rounded panels with shadows,
// buttons of every kind (normal, pressed, disabled), input fields, a raw image and the three
// layout groups. Its buttons show a toast when `toast` is given.
class WidgetDemo {
public:
    static void Build(engine::Node& root, const std::string& assetsDir, services::Toast* toast);

private:
    static void TopBar(engine::Node& root, services::Toast* toast);
    static void Header(engine::Node& root);
    static void QuestionCard(engine::Node& root, services::Toast* toast);
    static void Actions(engine::Node& root, services::Toast* toast);
    static void Inputs(engine::Node& root);
    static void Pictures(engine::Node& root, const std::string& assetsDir);
};
