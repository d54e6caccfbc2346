#pragma once
// A small modal message box on X11: the caption as its title, the text line by line beside an
// information or warning mark, and an OK button. Return, keypad Enter, space, Escape, a click on
// OK or the window manager's close button dismiss it. It opens its own display connection, so
// any thread may show one (the loading thread does) while the main loop goes on. With no display
// (headless runs, CI) nothing is shown and the call returns at once.

#include <string>

namespace zel::platform {

class XMessageBox {
  public:
    // Blocks until the box is dismissed. owner: the owning window's handle (an XID) or null.
    // False when no display could be opened, so nothing was shown.
    static bool show(void* owner, const std::string& caption, const std::string& text,
                     bool warning);

    struct Area {
        int x, y, width, height;
    };
    // Where the OK button lies in a box of the given size.
    static Area okButton(int boxWidth, int boxHeight);
};

}  // namespace zel::platform
