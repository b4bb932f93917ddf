#pragma once
// The showroom's input events 132 to 181, bound in the engine's input manager for the showroom and for the
// test-drive car: the pad's buttons, directions and sticks, the mouse's pointer, buttons and wheel, and
// three keys. Both a pad button and a pad axis direction fire events 150 to 157.

// Binds the events in their order: the pad (device 4), the mouse (2) and the keyboard (1, scan codes); the
// showroom reads 165 (click) and 171 (camera toggle), the orbit camera 163, 164, 168, 169 and 170, the
// test-drive car and its cameras the pad and keypad events.
void BindShowroomInputEvents();
