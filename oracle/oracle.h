#pragma once
// The oracle: the 360 symbols and the draw that turns two random values into a reading.
//
// Offers the constant `SymbolCatalogue` (look-up by number, sign and degree by number),
// `Reading` with its composition from two values in [0, 1), and `UniformRandom`, the
// process's shared generator. Needs no window and no outside world.
#include "oracle/catalogue.h"
#include "oracle/random.h"
#include "oracle/reading.h"
