#include "app/main_loop.h"
void RunCalculator(CalculatorState&, Console&) {}
