#include "platform/db/StoredProc.h"
