/*
 * Shows one modal box over a display connection opened for that box alone and waits in an event
 * loop of its own until the user dismisses it. show() splits the text into lines, measures them
 * with the font, fixes the window's size from that and sets the window's properties before mapping
 * it. Box carries the sizes, colours and X resources to draw(), which paints the whole box again
 * when it is exposed. okButton() gives the button's place for drawing, for hit tests and for the
 * limit of the text, so what is seen and what can be clicked agree.
 */
#include "platform/XMessageBox.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/X11Window.h"

namespace zel::platform {

namespace {

constexpr int Margin = 16;
constexpr int MarkSize = 32;
// 16 + 32 + 12 = 60: the text starts 12 pixels to the right of the mark.
constexpr int TextLeft = Margin + MarkSize + 12;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 26;
constexpr int ButtonGap = 12;
constexpr int MinWidth = 220;

// Cuts at each newline and keeps empty lines in between: "a\n\nb" gives "a", "" and "b". A newline
// at the very end adds no line, so "a\n" gives just "a"; an empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Takes 0 to 255 per channel and widens it to X's 16 bits: 257 maps 255 to exactly 65535. When the
// colormap has no room, the result is black.
unsigned long colour(Display* display, int screen, unsigned short r, unsigned short g,
                     unsigned short b) {
    XColor c = {};
    c.red = static_cast<unsigned short>(r * 257);
    c.green = static_cast<unsigned short>(g * 257);
    c.blue = static_cast<unsigned short>(b * 257);
    if (XAllocColor(display, DefaultColormap(display, screen), &c)) return c.pixel;
    return BlackPixel(display, screen);
}

// Plain state for draw(), with no destructor: show() frees the font, the GC and the connection
// itself. Display, window, GC, font and sizes must all be set before draw() runs.
struct Box {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XFontStruct* font = nullptr;
    // True when show() loaded the font by name, which decides how it is released at the end.
    bool ownFont = false;
    std::vector<std::string> lines;
    bool warning = false;
    int width = 0;
    int height = 0;
    int lineHeight = 0;
    unsigned long face = 0, text = 0, mark = 0, light = 0;

    // The cap of 4096 bytes is the one draw() uses, so a line is measured over the same bytes that
    // are drawn.
    int textWidth(const std::string& s) const {
        return XTextWidth(font, s.data(), static_cast<int>(std::min<size_t>(s.size(), 4096)));
    }

    // Paints back to front, the face first, because each later shape covers what lies under it.
    void draw() const {
        XSetForeground(display, gc, face);
        XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(width),
                       static_cast<unsigned>(height));
        // The mark: a filled disc with "!" for warnings, "i" for information.
        XSetForeground(display, gc, mark);
        // X counts arc angles in 64ths of a degree, so 360 * 64 is the full circle.
        XFillArc(display, window, gc, Margin, Margin, MarkSize, MarkSize, 0, 360 * 64);
        XSetForeground(display, gc, light);
        const char* glyph = warning ? "!" : "i";
        // XDrawString wants the baseline, not the top. With an ascent of 11 and a descent of 2 it
        // lies (32 + 11 - 2) / 2 = 20 pixels below the disc's top.
        XDrawString(display, window, gc, Margin + (MarkSize - textWidth(glyph)) / 2,
                    Margin + (MarkSize + font->ascent - font->descent) / 2, glyph, 1);

        XSetForeground(display, gc, text);
        int y = Margin + font->ascent;
        // Keeps the lines of a cut box off the button: in a box 102 high the button starts at 64,
        // so a line whose baseline lies below 52 is left out.
        const int lastBaseline = XMessageBox::okButton(width, height).y - ButtonGap;
        for (const std::string& line : lines) {
            if (y > lastBaseline) break;
            XDrawString(display, window, gc, TextLeft, y, line.data(),
                        static_cast<int>(std::min<size_t>(line.size(), 4096)));
            y += lineHeight;
        }

        const XMessageBox::Area ok = XMessageBox::okButton(width, height);
        XSetForeground(display, gc, light);
        XFillRectangle(display, window, gc, ok.x, ok.y, static_cast<unsigned>(ok.width),
                       static_cast<unsigned>(ok.height));
        XSetForeground(display, gc, text);
        // XDrawRectangle covers one pixel more than the width and height it is given, hence the -
        // 1 to stay on the filled area.
        XDrawRectangle(display, window, gc, ok.x, ok.y, static_cast<unsigned>(ok.width - 1),
                       static_cast<unsigned>(ok.height - 1));
        XDrawString(display, window, gc, ok.x + (ok.width - textWidth("OK")) / 2,
                    ok.y + (ok.height + font->ascent - font->descent) / 2, "OK", 2);
    }
};

// The right and bottom edges are outside: a button at x 70 and 80 wide takes 70 to 149.
bool inside(const XMessageBox::Area& area, int x, int y) {
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

}  // namespace

// Centred across and a gap above the bottom edge: a box of 220 x 102 puts the button at (70, 64).
XMessageBox::Area XMessageBox::okButton(int boxWidth, int boxHeight) {
    return Area{(boxWidth - ButtonWidth) / 2, boxHeight - ButtonGap - ButtonHeight, ButtonWidth,
                ButtonHeight};
}

bool XMessageBox::show(void* owner, const std::string& caption, const std::string& text,
                       bool warning) {
    // Xlib's default handler ends the process on a protocol error, so another one is put in place
    // before the connection is used.
    X11Window::installErrorHandler();
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const int screen = DefaultScreen(display);

    Box box;
    box.display = display;
    box.warning = warning;
    box.lines = splitLines(text);
    box.font = XLoadQueryFont(display, "fixed");
    box.ownFont = box.font != nullptr;
    if (!box.font) box.font = XQueryFont(display, XGContextFromGC(DefaultGC(display, screen)));
    box.lineHeight = box.font->ascent + box.font->descent + 2;

    // The widest line sets the width: 300 pixels of text give 60 + 300 + 16 = 376. On a screen
    // narrower than 260 the inner max below keeps the upper bound at 220, since std::clamp needs
    // low <= high.
    int widest = 0;
    for (const std::string& line : box.lines) widest = std::max(widest, box.textWidth(line));
    const int screenWidth = DisplayWidth(display, screen);
    const int screenHeight = DisplayHeight(display, screen);
    const int textHeight = std::max(static_cast<int>(box.lines.size()) * box.lineHeight, MarkSize);
    // A long message is cut at the screen's edges rather than making a box nobody can see whole.
    box.width =
        std::clamp(TextLeft + widest + Margin, MinWidth, std::max(MinWidth, screenWidth - 40));
    // One short line is lower than the mark, so the mark's 32 count: 16 + 32 + 16 + 26 + 12 = 102.
    box.height = std::min(Margin + textHeight + Margin + ButtonHeight + ButtonGap,
                          std::max(120, screenHeight - 40));

    box.face = colour(display, screen, 236, 236, 236);
    box.text = BlackPixel(display, screen);
    box.light = WhitePixel(display, screen);
    box.mark =
        warning ? colour(display, screen, 214, 140, 0) : colour(display, screen, 40, 100, 200);

    XSetWindowAttributes attributes = {};
    attributes.background_pixel = box.face;
    // StructureNotifyMask brings the MapNotify and DestroyNotify that the loop below waits for.
    attributes.event_mask =
        ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    box.window = XCreateWindow(
        display, RootWindow(display, screen), std::max(0, (screenWidth - box.width) / 2),
        std::max(0, (screenHeight - box.height) / 2), static_cast<unsigned>(box.width),
        static_cast<unsigned>(box.height), 1, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixel | CWEventMask, &attributes);
    XStoreName(display, box.window, caption.c_str());
    XChangeProperty(display, box.window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()),
                    static_cast<int>(caption.size()));
    char className[] = "ZelMessageBox";
    XClassHint classHint{className, className};
    XSetClassHint(display, box.window, &classHint);
    if (owner) XSetTransientForHint(display, box.window, X11Window::fromHandle(owner));

    XSizeHints* sizeHints = XAllocSizeHints();
    sizeHints->flags = PMinSize | PMaxSize;
    // Equal minimum and maximum ask the window manager for a fixed size. The layout depends on it,
    // as the loop does not follow size changes.
    sizeHints->min_width = sizeHints->max_width = box.width;
    sizeHints->min_height = sizeHints->max_height = box.height;
    XSetWMNormalHints(display, box.window, sizeHints);
    XFree(sizeHints);

    // Type and state go in before the window is mapped, which is when the window manager reads
    // them. Data of format 32 is passed as an array of longs, which an Atom matches.
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, box.window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False),
                    XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
    Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(display, box.window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&modal), 1);
    const Atom wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom wmDelete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Without this protocol the window manager's close button would cut the connection instead of
    // sending the ClientMessage handled below.
    XSetWMProtocols(display, box.window, &wmDelete, 1);

    box.gc = XCreateGC(display, box.window, 0, nullptr);
    XSetFont(display, box.gc, box.font->fid);
    XMapRaised(display, box.window);

    bool open = true;
    // A click counts only when the left button goes down and comes up on OK, so sliding off before
    // letting go cancels it.
    bool pressedOnOk = false;
    const Area ok = okButton(box.width, box.height);
    while (open) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            // Focus waits for this event because X refuses it to a window that is not yet
            // viewable.
            case MapNotify:
                // The box is what the user has to answer: give it the keyboard.
                XSetInputFocus(display, box.window, RevertToPointerRoot, CurrentTime);
                break;
            case Expose:
                // Exposures come in series; count tells how many follow, so the box is painted
                // once, at the last.
                if (event.xexpose.count == 0) box.draw();
                break;
            case KeyPress: {
                // Index 0 is the key without modifiers, so Shift does not change which keys
                // dismiss the box.
                const KeySym key = XLookupKeysym(&event.xkey, 0);
                if (key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space) {
                    open = false;
                }
                break;
            }
            case ButtonPress:
                pressedOnOk =
                    event.xbutton.button == Button1 && inside(ok, event.xbutton.x, event.xbutton.y);
                break;
            case ButtonRelease:
                if (event.xbutton.button == Button1 && pressedOnOk &&
                    inside(ok, event.xbutton.x, event.xbutton.y)) {
                    open = false;
                }
                pressedOnOk = false;
                break;
            case ClientMessage:
                if (event.xclient.message_type == wmProtocols &&
                    static_cast<Atom>(event.xclient.data.l[0]) == wmDelete) {
                    open = false;
                }
                break;
            case DestroyNotify:
                if (event.xdestroywindow.window == box.window) open = false;
                break;
            default:
                break;
        }
    }

    XFreeGC(display, box.gc);
    // XFreeFont also unloads the font from the server; XFreeFontInfo frees only the description
    // that XQueryFont returned.
    if (box.ownFont) {
        XFreeFont(display, box.font);
    } else {
        XFreeFontInfo(nullptr, box.font, 1);
    }
    XCloseDisplay(display);  // destroys the window with the connection
    return true;
}

}  // namespace zel::platform
