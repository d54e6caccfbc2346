#pragma once
// What an instance's name switches on: a name holding "button" anywhere gets a ButtonBehaviour
// with tinting on; a name of at least 9 characters starting with "particle_" gets a started
// Emitter of the definition "assets/particles/" + the rest of the name. Both can apply, the
// button first. Main thread only.

namespace zel {

class DisplayObject;

// Adds the behaviours the object's name asks for as its children.
void applyNameHooks(DisplayObject& object);

}  // namespace zel
