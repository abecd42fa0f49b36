#include "platform/ExePath.h"
