# kalpore2_link_for_start_up(target)
# How the program and its commands module are linked, for the calculator's and compute's
# start-up (docs/performance.md): no code that nothing calls, the relative relocations
# packed when the linker can (DT_RELR, binutils 2.38 and glibc 2.36 on: some 3 000 of
# them in 600 bytes instead of 76 KB that the loader reads at every start), and the C++
# runtime linked in with KALPORE2_STATIC_CXX_RUNTIME.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" KALPORE2_LINKER_PACKS_RELOCATIONS)

function(kalpore2_link_for_start_up target)
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
  if(KALPORE2_LINKER_PACKS_RELOCATIONS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
  if(KALPORE2_STATIC_CXX_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
