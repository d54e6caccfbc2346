#include "zel/behaviours/ButtonBehaviour.h"

#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"

namespace zel {

namespace {

const std::string* const TouchTypes[] = {&events::TouchBegin, &events::TouchEnd,
                                         &events::TouchMove, &events::TouchOut,
                                         &events::TouchTap};

constexpr Color PressedTint{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color ReleasedTint{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

ButtonBehaviour::ButtonBehaviour(bool tint) : m_tint(tint) {
    name = "ButtonBehaviour";
    addEventListener(events::Removed, this);
}

ButtonBehaviour::~ButtonBehaviour() {
    // Deletion passes delete a child before its parent, so an owner that is still our parent is
    // alive here; a behaviour deleted while still parented must not leave listeners behind.
    if (m_owner && m_owner == parent) detach();
}

void ButtonBehaviour::attach() {
    for (const std::string* type : TouchTypes) parent->addEventListener(*type, this);
    m_owner = parent;
    m_attached = true;
}

void ButtonBehaviour::detach() {
    if (!m_owner) return;
    for (const std::string* type : TouchTypes) m_owner->removeEventListener(*type, this);
    m_owner = nullptr;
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
