#include "panels/parameter_panel.h"
