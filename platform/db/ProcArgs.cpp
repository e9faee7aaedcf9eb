#include "platform/db/ProcArgs.h"
