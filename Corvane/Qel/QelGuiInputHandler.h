#pragma once
// A screen that takes the GUI's input while it is up (a popup over the race): the GUI manager hands the
// frame's input to its one input handler first thing in a frame, before the components run. The screen
// derives from it and is owned by the game; the GUI manager only points at it and forgets it when it goes.

namespace Corvane
{

class QelGuiInputHandler
{
public:
    QelGuiInputHandler() = default;
    QelGuiInputHandler(const QelGuiInputHandler&) = delete;
    QelGuiInputHandler& operator=(const QelGuiInputHandler&) = delete;
    // Stops being the GUI manager's input handler.
    virtual ~QelGuiInputHandler();

    // The frame's input, once a frame while it is the GUI manager's input handler.
    virtual void UpdateInput() = 0;
};

} // namespace Corvane
