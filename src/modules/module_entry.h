#pragma once

// The one symbol a module shows: a function that gives the module's table of functions
// when the caller asks for the table's version the module was built with, and nothing
// for any other (a module left over from another build).
#define KALPORE2_MODULE_ENTRY(Interface, table)                                        \
  extern "C" __attribute__((visibility("default"))) const void* kalpore2_module_entry( \
      int version) {                                                                   \
    return version == Interface::kVersion ? &(table) : nullptr;                        \
  }
