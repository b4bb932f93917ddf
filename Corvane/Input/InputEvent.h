#pragma once
// The input events that the engine's GUI, the racing framework and the game all read by number: one table,
// so that a press a script or a test makes and the screens that read it name the same event. The bindings
// (Input::InputManager::BindEvent) give each its buttons and keys.

namespace Corvane::Input
{

enum InputEvent : int
{
    E_INPUT_EVENT_UP = 22,
    E_INPUT_EVENT_DOWN = 23,
    E_INPUT_EVENT_VALIDATE = 38,
    E_INPUT_EVENT_CANCEL = 39,
    E_INPUT_EVENT_SECONDARY = 40
};

} // namespace Corvane::Input
