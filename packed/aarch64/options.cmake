# How the demo's code reaches its imports here: GCC calls through the GOT only in
# position-independent code, which also reaches imported data through it; the tiny
# code model loads a GOT slot, or the address of a local constant, in one instruction.
# Linked as a fixed-address executable all the same.
# The other flags, measured on the packed file: with fixed-width instructions, code
# that repeats the same steps where they are used codes smaller than code whose loop
# invariants, blocks and tail calls were moved about, and a function needs no frame
# record (x29) when nothing walks the stack, and branches left as branches code smaller
# than the conditional selects of if-conversion. GCC 12's code is smaller again with
# statements left where they were written and without the expensive optimisations;
# GCC 14's is not.
set(OMBRIVEL_PACKED_CALLS -fpie -fno-plt -mcmodel=tiny
  -fno-move-loop-invariants -fno-reorder-blocks -fno-optimize-sibling-calls
  -fomit-frame-pointer -fno-if-conversion)
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND OMBRIVEL_PACKED_CALLS -fno-tree-sink -fno-expensive-optimizations)
endif()
if(CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 13)
  # GCC 14's code is smaller with each statement's values left where they were computed,
  # and with common subexpressions not followed across jumps.
  list(APPEND OMBRIVEL_PACKED_CALLS -fno-tree-forwprop -fno-cse-follow-jumps)
endif()
