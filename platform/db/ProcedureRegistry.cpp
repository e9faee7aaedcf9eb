#include "platform/db/ProcedureRegistry.h"
