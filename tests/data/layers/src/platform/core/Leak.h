#pragma once
#include "game/Vocabulary.h"
#include "platform/core/Node.h"
