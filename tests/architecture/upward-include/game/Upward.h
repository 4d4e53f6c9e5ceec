#pragma once

// A fixture for the include check: the game must not know the window.
#include "window/Form1.h"
