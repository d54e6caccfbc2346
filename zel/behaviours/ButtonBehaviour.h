#pragma once
// Makes its parent act as a push button: from its first update with a parent it registers on the
// parent for the touch events (so the input routing offers the parent touches) and, with tint on,
// darkens the parent to (0.5, 0.5, 0.5, 1) while it is held. What a tap does is up to whoever
// listens for "TouchTap" on the parent. Main thread only.

#include <string>

#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace zel {

class ButtonBehaviour : public DisplayObject, public events::EventListener {
  public:
    explicit ButtonBehaviour(bool tint);
    ~ButtonBehaviour() override;

    void onUpdate() override;
    void handleEvent(const std::string& type, events::Event* event) override;

    bool isAttached() const { return m_attached; }
    bool isPressed() const { return m_pressed; }

  protected:
    void parentChanged(DisplayObject* previous) override;

  private:
    void attach();
    void detach();
    void setPressed(bool pressed);

    bool m_attached = false;
    bool m_pressed = false;
    float m_pressX = 0.0f;
    float m_pressY = 0.0f;
    bool m_tint;
    // [Internal] the object the touch listeners are registered on, null when none are.
    DisplayObject* m_owner = nullptr;
};

}  // namespace zel
