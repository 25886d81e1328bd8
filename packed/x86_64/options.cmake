# How the demo's code reaches its imports here: every call and every datum through its
# GOT slot, with no PLT and no copy of a library's data.
# The other flags, measured on the packed file: code whose registers were not saved at
# the latest moment (shrink-wrapping), whose small functions were not inlined into their
# callers, and that was spared the expensive optimisations codes smaller here.
set(OMBRIVEL_PACKED_CALLS -fno-pie -fno-plt -mno-direct-extern-access
  -fno-shrink-wrap -fno-expensive-optimizations -fno-inline-small-functions)
