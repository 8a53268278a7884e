#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/physics_2d.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/tween_runner.h"

namespace engine {

// The one scene: the node tree, the frame loop and the class-level state that lives with it.
// Creating a scene makes it the current one; destroying it clears every registration.
class Scene {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    // Reference pixels along the bottom kept for the banner: no screen puts a control there,
    // and toasts are drawn there.
    static constexpr float kBannerStrip = 150;

    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    static Scene& Current();
    static bool HasCurrent();

    Node& Root() { return root_; }
    // Ends the build: wakes every component, then tells the shown ones they are shown.
    void Load();
    bool IsLoaded() const { return loaded_; }

    // One frame: Start, Update, routines, tweens, layout and triggers, LateUpdate, draw,
    // end-of-frame routines, then the destroyed nodes are freed.
    void Frame(double seconds, const std::function<void()>& draw = {});
    // Lays every shown node out at the reference size (also done inside each frame).
    void Layout();

    RoutineRunner& Routines() { return routines_; }
    TweenRunner& Tweens() { return tweens_; }
    void RunTask(Task task) { routines_.Start(std::move(task), nullptr); }

    // Class-level state registers how to clear itself when the scene goes.
    void AddTeardown(std::function<void()> clear);

    // Clone a template subtree into a container, as its last child.
    Node& Instantiate(const Node& templ, Node& parent);

    // Called by Node.
    void Arrived(Node& node);
    void Attached(Component& component);
    void ShownChanged(const std::vector<Node*>& nodes, bool shown);
    void Bury(std::unique_ptr<Node> node);

private:
    template <class Hook>
    void ForEachShownComponent(Hook hook);
    void CollectShown(Node& node);
    bool InTree(const Node& node) const;
    void WakeTree(Node& node);
    void Wake(Component& component);
    void LayoutTree(Node& node, const Rect& parentRect);

    Node root_{"Root"};
    RoutineRunner routines_;
    TweenRunner tweens_;
    Physics2D physics_;
    std::vector<std::function<void()>> teardowns_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<Component*> shownComponents_;
    bool loaded_ = false;
};

}  // namespace engine
