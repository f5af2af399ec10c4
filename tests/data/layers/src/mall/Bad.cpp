// A mall file reaching up into the shell.
#include "game/Vocabulary.h"
#include "shell/Panel.h"
#include "mall/Bad.h"
