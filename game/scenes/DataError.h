#pragma once
// The data-error type lives in the engine now; the screens' catalog still includes it from here.
#include "engine/DataError.h"
