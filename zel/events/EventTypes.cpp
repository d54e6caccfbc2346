/*
 * Defines the strings that EventDispatcher uses as map keys, matched by content; the header's
 * extern declarations give these const objects the external linkage they would otherwise lack.
 */
#include "zel/events/EventTypes.h"

namespace zel::events {

// Built during static initialization, so a global in another source file must not read these from
// its own initializer.
const std::string Added = "Added";
const std::string Removed = "Removed";
const std::string TouchBegin = "TouchBegin";
const std::string TouchMove = "TouchMove";
const std::string TouchEnd = "TouchEnd";
const std::string TouchOver = "TouchOver";
const std::string TouchOut = "TouchOut";
const std::string TouchTap = "TouchTap";
const std::string TouchPinch = "TouchPinch";
// The name differs from its text because a variable called WinEvent would hide the class WinEvent
// in this namespace.
const std::string WinEventType = "WinEvent";
const std::string AlphaToComplete = "AlphaToComplete";
const std::string ScaleComplete = "ScaleComplete";
const std::string KeyDown = "KeyDown";
const std::string KeyUp = "KeyUp";
const std::string KeyboardWillHide = "KeyboardWillHide";
const std::string TextInput = "TextInput";
const std::string TextInputStartEdition = "TextInputStartEdition";
const std::string TextInputFinishEdition = "TextInputFinishEdition";
const std::string TextInputEnterText = "TextInputEnterText";
const std::string TextEditFinished = "TextEditFinished";
const std::string MoveCompleted = "MoveCompleted";
const std::string FileSelected = "FileSelected";
const std::string ScaleID = "ScaleID";

}  // namespace zel::events
