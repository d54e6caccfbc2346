#pragma once
// The one vocabulary of event types; every raiser and listener uses these constants.

#include <string>

namespace zel::events {

extern const std::string Added;
extern const std::string Removed;
extern const std::string TouchBegin;
extern const std::string TouchMove;
extern const std::string TouchEnd;
extern const std::string TouchOver;
extern const std::string TouchOut;
extern const std::string TouchTap;
extern const std::string TouchPinch;
extern const std::string WinEventType;  // "WinEvent"
extern const std::string AlphaToComplete;
extern const std::string ScaleComplete;
// Part of the vocabulary, raised and answered nowhere in this system.
extern const std::string KeyDown;
extern const std::string KeyUp;
extern const std::string KeyboardWillHide;
extern const std::string TextInput;
extern const std::string TextInputStartEdition;
extern const std::string TextInputFinishEdition;
extern const std::string TextInputEnterText;
extern const std::string TextEditFinished;
extern const std::string MoveCompleted;
extern const std::string FileSelected;
// Not an event type: the display-object name the scaling behaviours give themselves.
extern const std::string ScaleID;

}  // namespace zel::events
