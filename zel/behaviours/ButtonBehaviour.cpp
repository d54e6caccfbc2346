#include "zel/behaviours/ButtonBehaviour.h"

#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"

namespace zel {

namespace {

const std::string* const TouchTypes[] = {&events::TouchBegin, &events::TouchEnd, &events::TouchMove,
                                         &events::TouchOut, &events::TouchTap};

constexpr Color PressedTint{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color ReleasedTint{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

ButtonBehaviour::ButtonBehaviour(bool tint) : m_tint(tint) {
    name = "ButtonBehaviour";
    addEventListener(events::Removed, this);
}

ButtonBehaviour::~ButtonBehaviour() {
    // The registrations always sit on the current parent (a parent change takes them off), and
    // the deletion passes delete a child before its parent, so that parent is alive here. An
    // owner that is not our parent any more is never touched: it may be gone.
    if (m_owner && m_owner == parent) detach();
}

void ButtonBehaviour::attach() {
    for (const std::string* type : TouchTypes) parent->addEventListener(*type, this);
    m_owner = parent;
    m_attached = true;
}

void ButtonBehaviour::detach() {
    DisplayObject* const owner = m_owner;
    m_owner = nullptr;
    m_attached = false;  // the next update with a parent registers again
    if (!owner) return;
    for (const std::string* type : TouchTypes) owner->removeEventListener(*type, this);
    // A button taken away while held must not leave its old owner darkened.
    if (m_pressed) {
        m_pressed = false;
        if (m_tint) owner->color = ReleasedTint;
    }
}

void ButtonBehaviour::parentChanged(DisplayObject* previous) {
    // Moved with addChild or detached: no "Removed" came, and the old owner (alive during this
    // call) must not keep listeners pointing at us.
    if (m_owner && m_owner == previous) detach();
}

void ButtonBehaviour::onUpdate() {
    if (!m_attached && parent) attach();
    if (parent && !parent->visible && m_pressed) setPressed(false);
}

void ButtonBehaviour::setPressed(bool pressed) {
    m_pressed = pressed;
    if (m_tint && parent) parent->color = pressed ? PressedTint : ReleasedTint;
}

void ButtonBehaviour::handleEvent(const std::string& type, events::Event*) {
    if (type == events::TouchBegin) {
        const Vec2 origin = localToGlobal(Vec2{0.0f, 0.0f});
        m_pressX = origin.x;
        m_pressY = origin.y;
        setPressed(true);
    } else if (type == events::TouchEnd || type == events::TouchOut) {
        setPressed(false);
    } else if (type == events::TouchMove) {
        if (!m_pressed) return;
        const Vec2 origin = localToGlobal(Vec2{0.0f, 0.0f});
        if (origin.x != m_pressX || origin.y != m_pressY) setPressed(false);
    } else if (type == events::Removed) {
        detach();
    }
}

}  // namespace zel
