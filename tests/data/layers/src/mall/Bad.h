#pragma once
#include "game/Vocabulary.h"
