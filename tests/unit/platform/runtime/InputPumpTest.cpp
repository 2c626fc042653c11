/*
 * Feeds hand-made SDL events to an InputPump and checks what comes out on two paths. Mouse, finger
 * and wheel events become PointerEvents that wait in the Input queue until deliver is called,
 * whereas keys, focus changes and quit reach the Application while handle is still running. The
 * Application is shared by the whole process, so the fixture restores its state after each test.
 */
#include "platform/runtime/InputPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/runtime/Application.h"

using namespace platform::runtime;
using K = PointerEvent::Kind;

namespace {
// Members are destroyed in reverse order, so the pump goes before the input and window it was
// built from, and the subscription goes before the vector its callback fills.
struct PumpFixture : ::testing::Test {
    RunLoop loop{std::make_shared<VirtualClock>(0.0)};
    std::unique_ptr<Window> window;
    Input input;
    std::unique_ptr<InputPump> pump;
    std::vector<PointerEvent> events;
    LoopHandle listening = input.subscribe([this](const PointerEvent& e) { events.push_back(e); });

    void SetUp() override {
        WindowSettings s;
        s.width = 100;
        s.height = 80;
        s.headless = true;
        std::string error;
        window = Window::open(s, &error);
        // Returns from SetUp when the window fails to open, so the null pointer is not
        // dereferenced below and the test body is skipped.
        ASSERT_TRUE(window) << error;
        pump = std::make_unique<InputPump>(*window, input);
    }

    void TearDown() override {
        // Undoes what a test may have left behind: a lost focus makes the shared Application
        // inactive, and a later loss would then be no change and raise no event.
        Application::instance().setActive(true);
        loop.clearExit();
    }

    void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        // Zeroed, so button.which is 0 and differs from SDL_TOUCH_MOUSEID; the press counts as a
        // real mouse and not as the echo of a finger.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        pump->handle(e);
    }
    void mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        pump->handle(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        pump->handle(e);
    }
    void focusLost() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        pump->handle(e);
    }
    void key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        pump->handle(e);
    }
};
}  // namespace

TEST_F(PumpFixture, MouseActsAsOneTouchAndHoversWhenUp) {
    // No button is down yet, so this motion is a hover; the same call after the press is a move.
    mouseMotion(1, 2);
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);  // a second press while down is no new touch
    mouseMotion(15, 25);
    mouseButton(SDL_MOUSEBUTTONDOWN, 15, 25, SDL_BUTTON_RIGHT);
    mouseButton(SDL_MOUSEBUTTONUP, 30, 40);
    mouseButton(SDL_MOUSEBUTTONUP, 30, 40);  // nor an end without a touch
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    // The wheel event carries its own pointer position, which need not match the last motion.
    wheel.wheel.mouseX = 50;
    wheel.wheel.mouseY = 60;
    pump->handle(wheel);
    input.deliver();

    struct Want {
        K kind;
        double x, y, wheel;
    };
    // Eight SDL events give five pointer events: the repeated press, the right button and the
    // repeated release leave nothing. The mouse has touch id 0 throughout.
    const Want want[] = {{K::Hover, 1, 2, 0},
                         {K::Down, 10, 20, 0},
                         {K::Move, 15, 25, 0},
                         {K::Up, 30, 40, 0},
                         {K::Wheel, 50, 60, -2}};
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        EXPECT_EQ(events[i].x, want[i].x) << i;
        EXPECT_EQ(events[i].y, want[i].y) << i;
        EXPECT_EQ(events[i].wheelDelta, want[i].wheel) << i;
        EXPECT_EQ(events[i].id, 0);
    }
}

// The window is 100 x 80: finger positions are fractions of it.
TEST_F(PumpFixture, FingersAreTouchesOfTheirOwnAndTheirMouseEchoIsIgnored) {
    // SDL's finger ids are arbitrary numbers; the pump maps them to small touch ids starting at 1,
    // as 0 belongs to the mouse.
    finger(SDL_FINGERDOWN, 901, 0.1f, 0.5f);
    finger(SDL_FINGERDOWN, 902, 0.5f, 0.25f);
    finger(SDL_FINGERMOTION, 901, 0.2f, 0.5f);
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.button = SDL_BUTTON_LEFT;
    // SDL marks mouse events it makes up from touches with this id. Were the echo let through, one
    // finger would press twice, once as itself and once as the mouse.
    echo.button.which = SDL_TOUCH_MOUSEID;
    pump->handle(echo);
    finger(SDL_FINGERUP, 901, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 901, 0.3f, 0.5f);  // lifted: nothing
    finger(SDL_FINGERDOWN, 903, 0.75f, 0.75f);  // takes the lowest free touch id again
    input.deliver();

    struct Want {
        K kind;
        int id;
        double x, y;
    };
    // Finger 901 at (0.1, 0.5) lands at 0.1 * 100 = 10 and 0.5 * 80 = 40. It gets id 1 and 902
    // gets id 2; once 901 is lifted, 903 gets id 1 while 902 still holds 2.
    const Want want[] = {{K::Down, 1, 10, 40},
                         {K::Down, 2, 50, 20},
                         {K::Move, 1, 20, 40},
                         {K::Up, 1, 25, 40},
                         {K::Down, 1, 75, 60}};
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        EXPECT_EQ(events[i].id, want[i].id) << i;
        // Fractions such as 0.1f are not exact in binary, so the scaled positions are compared
        // with a tolerance.
        EXPECT_NEAR(events[i].x, want[i].x, 1e-4) << i;
        EXPECT_NEAR(events[i].y, want[i].y, 1e-4) << i;
    }
}

TEST_F(PumpFixture, LosingFocusCancelsTouchesInProgress) {
    focusLost();
    input.deliver();
    EXPECT_TRUE(events.empty()) << "nothing down, nothing to cancel";

    // The first loss left the application inactive; this makes the second one a change again.
    Application::instance().setActive(true);
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    focusLost();
    finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f);  // cancelled: its moves are dropped
    mouseButton(SDL_MOUSEBUTTONUP, 10, 20);   // and so is the mouse's release
    input.deliver();
    // Two presses and a single Cancel: one event ends both the mouse's touch and the finger's.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].kind, K::Cancel);
}

TEST_F(PumpFixture, KeysReachTheApplicationAndEscapeIsBack) {
    auto& app = Application::instance();
    std::vector<std::pair<std::string, uint32_t>> seen;
    auto record = [&](platform::events::Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        seen.emplace_back(k.type(), k.keyCode);
        k.preventDefault();  // keep back from exiting
    };
    auto down = app.addEventListener(KeyboardEvent::KEY_DOWN, record);
    auto up = app.addEventListener(KeyboardEvent::KEY_UP, record);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // held: no repeat
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_CAPSLOCK);  // not a key the app sees
    using P = std::pair<std::string, uint32_t>;
    // SDLK_a is 97, yet the application sees 65, the code of the capital letter. Escape arrives as
    // the back key, once down and once up.
    EXPECT_EQ(seen,
              (std::vector<P>{{"keyDown", keys::BACK}, {"keyUp", keys::BACK}, {"keyDown", 65}}));
    EXPECT_FALSE(loop.exitRequested());
    down.remove();
    up.remove();
}

TEST_F(PumpFixture, FocusAndQuitReachTheApplication) {
    auto& app = Application::instance();
    std::vector<std::string> seen;
    auto a = app.addEventListener(Application::ACTIVATE, [&](auto&) { seen.push_back("on"); });
    auto d = app.addEventListener(Application::DEACTIVATE, [&](auto&) { seen.push_back("off"); });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump->handle(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    pump->handle(e);
    // No deliver call is needed here, since these events don't pass through the input queue.
    EXPECT_EQ(seen, (std::vector<std::string>{"off", "on"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump->handle(quit);
    // The request stays on the loop until TearDown clears it.
    EXPECT_TRUE(loop.exitRequested());
    a.remove();
    d.remove();
}

TEST(InputPumpKeys, MapsDesktopKeysToTheAppsCodes) {
    struct Case {
        SDL_Keycode sdl;
        std::optional<uint32_t> code;
    };
    // Letters map to their capital's code, so z (122) gives 90, while a digit keeps its own: 7 is
    // 55. Escape and the Android back key share one code, and a key without a mapping gives
    // nullopt.
    const Case cases[] = {{SDLK_ESCAPE, keys::BACK},
                          {SDLK_AC_BACK, keys::BACK},
                          {SDLK_z, 90},
                          {SDLK_7, 55},
                          {SDLK_RETURN, 13},
                          {SDLK_LEFT, 37},
                          {SDLK_F1, 112},
                          {SDLK_LSHIFT, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(InputPump::keyCode(c.sdl), c.code) << c.sdl;
}
