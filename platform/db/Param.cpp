#include "platform/db/Param.h"
