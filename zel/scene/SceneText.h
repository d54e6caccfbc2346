#pragma once
// A scene document's dynamic text box (DOMDynamicText) as a TextField: the font file
// "assets/fonts/" + face + ".ttf" at size (12 by default) with its letter spacing, the fill
// colour (black by default) as the field's colour, left/centre/right alignment, multiline or a
// single line, the drop shadows, the box size, and the transform with the authoring tool's text
// offset (left + 2, 2) taken off. A box named "TID..." (longer than "TID") shows the localised
// text of its name instead of its characters. Main thread only.
//
// Of several text runs the last one's characters and attributes are used. A box without any
// attributes element gets a field with the defaults; shadows are added to the field whatever
// their place among the children.

typedef struct _xmlNode xmlNode;

namespace zel {

class DisplayObject;

// Builds the field for the DOMDynamicText element and appends it to container.
void createSceneText(xmlNode* element, DisplayObject& container);

}  // namespace zel
