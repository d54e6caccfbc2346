#pragma once
// The transform and colour of a scene document instance. Both sit in a holder element ("matrix",
// "color") whose element is found by position, not by name: the holder's first child element,
// whatever white space, comments or text come before it, so a document written on one line
// reads as its indented form. The attributes element of a text run is found the same way.
// Main thread only.

typedef struct _xmlNode xmlNode;

namespace zel {

class DisplayObject;

// The first child of holder that is an element, or null when there is none (or no holder).
xmlNode* firstChildElement(xmlNode* holder);

// From the "matrix" holder's element, a b c d tx ty (defaults 1 0 0 1 0 0): the scales are the
// column lengths, the position (tx, ty), and rotation and skews chosen so that the object's
// local matrix gives back a, b, c and d, mirrors included. A missing element leaves the
// identity.
void applySceneMatrix(DisplayObject& object, xmlNode* matrixHolder);

// From the "color" holder's element: alphaMultiplier sets the colour's alpha; tintMultiplier t
// blends red, green and blue towards tintColor (black when empty) by t. An absent attribute, or
// the value -1, changes nothing.
void applySceneColor(DisplayObject& object, xmlNode* colorHolder);

}  // namespace zel
