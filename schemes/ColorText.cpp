#include "schemes/ColorText.h"
