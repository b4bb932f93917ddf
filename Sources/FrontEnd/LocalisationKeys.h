#pragma once
// The game's localisation keys in text-id order: the text id of a text is the index of its key here.
// The table is built once, on first use, and shared read-only; the engine's LoadLocalisation hands it to
// the locale manager. An empty StringId after the last key ends the table.

#include "Corvane/Core/StringId.h"

#include <cstddef>

constexpr std::size_t s_uLocalisationKeyCount = 1068;

// The first of s_uLocalisationKeyCount keys, followed by the empty StringId.
const Corvane::Core::StringId* GetLocalisationKeyTable();
