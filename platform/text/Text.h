#pragma once
// Every conversion of the text layer in one include.
#include "platform/text/Dates.h"
#include "platform/text/Exception.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Numbers.h"
#include "platform/text/Rounding.h"
#include "platform/text/Strings.h"
