#pragma once

// The shared helpers, each concern in its own header; callers include this one.

#include "util/colors.h"
#include "util/datetimes.h"
#include "util/invitationtexts.h"
#include "util/numbers.h"
#include "util/phones.h"
#include "util/screensize.h"
#include "util/taxes.h"
#include "util/textfold.h"
