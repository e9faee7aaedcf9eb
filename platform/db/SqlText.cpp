#include "platform/db/SqlText.h"
