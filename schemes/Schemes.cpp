#include "schemes/Schemes.h"
