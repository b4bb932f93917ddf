#pragma once
// The driving input events a vehicle binds for its player (events 100 to 115): the pad's, on the stick and
// buttons of device 4, and the keyboard's default keys, scan codes of device 1, each in the order the
// engine is given them. The vehicle's BindInputEvents binds both; the truck binds the pad's alike and its
// own keyboard keys. Holds nothing.

class VehicleInputBindings
{
public:
    static void BindPad();
    static void BindKeyboard();
};
