#pragma once
#include "game/Vocabulary.h"
#include "mall/Bad.h"
#include "platform/core/Node.h"
