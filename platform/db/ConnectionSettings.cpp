#include "platform/db/ConnectionSettings.h"
