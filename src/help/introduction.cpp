#include "help/introduction.h"
