// The game's conversation database (see the .cpp for how it is laid out).
#pragma once

#include "engine/conv_db.h"

// The tables, ready to install with install_conversation_db.
const conversation_db& game_conversation_db();
