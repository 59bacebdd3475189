// The router's streams are templates over the game's level payload; this unit
// checks that the header stands on its own.
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/velmora_popup_installer.h"
