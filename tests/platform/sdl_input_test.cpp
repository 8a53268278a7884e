/*
 * Feeds made-up SDL events to the backend's input and checks what reaches buttons, text fields,
 * drag and key handlers and the per-frame pointer state. Send hands an event directly to the
 * input, which acts on it at once; the pointer test instead pushes events into SDL's queue for
 * Frame to pick up. Mouse positions are output pixels, and nodes are placed in reference units,
 * twice as large.
 */
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "sdl_offscreen_fixture.h"

namespace {

using engine::Vec2;

// SDL_Event is a union: motion and button events keep their position in different members, so the
// type decides which one is filled.
SDL_Event Mouse(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(SDL_Keycode code)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
}

SDL_Event Typed(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed buffer is cut, and the end mark is always written.
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    return event;
}

// What a per-frame handler sees of the pointer.
class PointerWatch : public engine::Component {
public:
    struct Seen {
        bool held, down, up;
        // Lets a whole run of frames be compared with the expected list in one check.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    void Update() override
    {
        // One entry is added per frame, so the position in the list tells the frame.
        seen.push_back({engine::Pointer::Held(), engine::Pointer::WentDown(), engine::Pointer::WentUp()});
    }
};

class SdlInputTest : public SdlOffscreenTest {
protected:
    // A button at a reference rect that records its clicks by name.
    ui::Button& Button(engine::Node& parent, const std::string& name, engine::Rect at)
    {
        auto& button = Panel(parent, name, at, engine::Color::Hex(0xFF9F1C)).Add<ui::Button>();
        // The name is copied into the listener, because the parameter it refers to may be gone
        // when the click comes.
        button.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // Output pixels: the 540 x 960 frame is half the reference size.
    void Send(const SDL_Event& event) { backend.input.Handle(event, scene, backend.Window().Fit()); }
    void Tap(int x, int y)
    {
        // Press and release fall on the same point with no motion between, so this can't turn into
        // a drag.
        Send(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
        Send(Mouse(SDL_MOUSEBUTTONUP, x, y));
    }

    std::vector<std::string> clicks;
};

TEST_F(SdlInputTest, ClickReachesOnlyTheTopmostShownEnabledButton)
{
    Button(scene.Root(), "Below", {100, 100, 600, 600});
    ui::Button& above = Button(scene.Root(), "Above", {300, 300, 600, 600});
    Frame();

    Tap(250, 250);  // reference (500, 500): both overlap, Above is drawn later
    Tap(100, 100);  // reference (200, 200): only Below
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));

    clicks.clear();
    above.interactable = false;  // a disabled button still covers what lies under it
    Tap(250, 250);
    above.node().Hide();  // a hidden one does not
    Tap(250, 250);
    // Two taps give one click: the disabled Above swallowed the first, and the second reached
    // Below once Above was hidden.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(SdlInputTest, PressAndReleaseMustBeOnTheSameButton)
{
    Button(scene.Root(), "Left", {0, 0, 400, 400});
    ui::Button& right = Button(scene.Root(), "Right", {600, 0, 400, 400});
    Frame();
    // Output (100, 100) is reference (200, 200), inside Left. The release at output x 400 is
    // reference 800, inside Right, which spans 600 to 1000.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    EXPECT_TRUE(scene.Root().At("Left").Require<ui::Button>().pressed);
    Send(Mouse(SDL_MOUSEMOTION, 400, 100));
    Send(Mouse(SDL_MOUSEBUTTONUP, 400, 100));
    EXPECT_TRUE(clicks.empty());
    // The release ends Left's pressed state although it happens elsewhere and counts as no click.
    EXPECT_FALSE(scene.Root().At("Left").Require<ui::Button>().pressed);
    EXPECT_FALSE(right.pressed);
}

TEST_F(SdlInputTest, AButtonDestroyedWhilePressedIsForgotten)
{
    ui::Button& button = Button(scene.Root(), "Gone", {0, 0, 400, 400});
    Frame();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    button.node().Destroy();
    Frame();  // the node is freed at the end of this frame
    // The button pressed earlier no longer exists, so the input must have let go of it; following
    // a kept pointer here would read freed memory.
    Send(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(SdlInputTest, TouchTapsUseFingerPositionsAcrossTheWindow)
{
    Button(scene.Root(), "Bottom", {0, 1620, 1080, 300});
    Frame();
    // 0.95 of the reference height 1920 is 1824, within the button's 1620 to 1920.
    Send(Finger(SDL_FINGERDOWN, 0.5f, 0.95f));
    Send(Finger(SDL_FINGERUP, 0.5f, 0.95f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom"}));
}

TEST_F(SdlInputTest, PointerStateLastsOneFrameForDownAndUp)
{
    auto& watch = scene.Root().Add<PointerWatch>();
    Frame();
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    SDL_PushEvent(&down);
    Frame(2);
    SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, 270, 480);
    SDL_PushEvent(&up);
    Frame(2);
    // One frame, then two after the press and two after the release make five entries. Down and up
    // each show in a single frame, and held is already false in the frame that reports the
    // release.
    const std::vector<PointerWatch::Seen> want = {
        {false, false, false}, {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(watch.seen, want);
    EXPECT_EQ(engine::Pointer::Position(), (Vec2{540, 960}));
}

TEST_F(SdlInputTest, DragsStartPastTheThresholdAndEndOnRelease)
{
    std::vector<std::string> events;
    backend.input.onBeginDrag.Subscribe([&](Vec2 at) { events.push_back("begin " + std::to_string(int(at.x))); });
    backend.input.onDrag.Subscribe([&](Vec2 at) { events.push_back("drag " + std::to_string(int(at.x))); });
    backend.input.onEndDrag.Subscribe([&](Vec2 at) { events.push_back("end " + std::to_string(int(at.x))); });
    Frame();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    Send(Mouse(SDL_MOUSEMOTION, 103, 100));  // 6 reference pixels: still a tap
    Send(Mouse(SDL_MOUSEMOTION, 110, 100));
    Send(Mouse(SDL_MOUSEMOTION, 120, 100));
    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 100));
    Send(Mouse(SDL_MOUSEMOTION, 200, 100));  // moving without a press is no drag
    // Positions are in reference units, so output 110 is 220. The motion that passes the threshold
    // raises both begin and drag, and begin reports where the pointer is then, not the press at
    // 200.
    EXPECT_EQ(events, (std::vector<std::string>{"begin 220", "drag 220", "drag 240", "end 240"}));
}

TEST_F(SdlInputTest, TypingGoesToTheFieldClickedLast)
{
    auto field = [&](const std::string& name, float y) -> ui::InputField& {
        return Panel(scene.Root(), name, {100, y, 800, 150}, engine::Color::Hex(0xF3F0FF)).Add<ui::InputField>();
    };
    ui::InputField& first = field("First", 100);
    ui::InputField& second = field("Second", 400);
    second.contentType = ui::ContentType::Phone;
    std::vector<std::string> ended;
    // Called when the field loses the focus, with the text as it stands then.
    first.onEndEdit = [&](const std::string& text) { ended.push_back(text); };
    Frame();

    Tap(200, 80);  // reference y 160: First
    Send(Typed("Ab"));
    Send(Typed("ç"));
    Send(Key(SDLK_BACKSPACE));  // removes the whole two-byte letter
    EXPECT_TRUE(first.focused);
    Tap(200, 230);  // Second takes the focus and ends First's edit
    Send(Typed("+91 98"));
    EXPECT_EQ(first.text, "Ab");
    EXPECT_FALSE(first.focused);
    EXPECT_EQ(ended, (std::vector<std::string>{"Ab"}));
    // The phone field drops the space from "+91 98" and keeps the plus sign and the digits.
    EXPECT_EQ(second.text, "+9198");
    Tap(500, 900);  // on nothing: no field has the focus
    Send(Typed("7"));
    EXPECT_EQ(second.text, "+9198");
    EXPECT_FALSE(second.focused);
}

TEST_F(SdlInputTest, EscapeRaisesBackAndKeysAreReportedByName)
{
    int backs = 0;
    std::vector<std::string> keys;
    backend.input.onBack.Subscribe([&] { ++backs; });
    // A handler that throws must not stop the input: the error is logged, and the Escape and Space
    // keys are still reported.
    backend.input.onBack.Subscribe([] { throw std::runtime_error("broken back handler"); });
    backend.input.onKey.Subscribe([&](const std::string& name) { keys.push_back(name); });
    Frame();
    Send(Key(SDLK_ESCAPE));
    Send(Key(SDLK_SPACE));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "Space"}));
    EXPECT_TRUE(engine::Log::ErrorContains("broken back handler"));
}

TEST_F(SdlInputTest, KeysCarryTheModifiersHeldWithThem)
{
    struct Case {
        Uint16 mod;
        bool ctrl;
    };
    // Either Ctrl key counts, while Shift alone must not be taken for it.
    const Case cases[] = {{KMOD_NONE, false}, {KMOD_LCTRL, true}, {KMOD_RCTRL, true}, {KMOD_LSHIFT, false}};
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so a handler that is not called fails the
        // check.
        bool ctrlSeen = !c.ctrl;
        auto subscription =
            backend.input.onKey.Connect([&](const std::string&) { ctrlSeen = backend.input.Modifiers().ctrl; });
        SDL_Event event = Key(SDLK_b);
        // The modifiers travel in the event itself; Key leaves them at zero.
        event.key.keysym.mod = c.mod;
        Send(event);
        EXPECT_EQ(ctrlSeen, c.ctrl) << "mod " << c.mod;
    }
}

}  // namespace
