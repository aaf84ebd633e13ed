/*
 * Checks how SDL key, finger and mouse events become the touches and key bits the game reads each
 * frame. Most tests go through Frame(), which starts from an empty InputFrame, hands the events to
 * Handle() and then calls Flush(). The mapper is the only thing that lasts from one frame to the
 * next, so a held finger or the end of a tap that shows up in a frame without events comes from
 * its memory. The order of the Frame() calls within a test therefore matters.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/InputMapper.h"

namespace vorna {
namespace {

class InputMapperTest : public ::testing::Test {
protected:
    // A width of 720 and a height of 1280 give the round pixel values the tests expect.
    static constexpr Vec2 kScreen{720, 1280};
    InputMapper mapper;
    InputFrame frame;

    // One frame: the events, then what the game sees.
    InputFrame Frame(std::initializer_list<SDL_Event> events) {
        frame = InputFrame{};
        for (const SDL_Event& e : events) mapper.Handle(e, frame, kScreen);
        // With no events this is the only call made, so it is what reports held fingers and ends
        // that are due. It must come after the events, once the mapper knows which fingers
        // changed.
        mapper.Flush(frame);
        return frame;
    }
    static SDL_Event KeyDown(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's whole
    // pixels. Touch device 1 stands for a real one, apart from the id SDL uses for touches made
    // from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that fits the type may be filled. Motion
        // carries the set of held buttons, while a press or release names a single one.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

// A key taps the middle of its half: x is 720 / 4 = 180 or 3 * 720 / 4 = 540, and y is 1280 / 2 =
// 640. No key-up is ever sent, so the tap has to end by itself in the next frame, under the same
// finger id, and be gone in the one after.
TEST_F(InputMapperTest, ArrowAndLetterKeysTapTheHalvesOfTheScreen) {
    struct Case {
        SDL_Keycode key;
        Vec2 at;
    };
    for (const Case& c : {Case{SDLK_LEFT, {180, 640}}, Case{SDLK_a, {180, 640}}, Case{SDLK_RIGHT, {540, 640}},
                          Case{SDLK_d, {540, 640}}}) {
        InputFrame first = Frame({KeyDown(c.key)});
        ASSERT_EQ(first.touchCount, 1);
        EXPECT_EQ(first.touches[0].phase, TouchPhase::Began);
        EXPECT_EQ(first.touches[0].position, c.at);
        InputFrame second = Frame({});
        ASSERT_EQ(second.touchCount, 1);
        EXPECT_EQ(second.touches[0].phase, TouchPhase::Ended);
        EXPECT_EQ(second.touches[0].fingerId, first.touches[0].fingerId);
        EXPECT_EQ(Frame({}).touchCount, 0);
    }
    SDL_Event repeat = KeyDown(SDLK_LEFT);
    repeat.key.repeat = 1;
    EXPECT_EQ(Frame({repeat}).touchCount, 0) << "a held key taps once";
}

TEST_F(InputMapperTest, KeysForTheSkillButtonsBackAndConfirm) {
    struct Case {
        SDL_Keycode key;
        Key want;
    };
    for (const Case& c :
         {Case{SDLK_q, Key::SkillLeft}, Case{SDLK_DOWN, Key::SkillLeft}, Case{SDLK_e, Key::SkillRight},
          Case{SDLK_UP, Key::SkillRight}, Case{SDLK_ESCAPE, Key::Back}, Case{SDLK_AC_BACK, Key::Back},
          Case{SDLK_SPACE, Key::Confirm}, Case{SDLK_RETURN, Key::Confirm}}) {
        InputFrame f = Frame({KeyDown(c.key)});
        // Each key sets the bit numbered by its Key value. Comparing the whole mask also shows
        // that no other bit is set, not even one from the key before.
        EXPECT_EQ(f.keysDown, 1u << unsigned(c.want)) << SDL_GetKeyName(c.key);
        EXPECT_EQ(f.touchCount, 0);
    }
}

TEST_F(InputMapperTest, FingersAreInPixelsAndHeldFingersStayReported) {
    InputFrame f = Frame({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)});
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    // 0.5 * 720 = 360 and 0.25 * 1280 = 320.
    EXPECT_EQ(f.touches[0].position, Vec2(360, 320));
    f = Frame({});
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Stationary);
    f = Frame({Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f), Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f)});
    ASSERT_EQ(f.touchCount, 2);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(f.touches[0].position.x, 432, 1e-3);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Began);
    EXPECT_NE(f.touches[0].fingerId, f.touches[1].fingerId);
    // A lifted finger is still reported in the frame it ends, so two touches are seen while only
    // one is held. The other finger had no event and counts as stationary.
    f = Frame({Finger(SDL_FINGERUP, 77, 0.6f, 0.25f)});
    ASSERT_EQ(f.touchCount, 2);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(mapper.heldCount(), 1);
}

// A touch has one phase per frame, so when down and up arrive together the end waits a frame;
// otherwise the game would miss the press or the release.
TEST_F(InputMapperTest, AQuickTapWithinOneFrameBeginsNowAndEndsNextFrame) {
    InputFrame f = Frame({Finger(SDL_FINGERDOWN, 5, 0.75f, 0.5f), Finger(SDL_FINGERUP, 5, 0.75f, 0.5f)});
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    f = Frame({});
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(mapper.heldCount(), 0);
}

TEST_F(InputMapperTest, TheLeftMouseButtonIsOneFingerAndSyntheticEventsAreIgnored) {
    InputFrame f = Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)});
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].position, Vec2(100, 200));
    f = Frame({Mouse(SDL_MOUSEMOTION, 120, 210)});
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
    f = Frame({Mouse(SDL_MOUSEBUTTONUP, 120, 210)});
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    // Mouse events made from touches, and touches made from the mouse, would count twice.
    SDL_Event fromTouch = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // SDL marks events it makes from the other device with these reserved ids, and the mapper must
    // tell them by that mark alone.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_EQ(Frame({fromTouch, fromMouse}).touchCount, 0);
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_EQ(Frame({right}).touchCount, 0);
}

TEST_F(InputMapperTest, MoreFingersThanSlotsAreDroppedAndCancelEndsTheRest) {
    // Three fingers more than there are slots go straight to Handle(). Frame() then clears `frame`
    // before flushing, so the count below comes from what the mapper holds.
    for (int i = 0; i < InputFrame::kMaxTouches + 3; ++i)
        mapper.Handle(Finger(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f), frame, kScreen);
    InputFrame f = Frame({});
    EXPECT_EQ(f.touchCount, InputFrame::kMaxTouches);
    InputFrame cancel{};
    // Cancelling reports every held finger in the frame passed in and forgets them all at once,
    // with no Flush() needed.
    mapper.CancelAll(cancel);
    EXPECT_EQ(cancel.touchCount, InputFrame::kMaxTouches);
    EXPECT_EQ(cancel.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(mapper.heldCount(), 0);
}

}  // namespace
}  // namespace vorna
