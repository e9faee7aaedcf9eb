#include "LayerFixture.h"
