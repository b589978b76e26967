#include "engine/compute.h"
