#include "zel/events/Event.h"

#include <sstream>

namespace zel::events {

std::string Event::toString() const { return "Event " + type; }

std::string TouchEvent::toString() const {
    // Default stream formatting: six significant digits, trailing zeros dropped.
    std::ostringstream out;
    out << "(type= " << type << ", lx=" << lx << ", ly=" << ly << ", sx=" << sx << ", sy=" << sy
        << ")";
    return out.str();
}

}  // namespace zel::events
