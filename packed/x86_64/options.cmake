# How the demo's code reaches its imports here: every call and every datum through its
# GOT slot, with no PLT and no copy of a library's data.
# The other flags, measured on the packed file: code whose registers were not saved at
# the latest moment (shrink-wrapping), whose small functions were not inlined into their
# callers, and that was spared the expensive optimisations codes smaller here. Branches
# left as branches code smaller than the selects that take their place: with GCC 12, the
# conditional moves of if-conversion; with GCC 14, the selects of its phi optimisation
# (each flag alone: the other gains nothing, or costs, with that compiler).
set(OMBRIVEL_PACKED_CALLS -fno-pie -fno-plt -mno-direct-extern-access
  -fno-shrink-wrap -fno-expensive-optimizations -fno-inline-small-functions)
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND OMBRIVEL_PACKED_CALLS -fno-if-conversion)
else()
  list(APPEND OMBRIVEL_PACKED_CALLS -fno-ssa-phiopt)
endif()
