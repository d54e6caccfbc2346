// X events become the window messages the window procedure expects: virtual keys, packed mouse
// positions, wheel notches, close and focus, with motion runs coalesced. Key lookups and the
// event queue are the real ones of an Xvfb server.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <utility>
#include <vector>

#include "platform/XEventTranslator.h"
#include "tests/support/x11/XvfbServer.h"

using namespace zel::platform;

namespace {

// Hands single hand-built events to translateXEvent, and reads longer sequences through
// nextWindowMessage after a real server has queued them. SetUp opens one connection and creates a
// window that is never mapped, then fills the context with that window, the protocol atoms and the
// handle messages must carry. The builders take display and window from the fixture, so their
// events match the context. Queue tests send to the fixture's own window and call XSync before
// pumping, because the pump returns false on an empty queue instead of waiting.
class XEventTranslatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
        context.window = window;
        context.wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
        context.wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        // The handle is the X window id itself in pointer form; the key test compares each
        // key-down message's hwnd with it.
        context.hwnd = reinterpret_cast<void*>(window);
    }
    void TearDown() override {
        // Closing the connection also makes the server destroy the window. The pointer is null
        // when SetUp stopped before opening the display, since TearDown runs even then.
        if (display) XCloseDisplay(display);
    }

    XEvent keyEvent(int type, KeySym keysym, unsigned int state) const {
        XEvent event = {};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        // X key events carry a keycode, not a symbol, so the translator has to look the symbol up
        // again from keycode and state. XKeysymToKeycode gives 0 for a symbol the keymap lacks.
        event.xkey.keycode = XKeysymToKeycode(display, keysym);
        event.xkey.state = state;
        event.xkey.same_screen = True;
        return event;
    }
    // Window and root positions are separate arguments so that a case can give them different
    // values and show which pair the translator packed.
    XEvent buttonEvent(int type, unsigned int button, int x, int y, int rootX, int rootY) const {
        XEvent event = {};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = window;
        event.xbutton.button = button;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.x_root = rootX;
        event.xbutton.y_root = rootY;
        event.xbutton.same_screen = True;
        return event;
    }
    XEvent motionEvent(int x, int y) const {
        XEvent event = {};
        event.xmotion.type = MotionNotify;
        event.xmotion.display = display;
        event.xmotion.window = window;
        event.xmotion.x = x;
        event.xmotion.y = y;
        event.xmotion.same_screen = True;
        return event;
    }
    // Sets only the fields common to every event; the rest stay zero. For focus events that means
    // mode NotifyNormal and detail NotifyAncestor, an ordinary change of focus.
    XEvent plainEvent(int type) const {
        XEvent event = {};
        event.xany.type = type;
        event.xany.display = display;
        event.xany.window = window;
        return event;
    }
    // The modifier bit NumLock is bound to on this server.
    unsigned int numLockMask() const {
        // The map holds eight rows, one per modifier, of max_keypermod keycodes each. A key found
        // in row 4 gives 1 << 4 = 16, which is Mod2Mask.
        XModifierKeymap* map = XGetModifierMapping(display);
        const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
        unsigned int mask = 0;
        for (int mod = 0; mod < 8 && mask == 0; ++mod) {
            for (int k = 0; k < map->max_keypermod; ++k) {
                // Unfilled slots hold keycode 0, so without the first test a keymap lacking
                // Num_Lock would match an empty slot and give a false mask.
                if (numLock != 0 && map->modifiermap[mod * map->max_keypermod + k] == numLock) {
                    mask = 1u << mod;
                }
            }
        }
        XFreeModifiermap(map);
        return mask;
    }

    Display* display = nullptr;
    Window window = 0;
    XEventContext context;
};

struct KeyCase {
    KeySym keysym;
    bool shift;
    uint32_t vk;
};

// A virtual key names the key and not the symbol typed: XK_a gives 'A' with and without Shift,
// although the server looks up a different symbol for each state.
TEST_F(XEventTranslatorTest, KeysBecomeVirtualKeysOnDownAndUp) {
    const std::vector<KeyCase> cases = {
        {XK_Escape, false, VK_ESCAPE},
        {XK_Left, false, VK_LEFT},
        {XK_Up, false, VK_UP},
        {XK_Right, false, VK_RIGHT},
        {XK_Down, false, VK_DOWN},
        {XK_a, false, 'A'},
        {XK_a, true, 'A'},
        {XK_z, false, 'Z'},
        {XK_q, true, 'Q'},
        {XK_0, false, '0'},
        {XK_9, false, '9'},
        {XK_space, false, VK_SPACE},
        {XK_Return, false, VK_RETURN},
        {XK_F11, false, VK_F11},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(XKeysymToString(c.keysym) + std::string(c.shift ? " +shift" : ""));
        const unsigned int state = c.shift ? ShiftMask : 0;
        Message down, up;
        // Asserted because the message is only meaningful when the translator returns true.
        ASSERT_TRUE(translateXEvent(keyEvent(KeyPress, c.keysym, state), context, down));
        EXPECT_EQ(down.message, WM_KEYDOWN);
        EXPECT_EQ(down.wParam, c.vk);
        EXPECT_EQ(down.hwnd, context.hwnd);
        ASSERT_TRUE(translateXEvent(keyEvent(KeyRelease, c.keysym, state), context, up));
        EXPECT_EQ(up.message, WM_KEYUP);
        EXPECT_EQ(up.wParam, c.vk);
    }
}

// The digit symbols sit on the NumLock level of the keypad keys. With NumLock off the same keycode
// looks up as a navigation key, for example KP_7 as KP_Home, and must still give VK_NUMPAD7.
TEST_F(XEventTranslatorTest, KeypadDigitsAreNumpadKeysWithNumLockOnAndOff) {
    const unsigned int numLock = numLockMask();
    ASSERT_NE(numLock, 0u) << "no modifier carries Num_Lock on this server";
    const KeySym keypad[10] = {XK_KP_0, XK_KP_1, XK_KP_2, XK_KP_3, XK_KP_4,
                               XK_KP_5, XK_KP_6, XK_KP_7, XK_KP_8, XK_KP_9};
    for (int digit = 0; digit < 10; ++digit) {
        for (const unsigned int state : {0u, numLock}) {
            SCOPED_TRACE(::testing::Message()
                         << "KP_" << digit << (state ? " NumLock on" : " off"));
            XEvent event = keyEvent(KeyPress, keypad[digit], state);
            // The server's keymap gives different symbols for the two states; both must map.
            KeySym looked = NoSymbol;
            char text[8];
            XLookupString(&event.xkey, text, sizeof text, &looked, nullptr);
            // Proves that the case really exercises both levels: the digit symbol must appear with
            // NumLock on and must not appear with it off.
            EXPECT_EQ(looked == keypad[digit], state != 0) << XKeysymToString(looked);
            Message message;
            ASSERT_TRUE(translateXEvent(event, context, message));
            EXPECT_EQ(message.message, WM_KEYDOWN);
            // The numpad codes are consecutive, so digit 3 is expected as VK_NUMPAD0 + 3.
            EXPECT_EQ(message.wParam, VK_NUMPAD0 + static_cast<uint32_t>(digit));
        }
    }
}

// One key press can give two messages, one or none, so this goes through the pump, which hands
// them out one at a time. A plain 'a' gives WM_KEYDOWN with 'A' and then WM_CHAR with 'a'; minus
// gives only the WM_CHAR; Control with 'a' gives only the key down.
TEST_F(XEventTranslatorTest, KeysThatTypeGiveTheirCharacterAfterTheKeyDown) {
    struct CharCase {
        KeySym keysym;
        unsigned int state;
        uint32_t vk;         // 0: the key has no virtual key
        uint32_t character;  // 0: it types nothing
    };
    const std::vector<CharCase> cases = {
        {XK_a, 0, 'A', 'a'},           {XK_a, ShiftMask, 'A', 'A'}, {XK_7, 0, '7', '7'},
        {XK_space, 0, VK_SPACE, ' '},  {XK_minus, 0, 0, '-'},       {XK_Return, 0, VK_RETURN, 0},
        {XK_BackSpace, 0, VK_BACK, 0}, {XK_a, ControlMask, 'A', 0}, {XK_Left, 0, VK_LEFT, 0},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(std::string(XKeysymToString(c.keysym)) + " state " + std::to_string(c.state));
        ASSERT_NE(XKeysymToKeycode(display, c.keysym), 0) << "not on this server's keymap";
        XEvent press = keyEvent(KeyPress, c.keysym, c.state);
        // With an empty event mask the server delivers to the client that created the window, so
        // no XSelectInput is needed.
        XSendEvent(display, window, False, NoEventMask, &press);
        XSync(display, False);
        std::vector<Message> got;
        // Reads until the queue is empty, so a surplus message shows up as a wrong count and none
        // is left over for the next case.
        for (Message m; nextWindowMessage(display, context, m);) got.push_back(m);
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        // The order matters: the key down must come before its character.
        if (c.vk) expected.emplace_back(WM_KEYDOWN, c.vk);
        if (c.character) expected.emplace_back(WM_CHAR, c.character);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].message, expected[i].first);
            EXPECT_EQ(got[i].wParam, expected[i].second);
        }
    }
    // Latin-1 symbols equal their character code, and symbols from 0x01000000 upwards carry a
    // Unicode code point in the lower bits, so 0x010065E5 gives 0x65E5. A function key gives 0.
    EXPECT_EQ(characterFromKeysym(XK_eacute), 0xE9u);
    EXPECT_EQ(characterFromKeysym(0x01000000 + 0x65E5), 0x65E5u);
    EXPECT_EQ(characterFromKeysym(XK_F5), 0u);
}

TEST_F(XEventTranslatorTest, KeysWithoutVirtualKeyGiveNoMessage) {
    Message message;
    EXPECT_FALSE(translateXEvent(keyEvent(KeyPress, XK_F5, 0), context, message));
    EXPECT_FALSE(translateXEvent(keyEvent(KeyRelease, XK_Shift_L, 0), context, message));
}

struct MouseCase {
    const char* name;
    XEvent event;
    uint32_t message;
    // Signed 16-bit halves, because positions can lie left of or above the origin: -5 is packed as
    // 0xFFFB and must read back as -5.
    int16_t lParamLow, lParamHigh;
    // The wheel step, 120 for one notch up and -120 for one down; 0 for the other mouse messages.
    int16_t wParamHigh;
};

TEST_F(XEventTranslatorTest, MouseEventsPackPositionsAndWheelNotches) {
    const std::vector<MouseCase> cases = {
        {"press", buttonEvent(ButtonPress, Button1, 10, 20, 510, 520), WM_LBUTTONDOWN, 10, 20, 0},
        {"release", buttonEvent(ButtonRelease, Button1, 1023, 767, 0, 0), WM_LBUTTONUP, 1023, 767,
         0},
        {"negative", motionEvent(-5, -7), WM_MOUSEMOVE, -5, -7, 0},
        {"wide", motionEvent(32767, 1), WM_MOUSEMOVE, 32767, 1, 0},
        // The wheel carries screen coordinates, not the window's.
        {"wheel up", buttonEvent(ButtonPress, Button4, 100, 200, 300, 400), WM_MOUSEWHEEL, 300, 400,
         120},
        {"wheel down", buttonEvent(ButtonPress, Button5, 1, 2, -3, 4), WM_MOUSEWHEEL, -3, 4, -120},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Message message;
        ASSERT_TRUE(translateXEvent(c.event, context, message));
        EXPECT_EQ(message.message, c.message);
        EXPECT_EQ(loWord(message.lParam), c.lParamLow);
        EXPECT_EQ(hiWord(message.lParam), c.lParamHigh);
        EXPECT_EQ(hiWord(message.wParam), c.wParamHigh);
    }
    // X reports each wheel notch as a press and a release of button 4 or 5. Only the press may
    // give a message, or every notch would count twice.
    Message message;
    EXPECT_FALSE(
        translateXEvent(buttonEvent(ButtonRelease, Button4, 0, 0, 0, 0), context, message));
    EXPECT_FALSE(translateXEvent(buttonEvent(ButtonPress, Button3, 0, 0, 0, 0), context, message));
}

TEST_F(XEventTranslatorTest, WindowEventsBecomeCloseFocusQuitOrNothing) {
    XEvent close = plainEvent(ClientMessage);
    close.xclient.message_type = context.wmProtocols;
    close.xclient.format = 32;
    // A WM_PROTOCOLS message names the protocol in its first data item, so the copy below differs
    // from a close request in that atom alone.
    close.xclient.data.l[0] = static_cast<long>(context.wmDeleteWindow);
    XEvent otherProtocol = close;
    otherProtocol.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display, "WM_TAKE_FOCUS", False));
    XEvent destroyed = plainEvent(DestroyNotify);
    // The window set by plainEvent is the one the event was reported to; the window destroyed is a
    // separate field. Only the loss of the context's own window may end the loop.
    destroyed.xdestroywindow.window = window;
    XEvent otherDestroyed = plainEvent(DestroyNotify);
    otherDestroyed.xdestroywindow.window = window + 1;

    XEvent focusToInner = plainEvent(FocusOut);
    // NotifyInferior means that the focus moved to a child window, so it has not left this
    // window's tree and held keys need not be let go.
    focusToInner.xfocus.detail = NotifyInferior;

    struct Case {
        const char* name;
        XEvent event;
        bool becomesMessage;
        uint32_t message;
    };
    const std::vector<Case> cases = {
        {"WM_DELETE_WINDOW", close, true, WM_CLOSE},
        {"other protocol", otherProtocol, false, 0},
        {"FocusIn", plainEvent(FocusIn), true, WM_SETFOCUS},
        {"own DestroyNotify", destroyed, true, WM_QUIT},
        {"other DestroyNotify", otherDestroyed, false, 0},
        {"Expose", plainEvent(Expose), false, 0},
        {"MapNotify", plainEvent(MapNotify), false, 0},
        {"ConfigureNotify", plainEvent(ConfigureNotify), false, 0},
        // The window losing the focus: every listener must let go of the keys held, whose
        // releases go to another window now.
        {"FocusOut", plainEvent(FocusOut), true, WM_KILLFOCUS},
        {"FocusOut to a window inside", focusToInner, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Message message;
        ASSERT_EQ(translateXEvent(c.event, context, message), c.becomesMessage);
        if (c.becomesMessage) {
            EXPECT_EQ(message.message, c.message);
        }
    }
}

// The events travel through the server (XSendEvent to our own window, then a round trip), so
// the queue holds exactly what a real run would read.
TEST_F(XEventTranslatorTest, PumpCoalescesMotionRunsAndSkipsEventsWithoutMessage) {
    // Twelve events must come out as five messages. The button press ends the first motion run, so
    // the move to (3, 3) arrives before the click there, and the later run keeps only (5, -5). The
    // first FocusOut and the FocusIn after it vanish together, without even a WM_SETFOCUS.
    const std::vector<XEvent> sent = {
        plainEvent(Expose),
        motionEvent(1, 1),
        motionEvent(2, 2),
        motionEvent(3, 3),
        buttonEvent(ButtonPress, Button1, 3, 3, 3, 3),
        plainEvent(MapNotify),
        motionEvent(4, 4),
        motionEvent(5, -5),
        // The focus lost and given back at once is no loss; lost for good, it is.
        plainEvent(FocusOut),
        plainEvent(FocusIn),
        plainEvent(FocusOut),
        buttonEvent(ButtonPress, Button1, 6, 6, 6, 6),
    };
    // Copied per turn because XSendEvent takes a pointer to a non-const event.
    for (XEvent event : sent) XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);

    struct Expected {
        uint32_t message;
        int16_t x, y;
    };
    const std::vector<Expected> expected = {{WM_MOUSEMOVE, 3, 3},
                                            {WM_LBUTTONDOWN, 3, 3},
                                            {WM_MOUSEMOVE, 5, -5},
                                            {WM_KILLFOCUS, 0, 0},
                                            {WM_LBUTTONDOWN, 6, 6}};
    for (const Expected& e : expected) {
        Message message;
        ASSERT_TRUE(nextWindowMessage(display, context, message));
        EXPECT_EQ(message.message, e.message);
        EXPECT_EQ(loWord(message.lParam), e.x);
        EXPECT_EQ(hiWord(message.lParam), e.y);
    }
    Message message;
    EXPECT_FALSE(nextWindowMessage(display, context, message));  // empty: returns, no wait
    // Also checks that the pump consumed the events that gave no message, instead of leaving them
    // queued.
    EXPECT_EQ(XPending(display), 0);
}

// A real resize and a property change: each ConfigureNotify of the window tells its size, each
// PropertyNotify its property, while the pump goes on to the next message; a ConfigureNotify of
// another window tells nothing.
TEST_F(XEventTranslatorTest, ConfigureAndPropertyNotifyAreToldAndGiveNoMessage) {
    // The server reports real size and property changes only to clients that selected them, unlike
    // the events sent directly below.
    XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
    std::vector<std::pair<int, int>> told;
    std::vector<Atom> properties;
    // Both callbacks refer to locals of this test while the context belongs to the fixture, so the
    // pump must not run after the body ends.
    context.onResize = [&told](int width, int height) { told.emplace_back(width, height); };
    context.onPropertyChange = [&properties](Atom property) { properties.push_back(property); };
    XResizeWindow(display, window, 300, 200);
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    // Writing an empty property still raises a PropertyNotify, which is all that is needed here.
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
    XResizeWindow(display, window, 800, 600);
    XEvent other = plainEvent(ConfigureNotify);
    // Delivered to the test window but naming the root window. If the pump went by delivery alone,
    // a third size of {5, 0} would be told.
    other.xconfigure.window = DefaultRootWindow(display);
    other.xconfigure.width = 5;
    XSendEvent(display, window, False, NoEventMask, &other);
    XEvent press = buttonEvent(ButtonPress, Button1, 7, 8, 7, 8);
    XSendEvent(display, window, False, NoEventMask, &press);
    XSync(display, False);

    Message message;
    // This one call has to work through the four notifications before it reaches the press.
    ASSERT_TRUE(nextWindowMessage(display, context, message));
    EXPECT_EQ(message.message, WM_LBUTTONDOWN);
    // Both sizes are told in order: resizes are not merged as motion is.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{300, 200}, {800, 600}}));
    EXPECT_EQ(properties, std::vector<Atom>{state});
    EXPECT_FALSE(nextWindowMessage(display, context, message));
}

TEST_F(XEventTranslatorTest, WindowDestroyedByAnotherClientEndsTheLoop) {
    XSelectInput(display, window, StructureNotifyMask);
    // The window must exist on the server before the second connection names it, and the selection
    // must be in place before the destruction, or no DestroyNotify would come.
    XSync(display, False);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
    // A round trip on the first connection brings the DestroyNotify into its queue before the pump
    // looks.
    XSync(display, False);

    Message message;
    ASSERT_TRUE(nextWindowMessage(display, context, message));
    EXPECT_EQ(message.message, WM_QUIT);
}

}  // namespace
