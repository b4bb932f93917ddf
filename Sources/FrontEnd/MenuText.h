#pragma once
// The localised text of a key named in the menus' code ("GUI_VALIDATE"): the locale manager's text of the
// key's index in the game's key table; an empty text for a key the table lacks. Main thread.

#include <string>

const std::u16string& MenuText(const char* szKey);
// The text id of that key, for the screens that take texts by id; the empty text's id for a key the table
// lacks.
int MenuTextId(const char* szKey);
