# How the demo's code reaches its imports here: GCC calls through the GOT only in
# position-independent code, which also reaches imported data through it; the tiny
# code model loads a GOT slot, or the address of a local constant, in one instruction.
# Linked as a fixed-address executable all the same.
set(OMBRIVEL_PACKED_CALLS -fpie -fno-plt -mcmodel=tiny)
