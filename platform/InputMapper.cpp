/*
 * Turns SDL finger, mouse and key events into the touches and key presses of an InputFrame. Handle
 * only records what happened to each finger in a slot, while Flush reports one touch phase per
 * used slot and then readies the slot for the next frame. The slot's index is the touch id, so it
 * stays the same from press to release. Fingers, the left mouse button and the left and right keys
 * share the slots; other mapped keys go straight into the frame.
 */
#include "platform/InputMapper.h"

#include <SDL_touch.h>

namespace vorna {
namespace {

// Keys of the fingers that are not SDL fingers.
constexpr std::int64_t kMouseFinger = -1000;
constexpr std::int64_t kLeftKeyFinger = -1001;
constexpr std::int64_t kRightKeyFinger = -1002;

}  // namespace

InputMapper::Slot* InputMapper::Find(std::int64_t key) {
    for (Slot& s : slots_)
        if (s.used && s.key == key) return &s;
    return nullptr;
}

// With no free slot the press is dropped, and Move and Up then ignore that finger because Find
// returns null.
void InputMapper::Down(std::int64_t key, Vec2 p) {
    if (Slot* s = Find(key)) {  // a second press of a finger still held: keep it going
        s->pos = p;
        return;
    }
    for (Slot& s : slots_)
        if (!s.used) {
            s = Slot{true, key, p, Happened::Began, false, false};
            return;
        }
}

void InputMapper::Move(std::int64_t key, Vec2 p) {
    Slot* s = Find(key);
    if (!s) return;
    s->pos = p;
    // Began must outlast a move in the same frame, or the press would go unreported; it is then
    // reported at the newest position.
    if (s->happened == Happened::None) s->happened = Happened::Moved;
}

void InputMapper::Up(std::int64_t key, Vec2 p) {
    Slot* s = Find(key);
    if (!s) return;
    s->pos = p;
    // A press and release between two flushes would lose its Began if overwritten, so the end is
    // put off to the following Flush.
    if (s->happened == Happened::Began)
        s->endAfterBegin = true;
    else
        s->happened = Happened::Ended;
}

void InputMapper::Handle(const SDL_Event& e, InputFrame& frame, Vec2 logical) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse is handled as itself
            // SDL gives finger positions as fractions of the window: x 0.5 at a logical width of
            // 400 becomes 200.
            Vec2 p{e.tfinger.x * logical.x, e.tfinger.y * logical.y};
            // The mask keeps the key non-negative, so it can't match the negative keys of the
            // mouse and keyboard.
            std::int64_t key = std::int64_t(e.tfinger.fingerId & 0x7fffffffffff);
            if (e.type == SDL_FINGERDOWN)
                Down(key, p);
            else if (e.type == SDL_FINGERMOTION)
                Move(key, p);
            else
                Up(key, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are skipped, since the finger events
            // already cover them.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Down(kMouseFinger, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                Move(kMouseFinger, {float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Up(kMouseFinger, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const SDL_Keycode k = e.key.keysym.sym;
            const Vec2 left{logical.x * 0.25f, logical.y * 0.5f}, right{logical.x * 0.75f, logical.y * 0.5f};
            if (k == SDLK_LEFT || k == SDLK_a) {
                // Down and Up together make a tap: Began in one Flush, Ended in the next. At 400 ×
                // 800 the left tap lands at (100, 400), the right at (300, 400).
                Down(kLeftKeyFinger, left);
                Up(kLeftKeyFinger, left);
            } else if (k == SDLK_RIGHT || k == SDLK_d) {
                Down(kRightKeyFinger, right);
                Up(kRightKeyFinger, right);
            } else if (k == SDLK_q || k == SDLK_DOWN) {
                frame.PressKey(Key::SkillLeft);
            } else if (k == SDLK_e || k == SDLK_UP) {
                frame.PressKey(Key::SkillRight);
            } else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                frame.PressKey(Key::Back);
            } else if (k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                frame.PressKey(Key::Confirm);
            } else if (k == SDLK_p || k == SDLK_PAUSE) {
                frame.PressKey(Key::Pause);
            }
            break;
        }
        default:
            break;
    }
}

void InputMapper::Flush(InputFrame& frame) {
    for (int i = 0; i < int(slots_.size()); ++i) {
        Slot& s = slots_[std::size_t(i)];
        if (!s.used) continue;
        if (s.endNow) {
            frame.AddTouch(i, TouchPhase::Ended, s.pos);
            s = Slot{};
            continue;
        }
        switch (s.happened) {
            case Happened::Began:
                frame.AddTouch(i, TouchPhase::Began, s.pos);
                // Carries the delayed release over to the next Flush, which ends the touch before
                // looking at anything else.
                s.endNow = s.endAfterBegin;
                break;
            case Happened::Moved:
                frame.AddTouch(i, TouchPhase::Moved, s.pos);
                break;
            case Happened::Ended:
                frame.AddTouch(i, TouchPhase::Ended, s.pos);
                s = Slot{};
                // The slot is already cleared and free for a new press, so the reset below is
                // skipped.
                continue;
            case Happened::None:
                frame.AddTouch(i, TouchPhase::Stationary, s.pos);
                break;
        }
        s.happened = Happened::None;
    }
}

void InputMapper::CancelAll(InputFrame& frame) {
    for (int i = 0; i < int(slots_.size()); ++i) {
        Slot& s = slots_[std::size_t(i)];
        if (!s.used) continue;
        frame.AddTouch(i, TouchPhase::Canceled, s.pos);
        s = Slot{};
    }
}

// Includes released touches whose end has not been flushed yet.
int InputMapper::heldCount() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.used;
    return n;
}

}  // namespace vorna
